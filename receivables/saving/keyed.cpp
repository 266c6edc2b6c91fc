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
#include "platform/ui/notice.hpp"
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
    CPD.AFECTALIBRO = std::uint8_t(d.salesBook ? 0 : 1);  // 0: in the sales book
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

// Why a keyed document cannot be stored as typed; nullptr when it may go on.
const char* refusal(const KeyedDocument& d) {
    if (rt::clip(d.description1).empty()) return "No ha indicado la descripción del documento.";
    if (d.issue == 0) return "No ha indicado la fecha del documento.";
    if (d.due < d.issue) return "La fecha de Vencimiento no puede ser menor a la fecha de emisión o expedición.";
    if (d.net.isZero()) return "No se aceptan montos en cero.";
    if (d.withheld.sign() < 0 || d.withheld > d.total() + d.withheld)
        return "El monto retenido no puede ser mayor que el total del documento.";
    return nullptr;
}

// What the invoice and the debit note share: the document, its amount before
// the withholding, the run, what they wrote and their withholding note.
class KeyedSaver {
protected:
    explicit KeyedSaver(const KeyedDocument& d) : d_(d), gross_(d.total() + d.withheld) {}
    // The run over the files a keyed document writes.
    core::SaveResult save(const std::function<int()>& body);
    // The note `kind` of the tax withheld from the document just added (CPD
    // still holds it): `fill` sets what is the kind's own.
    int withholdingNote(const char* kind, const std::function<void()>& fill, const char* failure);

    const KeyedDocument& d_;
    const Decimal gross_;  // before the withholding
    SavingRun run_;
    std::string control_;
    std::vector<std::string> controls_;
};

core::SaveResult KeyedSaver::save(const std::function<int()>& body) {
    return run_.saved({&CPDOCUML.file(), &PARAMEML.file(), &SELLOCONTROL.file(), &PROCLIML.file(), &HISPROCLI.file(),
                       &HISRESUMEN.file()},
                      [&] {
                          controls_.clear();
                          if (int rc = detail::readCustomer(d_.customer))
                              return detail::customerGone(run_, d_.customer, rc);
                          return body();
                      });
}

int KeyedSaver::withholdingNote(const char* kind, const std::function<void()>& fill, const char* failure) {
    std::string note;
    if (int rc = takeControl(run_, note)) return rc;
    CPD.CONTROL = note;
    CPD.CONTROLDOC = control_;
    CPD.TIPTRAN = kind;
    CPD.CONTADOR = 2;
    CPD.DESCRIP2 = "Por " + plain(d_.withheld);
    CPD.FECVENC = d_.issue;
    CPD.FECVENCS = dateDigits(d_.issue);
    CPD.MONTOTOT = d_.withheld;
    CPD.MONTOSAL = Decimal(0);
    CPD.HORA = rt::clock();
    fill();
    if (int rc = CPDOCUML.file().add()) return run_.fail(rc, failure);
    controls_.push_back(note);
    return 0;
}

class InvoiceSaver : KeyedSaver {
public:
    explicit InvoiceSaver(const KeyedDocument& d) : KeyedSaver(d) {}
    core::Saved<Posted> run();

private:
    int body();
    int invoice();
    int withholding();
};

core::Saved<Posted> InvoiceSaver::run() {
    if (rt::clip(d_.number).empty()) return detail::refused("No ha indicado el Número del documento.");
    if (const char* why = refusal(d_)) return detail::refused(why);
    core::Saved<Posted> result;
    result.saved = save([this] { return body(); });
    if (!result.saved.stored) return result;
    GLO.CONTROL = control_;
    result.saved.number = control_;
    result.controls = controls_;
    // The status line tells this invoice, not what an earlier document printed.
    ui::Notice("Factura " + std::string(rt::trim(d_.number)) + " guardada");
    return result;
}

