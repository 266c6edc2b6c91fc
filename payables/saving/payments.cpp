// Payments of the supplier's documents: one document with its withholdings,
// several marked documents together, debit notes and advance-payment notes.
// Each posting is one transaction: the receipt numbers, the new documents,
// the paid balances (read inside it), the advance notes, the supplier and
// the release of the marks.
#include <algorithm>
#include <initializer_list>

#include "core/dictionary/files/conceptosret.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/shared/control_number.hpp"
#include "core/shared/statistics.hpp"
#include "core/shared/transaction.hpp"
#include "payables/globals.hpp"
#include "payables/saving/saving.hpp"
#include "payables/saving/saving_common.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/notice.hpp"

namespace clinora::payables {

using namespace core;
using detail::Failure;

namespace {

const Decimal kZero(0);

std::string money(const Decimal& v) { return std::string(rt::trim(rt::formatNumber(v, "@n-15.2"))); }

bool payable(std::string_view kind) { return kind == "FAC" || kind == "N/C" || kind == "GIRO"; }

// The type and first words of a payment ("PAGx") or debit note ("N/Dx") of
// a document kind; empty for a kind that is not paid.
std::pair<std::string, std::string> appliedKind(std::string_view kind, bool debitNote) {
    const std::string prefix = debitNote ? "N/Dx" : "PAGx";
    const std::string words = debitNote ? "N/D a " : "Pago a ";
    if (kind == "FAC") return {prefix + "FAC", words + "factura "};
    if (kind == "N/C") return {prefix + "N/C", words + "N/C "};
    if (kind == "N/D") return {prefix + "N/D", words + "N/D "};
    if (kind == "GIRO") return {prefix + "GIRO", words + "GIRO "};
    return {};
}

// The payment detail into a document buffer (`prefix` "CPD:" or "ACP:").
void putParts(data::Record& r, const std::string& prefix, const PaymentParts& p) {
    r.setValue(prefix + "MONTOEFE", rt::Value(p.cash));
    r.setValue(prefix + "MONTOCHE", rt::Value(p.cheque));
    r.setValue(prefix + "MONTOTAR", rt::Value(p.card));
    r.setText(prefix + "CODBANCO", p.cheque.isZero() ? std::string() : p.bank);
    r.setText(prefix + "NUMCHE", p.cheque.isZero() ? std::string() : p.chequeNumber);
    r.setText(prefix + "NUMTAR", p.cardNumber);
    r.setText(prefix + "CODTAR", p.cardType);
}

// What the supplier paid on `date`, into its month's statistics.
int addPaymentStatistics(const Party& party, Long date, const Decimal& paid, Failure& fail) {
    PartyMonth month = detail::supplierMonth(party, date);
    month.paid = paid;
    return fail(ESTADISTICAPROCLI(month), "Error actualizando estadísticas del proveedor. Error: ");
}

// A refusal found inside the posting: the warning comes after the rollback.
int refuse(Failure& fail, const std::string& text) {
    fail.text = text;
    fail.title = ui::TITLE_WARNING;
    return data::ERR_NOT_FOUND;
}

// A negative part would raise another one above what is owed (a cheque
// larger than the debt) and take money out of the cash box.
int refuseNegative(const PaymentParts& parts, std::initializer_list<Decimal> amounts, Failure& fail) {
    bool negative = parts.cash.sign() < 0 || parts.cheque.sign() < 0 || parts.card.sign() < 0;
    for (const Decimal& a : amounts) negative = negative || a.sign() < 0;
    return negative ? refuse(fail, "Los montos del pago no pueden ser negativos. El pago no se guardó.") : 0;
}

// The document in CPD is `party`'s: a payment of another's would settle it
// on the wrong account, the two apart from then on.
int refuseOtherParty(const Party& party, bool customer, Failure& fail) {
    if (CPD.TIPREG.get() == party.tipreg && rt::clip(CPD.CODIGO.get()) == rt::clip(party.code)) return 0;
    return refuse(fail, "El documento " + std::string(rt::clip(CPD.NUMREF.get())) + " no pertenece a este " +
                            (customer ? "cliente" : "proveedor") + ". No se guardó nada.");
}

int newControl(std::string& control, Failure& fail) {
    return fail(takeControlNumber(control), "Error:leyendo parametros en getcontrol.Error: ");
}

// The advance drawn from the party's advance notes ("N/DxP/A" of a
// supplier, "N/CxP/A" of a customer), oldest number first; what cannot be
// drawn stays in `left`.
int consumeAdvanceNotes(const Party& party, Decimal& left, const char* kind = "N/DxP/A") {
    data::RecordFile& f = CPDALIAS.file();
    CPDALIAS.buffer().clear();
    ACP.TIPREG = party.tipreg;
    ACP.CODIGO = party.code;
    ACP.TIPTRAN = kind;
    std::vector<data::Position> notes;
    if (f.setKeyFrom(ACP.KEYCPD03) == 0)
        while (f.next() == 0 && ACP.TIPREG.get() == party.tipreg && ACP.CODIGO.get() == party.code &&
               ACP.TIPTRAN.get() == kind)
            notes.push_back(f.position());
    for (const auto& p : notes) {
        if (left.isZero()) break;
        if (int rc = f.get(p)) return rc;
        const Decimal open = ACP.MONTOSAL.get();
        if (open.isZero()) continue;
        const Decimal taken = std::min(open, left);
        left -= taken;
        ACP.MONTOSAL = rt::Value(std::max(open - taken, kZero));
        ACP.MONTOTOT = rt::Value(ACP.MONTOSAL.get());
        ACP.RIF = PRO.RIF.get();
        ACP.NIT = PRO.NIT.get();
        ACP.DIRECCION = PRO.DIRECC1.get();
        if (int rc = f.put()) return rc;
    }
    return 0;
}

// Every marked document of the supplier released, its amount to pay taken
// off its balance when `settle`.
int releaseMarks(const Party& party, bool settle, Failure& fail) {
    data::RecordFile& f = CPDALIAS.file();
    std::vector<data::Position> marked;
    if (int rc = detail::markedPositions(party.tipreg, party.code, marked))
        return fail(rc, "Leyendo los documentos marcados. Error: ");
    for (const auto& p : marked) {
        if (int rc = f.get(p)) return fail(rc, "Error modificando compra ");
        if (settle) ACP.MONTOSAL = rt::Value(std::max(ACP.MONTOSAL.get() - ACP.MONTOPAG.get(), kZero));
        ACP.MONTOPAG = rt::Value(kZero);
        ACP.MARCA = 0;
        ACP.TEMP_BASE_IMP = rt::Value(kZero);
        ACP.TEMP_PORIMP = rt::Value(kZero);
        ACP.NOMPACIENTE = "";
        ACP.TOTCONTADOR = ACP.TOTCONTADOR.get() + 1;
        if (int rc = f.put()) return fail(rc, "Error modificando compra ");
    }
    return 0;
}

// --- one document ------------------------------------------------------------

const char* const kConceptKinds[3] = {"N/DxIMP", "N/DxOTR1", "N/DxOTR2"};
const int kConceptCounters[3] = {4, 6, 7};
const char* const kConceptFailures[3] = {"Creando retencion de ISLR del pago. Error: ",
                                         "Creando retencion de OTR1. Error: ", "Creando retencion de OTR2. Error: "};

// A new document applied to the paid one (in CPD), built in ACP with the
// fields every one of them takes.
int startApplied(const SinglePayment& p, const PaymentWritten& out, int counter, bool withTaxes, Failure& fail) {
    std::string control;
    if (int rc = newControl(control, fail)) return rc;
    CPDALIAS.buffer().clear();
    ACP.CONTROL = control;
    ACP.CONTROLDOC = CPD.CONTROL.get();
    ACP.TIPREG = CPD.TIPREG.get();
    ACP.CODIGO = CPD.CODIGO.get();
    ACP.NUMREF = CPD.NUMREF.get();
    ACP.CONTADOR = counter;
    for (auto* d : {&ACP.FECEMIS, &ACP.FECVENC, &ACP.FECHAEMISIONCOMPRA}) *d = p.date;
    ACP.FECEMISS = dateDigits(p.date);
    ACP.FECVENCS = dateDigits(p.date);
    ACP.TIPOCLI = CPD.TIPOCLI.get();
    ACP.TIPOPRO = CPD.TIPOPRO.get();
    ACP.NOMBRE = CPD.NOMBRE.get();
    ACP.RIF = CPD.RIF.get();
    ACP.NIT = CPD.NIT.get();
    ACP.DIRECCION = CPD.DIRECCION.get();
    ACP.CODALREC = CPD.CODALREC.get();
    ACP.HORA = rt::clock();
    ACP.CONTROLCH = out.chequeControl;
    ACP.CODUSER = GLO.CODUSER.str();
    ACP.FACTORCAMBIO = rt::Value(DCT.FACTORCAMBIO.get());
    ACP.SIGNOMONEDA = DCT.SIGNOMONEDA.str();
    ACP.OPERACIONES = p.classifier;
    ACP.NROCONTROLCOMPRA = CPD.NROCONTROLCOMPRA.get();
    if (!p.purchaseControl.empty()) ACP.NROCONTROLCOMPRA = counter == 3 ? std::string() : p.purchaseControl;
    // The withholdings by concept and the bases, as this payment leaves them on the document.
    auto carry = [](const std::string& f) {
        CPDALIAS.buffer().setValue("ACP:" + f, CPDOCUML.buffer().value("CPD:" + f));
    };
    for (const char* f : {"CODRET", "BASEPARARET_ISLR", "PORRET", "SUSTRAENDOPARARET_ISLR", "MONTORET",
                          "BASEIMPONIBLEIVA", "BASEIMPONIBLER", "BASEIMPONIBLEL"})
        carry(f);
    for (const char* n : {"1", "2"})
        for (const char* f : {"CODRET_OTR", "BASEPARARET_OTR", "MONTORET_OTR", "PORCENTAJERET_OTR",
                              "SUSTRAENDOPARARET_OTR", "TOTALMONTORET_OTR"})
            carry(std::string(f) + n);
    ACP.BASEIMPONIBLE = rt::Value(withTaxes ? CPD.BASEIMPONIBLEIVA.get() : CPD.BASEIMPONIBLE.get());
    if (withTaxes) {
        for (const char* f :
             {"PORIMP", "PORIMPR", "PORIMPL", "PORIMP2", "PORIMP3", "MONTOIMP", "MONTOIMPR", "MONTOIMPL", "MONTOIMP2",
              "MONTOIMP3", "MONTODES", "PORDES", "MONTOFLETE", "PORFLETE", "PORRETIMP", "MONTORETIMP", "NROCOMRET"})
            carry(f);
    }
    return 0;
}

int addApplied(Failure& fail, const std::string& prefix, core::Saved<PaymentWritten>* out = nullptr) {
    if (int rc = CPDALIAS.file().add()) return fail(rc, prefix);
    if (out) out->notes.push_back(ACP.CONTROL.get());
    return 0;
}

// The receipt number of a concept's note: the concept's own numbering when it
// has one, else the company's.
int conceptReceipt(const std::string& code, long& number, Failure& fail) {
    RET.CODRET = code;
    if (CONCEPTOSRET.file().get(RET.KEYRET01) == 0 && RET.ACTIVARCORRELATIVO.get() != 0) {
        number = std::max<long>(RET.PROXIMOCORRELATIVO.get(), 1);
        RET.PROXIMOCORRELATIVO = number + 1;
        return fail(CONCEPTOSRET.file().put(),
                    "Error actualizando contador individual en tabla conceptosret. Error: ", "Mensaje de error");
    }
    return detail::takeReceipt(
        "NRORETIMPISLR", number, fail,
        "Error actualizando empresa contador recibos de retencion en la fuente impuesto. Error: ");
}

// The payment document of the amount paid (or the debit note that carries it).
int addSinglePayment(const SinglePayment& p, core::Saved<PaymentWritten>& out, Failure& fail) {
    auto [kind, words] = appliedKind(CPD.TIPTRAN.get(), p.debitNote);
    if (int rc = startApplied(p, out, 2, true, fail)) return rc;
    ACP.TIPTRAN = kind;
    ACP.DESCRIP1 = kind.empty() ? std::string() : words + CPD.NUMREF.get();
    ACP.DESCRIP2 = detail::forAmount(p.amount);
    const Decimal paid = p.debitNote ? p.amount : p.amount - p.advance;
    for (auto* m : {&ACP.MONTOBRU, &ACP.MONTOSUB, &ACP.MONTOTOT}) *m = rt::Value(paid);
    if (p.debitNote) {
        ACP.NUMDOC = p.noteNumber;
        ACP.NROCONTROLCOMPRA = p.noteControl;
        out.saved.number = p.noteNumber;
        detail::putNoteRates(paid, p.vat);  // its share of each rate, not the whole document's
    } else {
        long number = 0;
        if (int rc = detail::takeReceipt("NROPAGOCXP", number, fail, "Error actualizando contador de pagos. Error: "))
            return rc;
        out.saved.number = detail::sixDigits(number);
        ACP.NUMDOC = out.saved.number;
    }
    putParts(CPDALIAS.buffer(), "ACP:", p.parts);
    ACP.MONTOPA = rt::Value(p.advance);
    ACP.ACTBANCO = p.customer || p.parts.cheque.isZero() ? 0 : 1;  // a collection makes no bank movement
    out.paymentControl = ACP.CONTROL.get();
    out.cheque = !p.parts.cheque.isZero();
    return addApplied(fail, p.debitNote ? "Creando el N/D. Error: " : "Creando el pago de factura compra. Error: ");
}

// The advance applied to the document.
int addSingleAdvance(const SinglePayment& p, const PaymentWritten& out, Failure& fail) {
    if (int rc = startApplied(p, out, 3, false, fail)) return rc;
    ACP.TIPTRAN = "P/AxFAC";
    ACP.NUMDOC = CPD.NUMREF.get() + " P/A";
    ACP.DESCRIP1 = "Pago factura con anticipo " + CPD.NUMREF.get();
    ACP.DESCRIP2 = detail::forAmount(p.advance);
    for (auto* m : {&ACP.MONTOBRU, &ACP.MONTOSUB, &ACP.MONTOTOT}) *m = rt::Value(p.advance);
    return addApplied(fail, "Creando el pago de factura con anticipo. Error: ");
}

// A debit note for each concept withheld and one for the tax withheld.
int addSingleWithholdings(const SinglePayment& p, core::Saved<PaymentWritten>& out, Failure& fail) {
    for (int i = 0; i < 3; ++i) {
        const ConceptWithholding& c = p.concepts[i];
        if (c.total.isZero()) continue;
        long number = 0;
        if (int rc = conceptReceipt(c.code, number, fail)) return rc;
        if (int rc = startApplied(p, out, kConceptCounters[i], true, fail)) return rc;
        ACP.TIPTRAN = kConceptKinds[i];
        ACP.NUMDOC = detail::sixDigits(number);
        ACP.DESCRIP1 = i == 0 ? "N/D por retención de impuesto ISLR, factura " + CPD.NUMREF.get()
                              : "N/D OTR" + std::to_string(i) + " por " + std::string(rt::clip(RET.NOMBRE.get())) +
                                    ", factura " + CPD.NUMREF.get();
        ACP.DESCRIP2 = detail::forAmount(c.total);
        ACP.MONTOBRU = rt::Value(c.total);
        ACP.MONTOTOT = rt::Value(c.total);
        ACP.MARCA = 1;
        if (int rc = addApplied(fail, kConceptFailures[i], &out)) return rc;
    }
    if (!p.vat.isZero()) {
        long number = 0;
        if (int rc = detail::takeReceipt("NRORETIMP", number, fail,
                                         "Error actualizando empresa contador recibos de retención impuesto. Error: "))
            return rc;
        CPD.NROCOMRET = std::to_string(number);
        if (int rc = startApplied(p, out, 5, true, fail)) return rc;
        ACP.TIPTRAN = "N/DxRET";
        ACP.NUMDOC = detail::sixDigits(number);
        ACP.NROCOMRET = std::to_string(number);
        ACP.DESCRIP1 = "N/D por retención " + GLO.IDIMPUESTO.str() + " factura " + CPD.NUMREF.get();
        ACP.DESCRIP2 = detail::forAmount(p.vat);
        ACP.MONTOBRU = rt::Value(CPD.MONTOBRU.get());
        ACP.MONTOTOT = rt::Value(p.vat);
        ACP.TOTALEXENTAS = rt::Value(CPD.TOTALEXENTAS.get());
        ACP.MARCA = 1;
        if (int rc = addApplied(fail, "Creando la retención sobre impuesto del pago. Error: ", &out)) return rc;
    }
    return 0;
}

// The party: the advances drawn, and the total on the document's other
// side raised by what the document lost (a supplier's debits, as an
// invoice's withholding raises them; a customer's credits), so the
// party's balance stays the sum of its documents' balances.
int updateSingleParty(const SinglePayment& p, const Decimal& withheld, Failure& fail) {
    if (!p.advance.isZero()) {
        if (p.advance > PRO.ANTICIPOS.get())
            return refuse(fail, std::string(p.customer ? "Monto excede del total de anticipo del cliente."
                                                       : "Monto excede del total de anticipo del proveedor.") +
                                    "|El monto de pagos anticipados es de " + money(PRO.ANTICIPOS.get()));
        PRO.ANTICIPOS -= p.advance;
        Decimal left = p.advance;
        if (int rc = fail(consumeAdvanceNotes(p.party, left, p.customer ? "N/CxP/A" : "N/DxP/A"),
                          "Actualizando anticipo. Error: "))
            return rc;
    }
    if (p.customer) {
        PRO.MONTOCRE += p.amount + withheld;
        PRO.FECHA1 = p.date;
        PRO.FECHA1S = dateDigits(p.date);
    } else {
        PRO.MONTODEB += p.amount + withheld;
        PRO.FECHA2 = p.date;
        PRO.FECHA2S = dateDigits(p.date);
    }
    if (int rc = PROCLIML.file().put())
        return fail(rc, p.customer ? "Error actualizando cliente " : "Error actualizando proveedor ");
    return 0;
}

int storeSingle(const SinglePayment& p, core::Saved<PaymentWritten>& out, Failure& fail) {
    if (int rc = refuseNegative(p.parts, {p.amount, p.advance, p.vat}, fail)) return rc;
    if (int rc = detail::readDocument(p.document)) return fail(rc, "Error leyendo factura para actualiza. Error: ");
    if (int rc = refuseOtherParty(p.party, p.customer, fail)) return rc;
    Decimal withheld = p.vat;
    for (const auto& c : p.concepts) {
        // A negative withholding would raise what is owed and pay more than was marked.
        if (c.total < kZero) return refuse(fail, "El total retenido no puede ser negativo.");
        withheld += c.total;
    }
    const Decimal open = CPD.MONTOSAL.get();
    if (p.amount + withheld > open)
        return refuse(fail, "El monto a pagar y las retenciones superan el saldo del documento (" + money(open) + ").");
    if (p.advance > p.amount) return refuse(fail, "Monto excede del total a pagar.");
    // This payment's withholdings, on the document as it will be stored.
    if (!p.vat.isZero()) {
        CPD.MONTORETIMP = rt::Value(p.vat);
        CPD.PORRETIMP = rt::Value(p.vatRate);
    }
    for (int i = 0; i < 3; ++i)
        if (!p.concepts[i].total.isZero()) putWithholding(p.concepts[i], i);
    std::string controlch;
    if (int rc = newControl(controlch, fail)) return rc;
    out.chequeControl = controlch;

    if (!p.amount.isZero())
        if (int rc = addSinglePayment(p, out, fail)) return rc;
    if (!p.advance.isZero())
        if (int rc = addSingleAdvance(p, out, fail)) return rc;
    if (int rc = addSingleWithholdings(p, out, fail)) return rc;
    // The paid document: its balance less the payment and this payment's withholdings.
    CPD.MONTOSAL = rt::Value(std::max(open - p.amount - withheld, kZero));
    if (int rc = CPDOCUML.file().put()) return fail(rc, "Error modificando compra ");

    if (detail::readSupplier(p.customer ? 1 : 0, p.party.code) == 0)
        if (int rc = updateSingleParty(p, withheld, fail)) return rc;
    return releaseMarks(p.party, false, fail);
}

// --- several documents -------------------------------------------------------

// A payment document or an advance application of the paid document in CPD.
void startSeveral(const SeveralPayment& p, const std::string& control) {
    CPDALIAS.buffer().clear();
    ACP.CONTROL = control;
    ACP.CONTROLDOC = CPD.CONTROL.get();
    ACP.CODIGO = p.party.code;
    ACP.NUMREF = CPD.NUMREF.get();
    ACP.FECEMIS = p.date;
    ACP.FECVENC = p.date;
    ACP.FECEMISS = dateDigits(p.date);
    ACP.FECVENCS = dateDigits(p.date);
    ACP.CONTADOR = CPD.TOTCONTADOR.get() + 1;
    ACP.HORA = rt::clock();
    ACP.RIF = PRO.RIF.get();
    ACP.NIT = PRO.NIT.get();
    ACP.DIRECCION = PRO.DIRECC1.get();
    ACP.CODUSER = GLO.CODUSER.str();
    ACP.FACTORCAMBIO = rt::Value(DCT.FACTORCAMBIO.get());
    ACP.SIGNOMONEDA = DCT.SIGNOMONEDA.str();
    ACP.OPERACIONES = p.classifier;
    ACP.DESCRIP1 = p.description;
}

// The marked documents as they are now, checked before anything is written:
// those with an amount to pay, in their order.
int markedToPay(const SeveralPayment& p, std::vector<std::string>& paid, Failure& fail) {
    Decimal total;
    std::vector<std::string> marked;
    if (int rc = markedDocuments(p.party.code, marked)) return fail(rc, "Leyendo los documentos marcados. Error: ");
    for (const std::string& control : marked) {
        if (int rc = detail::readDocument(control)) return fail(rc, "Error leyendo factura para actualiza. Error: ");
        if (int rc = refuseOtherParty(p.party, false, fail)) return rc;
        total += CPD.MONTOPAG.get();
        if (!payable(CPD.TIPTRAN.get()) || CPD.MONTOSAL.get().isZero() || CPD.MONTOPAG.get().isZero()) continue;
        if (CPD.MONTOPAG.get() > CPD.MONTOSAL.get())
            return refuse(fail, "El monto a pagar del documento " + CPD.NUMREF.get() + " supera su saldo (" +
                                    money(CPD.MONTOSAL.get()) + ").");
        if (p.date < CPD.FECEMIS.get())
            return refuse(fail, "Fecha de pago o abono, menor a la fecha de emisión o expedición del documento");
        paid.push_back(control);
    }
    if (total != p.total)
        return refuse(fail, "Los documentos marcados cambiaron desde que se indicó el pago.|Indique el pago de nuevo.");
    return 0;
}

// The payment document of what is paid of the document in CPD beyond its share of the advance.
int addSeveralPayment(const SeveralPayment& p, const Decimal& amount, core::Saved<PaymentWritten>& out, Failure& fail) {
    std::string c;
    if (int rc = newControl(c, fail)) return rc;
    startSeveral(p, c);
    auto [kind, words] = appliedKind(CPD.TIPTRAN.get(), p.debitNotes);
    ACP.NROCONTROLCOMPRA = p.purchaseControl;
    ACP.TIPREG = 0;
    ACP.TIPTRAN = kind;
    ACP.DESCRIP2 = words + CPD.NUMREF.get();
    ACP.NUMDOC = out.saved.number;
    for (auto* m : {&ACP.MONTOBRU, &ACP.MONTOSUB, &ACP.MONTOTOT}) *m = rt::Value(amount);
    putParts(CPDALIAS.buffer(), "ACP:", p.parts);
    ACP.NOMBRE = PRO.NOMBRE.get();
    ACP.TIPOCLI = PRO.TIPOCLI.get();
    ACP.TIPOPRO = PRO.TIPOPRO.get();
    ACP.CONTROLCH = out.chequeControl;
    if (out.paymentControl.empty()) out.paymentControl = c;
    return addApplied(fail, "Error agregando pago ");
}

// The advance applied to the document in CPD, its share, under the payment's `receipt`.
int addSeveralAdvance(const SeveralPayment& p, const Decimal& share, const std::string& receipt, Failure& fail) {
    std::string c;
    if (int rc = newControl(c, fail)) return rc;
    startSeveral(p, c);
    const std::string kind = CPD.TIPTRAN.get();
    ACP.TIPREG = p.party.tipreg;
    ACP.TIPTRAN = kind == "FAC" ? "P/AxFAC" : kind == "N/C" ? "P/AxN/C" : "P/AxGIR";
    ACP.DESCRIP2 = p.description;
    ACP.NUMDOC = receipt;
    for (auto* m : {&ACP.MONTOBRU, &ACP.MONTOSUB, &ACP.MONTOTOT}) *m = rt::Value(share);
    ACP.NOMBRE = CPD.NOMBRE.get();
    ACP.TIPOCLI = CPD.TIPOCLI.get();
    ACP.TIPOPRO = CPD.TIPOPRO.get();
    return addApplied(fail, "Creando el pago . Error: ");
}

int storeSeveral(const SeveralPayment& p, core::Saved<PaymentWritten>& out, Failure& fail) {
    if (int rc = refuseNegative(p.parts, {p.total, p.advance}, fail)) return rc;
    const bool found = detail::readSupplier(p.party.tipreg, p.party.code) == 0;
    if (!p.advance.isZero() && (!found || p.advance > PRO.ANTICIPOS.get()))
        return refuse(fail, "Monto excede del total de anticipo del proveedor.|El monto de pagos anticipados es de " +
                                money(PRO.ANTICIPOS.get()));
    std::vector<std::string> paid;
    if (int rc = markedToPay(p, paid, fail)) return rc;
    long number = 0;
    if (int rc = detail::takeReceipt("NROPAGOCXP", number, fail, "Error actualizando contador de pagos. Error: "))
        return rc;
    out.saved.number = detail::sixDigits(number);
    std::string controlch;
    if (int rc = newControl(controlch, fail)) return rc;
    out.chequeControl = controlch;
    std::string chequeConcept;
    Decimal advanceLeft = p.advance;
    const bool parts = !(p.parts.cash.isZero() && p.parts.cheque.isZero() && p.parts.card.isZero());
    for (const std::string& control : paid) {
        if (int rc = detail::readDocument(control)) return fail(rc, "Error leyendo factura para actualiza. Error: ");
        chequeConcept =
            chequeConcept.empty() ? "Pago documento(s) " + CPD.NUMREF.get() : chequeConcept + "," + CPD.NUMREF.get();
        // The advance goes to the documents in order, so that each one's
        // payment and advance application come to its amount to pay.
        const Decimal share = std::min(advanceLeft, CPD.MONTOPAG.get());
        advanceLeft -= share;
        const Decimal amount = CPD.MONTOPAG.get() - share;
        if (parts && !amount.isZero())
            if (int rc = addSeveralPayment(p, amount, out, fail)) return rc;
        if (!share.isZero())
            if (int rc = addSeveralAdvance(p, share, out.saved.number, fail)) return rc;
    }
    out.chequeConcept = chequeConcept.substr(0, 120);
    out.cheque = !p.parts.cheque.isZero();
    if (int rc = releaseMarks(p.party, true, fail)) return rc;
    if (!found) return 0;
    if (detail::readSupplier(p.party.tipreg, p.party.code) != 0) return 0;
    PRO.MONTODEB += p.total;
    PRO.FECHA2 = p.date;
    PRO.FECHA2S = dateDigits(p.date);
    if (!p.advance.isZero()) {
        PRO.ANTICIPOS -= p.advance;
        Decimal left = p.advance;
        if (int rc = fail(consumeAdvanceNotes(p.party, left), "Actualizando anticipo. Error: ")) return rc;
    }
    if (int rc = PROCLIML.file().put()) return fail(rc, "Error actualizando proveedor ");
    return addPaymentStatistics(p.party, p.date, p.total - p.advance, fail);
}

int storeAdvanceNote(const SeveralPayment& p, core::Saved<PaymentWritten>& out, Failure& fail) {
    if (int rc = refuseNegative(p.parts, {p.total}, fail)) return rc;
    long number = 0;
    if (int rc = detail::takeReceipt("NROPAGOCXP", number, fail, "Error actualizando contador de pagos. Error: "))
        return rc;
    out.saved.number = detail::sixDigits(number);
    std::string controlch, control;
    if (int rc = newControl(controlch, fail)) return rc;
    out.chequeControl = controlch;
    if (int rc = newControl(control, fail)) return rc;
    const bool found = detail::readSupplier(p.party.tipreg, p.party.code) == 0;
    CPDOCUML.buffer().clear();
    CPD.NUMREF = out.saved.number;
    CPD.TIPTRAN = "N/DxP/A";
    CPD.DESCRIP1 = p.description;
    CPD.DESCRIP2 = p.description;
    CPD.CONTROL = control;
    CPD.CONTROLDOC = control;
    CPD.TIPREG = p.party.tipreg;
    CPD.CODIGO = p.party.code;
    CPD.FECEMIS = p.date;
    CPD.FECVENC = p.date;
    CPD.FECEMISS = dateDigits(p.date);
    CPD.FECVENCS = dateDigits(p.date);
    for (auto* m : {&CPD.MONTOBRU, &CPD.MONTOSUB, &CPD.MONTOTOT, &CPD.MONTOSAL}) *m = rt::Value(p.total);
    putParts(CPDOCUML.buffer(), "CPD:", p.parts);
    CPD.NOMBRE = PRO.NOMBRE.get();
    CPD.RIF = PRO.RIF.get();
    CPD.NIT = PRO.NIT.get();
    CPD.TIPOCLI = PRO.TIPOCLI.get();
    CPD.TIPOPRO = PRO.TIPOPRO.get();
    CPD.CONTADOR = 1;
    CPD.TOTCONTADOR = 1;
    CPD.TIPODOC = 1;
    CPD.NROCONTROLCOMPRA = p.purchaseControl;
    CPD.CONTROLCH = controlch;
    CPD.HORA = rt::clock();
    CPD.CODUSER = GLO.CODUSER.str();
    CPD.FACTORCAMBIO = rt::Value(DCT.FACTORCAMBIO.get());
    CPD.SIGNOMONEDA = DCT.SIGNOMONEDA.str();
    CPD.OPERACIONES = p.classifier;
    if (int rc = CPDOCUML.file().add()) return fail(rc, "Error: agregando nota de débito. Error ");
    out.paymentControl = control;
    out.cheque = !p.parts.cheque.isZero();
    if (found) {
        PRO.ANTICIPOS += p.total;
        if (int rc = PROCLIML.file().put()) return fail(rc, "Error actualizando proveedor ");
    }
    return addPaymentStatistics(p.party, p.date, p.total, fail);
}

// The marked documents that take a note: those with a balance and an amount
// to pay, none issued after the note. The marks must add up to the payment
// the window showed.
int notedDocuments(const OlderDebitNotes& n, std::vector<std::string>& noted, Failure& fail) {
    Decimal total;
    std::vector<std::string> marked;
    if (int rc = markedDocuments(n.supplier.code, marked)) return fail(rc, "Leyendo los documentos marcados. Error: ");
    for (const std::string& control : marked) {
        if (int rc = detail::readDocument(control)) return fail(rc, "Error leyendo factura para actualiza. Error: ");
        if (int rc = refuseOtherParty(n.supplier, false, fail)) return rc;
        total += CPD.MONTOPAG.get();
        if (!payable(CPD.TIPTRAN.get()) || CPD.MONTOSAL.get().isZero() || CPD.MONTOPAG.get().isZero()) continue;
        if (n.date < CPD.FECEMIS.get())
            return refuse(fail,
                          "Fecha de la nota de débito, menor a la fecha de emisión o expedición del documento al "
                          "que afecta.");
        if (n.base() + n.tax() > CPD.MONTOPAG.get())
            return refuse(fail,
                          "La base imponible más el impuesto de la nota de débito es mayor que su total.|"
                          "La nota no se guardó.");
        noted.push_back(control);
    }
    if (total != n.marked)
        return refuse(fail, "Los documentos marcados cambiaron desde que se indicó el pago.|Indique el pago de nuevo.");
    return 0;
}

// The note of the document `control`, numbered as typed, with the operation's tax.
int addOlderNote(const OlderDebitNotes& n, const std::string& control, bool debitNote, Failure& fail) {
    if (int rc = detail::readDocument(control)) return fail(rc, "Error leyendo factura para actualiza. Error: ");
    std::string c;
    if (int rc = newControl(c, fail)) return rc;
    SeveralPayment common;
    common.party = n.supplier;
    common.date = n.date;
    common.description = n.description;
    startSeveral(common, c);
    auto [kind, words] = appliedKind(CPD.TIPTRAN.get(), debitNote);
    ACP.TIPREG = n.supplier.tipreg;
    ACP.TIPTRAN = kind;
    ACP.DESCRIP2 = words + CPD.NUMREF.get();
    ACP.NUMDOC = n.number;
    ACP.NROCOMRET = n.number;
    ACP.OPERACIONES = n.classifier;
    detail::putRates(n.rates);
    ACP.MONTOBRU = rt::Value(n.net);
    ACP.MONTOSUB = rt::Value(n.net);
    ACP.MONTOTOT = rt::Value(CPD.MONTOPAG.get());
    ACP.TOTALEXENTAS = rt::Value(CPD.MONTOPAG.get() - n.base() - n.tax());
    ACP.NOMBRE = PRO.NOMBRE.get();
    ACP.TIPOCLI = PRO.TIPOCLI.get();
    ACP.TIPOPRO = PRO.TIPOPRO.get();
    ACP.TIPODOC = 1;
    return addApplied(fail, "Error agregando nota de débito ");
}

int storeOlderDebitNotes(const OlderDebitNotes& n, Failure& fail) {
    const bool found = detail::readSupplier(n.supplier.tipreg, n.supplier.code) == 0;
    std::vector<std::string> noted;
    if (int rc = notedDocuments(n, noted, fail)) return rc;
    for (const std::string& control : noted)
        if (int rc = addOlderNote(n, control, !n.asPayments, fail)) return rc;
    if (int rc = releaseMarks(n.supplier, true, fail)) return rc;
    if (!found || detail::readSupplier(n.supplier.tipreg, n.supplier.code) != 0) return 0;
    PRO.MONTODEB += n.marked;
    PRO.FECHA2 = n.date;
    PRO.FECHA2S = dateDigits(n.date);
    if (int rc = PROCLIML.file().put()) return fail(rc, "Error actualizando proveedor ");
    return addPaymentStatistics(n.supplier, n.date, n.net, fail);
}

// The status line tells the document stored, not what an earlier one
// printed; before the receipts, so that a PDF's own notice follows it.
void tellStored(const char* what, const std::string& number, bool feminine) {
    ui::Notice(what + std::string(rt::trim(number)) + (feminine ? " guardada" : " guardado"));
}

}  // namespace

core::SaveResult saveOlderDebitNotes(const OlderDebitNotes& n) {
    core::SaveResult saved = detail::postSaved([&](Failure& fail) { return storeOlderDebitNotes(n, fail); });
    if (!saved.stored) return saved;
    saved.number = n.number;
    GLO.MONTO = n.net;  // for the notes' print
    GLO.FECHA = n.date;
    tellStored(n.asPayments ? "Pago " : "Nota de débito ", n.number, !n.asPayments);
    return saved;
}

bool markedAfter(const std::string& supplier, Long date) {
    bool after = false;
    (void)withinTransaction({&CPDOCUML.file()}, [&] {  // a read: nothing to keep or undo
        for (const std::string& control : markedDocuments(supplier))
            if (detail::readDocument(control) == 0 && !CPD.MONTOSAL.get().isZero() && !CPD.MONTOPAG.get().isZero() &&
                date < CPD.FECEMIS.get())
                after = true;
        return 0;
    });
    return after;
}

namespace {

// A payment's result: what its store left in `out` once `saved` stored it,
// else only the failure.
void finish(core::Saved<PaymentWritten>& out, core::SaveResult saved) {
    if (!saved.stored) out = {};
    saved.number = out.saved.number;
    out.saved = std::move(saved);
}

// A stored payment's receipt number for the receipts' print and its cheque's
// control for the bank movement that follows.
void publishReceipt(const core::Saved<PaymentWritten>& out) {
    PGLO.NUMRECIBO = out.saved.number;
    GLO.CONTROLCH = out.chequeControl;
}

}  // namespace

core::Saved<PaymentWritten> saveSinglePayment(const SinglePayment& p) {
    core::Saved<PaymentWritten> out;
    finish(out, detail::postSaved([&](Failure& fail) { return storeSingle(p, out, fail); }));
    if (out.saved.stored) {
        GLO.CONTROL = "";
        GLO.CONTROLCH = out.chequeControl;
        if (p.debitNote)
            tellStored("Nota de débito ", out.saved.number, true);
        else
            tellStored(p.customer ? "Recibo " : "Pago ", out.saved.number, false);
    }
    PGLO.ChequeDocumentControl = out.cheque ? out.paymentControl : std::string();
    return out;
}

core::Saved<PaymentWritten> saveSeveralPayment(const SeveralPayment& p) {
    core::Saved<PaymentWritten> out;
    finish(out, detail::postSaved([&](Failure& fail) { return storeSeveral(p, out, fail); }));
    if (out.saved.stored) {
        publishReceipt(out);
        GLO.CONCEPTOCH = out.chequeConcept;
        tellStored("Pago ", out.saved.number, false);
    }
    return out;
}

core::Saved<PaymentWritten> saveAdvanceNote(const SeveralPayment& p) {
    core::Saved<PaymentWritten> out;
    if (p.total.isZero())
        out.saved =
            core::failedSave(data::ERR_NOT_FOUND, "No ha indicado el monto de la nota de débito por pago anticipado.",
                             ui::TITLE_WARNING);
    else
        finish(out, detail::postSaved([&](Failure& fail) { return storeAdvanceNote(p, out, fail); }));
    // Only a stored note is left for the bank dialogue; a failed one leaves the global as it was.
    if (out.saved.stored) {
        GLO.CONTROL = out.paymentControl;
        publishReceipt(out);
        tellStored("Nota de débito ", out.saved.number, true);
    }
    return out;
}

int clearBankDue(const std::string& control) {
    return withinTransaction({&CPDOCUML.file()}, [&] {
        if (int rc = detail::readDocument(control)) return rc;
        CPD.ACTBANCO = 0;
        return CPDOCUML.file().put();
    });
}

}  // namespace clinora::payables
