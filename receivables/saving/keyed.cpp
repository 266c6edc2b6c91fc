// Documents keyed on the account without lines: the advance note, invoices
// and debit notes with their withholding notes.
#include "core/dictionary/files/cajah.hpp"
#include "core/dictionary/files/cajam.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/hisprocli.hpp"
#include "core/dictionary/files/hisresumen.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tempultdocumento.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/shared/control_number.hpp"
#include "core/shared/last_document.hpp"
#include "core/shared/statistics.hpp"
#include "platform/data/errorclass.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/text.hpp"
#include "platform/rt/value.hpp"
#include "receivables/globals.hpp"
#include "receivables/saving/run.hpp"
#include "reports/formats/formats.hpp"

namespace clinora::receivables {

using namespace core;
using detail::SavingRun;

namespace {

using rt::clipped;

// The runtime's text of a number written without picture: "90", "12.5".
std::string plain(const Decimal& d) { return rt::Value(d).toString(); }

int takeControl(SavingRun& run, std::string& control) {
    if (int rc = takeControlNumber(control)) return run.fail(rc, "Tomando el número de control. Error: ");
    return 0;
}

// The header of an invoice or a debit note, filled from the customer in PRO.
void header(const KeyedDocument& d, const std::string& control, const char* kind, const std::string& number) {
    detail::newCustomerDocument(control, d.customer, kind, number, d.issue, d.due);
    CPD.DESCRIP1 = d.description1;
    CPD.DESCRIP2 = d.description2;
    CPD.DIASVEN = d.days;
    CPD.MONTOBRU = d.net;
    CPD.MONTOSUB = d.net;
    CPD.MONTOIMP = d.tax;
    CPD.PORIMP = d.rate;
    CPD.MONTOIMP2 = d.tax2;
    CPD.PORIMP2 = d.rate2;
    CPD.MONTOIMP3 = d.tax3;
    CPD.PORIMP3 = d.rate3;
    CPD.MONTORETIMP = d.withheld;
    CPD.PORRETIMP = d.withholdingRate;
    CPD.RIF = PRO.RIF.get();
    CPD.NIT = PRO.NIT.get();
    CPD.DIRECCION = clipped(PRO.DIRECC1.get()) + clipped(PRO.DIRECC2.get());
    CPD.AFECTALIBRO = std::uint8_t(d.salesBook ? 1 : 0);
    CPD.OPERACIONES = d.classifier;
    CPD.DESDEMODULO = "CxC";
}

// The customer's debits and credits after a document with a withholding.
int raiseCustomer(SavingRun& run, const KeyedDocument& d, const Decimal& gross) {
    if (int rc = detail::readCustomer(d.customer)) return detail::customerGone(run, d.customer, rc);
    if (!d.withheld.isZero()) {
        PRO.MONTOCRE = PRO.MONTOCRE.get() + d.withheld;
        PRO.FECHA2 = d.issue;
        PRO.FECHA2S = dateDigits(d.issue);
    }
    PRO.MONTODEB = PRO.MONTODEB.get() + gross;
    PRO.FECHA1 = d.issue;
    PRO.FECHA1S = dateDigits(d.issue);
    if (int rc = PROCLIML.file().put()) return run.fail(rc, "Error actualizando cliente ");
    return run.step("cliente");
}

// Shared checks of a keyed document; a message and false when one fails.
bool sound(const KeyedDocument& d) {
    auto refuse = [](const char* text) {
        rt::message(text, data::Title::Warning, rt::Icon::Exclamation);
        return false;
    };
    if (rt::clip(d.description1).empty()) return refuse("No ha indicado la descripción del documento.");
    if (d.issue == 0) return refuse("No ha indicado la fecha del documento.");
    if (d.due < d.issue)
        return refuse("La fecha de Vencimiento no puede ser menor a la fecha de emisión o expedición.");
    if (d.net.isZero()) return refuse("No se aceptan montos en cero.");
    if (d.withheld.sign() < 0 || d.withheld > d.total() + d.withheld)
        return refuse("El monto retenido no puede ser mayor que el total del documento.");
    return true;
}

}  // namespace

Decimal KeyedDocument::total() const { return net + tax + taxReduced + taxLuxury + tax2 + tax3 - withheld; }

int saveInvoice(const KeyedDocument& d, Posted* out) {
    if (rt::clip(d.number).empty()) {
        rt::message("No ha indicado el Número del documento.", data::Title::Warning, rt::Icon::Exclamation);
        return kRefused;
    }
    if (!sound(d)) return kRefused;
    SavingRun run;
    std::string control;
    std::vector<std::string> controls;
    const Decimal gross = d.total() + d.withheld;
    const int rc = run.run(
        {&CPDOCUML.file(), &PARAMEML.file(), &SELLOCONTROL.file(), &PROCLIML.file(), &HISPROCLI.file(),
         &HISRESUMEN.file()},
        [&]() -> int {
            controls.clear();
            if (int rc = detail::readCustomer(d.customer)) return detail::customerGone(run, d.customer, rc);
            if (int rc = takeControl(run, control)) return rc;
            header(d, control, "FAC", d.number);
            CPD.MONTODES = Decimal(0);
            CPD.PORDES = Decimal(0);
            CPD.MONTOIMPR = d.taxReduced;
            CPD.PORIMPR = d.rateReduced;
            CPD.MONTOIMPL = d.taxLuxury;
            CPD.PORIMPL = d.rateLuxury;
            CPD.BASEIMPONIBLE = d.base;
            CPD.BASEIMPONIBLEIVA = d.base;
            CPD.BASEIMPONIBLER = d.baseReduced;
            CPD.BASEIMPONIBLEL = d.baseLuxury;
            CPD.MONTOTOT = gross;
            CPD.MONTOSAL = d.total();
            CPD.TIPOCLI = PRO.TIPOCLI.get();
            CPD.TIPOPRO = PRO.TIPOPRO.get();
            CPD.CODVEN = d.salesperson;
            CPD.TOTALEXENTAS = d.net - (d.base + d.baseReduced + d.baseLuxury);
            CPD.NROCOMRET = std::string(rt::clip(d.number)).substr(0, 10);
            if (int rc = CPDOCUML.file().add()) return run.fail(rc, "Error: agregando factura. Error ");
            controls.push_back(control);
            if (int rc = run.step("documentos")) return rc;
            if (!d.withheld.isZero()) {
                std::int64_t n = 0;
                if (int rc = run.number("NRO_NC_DEV_VENTAS", detail::kLastNumber,
                                        "Se ha excedido el contador unico de N/C devoluciones facturas", false, n))
                    return rc;
                std::string note;
                if (int rc = takeControl(run, note)) return rc;
                CPD.CONTROL = note;
                CPD.CONTROLDOC = control;
                CPD.TIPTRAN = "N/CxRET";
                CPD.CONTADOR = 2;
                CPD.NUMDOC = sixDigits(n);
                CPD.DESCRIP1 = "N/C Retención sobre " + clipped(GLO.IDIMPUESTO.str()) + " " + clipped(d.number);
                CPD.DESCRIP2 = "Por " + plain(d.withheld);
                CPD.FECVENC = d.issue;
                CPD.FECVENCS = dateDigits(d.issue);
                CPD.MONTOTOT = d.withheld;
                CPD.MONTOSAL = Decimal(0);
                CPD.MARCA = 0;
                CPD.HORA = rt::clock();
                CPD.NROCOMRET = sixDigits(n);
                if (int rc = CPDOCUML.file().add())
                    return run.fail(rc, "Creando la retención sobre impuesto IVA del pago. Error: ");
                controls.push_back(note);
            }
            if (int rc = raiseCustomer(run, d, gross)) return rc;
            return detail::statistics(run, d.customer, d.issue, d.net, d.tax, Decimal(0));
        });
    if (rc) return rc;
    GLO.CONTROL = control;
    if (out) out->controls = controls;
    return 0;
}

int saveDebitNote(const KeyedDocument& d, Posted* out) {
    if (!sound(d)) return kRefused;
    SavingRun run;
    std::string control;
    std::int64_t n = 0;
    std::vector<std::string> controls;
    const Decimal gross = d.total() + d.withheld;
    const int rc =
        run.run({&CPDOCUML.file(), &PARAMEML.file(), &SELLOCONTROL.file(), &PROCLIML.file(), &HISPROCLI.file(),
                 &HISRESUMEN.file()},
                [&]() -> int {
                    controls.clear();
                    if (int rc = detail::readCustomer(d.customer)) return detail::customerGone(run, d.customer, rc);
                    if (int rc = run.number(d.salesBook ? "NROININD" : "NRO_ND_LIBRO_CXC", detail::kLastNumber,
                                            "Se ha excedido el contador de notas de débito", true, n))
                        return rc;
                    if (!d.salesBook && n == 0) {
                        // This counter starts at 0 on old data: 0 counts as 1.
                        n = 1;
                        PAR.NRO_ND_LIBRO_CXC = 2;
                        if (int rc = PARAMEML.file().put()) return run.fail(rc, "Error actualizando empresa. Error: ");
                    }
                    if (int rc = run.step("numero")) return rc;
                    if (int rc = detail::readCustomer(d.customer)) return detail::customerGone(run, d.customer, rc);
                    if (int rc = takeControl(run, control)) return rc;
                    header(d, control, "N/D", sixDigits(n));
                    CPD.MONTODES = Decimal(0);
                    CPD.PORDES = Decimal(0);
                    CPD.BASEIMPONIBLEIVA = d.base;
                    CPD.TOTALEXENTAS = d.net - d.base;
                    CPD.MONTOTOT = gross;
                    CPD.MONTOSAL = d.total();
                    CPD.NROCOMRET = d.shownNumber.empty() ? sixDigits(n) : d.shownNumber;
                    if (int rc = CPDOCUML.file().add()) return run.fail(rc, "Agregando Nota de Débito. Error ");
                    controls.push_back(control);
                    if (int rc = run.step("documentos")) return rc;
                    if (!d.withheld.isZero()) {
                        const std::string number = sixDigits(n);
                        std::string note;
                        if (int rc = takeControl(run, note)) return rc;
                        CPD.CONTROL = note;
                        CPD.CONTROLDOC = control;
                        CPD.TIPTRAN = "N/CxRETIMP";
                        CPD.CONTADOR = 2;
                        CPD.NUMDOC = number + "R.IMP";
                        CPD.DESCRIP1 = "Retención sobre " + clipped(GLO.IDIMPUESTO.str()) + " " + number;
                        CPD.DESCRIP2 = "Por " + plain(d.withheld);
                        CPD.FECVENC = d.issue;
                        CPD.FECVENCS = dateDigits(d.issue);
                        CPD.MONTOBRU = gross;
                        CPD.MONTOSUB = gross;
                        CPD.MONTOTOT = d.withheld;
                        CPD.MONTOSAL = Decimal(0);
                        CPD.TIPOCLI = PRO.TIPOCLI.get();
                        CPD.TIPOPRO = PRO.TIPOPRO.get();
                        CPD.HORA = rt::clock();
                        if (int rc = CPDOCUML.file().add())
                            return run.fail(rc, "Creando la retención sobre impuesto del pago. Error: ");
                        controls.push_back(note);
                    }
                    return raiseCustomer(run, d, gross);
                });
    if (rc) return rc;
    GLO.CONTROL = control;
    GLO.NUMFAC = std::int32_t(n);
    if (out) {
        out->number = n;
        out->controls = controls;
    }
    detail::printDocuments(reports::documentFormat("nd"), d.copies);
    core::noteLastDocument(7, control);
    return 0;
}

int saveAdvanceNote(const AdvanceNote& a, Posted* out) {
    auto warn = [](const char* text) {
        rt::message(text, data::Title::Warning, rt::Icon::Exclamation);
        return 1;
    };
    if (a.amount.sign() <= 0) return warn("No ha indicado el monto de la nota de crédito por pago anticipado.");
    if (a.means.anyNegative()) return warn("Los montos del pago no pueden ser negativos. El cobro no se guardó.");
    if (a.means.total() != a.amount) return warn("El desglose del pago es diferente al monto neto del pago ");
    SavingRun run;
    std::int64_t n = 0;
    std::string control;
    const int function1 = detail::instrumentFunction(a.means.instrumentType);
    const int rc =
        run.run({&CPDOCUML.file(), &PARAMEML.file(), &SELLOCONTROL.file(), &PROCLIML.file(), &CAJAH.file(),
                 &CAJAM.file(), &HISPROCLI.file(), &HISRESUMEN.file()},
                [&]() -> int {
                    if (int rc = detail::readCustomer(a.customer)) return detail::customerGone(run, a.customer, rc);
                    if (int rc = run.number("NROININC", detail::kLastNumber,
                                            "Se ha excedido en contador de notas de crédito", true, n))
                        return rc;
                    if (int rc = run.step("numero")) return rc;
                    if (int rc = detail::cashBoxEntries(a.means, std::to_string(n), a.date, a.description, a.customer,
                                                        "N/CxP/A", ""))
                        return run.fail(rc, "Actualizando la caja. Error: ");
                    if (int rc = run.step("caja")) return rc;
                    if (int rc = detail::readCustomer(a.customer)) return detail::customerGone(run, a.customer, rc);
                    if (int rc = takeControl(run, control)) return rc;
                    detail::newCustomerDocument(control, a.customer, "N/CxP/A", sixDigits(n), a.date, a.date);
                    CPD.DESCRIP1 = a.description;
                    CPD.DESCRIP2 = "N/C pago anticipado ";
                    CPD.MONTOBRU = a.amount;
                    CPD.MONTOSUB = a.amount;
                    CPD.MONTOTOT = a.amount;
                    CPD.MONTOSAL = a.amount;
                    const Means& m = a.means;
                    CPD.MONTOEFE = m.cash;
                    CPD.MONTOCHE = m.cheque;
                    CPD.MONTOTAR = m.card;
                    CPD.NUMCHE = m.chequeNumber;
                    CPD.CODBANCO = m.bank;
                    CPD.NUMTAR = m.cardNumber;
                    CPD.CODTAR = m.cardType;
                    CPD.MONTOINSTRU1 = m.instrument;
                    CPD.NUMINSTRU1 = m.instrumentNumber;
                    CPD.CODBANINSTRU1 = m.instrumentBank;
                    CPD.CODTARINSTRU1 = m.instrumentType;
                    CPD.FUNCION1 = std::uint8_t(function1);
                    CPD.RIF = PRO.RIF.get();
                    CPD.NIT = PRO.NIT.get();
                    CPD.TIPOCLI = PRO.TIPOCLI.get();
                    CPD.TIPOPRO = PRO.TIPOPRO.get();
                    CPD.CODVEN = a.collector;
                    CPD.DESDEMODULO = "CxC";
                    CPD.OPERACIONES = a.classifier;
                    if (int rc = CPDOCUML.file().add()) return run.fail(rc, "Error: agregando nota de crédito. Error ");
                    if (int rc = run.step("documentos")) return rc;
                    if (int rc = detail::readCustomer(a.customer)) return detail::customerGone(run, a.customer, rc);
                    PRO.ANTICIPOS = PRO.ANTICIPOS.get() + a.amount;
                    if (int rc = PROCLIML.file().put()) return run.fail(rc, "Error actualizando cliente ");
                    return detail::statistics(run, a.customer, a.date, Decimal(0), Decimal(0), a.amount);
                });
    if (rc) return rc;
    GLO.CONTROL = control;
    GLO.NUMFAC = std::int32_t(n);
    GLO.MONTO = a.amount;
    GLO.TOTALPAGO = a.amount;
    GLO.FECHA = a.date;
    if (out) {
        out->number = n;
        out->controls = {control};
    }
    // The observations are typed once the note is stored: no transaction waits on the user.
    if (GLO.OBSERVACION == 1) {
        GLO.LLAMADADESDE = "ActNCEspecial";
        Observaciones();
        GLO.LLAMADADESDE = "";
    }
    detail::printDocuments(reports::documentFormat("recibonc"), a.copies);
    core::noteLastDocument(9, control);
    return 0;
}

}  // namespace clinora::receivables
