// The invoice and the debit note keyed on the customer's account: their
// tax tables, the amounts as typed or worked out, the checks, the saves and
// the reprint of the last debit note.
#include <cstdlib>
#include <string>
#include <vector>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/operaciones.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/picklist.hpp"
#include "receivables/account/account.hpp"
#include "receivables/globals.hpp"
#include "receivables/saving/saving.hpp"
#include "receivables/windows/account_keyed.hpp"
#include "receivables/windows/bind.hpp"

namespace clinora::receivables::accounts {

using namespace core;
namespace key = ui::key;
namespace level = ui::level;
using detail::shown;
using rt::clipped;

namespace {

constexpr const char* kKeyedRate = "@n7.2";

// With no tax name configured the labels fall back to IVA, so the invoice rows read "IVA A", "IVA
// B" and "IVA C".
std::string taxName() {
    const std::string tax = clipped(GLO.IDIMPUESTO.str());
    return tax.empty() ? "IVA" : tax;
}

// Rounding happens here, on each tax, so later sums add amounts already in cents: 33.33 at 16 is
// 5.3328 and comes back as 5.33.
Decimal percent(const Decimal& amount, const Decimal& rate) { return (amount * rate / Decimal(100)).round(2); }

// F2 on a document's classifier: the picked one into `target`.
int pickClassifierInto(std::string& target) {
    // The choice is read from the OPE record only after a completed pick; a cancelled one leaves
    // `target` alone. The key counts as handled either way.
    if (ui::Pick(detail::pickClassifier) == ui::RequestCompleted) target = OPE.OPERACIONES.get();
    return level::Notify;
}

}  // namespace

// --- the tax table ---

int TaxTable::open(const char* name, int parent) {
    // Call this before line and otherLines, which place their controls in group_. Its number also
    // goes into the heading names, which keeps the invoice's table and the debit note's apart in
    // one window.
    group_ = w_.group(name, "Impuestos", parent);
    w_.prompt("?Prompt:Base" + std::to_string(group_), "Base imponible", group_).hint(2, 1);
    w_.prompt("?Prompt:Por" + std::to_string(group_), "%", group_).hint(3, 1);
    w_.prompt("?Prompt:Monto" + std::to_string(group_), "Monto", group_).hint(4, 1);
    return group_;
}

// Builds one row of the table and returns the id of its base entry, or 0 when the row has none.
// The entries are bound to the caller's Decimals, so typed and computed values share the same
// storage, which must live as long as the controls.
int TaxTable::line(int y, const std::string& name, const std::string& baseName, Decimal* base,
                   const std::string& rateName, Decimal& rate, const std::string& amountName, Decimal& amount,
                   std::vector<int>* ids) {
    // The leading "?" of the rate's name is dropped to form the label's: "?LOC:PORA" gives
    // "?Prompt:LOC:PORA". A tax without a configured name is labelled "Impuesto".
    const int label =
        w_.prompt("?Prompt:" + rateName.substr(1), name.empty() ? std::string("Impuesto") : name, group_).hint(1, y);
    int baseId = 0;
    if (base) baseId = w_.entry(baseName, "@n-18.2", group_).use(*base).hint(2, y);
    const int r = w_.entry(rateName, kKeyedRate, group_).use(rate).hint(3, y);
    const int a = w_.entry(amountName, "@n18.2", group_).use(amount).hint(4, y);
    // The base entry is not added to `ids`. The rows that pass a list, and can therefore be
    // hidden, are built without a base.
    if (ids) ids->insert(ids->end(), {label, r, a});
    return baseId;
}

// Takes four rows from y: second tax, third tax, withholding and total. The suffix keeps the names
// of the two tabs distinct, so "1" gives "?LOC:PORIMP12" for the second rate.
void TaxTable::otherLines(int y, const std::string& suffix, KeyedDocument& d, const char* totalCaption) {
    line(y, clipped(DCT.IDIMPUESTO2.str()), "", nullptr, "?LOC:PORIMP" + suffix + "2", d.rate2,
         "?LOC:MONTOIMP" + suffix + "2", d.tax2, &second_);
    line(y + 1, clipped(DCT.IDIMPUESTO3.str()), "", nullptr, "?LOC:PORIMP" + suffix + "3", d.rate3,
         "?LOC:MONTOIMP" + suffix + "3", d.tax3, &third_);
    withholding_.clear();
    line(y + 2, "Retenido sobre", "", nullptr, "?LOC:PORIMPRET" + suffix, d.withholdingRate,
         "?LOC:MONTOIMPRET" + suffix, d.withheld, &withholding_);
    w_.prompt("?Prompt:MONTOTOT" + suffix, totalCaption, group_).hint(1, y + 3);
    // The total is asked of `d` through the lambda rather than stored, so compute has no total to
    // refresh. `d` is captured by reference and must outlive the control.
    w_.string("?LOC:MONTOTOT" + suffix, group_).picture(kMoney).hint(4, y + 3).use(shown([&d] {
        return d.total().toString(2);
    }));
}

// Hides or shows whole rows by the ids gathered in otherLines, so it has no effect before that has
// run.
void TaxTable::showOtherTaxes(bool second, bool third) {
    for (int id : second_) w_.setVisible(id, second);
    for (int id : third_) w_.setVisible(id, third);
}

void TaxTable::showWithholding(bool on) {
    for (int id : withholding_) w_.setVisible(id, on);
}

// Expects `d` freshly reset and fills just the rates that do not depend on the tab. A switched-off
// tax gets zero, which makes its amount zero too, and the withholding row is shown or hidden to
// match the rate.
void TaxTable::startOtherRates(KeyedDocument& d) {
    d.rate2 = DCT.ACTIMP2 ? DCT.IMPPOR2.get() : Decimal(0);
    d.rate3 = DCT.ACTIMP3 ? DCT.IMPPOR3.get() : Decimal(0);
    const bool withholds = PRO.CONESPECIAL != 0;
    d.withholdingRate = withholds ? DCT.PORRETIMPCLI.get() : Decimal(0);
    showWithholding(withholds);
}

// --- the dates ---

void DueDates::build(ui::Window& w, int group, const std::string& suffix) {
    // The ids are kept because follow recognises the date fields by them. The suffix is empty for
    // the invoice and "1" for the debit note.
    issue_ = field(w, "Fecha Emis/exped.:", "?LOC:FECEMIS" + suffix, "@d06b", group).use(issueValue_).required();
    days_ = field(w, "Días:", "?LOC:DIASVEN" + suffix, "@n3", group).use(daysValue_);
    due_ = field(w, "F.Vencimiento:", "?LOC:FECVENC" + suffix, "@d06b", group).use(dueValue_);
}

// Reads the credit days from PRO, so the customer's record must be loaded first. A process date of
// 1 March with 30 days proposes 31 March.
void DueDates::start() {
    issueValue_ = DCT.FECHAPROCESO;
    daysValue_ = PRO.DIASCRE.get();
    dueValue_ = issueValue_ + daysValue_;
}

// Keeps the days and the due date in step with the field just accepted: issue or days move the due
// date, and the due date moves the days. Issue 1 March with due 16 March gives 15 days. False
// means the field is not one of the three, so the tab goes on with its own checks.
bool DueDates::follow(int f) {
    if (f == issue_ || f == days_)
        dueValue_ = issueValue_ + daysValue_;
    else if (f == due_)
        daysValue_ = std::abs(dueValue_ - issueValue_);
    else
        return false;
    return true;
}

void DueDates::into(KeyedDocument& d) const {
    d.issue = issueValue_;
    d.days = daysValue_;
    d.due = dueValue_;
}

// --- Factura ---

InvoiceTab::InvoiceTab(ui::Window& w, int sheet, AccountTabs& tabs) : w_(w), tabs_(tabs), taxes_(w) {
    // Only builds the controls and binds them to this object's members; the starting values come
    // from setRates and then prepare. Resets therefore assign into the same members instead of
    // replacing them.
    tab_ = w.tab("?Tab:Factura", "&Factura", sheet);
    const int g = w.group("?Factura", "", tab_);
    number_ = field(w, "Nro. Factura:", "?LOC:NUMREF", "@s20", g)
                  .use(numberValue_, 20)
                  .alert(key::SHIFT_TAB)
                  .alert(key::ESC)
                  .alert(key::UP)
                  .required();
    salesperson_ =
        field(w, "Vendedor:", "?LOC:VENDEDOR", "@s15", g).use(salespersonValue_, 15).alert(key::F2).required();
    field(w, "Detalle:", "?LOC:DESCRIP1", "@s60", g).use(descriptionValue_, 60).required();
    dates_.build(w, g, "");
    classifier_ =
        field(w, "Clasificador documento:", "?LOC:OPERACIONES", "@s30", g).use(classifierValue_, 30).alert(key::F2);
    w.check("?LOC:AFECTALIBRO", "¿ Afecta libro de ventas?", g).use(bookValue_);
    net_ = field(w, "Monto:", "?LOC:MONTOSUB", kMoney, g).use(inv_.net).required();
    taxes_.open("?Impuestos", tab_);
    const std::string tax = taxName();
    // The base ids are kept so that accepted can tell when a base was typed and selected can
    // recognise the first one.
    base_[0] =
        taxes_.line(2, tax + " A", "?GLO:BASEIMPONIBLE", &inv_.base, "?LOC:PORA", inv_.rate, "?LOC:MONTOIMP", inv_.tax);
    base_[1] = taxes_.line(3, tax + " B", "?GLO:BASEIMPONIBLER", &inv_.baseReduced, "?LOC:PORB", inv_.rateReduced,
                           "?LOC:MONTOIMPR", inv_.taxReduced);
    base_[2] = taxes_.line(4, tax + " C", "?GLO:BASEIMPONIBLEL", &inv_.baseLuxury, "?LOC:PORC", inv_.rateLuxury,
                           "?LOC:MONTOIMPL", inv_.taxLuxury);
    // Follows the three base rows, so the other taxes and the withholding take rows 5 to 7 and the
    // total row 8.
    taxes_.otherLines(5, "", inv_, "Total factura:");
    accept_ = w.button("?ACEPTARFAC", "&Aceptar", tab_);
    cancel_ = w.button("?CANCELARFAC", "&Cancelar", tab_);
}

// Stores the rates without touching the entry, so prepare has to follow. Otherwise inv_ keeps the
// former rates while accept checks against the new ones.
void InvoiceTab::setRates(const std::array<Decimal, 3>& rates) {
    rateA_ = rates[0];
    rateB_ = rates[1];
    rateC_ = rates[2];
}

// Clears what was typed and loads the rates again. It runs after a stored invoice and on cancel,
// and needs PRO to hold the customer's record. bookValue_ keeps its last choice.
void InvoiceTab::prepare() {
    inv_ = KeyedDocument{};
    inv_.rate = rateA_;
    inv_.rateReduced = rateB_;
    inv_.rateLuxury = rateC_;
    taxes_.startOtherRates(inv_);
    // Kept aside because selected overwrites inv_.withholdingRate as the focus moves between the
    // amount and the first base.
    companyWithholding_ = inv_.withholdingRate;
    customerWithholding_ = PRO.CONESPECIAL != 0 ? PRO.PORRETIMP.get() : Decimal(0);
    numberValue_.clear();
    descriptionValue_.clear();
    classifierValue_.clear();
    dates_.start();
    salespersonValue_ = customersSalesperson();
    w_.select(number_);
}

// The amount reached proposes the company's rate for customers, the first
// base the customer's own, which the taxes are worked out with as the base
// is left, typed or not.
void InvoiceTab::selected(int f) {
    if (f == net_) {
        // With a company rate of 75 and a customer rate of 100, an amount of 1000.00 taxed at 16
        // first shows 120.00 withheld, then 160.00 once the first base has been left.
        inv_.withholdingRate = companyWithholding_;
    } else if (f == base_[0]) {
        inv_.withholdingRate = customerWithholding_;
        // Marking the field as touched is what makes it reach accepted, and so compute, when the
        // user only passes through it.
        w_.setTouched(f);
    }
}

// The second and third taxes use the first base only. The withheld part comes last because it adds
// up the three taxes just rounded.
void InvoiceTab::compute() {
    inv_.tax = percent(inv_.base, inv_.rate);
    inv_.taxReduced = percent(inv_.baseReduced, inv_.rateReduced);
    inv_.taxLuxury = percent(inv_.baseLuxury, inv_.rateLuxury);
    inv_.tax2 = percent(inv_.base, inv_.rate2);
    inv_.tax3 = percent(inv_.base, inv_.rate3);
    if (PRO.CONESPECIAL != 0)
        inv_.withheld = percent(inv_.tax + inv_.taxReduced + inv_.taxLuxury, inv_.withholdingRate);
}

// The dates are offered to follow first, since it answers for its own fields. After that, Notify
// means the focus or the tab was dealt with here, Benign that the value was taken in, and -1 that
// nothing was done.
int InvoiceTab::accepted(int f) {
    if (dates_.follow(f)) return level::Benign;
    if (f == number_) {
        if (duplicate()) {
            ui::Warn("Nro. de documento ya existe para este cliente.");
            numberValue_.clear();
            w_.select(number_);
            return level::Notify;
        }
    } else if (f == net_ && inv_.base.isZero() && inv_.baseReduced.isZero() && inv_.baseLuxury.isZero()) {
        // Reached only while all three bases are zero, so a split typed by hand is not overwritten
        // when the amount is changed later.
        inv_.base = inv_.net;
        compute();
    } else if (f == base_[0] || f == base_[1] || f == base_[2] || f == taxes_.withholdingRate()) {
        compute();
    } else if (f == salesperson_) {
        // The typed code must be in the key field before the lookup. An unknown code opens the
        // list; a blank one is left for accept to refuse.
        VEN.CODVEN = salespersonValue_;
        if (!rt::clip(salespersonValue_).empty() && VENDEDORES.file().get(VEN.KEYVEN01) != 0)
            pickSalesperson(salespersonValue_);
    } else if (f == accept_) {
        return accept();
    } else if (f == cancel_) {
        // The entry is reset before leaving the tab, so coming back to it shows a blank invoice.
        prepare();
        tabs_.toMovements();
        return level::Notify;
    } else {
        return -1;
    }
    return level::Benign;
}

// Checks the salesperson and then the first rate, each failure sending the focus to a field and
// saving nothing. Only then is the document put together and stored.
int InvoiceTab::accept() {
    if (rt::clip(salespersonValue_).empty()) {
        ui::Warn("Vendedor no puede dejarse en blanco");
        w_.select(salesperson_);
        return level::Notify;
    }
    // Zero passes as an untaxed invoice; any other value must equal one of the rates given to
    // setRates.
    if (!inv_.rate.isZero() && inv_.rate != rateA_ && inv_.rate != rateB_ && inv_.rate != rateC_) {
        ui::Message("% de " + clipped(GLO.IDIMPUESTO.str()) + " no puede ser diferente a los configurados",
                    "Mensaje de advertencia");
        w_.select(net_);
        return level::Notify;
    }
    // The copy receives the values kept outside inv_, so a failed save leaves the entry unchanged.
    KeyedDocument d = inv_;
    d.customer = tabs_.customer();
    d.number = numberValue_;
    d.salesperson = salespersonValue_;
    d.description1 = descriptionValue_;
    dates_.into(d);
    d.classifier = classifierValue_;
    d.salesBook = bookValue_ == 1;
    // An invoice that could not be stored keeps what was typed and goes back to its number.
    if (const core::SaveResult saved = saveInvoice(d).saved; core::storedElseShown(saved))
        prepare();
    else if (saved.code != kRefused)
        w_.select(number_);
    // A refused save reaches this point without any field being selected here.
    return level::Notify;
}

// Reads the first record found from the key and accepts it as a duplicate only if type, customer
// and number all match. Reading through CPDALIAS keeps the search out of the CPDOCUML buffer.
bool InvoiceTab::duplicate() const {
    CPDALIAS.buffer().clear();
    ACP.TIPREG = 1;
    ACP.CODIGO = tabs_.customer();
    ACP.TIPTRAN = "FAC";
    ACP.NUMREF = numberValue_;
    data::RecordFile& f = CPDALIAS.file();
    if (f.setKeyFrom(ACP.KEYCPD03) || f.next()) return false;
    return ACP.TIPREG == 1 && rt::clip(ACP.CODIGO.get()) == rt::clip(tabs_.customer()) &&
           clipped(ACP.TIPTRAN.get()) == "FAC" && rt::clip(ACP.NUMREF.get()) == rt::clip(numberValue_);
}

// F2 opens the list that belongs to the field it was pressed on. The other alerted keys, such as
// Esc on the number, are answered with -1.
int InvoiceTab::alertKey(int f, int k) {
    if (k == key::F2 && f == salesperson_) return pickSalesperson(salespersonValue_), level::Notify;
    if (k == key::F2 && f == classifier_) return pickClassifierInto(classifierValue_);
    return -1;
}

// --- Nota de Débito ---

DebitNoteTab::DebitNoteTab(ui::Window& w, int sheet, AccountTabs& tabs) : w_(w), tabs_(tabs), taxes_(w) {
    // The number is displayed and cannot be typed, unlike the invoice's. The two description lines
    // are bound straight to debit_, so accept has no need to copy them.
    tab_ = w.tab("?Tab:NotaDebito", "Nota de &Débito", sheet);
    const int g = w.group("?NotaDebito", "", tab_);
    display(w, "Número N/D:", "?LOC:NUMREF1", "@s20", g, [this] { return number_; });
    first_ = field(w, "Detalle:", "?LOC:DESCRIP11", "@s60", g)
                 .use(debit_.description1, 60)
                 .alert(key::SHIFT_TAB)
                 .alert(key::ESC)
                 .alert(key::UP)
                 .required();
    w.entry("?LOC:DESCRIP21", "@s60", g).use(debit_.description2, 60);
    dates_.build(w, g, "1");
    classifier_ =
        field(w, "Clasificador documento:", "?LOC:OPERACIONES1", "@s30", g).use(classifierValue_, 30).alert(key::F2);
    w.check("?LOC:AFECTALIBROND", "¿Afecta libro de ventas?", g).use(book_);
    field(w, "Monto:", "?LOC:MONTOSUB1", kMoney, g).use(debit_.net).required();
    taxes_.open("?ImpuestosND", tab_);
    base_ = taxes_.line(2, taxName(), "?GLO:BASEIMPONIBLE1", &debit_.base, "?LOC:PORIMP1", debit_.rate,
                        "?LOC:MONTOIMP1", debit_.tax);
    // There is one base row, so these start at row 3 and the total falls on row 6.
    taxes_.otherLines(3, "1", debit_, "Total:");
    field(w, "Copias:", "?GLO:CANCOPIAS", "@n02", g).use(copies_);
    reprint_ = w.button("?REINPRIMIR", "&Reimprimir", tab_).tip("Reimprimir última nota de débito emitida.");
    accept_ = w.button("?ACEPTARND", "&Aceptar", tab_);
    cancel_ = w.button("?CANCELARND", "&Cancelar", tab_);
}

void DebitNoteTab::prepare() {
    debit_ = KeyedDocument{};
    // The note has one base and takes the general rate from GLO.IMPPOR, not one of the three rates
    // the invoice uses.
    debit_.rate = GLO.IMPPOR.get();
    taxes_.startOtherRates(debit_);
    dates_.start();
    classifierValue_.clear();
    copies_ = GLO.COPIAS;
    const std::int64_t next = nextNumber("NROININD");
    // The counter is tested before the number is formatted to six digits: 999998 still passes,
    // 999999 brings the warning and the request to close.
    if (next >= 999999) {
        ui::Warn("Se ha excedido el contador de notas de débito");
        w_.post(ui::event::CloseWindow);
    }
    number_ = sixDigits(next);
    w_.select(w_.find("?LOC:DESCRIP11"));
}

// Works on the single base. A base of 200.00 at 16 gives 32.00 of tax, of which a withholding rate
// of 75 takes 24.00.
void DebitNoteTab::compute() {
    debit_.tax = percent(debit_.base, debit_.rate);
    debit_.tax2 = percent(debit_.base, debit_.rate2);
    debit_.tax3 = percent(debit_.base, debit_.rate3);
    if (PRO.CONESPECIAL != 0) debit_.withheld = percent(debit_.tax, debit_.withholdingRate);
}

int DebitNoteTab::accepted(int f) {
    if (dates_.follow(f)) return level::Benign;
    // The amount does not propose a base here as it does on the invoice; the taxes change when the
    // base or the withholding rate is accepted.
    if (f == base_ || f == taxes_.withholdingRate()) {
        compute();
    } else if (f == accept_) {
        return accept();
    } else if (f == reprint_) {
        if (ui::Confirm("¿ Desea Ud. Imprimir la última Nota de Débito emitida ?"))
            reprintLast(tabs_.customer(), 7, "nd");
        // Emptied after the reprint so that the old document's control does not stay behind when
        // the next note begins.
        GLO.CONTROL = "";
        prepare();
        return level::Notify;
    } else if (f == cancel_) {
        prepare();
        tabs_.toMovements();
        return level::Notify;
    } else {
        return -1;
    }
    return level::Benign;
}

int DebitNoteTab::accept() {
    // number_ goes along as shownNumber, the number the user had on screen while typing, and the
    // copies typed go with it.
    KeyedDocument d = debit_;
    d.customer = tabs_.customer();
    dates_.into(d);
    d.classifier = classifierValue_;
    d.salesBook = book_ == 1;
    d.shownNumber = number_;
    d.copies = copies_;
    detail::publishCustomer(d.customer);  // the note prints once stored
    // The entry is cleared, and the next number fetched, only once the note is stored; otherwise
    // everything typed remains on the tab.
    if (core::storedElseShown(saveDebitNote(d).saved)) prepare();
    return level::Notify;
}

// Only the classifier has a list on this tab; the keys alerted on the first description line get
// -1.
int DebitNoteTab::alertKey(int f, int k) {
    if (k == key::F2 && f == classifier_) return pickClassifierInto(classifierValue_);
    return -1;
}

}  // namespace clinora::receivables::accounts