int InvoiceSaver::body() {
    if (int rc = invoice()) return rc;
    if (!d_.withheld.isZero())
        if (int rc = withholding()) return rc;
    if (int rc = raiseCustomer(run_, d_, gross_)) return rc;
    return detail::statistics(run_, d_.customer, d_.issue, d_.net, d_.tax, Decimal(0));
}

// The invoice under its own number and a new control.
int InvoiceSaver::invoice() {
    if (int rc = takeControl(run_, control_)) return rc;
    header(d_, control_, "FAC", d_.number);
    CPD.MONTODES = Decimal(0);
    CPD.PORDES = Decimal(0);
    CPD.MONTOIMPR = d_.taxReduced;
    CPD.PORIMPR = d_.rateReduced;
    CPD.MONTOIMPL = d_.taxLuxury;
    CPD.PORIMPL = d_.rateLuxury;
    CPD.BASEIMPONIBLE = d_.base;
    CPD.BASEIMPONIBLEIVA = d_.base;
    CPD.BASEIMPONIBLER = d_.baseReduced;
    CPD.BASEIMPONIBLEL = d_.baseLuxury;
    CPD.MONTOTOT = gross_;
    CPD.MONTOSAL = d_.total();
    CPD.TIPOCLI = PRO.TIPOCLI.get();
    CPD.TIPOPRO = PRO.TIPOPRO.get();
    CPD.CODVEN = d_.salesperson;
    CPD.TOTALEXENTAS = d_.net - (d_.base + d_.baseReduced + d_.baseLuxury);
    CPD.NROCOMRET = std::string(rt::clip(d_.number)).substr(0, 10);
    if (int rc = CPDOCUML.file().add()) return run_.fail(rc, "Error: agregando factura. Error ");
    controls_.push_back(control_);
    return run_.step("documentos");
}

// The credit note of the VAT withheld, numbered by the book's counter.
int InvoiceSaver::withholding() {
    std::int64_t n = 0;
    if (int rc = run_.number("NRO_NC_DEV_VENTAS", detail::kLastNumber,
                             "Se ha excedido el contador unico de N/C devoluciones facturas", false, n))
        return rc;
    return withholdingNote(
        "N/CxRET",
        [&] {
            CPD.NUMDOC = sixDigits(n);
            CPD.DESCRIP1 = "N/C Retención sobre " + clipped(GLO.IDIMPUESTO.str()) + " " + clipped(d_.number);
            CPD.MARCA = 0;
            CPD.NROCOMRET = sixDigits(n);
        },
        "Creando la retención sobre impuesto IVA del pago. Error: ");
}

class DebitNoteSaver : KeyedSaver {
public:
    explicit DebitNoteSaver(const KeyedDocument& d) : KeyedSaver(d) {}
    core::Saved<Posted> run();

private:
    int body();
    int number();
    int note();
    int withholding();

    std::int64_t n_ = 0;
};

core::Saved<Posted> DebitNoteSaver::run() {
    if (const char* why = refusal(d_)) return detail::refused(why);
    core::Saved<Posted> result;
    result.saved = save([this] { return body(); });
    if (!result.saved.stored) return result;
    GLO.CONTROL = control_;
    GLO.NUMFAC = std::int32_t(n_);
    result.saved.number = sixDigits(n_);
    result.number = n_;
    result.controls = controls_;
    // Before the print, so that a PDF's own notice follows it.
    ui::Notice("Nota de débito " + result.saved.number + " guardada");
    // Printed once stored: no transaction waits on the printer.
    detail::printDocuments(reports::documentFormat("nd"), d_.copies);
    core::noteLastDocument(7, control_);
    return result;
}

int DebitNoteSaver::body() {
    if (int rc = number()) return rc;
    if (int rc = detail::readCustomer(d_.customer)) return detail::customerGone(run_, d_.customer, rc);
    if (int rc = note()) return rc;
    if (!d_.withheld.isZero())
        if (int rc = withholding()) return rc;
    return raiseCustomer(run_, d_, gross_);
}

