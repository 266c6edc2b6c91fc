// A collection of one or several documents and the advance note.
#include <map>

#include "core/dictionary/files/cajah.hpp"
#include "core/dictionary/files/cajam.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/hisprocli.hpp"
#include "core/dictionary/files/hisresumen.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/shared/control_number.hpp"
#include "core/shared/last_document.hpp"
#include "core/shared/statistics.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"
#include "platform/rt/value.hpp"
#include "platform/ui/notice.hpp"
#include "platform/ui/progress.hpp"
#include "receivables/globals.hpp"
#include "receivables/saving/run.hpp"
#include "reports/formats/formats.hpp"

namespace clinora::receivables {

using namespace core;
using detail::SavingRun;

namespace {

using rt::clipped;
std::string n122(const Decimal& d) { return std::string(rt::trim(rt::formatNumber(d, "@n12.2"))); }

// The helpers below treat whatever is neither FAC nor N/D as a bill, so document() must test the
// kind with this first.
bool collectable(const std::string& kind) { return kind == "FAC" || kind == "N/D" || kind == "GIRO"; }

// "FAC" -> "PAGxFAC"; the credit-note side "N/CxFAC".
std::string paymentKind(const std::string& kind, bool creditNote) {
    // The isPayment and isCreditNote tests of the reprint look for these exact strings, so a
    // change here has to be made there too.
    const std::string side = creditNote ? "N/Cx" : "PAGx";
    return side + kind;
}

std::string paymentText(const std::string& kind, bool creditNote) {
    const char* what = kind == "FAC" ? "factura " : kind == "N/D" ? "N/D " : "GIRO ";
    return std::string(creditNote ? "N/C a " : "Pago a ") + what;
}

std::string advanceKind(const std::string& kind) {
    // Not built by joining: the bill's kind is cut to GIR here, unlike PAGxGIRO in paymentKind.
    return kind == "FAC" ? "P/AxFAC" : kind == "N/D" ? "P/AxN/D" : "P/AxGIR";
}

// The fields every document of a save carries.
void stamp(std::int32_t date, const std::string& classifier) {
    // Issue and due date are the same, each stored as a number and as digits. The buffer must be
    // cleared before the call, not after.
    ACP.FECEMIS = date;
    ACP.FECVENC = date;
    ACP.FECEMISS = dateDigits(date);
    ACP.FECVENCS = dateDigits(date);
    ACP.HORA = rt::clock();
    ACP.CODUSER = GLO.CODUSER.str();
    ACP.FACTORCAMBIO = DCT.FACTORCAMBIO.get();
    ACP.SIGNOMONEDA = DCT.SIGNOMONEDA.str();
    ACP.IDCAJERO = DCT.IDCAJERO.str();
    ACP.DESDEMODULO = "CxC";
    ACP.OPERACIONES = classifier;
}

void amounts(const Decimal& amount) {
    ACP.MONTOBRU = amount;
    ACP.MONTOSUB = amount;
    ACP.MONTOTOT = amount;
}

// Saves one collection or credit note. run checks it, body writes it within the transaction, and
// print uses what body left in the members. Three buffers are worked at once: CPD holds the
// document being collected, PRO the customer and ACP the record being added, so each ACP record
// can be filled from the other two.
class CollectionSaver {
public:
    explicit CollectionSaver(const Collection& c) : c_(c) {}
    core::Saved<Posted> run();

private:
    const char* refusal() const;
    int body();
    int document(const CollectedDocument& d);
    int add(const char* error);
    int payment(const CollectedDocument& d, const std::string& kind);
    int advance(const CollectedDocument& d, const std::string& kind);
    void creditNoteFields();
    void collectedDocument(const std::string& tiptran, const std::string& descrip2, const Decimal& amount);
    int incomeTaxNote(const CollectedDocument& d);
    int vatNote(const CollectedDocument& d);
    int furtherNote(const CollectedDocument& d, const FurtherNote& n);
    int customer();
    void print();

