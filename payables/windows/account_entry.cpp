// The pieces the invoice and the credit-note tabs of the account window share.
#include "payables/windows/account_entry.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/globals.hpp"
#include "payables/account/account.hpp"
#include "payables/payables.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/message.hpp"

namespace clinora::payables::accounts {

using namespace core;

// The text is made from the rounded value, so what is shown is what the totals add up: 5.3328 is
// kept as 5.33. The rate is not touched.
void TaxField::set(const Decimal& amount) {
    value = amount.round(2);
    text = shown(value);
}

// Drops the rate along with the amount, so starting rates must be assigned after this call, never
// before it. The control numbers stay.
void TaxField::clear() {
    value = Decimal(0);
    rate = Decimal(0);
    text = "0.00";
}

// `name` must begin with its question mark: `name + 1` skips that character, so "?X" gets the
// prompt "?Prompt:X". The entry is bound to `text`, which `typed` reads after updating the
// control.
void TaxField::declare(ui::Window& w, int tab, const char* name, const char* caption) {
    prompt = w.prompt(std::string("?Prompt:") + (name + 1), caption, tab);
    control = w.entry(name, "@s20", tab).use(text, 50);
}

// `typedRate` may be this field's own rate or one the tab keeps elsewhere; it is zeroed on refusal
// so that neither keeps an old rate. A percentage typed is replaced in the entry by its amount.
// Totals are left to the caller.
bool TaxField::typed(ui::Window& w, const Decimal& base, Decimal& typedRate) {
    w.update(control);
    const AmountEntry e = amountOrPercent(text, base, base);
    if (!e.refusal.empty()) {
        ui::Warn(e.refusal);
        clear();
        typedRate = Decimal(0);
        w.select(control);
        return false;
    }
    set(e.amount);
    typedRate = e.rate;
    return true;
}

// Matches exactly, with zero standing for no tax: if 16 is one of the three, 16.01 still fails.
bool DocumentRates::configured(const Decimal& rate) const {
    if (rate.isZero() || rate == a || rate == b || rate == c) return true;
    ui::Message("% de " + GLO.IDIMPUESTO.str() + " no puede ser diferente a los configurados", "Mensaje de advertencia",
                rt::Icon::Exclamation);
    return false;
}

// Only the rate is changed, not the tax amount. A zero rate or one already equal to the company's
// raises no question; 16.01 against 16 does.
void DocumentRates::offerRounding(Decimal& rate) const {
    if (rate == company || rate.isZero()) return;
    if (ui::Confirm("Matemáticamente, por efectos del redondeo el porcentaje del " + GLO.IDIMPUESTO.str() + " da " +
                        rate.toString() + "%.|¿Desea redondear el porcentaje a " +
                        std::string(rt::trim(rt::formatNumber(company, "@n7.2"))) + "%?. ",
                    true))
        rate = company;
}

// Noting the control before selecting it is what lets arrivedAt recognise the arrival.
void SentBack::to(ui::Window& w, int control) {
    fields_.push_back(control);
    w.select(control);
}

// Removes one entry for each arrival, so a field sent back once is excused once and checked the
// next time.
bool SentBack::arrivedAt(int control) {
    const auto back = std::find(fields_.begin(), fields_.end(), control);
    if (back == fields_.end()) return false;
    fields_.erase(back);
    return true;
}

// The suffix keeps the control names of the two tabs apart. The group and the button use ":2" for
// any suffix that is not empty, while the rest append it as given, so a third suffix would repeat
// those two names.
void FinanceGroup::declare(ui::Window& w, int tab, const char* suffix, std::string& classifierValue,
                           std::string& controlValue, std::uint8_t& bookValue) {
    const std::string s = suffix;
    group = w.group("?GrupoFinanciamiento" + std::string(s.empty() ? "" : ":2"), "", tab);
    w.prompt("?Prompt:LOC:OPERACIONES" + s, "Clasificador documento:", group);
    classifier = w.entry("?LOC:OPERACIONES" + s, "@s30", group).use(classifierValue, 30);
    // Alerted so that F2 reaches alertKey, which turns it into the look-up.
    w.ref(classifier).alert(ui::key::F2);
    lookup = w.button(s.empty() ? "?CALLLOOKUP" : "?CALLLOOKUP:2", "...", group);
    w.prompt("?Prompt:LOC:NROCONTROLCOMPRA" + s, "Control fiscal:", group);
    fiscalControl = w.entry("?LOC:NROCONTROLCOMPRA" + s, "@s30", group).use(controlValue, 30);
    book = w.check("?LOC:AFECTALIBRO" + s, "¿ Afecta libro de compras ?", group).use(bookValue);
}

// True means the control was handled, even when the classifier was not taken. Typed text is first
// read from the screen; the button leaves the entry unread. The focus returns to the entry only
// when typed text is not accepted.
bool FinanceGroup::accepted(ui::Window& w, int f, std::string& classifierValue) const {
    if (f != lookup && f != classifier) return false;
    const bool pick = f == lookup;
    if (!pick) w.update(f);
    if (!takeClassifier(classifierValue, pick) && !pick) w.select(f);
    w.display();
    return true;
}

// Posts the button's own event, so F2 and a click follow the same path through `accepted`.
bool FinanceGroup::alertKey(ui::Window& w, int f, int k) const {
    if (k != ui::key::F2 || f != classifier) return false;
    w.post(ui::event::Accepted, lookup);
    return true;
}

// Reads the supplier record now in PRO, so the right supplier must be loaded there before the
// taxes are worked out.
bool exemptSupplier() { return rt::clip(PRO.TIPOCLI.get()) == "Exento"; }

// Uses the rate each field holds at that moment: 3 on a base of 1000 gives 30.00, and a cleared
// field gives zero.
void otherTaxes(TaxField& t2, TaxField& t3, const Decimal& base) {
    t2.set(t2.rate * base / Decimal(100));
    t3.set(t3.rate * base / Decimal(100));
}

// An empty number counts as new, without a search, so requiring one is left to the tab's checks. A
// duplicate is emptied through the reference.
bool numberIsNew(ui::Window& w, const std::string& supplier, const char* kind, std::string& number, int control) {
    w.update(control);
    CPDALIAS.buffer().clear();
    ACP.TIPREG = 0;
    ACP.CODIGO = supplier;
    ACP.TIPTRAN = kind;
    ACP.NUMREF = number;
    data::RecordFile& f = CPDALIAS.file();
    // The read after positioning can return the next record on the key, so supplier, kind and
    // number are all compared before it counts as a duplicate.
    if (!rt::blank(number) && f.setKeyFrom(ACP.KEYCPD03) == 0 && f.next() == 0 && ACP.TIPREG.get() == 0 &&
        ACP.CODIGO.get() == supplier && ACP.TIPTRAN.get() == kind && ACP.NUMREF.get() == number) {
        ui::Warn("Nro. de documento ya existe, para este proveedor.");
        number.clear();
        w.select(control);
        return false;
    }
    return true;
}

// Works on its own copy and fills only what both documents share. Bases, dates and the withholding
// rate keep what `d` brought, so the caller sets those that differ.
SupplierDocument filled(SupplierDocument d, const Party& supplier, const std::string& name, const TaxField& a,
                        const TaxField& t2, const TaxField& t3, const TaxField& withheld, const Decimal& rateA,
                        bool affectsBook) {
    d.supplier = supplier;
    d.name = name;
    d.taxA = a.value;
    d.rateA = rateA;
    d.tax2 = t2.value;
    d.rate2 = t2.rate;
    d.tax3 = t3.value;
    d.rate3 = t3.rate;
    d.withheld = withheld.value;
    d.affectsBook = affectsBook;
    return d;
}

void DocumentTab::show(bool finance, bool second, bool third) {
    w_.setVisible(finance_.group, finance);
    w_.setVisible(tax2_.control, second);
    w_.setVisible(tax3_.control, third);
}

// The three keys must also be alerted on the number in openTab; a key added here alone would not
// be alerted there.
bool DocumentTab::alertKey(int f, int k) {
    if (f == number_ && (k == ui::key::SHIFT_TAB || k == ui::key::ESC || k == ui::key::UP)) {
        // Back from the first field: the movements and the supplier code.
        ui::clearKeyAliases();
        account_.backToMovements();
        return true;
    }
    return finance_.alertKey(w_, f, k);
}

// tab_ is set first because `entry` places its controls on it. The number is bound to doc_.number,
// which buttonOrNumber checks and may empty.
void DocumentTab::openTab(int sheet, const char* name, const char* caption, const char* number,
                          const char* numberPrompt) {
    tab_ = w_.tab(name, caption, sheet);
    number_ = entry(number, numberPrompt, "@s30", doc_.number, 30);
    w_.ref(number_).alert(ui::key::SHIFT_TAB).alert(ui::key::ESC).alert(ui::key::UP);
}

// Cancelling resets the document before going to the movements, so nothing typed is left on the
// tab. After a number the window is drawn again, as the number may have been emptied or the fiscal
// control number filled.
bool DocumentTab::buttonOrNumber(int f, const char* kind) {
    if (f == accept_) return save(), true;
    if (f == cancel_) return prepare(), account_.selectMovements(), true;
    if (finance_.accepted(w_, f, doc_.classifier)) return true;
    if (f != number_) return false;
    // An invoice's fiscal control number starts as its number.
    if (numberIsNew(w_, account_.supplier().code, kind, doc_.number, number_) && std::string_view(kind) == "FAC")
        doc_.fiscalControl = doc_.number;
    w_.display();
    return true;
}

// The first row holding `f` wins, so a control listed twice follows the earlier one. The view
// points at the row's own text, which must outlive the call, as string literals do.
std::string_view checksAt(int f, std::initializer_list<FieldChecks> rows) {
    for (const FieldChecks& r : rows)
        if (std::find(r.fields.begin(), r.fields.end(), f) != r.fields.end()) return r.checks;
    return {};
}

// The list is shared by both tabs, so this also forgets fields the other tab sent back.
void DocumentTab::beginChecks() {
    sentBack_.clear();
    account_.takeScreen();
}

// Rates go to zero with the amounts, so an unused tax stays at zero if worked out again before its
// rate is set.
void DocumentTab::clearUnused() {
    if (DCT.ACTIMP2 == 0) tax2_.clear();
    if (DCT.ACTIMP3 == 0) tax3_.clear();
    if (DCT.CONESPECIAL == 0) withheld_.clear();
}

// Follows the same setting that makes clearUnused empty the field.
void DocumentTab::showWithheld() {
    const bool special = DCT.CONESPECIAL != 0;
    w_.setVisible(withheld_.prompt, special);
    w_.setVisible(withheld_.control, special);
}

// On failure doc_ is left as typed, so the user can correct it and save again. On success the
// account is told first, and only then does `prepare` replace the document.
void DocumentTab::store(const SupplierDocument& d) {
    if (!core::storedElseShown(saveSupplierDocument(d))) return void(w_.select(number_));
    account_.accountChanged();
    prepare();
    w_.display();
}

}  // namespace clinora::payables::accounts