// The note's number, from the sales book's counter or the account's own.
int DebitNoteSaver::number() {
    if (int rc = run_.number(d_.salesBook ? "NROININD" : "NRO_ND_LIBRO_CXC", detail::kLastNumber,
                             "Se ha excedido el contador de notas de débito", true, n_))
        return rc;
    if (!d_.salesBook && n_ == 0) {
        // This counter starts at 0 on old data: 0 counts as 1.
        n_ = 1;
        PAR.NRO_ND_LIBRO_CXC = 2;
        if (int rc = PARAMEML.file().put()) return run_.fail(rc, "Error actualizando empresa. Error: ");
    }
    return run_.step("numero");
}

int DebitNoteSaver::note() {
    if (int rc = takeControl(run_, control_)) return rc;
    header(d_, control_, "N/D", sixDigits(n_));
    CPD.MONTODES = Decimal(0);
    CPD.PORDES = Decimal(0);
    CPD.BASEIMPONIBLEIVA = d_.base;
    CPD.TOTALEXENTAS = d_.net - d_.base;
    CPD.MONTOTOT = gross_;
    CPD.MONTOSAL = d_.total();
    CPD.NROCOMRET = d_.shownNumber.empty() ? sixDigits(n_) : d_.shownNumber;
    if (int rc = CPDOCUML.file().add()) return run_.fail(rc, "Agregando Nota de Débito. Error ");
    controls_.push_back(control_);
    return run_.step("documentos");
}

// The credit note of the tax withheld, under the note's number.
int DebitNoteSaver::withholding() {
    const std::string number = sixDigits(n_);
    return withholdingNote(
        "N/CxRETIMP",
        [&] {
            CPD.NUMDOC = number + "R.IMP";
            CPD.DESCRIP1 = "Retención sobre " + clipped(GLO.IDIMPUESTO.str()) + " " + number;
            CPD.MONTOBRU = gross_;
            CPD.MONTOSUB = gross_;
            CPD.TIPOCLI = PRO.TIPOCLI.get();
            CPD.TIPOPRO = PRO.TIPOPRO.get();
        },
        "Creando la retención sobre impuesto del pago. Error: ");
}

}  // namespace

Decimal KeyedDocument::total() const { return net + tax + taxReduced + taxLuxury + tax2 + tax3 - withheld; }

core::Saved<Posted> saveInvoice(const KeyedDocument& d) { return InvoiceSaver(d).run(); }

core::Saved<Posted> saveDebitNote(const KeyedDocument& d) { return DebitNoteSaver(d).run(); }

namespace {

// Why the advance note cannot be stored as keyed; nullptr when it may go on.
const char* advanceRefusal(const AdvanceNote& a) {
    if (a.amount.sign() <= 0) return "No ha indicado el monto de la nota de crédito por pago anticipado.";
    if (a.means.anyNegative()) return "Los montos del pago no pueden ser negativos. El cobro no se guardó.";
    if (a.means.total() != a.amount) return "El desglose del pago es diferente al monto neto del pago ";
    return nullptr;
}

class AdvanceNoteSaver {
public:
    explicit AdvanceNoteSaver(const AdvanceNote& a) : a_(a) {}
    core::Saved<Posted> run();

private:
    int body();
    int note();
    void afterwards();