    const Collection& c_;
    SavingRun run_;
    std::int64_t receipt_ = 0;
    // The receipt or credit note number as text, shared by the payment, advance and income tax
    // records of the save.
    std::string numdoc_;
    std::string numbers_;  // the collected references, as the cash box lists them
    std::vector<std::string> controls_;
    std::vector<std::string> noteRecords_;  // a credit note's one record per credited document
    int function1_ = 0;
};

// The payments, advance applications and notes are all added through here. The caller fills ACP
// first and the control is taken just before the add. controls_ keeps the order of writing, which
// print and the last-document note rely on when they use the first one.
int CollectionSaver::add(const char* error) {
    std::string control;
    if (int rc = takeControlNumber(control)) return run_.fail(rc, "Tomando el número de control. Error: ");
    ACP.CONTROL = control;
    if (int rc = CPDALIAS.file().add()) return run_.fail(rc, error);
    controls_.push_back(control);
    return 0;
}

// What a payment and an advance application of the collected document in
// CPD share: the document, the customer as the collected document names it.
void CollectionSaver::collectedDocument(const std::string& tiptran, const std::string& descrip2,
                                        const Decimal& amount) {
    // Clearing first keeps fields of the previous record, such as its means or withholding, out of
    // this one.
    CPDALIAS.buffer().clear();
    ACP.CONTROLDOC = CPD.CONTROL.get();
    ACP.TIPREG = 1;
    ACP.CODIGO = c_.customer;
    ACP.TIPODOC = 1;
    ACP.TIPTRAN = tiptran;
    ACP.DESCRIP1 = c_.description;
    ACP.DESCRIP2 = descrip2;
    ACP.NUMREF = CPD.NUMREF.get();
    ACP.NUMDOC = numdoc_;
    stamp(c_.date, c_.classifier);
    amounts(amount);
    ACP.NOMBRE = PRO.NOMBRE.get();
    // TOTCONTADOR is raised only once, at the end of document(), so every record written for this
    // document in one save gets the same CONTADOR: with 3 stored, a payment and its tax note both
    // get 4.
    ACP.CONTADOR = CPD.TOTCONTADOR + 1;
    ACP.RIF = CPD.RIF.get();
    ACP.NIT = CPD.NIT.get();
    ACP.TIPOCLI = CPD.TIPOCLI.get();
    ACP.TIPOPRO = CPD.TIPOPRO.get();
    ACP.DIRECCION = CPD.DIRECCION.get();
    ACP.CODVEN = c_.collector;
}

int CollectionSaver::payment(const CollectedDocument& d, const std::string& kind) {
    const Decimal collected = d.amount;
    collectedDocument(paymentKind(kind, c_.creditNote), paymentText(kind, c_.creditNote) + clipped(CPD.NUMREF.get()),
                      d.net());
    ACP.FECDOCORIG = CPD.FECEMIS.get();
    ACP.FECVENCDOCORIG = CPD.FECVENC.get();
    // Each payment row carries the means of the whole collection, not a share by document: two
    // documents paid with one cheque of 300 both show 300.
    const Means& m = c_.means;
    ACP.MONTOEFE = m.cash;
    ACP.MONTOCHE = m.cheque;
    ACP.MONTOTAR = m.card;
    ACP.NUMCHE = m.chequeNumber;
    ACP.OTRAPLAZA = std::uint8_t(m.otherPlace ? 1 : 0);
    ACP.CODBANCO = m.bank;
    ACP.NUMTAR = m.cardNumber;
    ACP.CODTAR = m.cardType;
    ACP.MONTOINSTRU1 = m.instrument;
    ACP.NUMINSTRU1 = m.instrumentNumber;
    ACP.CODBANINSTRU1 = m.instrumentBank;
    ACP.CODTARINSTRU1 = m.instrumentType;
    ACP.FUNCION1 = std::uint8_t(function1_);
    ACP.TIPOFACTURA = CPD.TIPOFACTURA.get();
    ACP.CODRET = d.incomeTaxConcept;
    ACP.PORRET = d.incomeTaxRate;
    if (!d.incomeTaxRate.isZero() && !d.incomeTax.isZero()) {
        ACP.BASEIMPONIBLE = d.incomeTaxBase;
        ACP.MONTORET = d.incomeTax;
    }
    // COMISCOB in proportion to the part of the invoice collected, deductions included: 50 of a
    // total of 200 with 10 on the invoice gives 50 * 100 / 200 / 100 * 10 = 2.50. The total is
    // tested for zero because it divides.
    if (!c_.creditNote && kind == "FAC" && CPD.TIPODOC == 0 && !CPD.MONTOTOT.get().isZero())
        ACP.COMISCOB = (collected * Decimal(100) / CPD.MONTOTOT.get() / Decimal(100) * CPD.COMISCOB.get()).round(2);
    ACP.MONTOPA = d.advance;
    if (!c_.creditNote) return add("Creando el pago . Error: ");
    // Must follow the common fields, as it replaces the collector, customer and means set above.
    creditNoteFields();
    if (int rc = add("Error agregando nota de crédito ")) return rc;
    noteRecords_.push_back(controls_.back());
    return 0;
}

// A credit note names the customer as it is now, carries its own tax and
// keeps the collector only for the print.
void CollectionSaver::creditNoteFields() {
    const Collection::NoteTax& t = c_.noteTax;
    ACP.CODVEN = "";
    ACP.NOMBRE = PRO.NOMBRE.get();
    ACP.RIF = PRO.RIF.get();
    ACP.NIT = PRO.NIT.get();
    ACP.DIRECCION = PRO.DIRECC1.get();
    ACP.TIPOCLI = PRO.TIPOCLI.get();
    ACP.TIPOPRO = PRO.TIPOPRO.get();
    ACP.DIASVEN = 0;
    // Each rate's share in that rate's fields, as the credited document keeps them.
    putDocumentVat(CPDALIAS.buffer(), t.rates);
    // A note that stands for a withholding counts whole as withheld and has no exempt part.
    // Otherwise the exempt part is what base and tax leave of MONTOSUB, which amounts() has
    // already set.
    if (t.asWithholding) {
        ACP.PORIMP = CPD.PORIMP.get();
        ACP.PORRETIMP = PRO.PORRETIMP.get();
        ACP.MONTORETIMP = ACP.MONTOTOT.get();
        ACP.TOTALEXENTAS = Decimal(0);
    } else {
        ACP.PORIMP = t.rates[kGeneralRate].rate;
        ACP.PORRETIMP = t.withholdingRate;
        ACP.MONTORETIMP = t.withholding;
        ACP.TOTALEXENTAS = t.untaxed(ACP.MONTOSUB.get());
    }
    ACP.NROCOMRET = std::to_string(receipt_);
    ACP.AFECTALIBRO = std::uint8_t(t.salesBook ? 0 : 1);  // 0: in the sales book
    ACP.COMORETIMP = std::uint8_t(t.asWithholding ? 1 : 0);
    ACP.MONTOEFE = Decimal(0);
    ACP.MONTOCHE = Decimal(0);
    ACP.MONTOTAR = Decimal(0);
}

int CollectionSaver::advance(const CollectedDocument& d, const std::string& kind) {
    collectedDocument(advanceKind(kind), "Por " + n122(d.advance), d.advance);
    return add("Creando el pago por anticipo. Error: ");
}

// The fields the withholding notes share.
void noteBase(const Decimal& amount) {
    // Needs the document in CPD and the customer in PRO. It empties ACP, so it has to come before
    // stamp and the other fields.
    CPDALIAS.buffer().clear();
    ACP.CONTROLDOC = CPD.CONTROL.get();
    ACP.TIPREG = 1;
    ACP.CODIGO = CPD.CODIGO.get();
    ACP.NUMREF = CPD.NUMREF.get();
    amounts(amount);
    ACP.CONTADOR = CPD.TOTCONTADOR + 1;
    ACP.TIPOCLI = PRO.TIPOCLI.get();
    ACP.TIPOPRO = PRO.TIPOPRO.get();
}

int CollectionSaver::incomeTaxNote(const CollectedDocument& d) {
    noteBase(d.incomeTax);
    stamp(c_.date, c_.classifier);
    ACP.TIPTRAN = "N/CxIMP";
    // Keeps the receipt's number with a suffix, so it takes no number from a counter.
    ACP.NUMDOC = numdoc_ + " IMP";
    ACP.DESCRIP1 = "N/C por retención de impuesto ISLR, factura " + clipped(CPD.NUMREF.get());
    ACP.DESCRIP2 = "Por " + n122(d.incomeTax);
    // Customer details as the document has them; the VAT and further notes take the present ones
    // from PRO.
    ACP.NOMBRE = CPD.NOMBRE.get();
    ACP.RIF = CPD.RIF.get();
    ACP.NIT = CPD.NIT.get();
    ACP.DIRECCION = CPD.DIRECCION.get();
    ACP.CODVEN = c_.collector;
    ACP.PORRET = d.incomeTaxRate;
    ACP.MONTORET = d.incomeTax;
    ACP.BASEIMPONIBLE = d.incomeTaxBase;
    ACP.CODRET = d.incomeTaxConcept;
    return add("Creando la retención del impuesto del pago. Error: ");
}

// The VAT note and the further notes have their own numbers; the receipt
// keeps its own for the payments, the cash box and the print.
int CollectionSaver::vatNote(const CollectedDocument& d) {
    std::int64_t n = 0;
    // Each document's VAT note takes a number of its own: two documents with VAT withheld use two.
    if (int rc = run_.number("NRO_NC_DEV_VENTAS", 99999999, "", false, n)) return rc;
    noteBase(d.vat);
    stamp(c_.date, c_.classifier);
    ACP.TIPTRAN = "N/CxFAC";
    ACP.NUMDOC = sixDigits(n);
    ACP.DESCRIP1 = "N/C Retención sobre " + clipped(GLO.IDIMPUESTO.str()) + " " + sixDigits(n);
    ACP.DESCRIP2 = "Por " + n122(d.vat);
    ACP.NOMBRE = PRO.NOMBRE.get();
    ACP.RIF = PRO.RIF.get();
    ACP.NIT = PRO.NIT.get();
    ACP.DIRECCION = PRO.DIRECC1.get();
    ACP.PORIMP = CPD.PORIMP.get();
    ACP.PORRETIMP = d.vatRate;
    ACP.MONTORETIMP = d.vat;
    ACP.TOTALEXENTAS = CPD.TOTALEXENTAS.get();
    ACP.BASEIMPONIBLEIVA = d.base;
    ACP.NROCOMRET = std::to_string(n);
    ACP.COMORETIMP = 1;
    ACP.TIPODOC = 1;
    return add(
        ("Error agregando nota de crédito retención sober " + clipped(GLO.IDIMPUESTO.str()) + "|Error: ").c_str());
}

int CollectionSaver::furtherNote(const CollectedDocument& d, const FurtherNote& note) {
    std::int64_t n = 0;
    // The same flag decides the counter here and AFECTALIBRO below. These are the two names
    // creditNoteCounter chooses between, so change both places together.
    if (int rc = run_.number(note.salesBook ? "NRO_NC_DEV_VENTAS" : "NROININC", detail::kLastNumber, "", false, n))
        return rc;
    noteBase(note.amount);
    stamp(c_.date, c_.classifier);
    ACP.TIPTRAN = "N/CxFAC";
    ACP.NUMDOC = sixDigits(n);
    ACP.DESCRIP1 = note.reason;
    ACP.DESCRIP2 = "N/C a factura " + clipped(CPD.NUMREF.get());
    ACP.NOMBRE = PRO.NOMBRE.get();
    ACP.RIF = PRO.RIF.get();
    ACP.NIT = PRO.NIT.get();
    ACP.DIRECCION = PRO.DIRECC1.get();
    ACP.PORIMP = CPD.PORIMP.get();
    ACP.PORRETIMP = note.rate;
    ACP.MONTORETIMP = note.amount;
    ACP.BASEIMPONIBLEIVA = d.base;
    ACP.NROCOMRET = std::to_string(n);
    ACP.AFECTALIBRO = std::uint8_t(note.salesBook ? 0 : 1);
    ACP.COMORETIMP = 1;
    return add(
        ("Error agregando nota de crédito retención sober " + clipped(GLO.IDIMPUESTO.str()) + "|Error: ").c_str());
}

int CollectionSaver::document(const CollectedDocument& d) {
    // The stored document is read afresh, checked, given its payment and notes, and written back
    // last. The new records are built in ACP, so the balance and count read here are still in CPD
    // for that write.
    CPDOCUML.buffer().clear();
    CPD.CONTROL = d.control;
    int rc = CPDOCUML.file().get(CPD.KEYCPD01);
    // A read that failed (a lost connection) says why; only a document not
    // there, or no longer this customer's to collect, was changed elsewhere.
    if (rc && rc != data::ERR_NOT_FOUND) return run_.fail(rc, "Leyendo el documento. Error: ");
    const std::string kind = clipped(CPD.TIPTRAN.get());
    if (rc || CPD.TIPREG != 1 || clipped(CPD.CODIGO.get()) != rt::clip(c_.customer) || !collectable(kind))
        return run_.refuse(
            "El documento indicado ya no está pendiente para este cliente: otra estación lo "
            "modificó o eliminó. No se guardó nada.");
    // The balance as stored now, inside the transaction: another station may
    // have collected the document since it was marked here.
    const Decimal balance = CPD.MONTOSAL.get();
    if (d.amount > balance)
        return run_.refuse("El monto a cobrar del documento " + clipped(CPD.NUMREF.get()) + " (" + n122(d.amount) +
                           ") es mayor que su saldo (" + n122(balance) + ").|No se guardó nada.");
    if (!c_.creditNote && d.incomeTax > Decimal(0) && rt::clip(d.incomeTaxConcept).empty())
        return run_.refuse("No ha indicado el tipo de retención.");
    // References joined by blanks, with the leading blank of the first one trimmed, and cut at 30
    // characters: references beyond that are not listed.
    numbers_ = std::string(rt::trim(numbers_ + " " + clipped(CPD.NUMREF.get()))).substr(0, 30);
    // When advances and withholdings cover everything, the means are zero and no payment record is
    // written. The means are those of the whole collection, so with several documents one whose
    // own net is zero still gets a record if anything is paid.
    if (!c_.means.total().isZero() || (c_.creditNote && !d.net().isZero()))
        if ((rc = payment(d, kind))) return rc;
    if (!d.advance.isZero() && (rc = advance(d, kind))) return rc;
    if (!d.incomeTax.isZero() && (rc = incomeTaxNote(d))) return rc;
    if (!d.vat.isZero() && (rc = vatNote(d))) return rc;
    for (const FurtherNote& n : d.notes)
        if (!n.amount.isZero() && (rc = furtherNote(d, n))) return rc;

    // The balance drops by the full amount, deductions included, since advances and withholdings
    // settle the document as the means do: 100 off a balance of 250 leaves 150.
    CPD.MONTOSAL = balance - d.amount;
    CPD.FECULTIMOPAGO = c_.date;
    // The mark and its amounts are taken off in the write that lowers the balance, so the two
    // cannot part.
    CPD.MONTOPAG = Decimal(0);
    CPD.MARCA = 0;
    CPD.TEMP_BASE_IMP = Decimal(0);
    CPD.TEMP_PORIMP = Decimal(0);
    CPD.TOTCONTADOR = CPD.TOTCONTADOR + 1;
    if ((rc = CPDOCUML.file().put())) return run_.fail(rc, "Error modificando factura ");
    return 0;
}

int CollectionSaver::customer() {
    int rc = detail::readCustomer(c_.customer);
    if (rc) return detail::customerGone(run_, c_.customer, rc);
    Decimal advances;
    for (const CollectedDocument& d : c_.documents) advances += d.advance;
    // The advances of all documents are checked together, because each may fit alone while their
    // sum does not: with 100 on account, two of 60 are refused.
    if (advances > PRO.ANTICIPOS.get())
        return run_.refuse("Monto excede del total de anticipo del cliente.|El monto de pagos anticipados es de " +
                           std::string(rt::trim(rt::formatNumber(PRO.ANTICIPOS.get(), "@n18.2"))));
    // The whole collected total is credited, not just what came in as means.
    PRO.MONTOCRE = PRO.MONTOCRE.get() + c_.total();
    PRO.FECHA1 = c_.date;
    PRO.FECHA1S = dateDigits(c_.date);
    if (!advances.isZero()) {
        PRO.ANTICIPOS = PRO.ANTICIPOS.get() - advances;
        // Lowers the balances of the advance notes by the same sum, so they follow ANTICIPOS. It
        // works in ACP and leaves the PRO buffer ready for the write below.
        if ((rc = consumeAdvanceNotes(c_.customer, advances))) return run_.fail(rc, "Error actualizando anticipos ");
    }
    if ((rc = PROCLIML.file().put())) return run_.fail(rc, "Error actualizando cliente ");
    return detail::statistics(run_, c_.customer, c_.date, Decimal(0), Decimal(0), c_.total());
}

int CollectionSaver::body() {
    // Emptied in case the body runs again, so nothing of an earlier run is reported or printed.
    controls_.clear();
    noteRecords_.clear();
    numbers_.clear();
    // Receipts and credit notes count apart; a credit note's counter depends on the sales book.
    const char* counter = !c_.creditNote ? "NROINIREC" : creditNoteCounter(c_.noteTax.salesBook);
    if (int rc = run_.number(
            counter, detail::kLastNumber,
            c_.creditNote ? "Se ha excedido en contador de notas de crédito" : "Se ha excedido en contador de recibos",
            true, receipt_))
        return rc;
    numdoc_ = sixDigits(receipt_);
    if (int rc = run_.step("numero")) return rc;
    // The customer must be in PRO before the documents, whose records copy the name and tax data
    // from it.
    if (int rc = detail::readCustomer(c_.customer)) return detail::customerGone(run_, c_.customer, rc);
    for (const CollectedDocument& d : c_.documents)
        if (int rc = document(d)) return rc;
    if (int rc = run_.step("documentos")) return rc;
    // A credit note brings in no money, so it skips the cash box.
    if (c_.creditNote) return customer();
    // numbers_ is complete only after every document has been handled, hence the cash box comes
    // here.
    if (int rc = detail::cashBoxEntries(c_.means, std::to_string(receipt_), c_.date, c_.description, c_.customer, "CxC",
                                        numbers_))
        return run_.fail(rc, "Actualizando la caja. Error: ");
    if (int rc = run_.step("caja")) return rc;
    return customer();
}

core::Saved<Posted> CollectionSaver::run() {
    if (const char* why = refusal()) return detail::refused(why);
    core::Saved<Posted> result;
    function1_ = detail::instrumentFunction(c_.means.instrumentType);
    ui::ProgressWindow progress;
    progress.open("Un Momento por favor. Procesando el pago...", "");
    result.saved = run_.saved({&CPDOCUML.file(), &CPDALIAS.file(), &PARAMEML.file(), &SELLOCONTROL.file(),
                               &PROCLIML.file(), &CAJAH.file(), &CAJAM.file(), &HISPROCLI.file(), &HISRESUMEN.file()},
                              [this] { return body(); });
    // Closed before the result is looked at, so a failed save leaves no window open.
    progress.close();
    if (!result.saved.stored) return result;
    result.saved.number = numdoc_;
    result.number = receipt_;
    result.controls = controls_;
    // The status line tells this document, not what an earlier one printed;
    // before the prints, so that a PDF's own notice follows it.
    ui::Notice(c_.creditNote ? "Nota de crédito " + numdoc_ + " guardada" : "Recibo " + numdoc_ + " guardado");
    print();
    // The credit-note tab reprints the station's last note from this record.
    if (!controls_.empty()) core::noteLastDocument(c_.creditNote ? 9 : 8, controls_.front());
    return result;
}

// Why the collection is refused before anything is written; nullptr when it may go on.
const char* CollectionSaver::refusal() const {
    if (c_.documents.empty()) return "No ha indicado los documentos a cobrar.";
    // An amount must be above zero; a deduction may be zero, and together they may equal the
    // amount but not pass it.
    for (const CollectedDocument& d : c_.documents)
        if (d.amount.sign() <= 0 || d.deductions() > d.amount || d.advance.sign() < 0 || d.incomeTax.sign() < 0 ||
            d.vat.sign() < 0)
            return "Los montos del documento no son válidos: ninguna deducción puede ser negativa ni mayor "
                   "que el monto a cobrar.";
    // A negative means would raise another above what is owed (a cheque larger than the debt).
    if (c_.means.anyNegative()) return "Los montos del pago no pueden ser negativos. El cobro no se guardó.";
    // Exact equality is asked for, so the means neither fall short nor pass the net. A credit note
    // is not compared, since creditNoteFields zeroes its means.
    if (!c_.creditNote && c_.means.total() != c_.net())
        return "El desglose del pago es diferente al monto neto del pago ";
    // What the note's base and tax leave untaxed is its exempt part: never below zero.
    const Collection::NoteTax& t = c_.noteTax;
    // A total of 100 with base 90 and tax 14.40 would leave -4.40 exempt. A withholding note is
    // not tested because creditNoteFields sets its exempt part to zero.
    if (c_.creditNote && !t.asWithholding)
        for (const CollectedDocument& d : c_.documents)
            if (t.untaxed(d.amount) < Decimal(0))
                return "La base imponible más el impuesto de la nota de crédito es mayor que su total.|"
                       "La nota no se guardó.";
    return nullptr;
}

void CollectionSaver::print() {
    const Means& m = c_.means;
    GLO.NUMFAC = std::int32_t(receipt_);
    GLO.MONTO = c_.net();
    GLO.TOTALPAGO = c_.total();
    GLO.FECHA = c_.date;
    GLO.DESCRICOBPAG = c_.description;
    GLO.CODVENCOBPAG = c_.collector;
    GLO.MONTOEFE = m.cash;
    GLO.MONTOCHE = m.cheque;
    GLO.NUMCHE = m.chequeNumber;
    GLO.CODBANCO = m.bank;
    GLO.MONTOTAR = m.card;
    GLO.NUMTAR = m.cardNumber;
    GLO.MONTOINSTRU1 = m.instrument;
    GLO.NUMINSTRU1 = m.instrumentNumber;
    GLO.CODBANINSTRU1 = m.instrumentBank;
    GLO.CODTARINSTRU1 = m.instrumentType;
    GLO.CODIGO = c_.customer;
    GLO.CONTROL = controls_.empty() ? std::string() : controls_.front();
    // A note over several documents prints whole, not only its first record.
    const reports::WholeNote note(noteRecords_);
    detail::printDocuments(reports::documentFormat(c_.creditNote ? "nc" : "recibodecaja"), c_.copies);
}

}  // namespace

// Uses up the customer's advance notes in key order until the amount is covered. Of 150 against
// notes of 100 and 80, the first goes to 0 and the second to 30. It opens no file, so CPDALIAS
// must be open already, and it overwrites ACP.
int consumeAdvanceNotes(const std::string& customer, Decimal amount) {
    data::RecordFile& f = CPDALIAS.file();
    CPDALIAS.buffer().clear();
    ACP.TIPREG = 1;
    ACP.CODIGO = customer;
    ACP.TIPTRAN = "N/CxP/A";
    // Collected first, written after: a write moves no note within the walk.
    std::vector<std::pair<std::string, Decimal>> notes;
    int rc = f.setKeyFrom(ACP.KEYCPD03);
    while (rc == 0 && amount.sign() > 0) {
        if ((rc = f.next()) != 0) {
            // Running out of records is a normal end, not an error.
            if (rc == data::ERR_NOT_AVAILABLE) rc = 0;
            break;
        }
        if (ACP.TIPREG != 1 || rt::clip(ACP.CODIGO.get()) != rt::clip(customer) ||
            rt::clip(ACP.TIPTRAN.get()) != "N/CxP/A")
            break;
        Decimal balance = ACP.MONTOSAL.get();
        // Used-up notes stay in the file and are stepped over.
        if (balance.sign() <= 0) continue;
        const Decimal taken = balance < amount ? balance : amount;
        amount -= taken;
        notes.emplace_back(ACP.CONTROL.get(), balance - taken);
    }
    // A failed walk stops here, before any note has been changed.
    if (rc) return rc;
    for (const auto& [control, balance] : notes) {
        CPDALIAS.buffer().clear();
        ACP.CONTROL = control;
        // Read whole again by control, since the walk has left the buffer elsewhere and the write
        // stores every field.
        if ((rc = f.get(ACP.KEYCPD01))) return rc;
        ACP.MONTOSAL = balance;
        ACP.MONTOTOT = balance;
        ACP.DESDEMODULO = "CxC";
        if ((rc = f.put())) return rc;
    }
    return 0;
}

core::Saved<Posted> saveCollection(const Collection& c) { return CollectionSaver(c).run(); }

// A credit note in the sales book shares the book's counter with the sales returns.
const char* creditNoteCounter(bool salesBook) { return salesBook ? "NRO_NC_DEV_VENTAS" : "NROININC"; }

}  // namespace clinora::receivables
