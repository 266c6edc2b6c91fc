// Supplier invoices and credit notes keyed in the payables window, the marks
// the amount form leaves on the documents to pay, and the due-date change.
#include <algorithm>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/shared/control_number.hpp"
#include "core/shared/document_vat.hpp"
#include "core/shared/note_shares.hpp"
#include "core/shared/notify.hpp"
#include "core/shared/statistics.hpp"
#include "core/shared/transaction.hpp"
#include "payables/globals.hpp"
#include "payables/saving/saving.hpp"
#include "payables/saving/saving_common.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/notice.hpp"

namespace clinora::payables {

using namespace core;
using detail::Failure;

Decimal documentTotal(const SupplierDocument& d) {
    return d.net + d.taxA + d.taxB + d.taxC + d.tax2 + d.tax3 - d.withheld;
}

namespace {

void setDates(Long issue, Long due) {
    CPD.FECEMIS = issue;
    CPD.FECEMISS = dateDigits(issue);
    CPD.FECVENC = due;
    CPD.FECVENCS = dateDigits(due);
}

// The document's amounts and taxes in CPD (an invoice's three rates and bases).
void fillAmounts(const SupplierDocument& d, bool invoice) {
    CPD.MONTOBRU = rt::Value(d.net);
    CPD.MONTOSUB = rt::Value(d.net);
    CPD.MONTOIMP = rt::Value(d.taxA);
    CPD.PORIMP = rt::Value(d.rateA);
    CPD.MONTOIMP2 = rt::Value(d.tax2);
    CPD.PORIMP2 = rt::Value(d.rate2);
    CPD.MONTOIMP3 = rt::Value(d.tax3);
    CPD.PORIMP3 = rt::Value(d.rate3);
    CPD.MONTORETIMP = rt::Value(d.withheld);
    CPD.PORRETIMP = rt::Value(d.withholdingRate);
    CPD.BASEIMPONIBLEIVA = rt::Value(d.base);
    if (invoice) {
        CPD.MONTOIMPR = rt::Value(d.taxB);
        CPD.PORIMPR = rt::Value(d.rateB);
        CPD.MONTOIMPL = rt::Value(d.taxC);
        CPD.PORIMPL = rt::Value(d.rateC);
        CPD.BASEIMPONIBLE = rt::Value(d.base);
        CPD.BASEIMPONIBLER = rt::Value(d.baseB);
        CPD.BASEIMPONIBLEL = rt::Value(d.baseC);
        CPD.CODVEN = d.seller;
    }
    const Decimal balance = documentTotal(d);
    CPD.MONTOTOT = rt::Value(balance + d.withheld);
    CPD.MONTOSAL = rt::Value(balance);
    CPD.TOTALEXENTAS = rt::Value(CPD.MONTOSUB.get() -
                                 (CPD.BASEIMPONIBLEIVA.get() + CPD.BASEIMPONIBLER.get() + CPD.BASEIMPONIBLEL.get()));
}

// The debit note of the tax withheld from the document just added (CPD still
// holds it), numbered by the company's withholding receipts.
int addWithholdingNote(const SupplierDocument& d, const std::string& control, const Decimal& balance, Failure& fail) {
    const bool invoice = d.kind == "FAC";
    long receipt = 0;
    if (int rc = detail::takeReceipt("NRORETIMP", receipt, fail,
                                     "Error actualizando empresa contador recibos de retención impuesto. Error: "))
        return rc;
    std::string note;
    if (int rc = takeControlNumber(note)) return fail(rc, "Error:leyendo parametros en getcontrol.Error: ");
    CPD.CONTROL = note;
    CPD.CONTROLDOC = control;
    CPD.TIPREG = d.supplier.tipreg;
    CPD.CODIGO = d.supplier.code;
    CPD.TIPTRAN = "N/DxRET";
    CPD.CONTADOR = 2;
    CPD.NUMDOC = detail::sixDigits(receipt);
    CPD.DESCRIP1 = "N/D por retención " + GLO.IDIMPUESTO.str() + " factura " + d.number;
    CPD.DESCRIP2 = "Por " + d.withheld.toString();
    setDates(d.registered, d.registered);
    CPD.FECHAEMISIONCOMPRA = invoice ? d.issued : d.registered;
    const Decimal gross = invoice ? d.net : balance + d.withheld;
    CPD.MONTOBRU = rt::Value(gross);
    CPD.MONTOSUB = rt::Value(gross);
    CPD.MONTOTOT = rt::Value(d.withheld);
    CPD.MONTOSAL = rt::Value(Decimal(0));
    CPD.NOMBRE = PRO.NOMBRE.get();
    CPD.HORA = rt::clock();
    CPD.MARCA = 0;
    CPD.NROCOMRET = std::to_string(receipt);
    return fail(CPDOCUML.file().add(), "Creando la retención sobre impuesto del pago. Error: ");
}

// The document itself under a new control number, `control`.
int addDocument(const SupplierDocument& d, std::string& control, Failure& fail) {
    const bool invoice = d.kind == "FAC";
    // The document is the supplier's whatever register the account window was opened on.
    if (int rc = detail::newDocument({0, d.supplier.code}, control, fail)) return rc;
    CPD.TIPTRAN = d.kind;
    CPD.NUMREF = d.number;
    CPD.DESCRIP1 = d.description1;
    CPD.DESCRIP2 = invoice ? std::string() : d.description2;
    setDates(d.registered, d.due);
    CPD.FECHAEMISIONCOMPRA = invoice ? d.issued : d.registered;
    CPD.DIASVEN = d.days;
    fillAmounts(d, invoice);
    CPD.NOMBRE = d.name;
    CPD.AFECTALIBRO = d.affectsBook ? 0 : 1;  // 0: in the book, as for every document
    CPD.OPERACIONES = d.classifier;
    CPD.NROCONTROLCOMPRA = d.fiscalControl;
    if (int rc = CPDOCUML.file().add())
        return fail(rc, invoice ? "Error: agregando factura. Error " : "Error: agregando Nota de Débito. Error ");
    return 0;
}

// The supplier owes the document; what was withheld goes to its debits.
int raiseSupplier(const SupplierDocument& d, Failure& fail) {
    if (!d.withheld.isZero()) {
        PRO.MONTODEB += d.withheld;
        PRO.FECHA1 = d.registered;
        PRO.FECHA1S = dateDigits(d.registered);
    }
    PRO.MONTOCRE += documentTotal(d) + d.withheld;
    PRO.FECHA2 = d.registered;
    PRO.FECHA2S = dateDigits(d.registered);
    return fail(PROCLIML.file().put(), "Error actualizando proveedor ");
}

// An invoice's net and tax into the supplier's month.
int addStatistics(const SupplierDocument& d, Failure& fail) {
    PartyMonth month = detail::supplierMonth(d.supplier, d.registered);
    month.credit = d.net;
    month.tax = d.taxA;
    return fail(ESTADISTICAPROCLI(month), "Error actualizando estadísticas del proveedor. Error: ");
}

int storeDocument(SupplierDocument d, std::string& control, Failure& fail) {
    const bool found = detail::readSupplier(d.supplier.tipreg, d.supplier.code) == 0;
    if (DCT.CONESPECIAL == 0 || rt::clip(PRO.TIPOCLI.get()) == "Exento") {
        d.withheld = Decimal(0);
        d.withholdingRate = Decimal(0);
    }
    if (int rc = addDocument(d, control, fail)) return rc;
    if (!d.withheld.isZero())
        if (int rc = addWithholdingNote(d, control, documentTotal(d), fail)) return rc;
    if (!found) return 0;
    if (int rc = raiseSupplier(d, fail)) return rc;
    return d.kind == "FAC" ? addStatistics(d, fail) : 0;
}

}  // namespace

core::SaveResult saveSupplierDocument(const SupplierDocument& d) {
    std::string control;
    core::SaveResult saved = detail::postSaved([&](Failure& fail) { return storeDocument(d, control, fail); });
    if (saved.stored) saved.number = control;
    // The print formats read the stored document's control there.
    GLO.CONTROL = saved.stored ? control : std::string();
    // The status line tells this document, not what an earlier one printed.
    if (saved.stored)
        ui::Notice((d.kind == "FAC" ? "Factura " : "Nota de crédito ") + std::string(rt::trim(d.number)) + " guardada");
    return saved;
}

// --- marks -------------------------------------------------------------------

namespace {

// Whether the document in CPD keeps a base at any of its rates: older
// records keep only their percentages.
bool keepsBases() {
    for (const VatAmounts& v : documentVat(CPDOCUML.buffer()))
        if (v.base.sign() > 0) return true;
    return false;
}

// The part of `amount` that is base once the document's percentages are
// added, less the VAT withheld at its own percentage: a document that keeps
// no bases has nothing better.
Decimal baseByPercentages(const Decimal& amount) {
    const Decimal hundred(100);
    const Decimal rate = CPD.PORIMP.get() / hundred;
    const Decimal divisor = Decimal(1) + rate + CPD.PORIMP2.get() / hundred + CPD.PORIMP3.get() / hundred -
                            CPD.PORRETIMP.get() / hundred * rate;
    if (divisor <= Decimal(0)) return amount;
    return (amount / divisor).round(2);
}

}  // namespace

NoteShares documentShares(const Decimal& amount) {
    // A balance is net of the VAT withheld at the document's own percentage
    // once it was withheld; before, the amount holds the whole taxes and the
    // note withholds nothing of its own.
    const Decimal rate = CPD.MONTORETIMP.get().isZero() ? Decimal(0) : CPD.PORRETIMP.get();
    return noteShares(CPDOCUML.buffer(), amount, rate);
}

Decimal taxableBase(const Decimal& amount) {
    return keepsBases() ? documentShares(amount).base() : baseByPercentages(amount);
}

namespace {

// The part of the tax `tax` of the document in CPD that `amount` holds, in
// its proportion of the document's total: for a document that keeps no bases.
Decimal taxShare(const Decimal& tax, const Decimal& amount) {
    const Decimal total = CPD.MONTOTOT.get();
    if (total.sign() <= 0 || amount >= total) return tax;
    return (tax * amount / total).round(2);
}

}  // namespace

Decimal amountTax(const Decimal& amount) {
    if (keepsBases()) return documentShares(amount).tax();
    return taxShare(CPD.MONTOIMP.get() + CPD.MONTOIMPR.get() + CPD.MONTOIMPL.get(), amount);
}

namespace detail {

void putRates(const std::array<VatAmounts, 3>& rates) { putDocumentVat(CPDALIAS.buffer(), rates); }

namespace {

// Taxes 2 and 3 of the document in CPD lie in what it holds beyond its VAT
// rates, so the note's share of that rest `rest` carries theirs in their
// proportion of it; what they leave is untaxed. When nothing of the rest is
// untaxed the last of them takes what rounding leaves.
std::array<Decimal, 2> otherTaxShares(const Decimal& rest) {
    Decimal vatTaxed;
    for (const VatAmounts& v : documentVat(CPDOCUML.buffer()))
        if (v.base.sign() > 0) vatTaxed += v.base + v.tax;
    const Decimal documentRest = CPD.MONTOTOT.get() - vatTaxed;
    const std::array<Decimal, 2> taxes = {CPD.MONTOIMP2.get(), CPD.MONTOIMP3.get()};
    std::array<Decimal, 2> shares{};
    if (documentRest.sign() <= 0 || rest.sign() <= 0) return shares;
    const bool allTaxed = documentRest <= taxes[0] + taxes[1];
    const std::size_t last = taxes[1].sign() > 0 ? 1 : 0;
    Decimal left = rest;
    for (std::size_t i = 0; i < 2; ++i) {
        if (taxes[i].sign() <= 0) continue;
        shares[i] = allTaxed && i == last ? left : std::min((rest * taxes[i] / documentRest).round(2), left);
        left -= shares[i];
    }
    return shares;
}

}  // namespace

void putNoteRates(const Decimal& amount, const Decimal& withheldNow) {
    if (!keepsBases()) {
        // Its percentages as copied, and its share of each tax: of what it
        // debits before the VAT withheld now.
        for (auto [note, document] : {std::pair{&ACP.MONTOIMP, &CPD.MONTOIMP},
                                      {&ACP.MONTOIMPR, &CPD.MONTOIMPR},
                                      {&ACP.MONTOIMPL, &CPD.MONTOIMPL},
                                      {&ACP.MONTOIMP2, &CPD.MONTOIMP2},
                                      {&ACP.MONTOIMP3, &CPD.MONTOIMP3}})
            *note = rt::Value(taxShare(document->get(), amount + withheldNow));
        return;
    }
    const NoteShares s = documentShares(amount);
    putRates(s.rates);
    ACP.BASEIMPONIBLE = rt::Value(s.rates[kGeneralRate].base);
    ACP.MONTORETIMP = rt::Value(s.withholding);
    const Decimal rest = s.untaxed(amount);
    const std::array<Decimal, 2> others = otherTaxShares(rest);
    ACP.MONTOIMP2 = rt::Value(others[0]);
    ACP.MONTOIMP3 = rt::Value(others[1]);
    ACP.TOTALEXENTAS = rt::Value(rest - others[0] - others[1]);
}

}  // namespace detail

int markDocument(const std::string& control, Decimal amount, bool own, DocumentMark* mark) {
    DocumentMark made;
    const int done = withinTransaction({&CPDOCUML.file()}, [&] {
        if (int rc = detail::readDocument(control)) return rc;
        // Never more than what is open now, whatever the form showed.
        if (amount > CPD.MONTOSAL.get()) amount = CPD.MONTOSAL.get();
        CPD.MONTOPAG = rt::Value(amount);
        made = DocumentMark{};
        if (!amount.isZero()) {
            made.marked = true;
            made.base = taxableBase(amount);
            // A document of one rate other than the general marks at that rate.
            const NoteShares s = documentShares(amount);
            const Decimal rate = s.carried() == 1 ? s.rates[s.single()].rate : CPD.PORIMP.get();
            CPD.MARCA = 1;
            CPD.TEMP_BASE_IMP = rt::Value(made.base);
            CPD.TEMP_PORIMP = rt::Value(rate);
            if (own) CPD.NOMPACIENTE = CPD.CONTROL.get();
        } else {
            CPD.MARCA = 0;
            CPD.TEMP_BASE_IMP = rt::Value(Decimal(0));
            CPD.TEMP_PORIMP = rt::Value(Decimal(0));
            if (own) CPD.NOMPACIENTE = "";
        }
        return CPDOCUML.file().put();
    });
    if (done == 0 && mark) *mark = made;
    return done;
}

std::vector<std::string> markedDocuments(const std::string& supplier) {
    std::vector<std::string> controls;
    (void)markedDocuments(supplier, controls);
    return controls;
}

int markedDocuments(const std::string& supplier, std::vector<std::string>& controls) {
    controls.clear();
    return withinTransaction({&CPDALIAS.file()}, [&] {  // a read: nothing to keep or undo
        std::vector<data::Position> marked;
        if (int rc = detail::markedPositions(0, supplier, marked)) return rc;
        for (const auto& p : marked) {
            if (int rc = CPDALIAS.file().get(p)) return rc;
            controls.push_back(ACP.CONTROL.get());
        }
        return 0;
    });
}

int unmarkSupplierDocuments(const std::string& supplier) {
    return withinTransaction({&CPDALIAS.file()}, [&] {
        std::vector<data::Position> marked;
        if (int rc = detail::markedPositions(0, supplier, marked)) return rc;
        for (const auto& p : marked) {
            if (int rc = CPDALIAS.file().get(p)) return rc;
            ACP.MARCA = 0;
            ACP.MONTOPAG = rt::Value(Decimal(0));
            ACP.TEMP_BASE_IMP = rt::Value(Decimal(0));
            ACP.TEMP_PORIMP = rt::Value(Decimal(0));
            ACP.NOMPACIENTE = "";
            if (int rc = CPDALIAS.file().put()) return rc;
        }
        return 0;
    });
}

// --- due date ----------------------------------------------------------------

core::SaveResult changeDueDate(const DueDateChange& change) {
    if (change.delivered == 0) return {};
    const int rc = withinTransaction({&CPDOCUML.file()}, [&] {
        if (int r = detail::readDocument(change.control)) return r;
        CPD.FECVENC = change.delivered + CPD.DIASVEN.get();
        CPD.FECVENCS = dateDigits(CPD.FECVENC.get());  // the text copy follows the date
        CPD.FECHAENTREGA = change.delivered;
        return CPDOCUML.file().put();
    });
    // A write that failed is told, and nothing is announced for it.
    if (rc != 0) return failedSave(rc, failedWriteText("La fecha de vencimiento no se cambió."));
    if (notificationsOn())
        notifySubscribers(81, "Notificación de cambio fecha de vencimiento",
                          "Se cambió la fecha de vencimiento de la factura " + std::string(rt::clip(CPD.NUMREF.get())) +
                              ", código proveedor " + std::string(rt::clip(CPD.CODIGO.get())) +
                              " nueva fecha de vencimiento, " + rt::formatDate(CPD.FECVENC.get(), "@d06b") + ". ");
    core::SaveResult stored;
    stored.stored = true;
    return stored;
}

}  // namespace clinora::payables