    const AdvanceNote& a_;
    SavingRun run_;
    int function1_ = 0;  // the other instrument's function, read before the transaction
    std::int64_t n_ = 0;
    std::string control_;
};

core::Saved<Posted> AdvanceNoteSaver::run() {
    if (const char* why = advanceRefusal(a_)) return detail::refused(why);
    function1_ = detail::instrumentFunction(a_.means.instrumentType);
    core::Saved<Posted> result;
    result.saved = run_.saved({&CPDOCUML.file(), &PARAMEML.file(), &SELLOCONTROL.file(), &PROCLIML.file(),
                               &CAJAH.file(), &CAJAM.file(), &HISPROCLI.file(), &HISRESUMEN.file()},
                              [this] { return body(); });
    if (!result.saved.stored) return result;
    result.saved.number = sixDigits(n_);
    result.number = n_;
    result.controls = {control_};
    // Before the print, so that a PDF's own notice follows it.
    ui::Notice("Nota de crédito " + result.saved.number + " guardada");
    afterwards();
    return result;
}

int AdvanceNoteSaver::body() {
    if (int rc = detail::readCustomer(a_.customer)) return detail::customerGone(run_, a_.customer, rc);
    if (int rc =
            run_.number("NROININC", detail::kLastNumber, "Se ha excedido en contador de notas de crédito", true, n_))
        return rc;
    if (int rc = run_.step("numero")) return rc;
    if (int rc =
            detail::cashBoxEntries(a_.means, std::to_string(n_), a_.date, a_.description, a_.customer, "N/CxP/A", ""))
        return run_.fail(rc, "Actualizando la caja. Error: ");
    if (int rc = run_.step("caja")) return rc;
    if (int rc = detail::readCustomer(a_.customer)) return detail::customerGone(run_, a_.customer, rc);
    if (int rc = note()) return rc;
    if (int rc = detail::readCustomer(a_.customer)) return detail::customerGone(run_, a_.customer, rc);
    PRO.ANTICIPOS = PRO.ANTICIPOS.get() + a_.amount;
    if (int rc = PROCLIML.file().put()) return run_.fail(rc, "Error actualizando cliente ");
    return detail::statistics(run_, a_.customer, a_.date, Decimal(0), Decimal(0), a_.amount);
}

// The note "N/CxP/A" of the whole amount, with the means that paid it.
int AdvanceNoteSaver::note() {
    if (int rc = takeControl(run_, control_)) return rc;
    detail::newCustomerDocument(control_, a_.customer, "N/CxP/A", sixDigits(n_), a_.date, a_.date);
    CPD.DESCRIP1 = a_.description;
    CPD.DESCRIP2 = "N/C pago anticipado ";
    CPD.MONTOBRU = a_.amount;
    CPD.MONTOSUB = a_.amount;
    CPD.MONTOTOT = a_.amount;
    CPD.MONTOSAL = a_.amount;
    const Means& m = a_.means;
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
    CPD.FUNCION1 = std::uint8_t(function1_);
    CPD.RIF = PRO.RIF.get();
    CPD.NIT = PRO.NIT.get();
    CPD.TIPOCLI = PRO.TIPOCLI.get();
    CPD.TIPOPRO = PRO.TIPOPRO.get();
    CPD.CODVEN = a_.collector;
    CPD.DESDEMODULO = "CxC";
    CPD.OPERACIONES = a_.classifier;
    if (int rc = CPDOCUML.file().add()) return run_.fail(rc, "Error: agregando nota de crédito. Error ");
    return run_.step("documentos");
}

// What follows a stored note: the globals its print reads, the observations, the print.
void AdvanceNoteSaver::afterwards() {
    GLO.CONTROL = control_;
    GLO.NUMFAC = std::int32_t(n_);
    GLO.MONTO = a_.amount;
    GLO.TOTALPAGO = a_.amount;
    GLO.FECHA = a_.date;
    // The observations are typed once the note is stored: no transaction waits on the user.
    if (GLO.OBSERVACION == 1) {
        GLO.LLAMADADESDE = "ActNCEspecial";
        Observaciones();
        GLO.LLAMADADESDE = "";
    }
    detail::printDocuments(reports::documentFormat("recibonc"), a_.copies);
    core::noteLastDocument(9, control_);
}

}  // namespace

core::Saved<Posted> saveAdvanceNote(const AdvanceNote& a) { return AdvanceNoteSaver(a).run(); }

}  // namespace clinora::receivables
