// The older payment window ("Total pago"), in the mode the caller's marks
// give: one document with its own income tax and VAT withholdings and the
// supplier's advances, or several documents (debit notes when the caller
// says so), or the advance note. Every mode takes the purchase's fiscal
// control number.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/dictionary/files/conceptosret.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/products/support.hpp"
#include "payables/account/account.hpp"
#include "payables/globals.hpp"
#include "payables/payables.hpp"
#include "payables/windows/keyed_party.hpp"
#include "payables/windows/payment_window.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"

namespace clinora::payables {

using namespace core;

namespace {

using payment::Kind;
using payment::MeansOfPayment;
using payment::PaymentLook;

// Chooses and runs a payment window according to marks left in the globals. The entry point at the
// end reads the party, the totals and the marks, then starts either the plain window for several
// documents, debit notes or an advance note, or the one-document window with withholdings. In the
// latter, opened() proposes the withholdings and the advance, selected() refreshes them as the
// focus arrives, accepted() checks what was typed, and withholdingsReady() refuses a withholding
// without a concept. The cash is derived from all of these by olderRecompute(), so changes to them
// must end there.
PaymentLook olderLook(Kind kind, bool debitNotes = false) {
    return {"X_totalpagoCxPANTERIOR", "Total pago", kind, false, true, true, debitNotes};
}

// Several documents, debit notes or the advance note: one payment, no advances.
class OlderPaymentWindow : public payment::PaymentWindow {
public:
    // `debitNotes`: several documents are given debit notes, not paid.
    OlderPaymentWindow(Kind kind, Party party, const MarkedTotals& handed, bool debitNotes = false)
        : PaymentWindow(olderLook(kind, debitNotes), std::move(party), handed) {
        SharedKeys = core::products::kCalculatorKeys;
        // Called here and not in the base constructor, where virtual calls would not yet reach
        // this class's overrides.
        declare();
    }

protected:
    bool alerted(int f, int k) override { return leftFirstAmount(f, k); }
};

// One document: the taxable base, the income tax withheld as an amount or a
// percentage with its concept, the VAT withheld of the tax the base holds,
// and the supplier's advances offered at opening.
class OlderOneDocumentWindow : public payment::PaymentWindow {
public:
    OlderOneDocumentWindow(Party party, std::string document, const MarkedTotals& handed)
        : PaymentWindow(olderLook(Kind::One), std::move(party), handed, std::move(document)) {
        SharedKeys = core::products::kCalculatorKeys;
        // By now the members are constructed, which matters because declareOwnWithholdings() binds
        // entries directly to concept_, islrText_ and vatTaxAmount_.
        declare();
        // The shared declaration gives these keys to cash, cheque, card and bank but not to the
        // advance, and alerted() needs them there to back out of the window.
        window.ref(means_.advance).alert(ui::key::ESC).alert(ui::key::UP).alert(ui::key::SHIFT_TAB);
    }

protected:
    void declareOwnWithholdings() override;
    int historyConcept() const override { return codeEntry_; }
    bool advanceOffered() const override { return true; }
    void opened() override;
    bool selected(int f) override;
    bool accepted(int f) override;
    bool alerted(int f, int k) override;
    bool withholdingsReady() override;
    Decimal conceptsWithheld() const override { return concept_.total; }
    // This window withholds under a single concept, so the first slot is the one it fills.
    void fillConcepts(SinglePayment& p) const override { p.concepts[0] = concept_; }
    void updateOwn() override {
        // The income tax entry is left out because it holds text, which becomes an amount through
        // islrTyped().
        for (int c : {baseEntry_, rateEntry_, codeEntry_, vatEntry_, vatRateEntry_}) window.update(c);
    }

private:
    Decimal supplierIslr() const { return (concept_.base * PRO.PORRET.get() / Decimal(100)).round(2); }
    // There is one concept, so its total equals its amount; the text is rewritten to keep the
    // entry in step.
    void setIslr(const Decimal& a) {
        concept_.amount = concept_.total = a;
        islrText_ = shown(a);
    }
    // What cash, cheque and card still have to cover.
    void olderRecompute();
    void vatDefaults();
    void offerAdvances();
    void islrTyped();
    // The withholding limits: never above the payment, nor above what the
    // advance leaves of it; past them the supplier's percentage comes back.
    void islrLimits();
    void vatReset();
    void advanceTyped();
    bool conceptExists();

    // The controls of the group.
    int baseEntry_ = 0, islrEntry_ = 0, rateEntry_ = 0, codeEntry_ = 0, lookupButton_ = 0, vatTaxShown_ = 0,
        vatEntry_ = 0, vatRateEntry_ = 0;
    // Each list is disabled as a whole when its withholding does not apply, prompts included.
    std::vector<int> incomeTaxControls_, vatControls_;
    core::ConceptWithholding concept_;  // the income tax withheld
    // Text and not a number, since the entry accepts both 1000 and %10.
    std::string islrText_ = "0.00";
    // supplierVatRate_ is the rate a refused VAT amount falls back to: the supplier's own, or the
    // configured one if the user agreed to it.
    Decimal vatTaxAmount_, supplierVatRate_;
    bool declined_ = false;  // the withholding was not deducted from the advance
};

void OlderOneDocumentWindow::declareOwnWithholdings() {
    ui::Window& w = window;
    w.prompt("?Prompt:GLO:BASEIMPONIBLE", "Base imponible:");
    baseEntry_ = w.entry("?GLO:BASEIMPONIBLE", "@n23.2").use(concept_.base);
    w.prompt("?Prompt:NDISLR", "N/D ISLR");
    const int islrPrompt = w.prompt("?Prompt:LOC:MONTODES", "retención:");
    islrEntry_ = w.entry("?LOC:MONTODES", "@s20")
                     .use(islrText_, 20)
                     .tip(
                         "Monto de impuesto retenido al proveedor\n, ejemplo :\n\n1000, para indicar un monto de "
                         "retención de 1000.\n\n%10 o 10%, para indicar que desea un 10% de retención.");
    const int ratePrompt = w.prompt("?Prompt:LOC:PORRET", "% ISLR:");
    rateEntry_ = w.entry("?LOC:PORRET", "@n6.2").use(concept_.percent);
    const int codePrompt = w.prompt("?Prompt:CPD:CODRET", "Tipo:");
    codeEntry_ = w.entry("?CPD:CODRET", "@s15").use(concept_.code, 15);
    lookupButton_ = w.button("?LookupCodRet", "...").tip("Seleccionar el tipo de retención");
    // Bound to the RET record and not to a member, so it shows the name of the concept that record
    // currently holds.
    const int name = w.string("?RET:NOMBRE").picture("@s45").use(ui::bindField(RET, CONCEPTOSRET_Record::F::NOMBRE));
    incomeTaxControls_ = {islrPrompt, islrEntry_, ratePrompt, rateEntry_, codePrompt, codeEntry_, lookupButton_, name};
    w.prompt("?Prompt:NDIVA", "N/D " + GLO.IDIMPUESTO.str());
    w.prompt("?Prompt:LOC:MONTOIMP", "Monto " + GLO.IDIMPUESTO.str());
    vatTaxShown_ = w.string("?LOC:MONTOIMP").picture("@n-23.2").use(vatTaxAmount_);
    const int vatPromptOld = w.prompt("?Prompt:LOC:MONTORETENIDOIVADES", "retención:");
    vatEntry_ = w.entry("?LOC:MONTORETENIDOIVADES", "@n23.2").use(vat_.amount);
    const int vatRatePrompt = w.prompt("?Prompt:LOC:PORRETENCIONIVA", GLO.IDIMPUESTO.str());
    vatRateEntry_ = w.entry("?LOC:PORRETENCIONIVA", "@n6.2").use(vat_.rate);
    // The tax amount itself is not in the list: it is display only and stays enabled when no VAT
    // can be withheld.
    vatControls_ = {vatPromptOld, vatEntry_, vatRatePrompt, vatRateEntry_};
    for (int c : {baseEntry_, islrEntry_, codeEntry_})
        w.ref(c).alert(ui::key::ESC).alert(ui::key::UP).alert(ui::key::SHIFT_TAB);
    w.ref(codeEntry_).alert(ui::key::F2);
}

// The lower bound matters when the advance exceeds paid_: with 980 to pay and an advance of 1000
// the cash is 0, not -20.
void OlderOneDocumentWindow::olderRecompute() {
    recompute();
    means_.v.cash = std::max(paid_ - means_.v.advance, Decimal(0));
    means_.showGroups();
}

// The steps depend on one another: the base gives the tax, the tax gives the VAT withheld in
// vatDefaults(), and offerAdvances() comes last because it recomputes the cash, redraws the window
// and sets the focus.
void OlderOneDocumentWindow::opened() {
    vat_.done = false;
    for (int c : {groups_.vatPrompt, groups_.vatEntry, groups_.sheet}) window.hide(c);
    concept_ = {};
    concept_.base = handed_.base;
    // Rounded to two decimals before any rate is applied to it, so the VAT withheld is computed
    // from the figure shown: 333.33 at 16 % is 53.33, and 75 % of that is 40.00.
    vatTaxAmount_ = (concept_.base * CPD.PORIMP.get() / Decimal(100)).round(2);
    if (PRO.CALCIMPUESTO.get() == 0) {
        for (int c : incomeTaxControls_) window.disable(c);
        setIslr(Decimal(0));
    } else {
        concept_.percent = PRO.PORRET.get();
        setIslr(supplierIslr());
    }
    vatDefaults();
    offerAdvances();
}

// Starts from zero so that a company without CONESPECIAL at 1, or a supplier left without a rate,
// withholds nothing by default. Needs vatTaxAmount_ to be set already.
void OlderOneDocumentWindow::vatDefaults() {
    payment::WithheldVat& vat = vat_;
    supplierVatRate_ = PRO.PORRETIMP.get();
    vat.amount = vat.rate = Decimal(0);
    if (DCT.CONESPECIAL == 1) {
        if (supplierVatRate_.isZero() &&
            ui::Confirm("El proveedor no tiene asignado % de retención " + GLO.IDIMPUESTO.str() +
                        " . Desea usar el configurado por defecto ?"))
            supplierVatRate_ = DCT.PORRETIMP.get();  // for this payment only
        if (!supplierVatRate_.isZero()) {
            vat.rate = supplierVatRate_;
            vat.amount = (vatTaxAmount_ * vat.rate / Decimal(100)).round(2);
        }
    } else {
        for (int c : vatControls_) window.disable(c);
    }
}

// The global mark and the advance are both reset first, so declining leaves no trace of the offer
// and the focus starts at the base.
void OlderOneDocumentWindow::offerAdvances() {
    means_.v.advance = Decimal(0);
    PGLO.IMPGIR = 0;
    int focus = baseEntry_;
    const Decimal advances = PRO.ANTICIPOS.get();
    if (!advances.isZero() &&
        ui::Confirm("El proveedor posee pagos anticipados, ¿ Desea Ud. aplicarlos a esta cancelación ?.|El monto "
                    "de pagos anticipados es de " +
                    shown(advances, "@n18.2"))) {
        PGLO.IMPGIR = 1;
        // The smaller of the two: a payment of 500 with advances of 800 proposes 500.
        means_.v.advance = std::min(initial_, advances);
        focus = means_.advance;
    }
    window.setVisible(means_.advance, focus == means_.advance);
    window.setVisible(window.find("?Prompt:LOC:MONTOPA"), focus == means_.advance);
    olderRecompute();
    window.display();
    Select(focus);
}

// Returns through olderRecompute() when the amount fits. Otherwise the supplier's percentage is
// applied to the current base again and the focus goes back to the entry, discarding both the
// amount and the percentage typed.
void OlderOneDocumentWindow::islrLimits() {
    const Decimal& advance = means_.v.advance;
    const char* refusal = concept_.amount > initial_ ? "Monto retención no puede ser mayor que el monto del pago."
                          : concept_.amount > initial_ - advance
                              ? "Monto retención no puede ser mayor que el monto del pago menos el anticipo."
                              : nullptr;
    if (!refusal) return olderRecompute();
    ui::Warn(refusal);
    concept_.percent = PRO.PORRET.get();
    setIslr(supplierIslr());
    Select(islrEntry_);
}

void OlderOneDocumentWindow::vatReset() {
    payment::WithheldVat& vat = vat_;
    ui::Warn("Monto retención no pede ser mayor que el monto del pago.");
    vat.rate = supplierVatRate_;
    vat.amount = (vatTaxAmount_ * vat.rate / Decimal(100)).round(2);
    olderRecompute();
    Select(vatEntry_);
}

// Has a side effect: the code is written to the shared RET record, and a successful read fills it,
// which also updates the concept name bound to it.
bool OlderOneDocumentWindow::conceptExists() {
    RET.CODRET = concept_.code;
    return CONCEPTOSRET.file().get(RET.KEYRET01) == 0;
}

// True means the focus was sent elsewhere and the caller should not go on with this control.
bool OlderOneDocumentWindow::selected(int f) {
    if (f == means_.advance) {
        // Reaching the advance again reopens the question of deducting the withholding, so the
        // earlier refusal is forgotten.
        declined_ = false;
        window.setTouched(means_.advance);  // leaving it always checks it
    }
    // Returning to the base drops the concept, so the user has to choose it again before a
    // withholding can go through.
    if (f == baseEntry_) concept_.code.clear();
    if (f == islrEntry_) {
        // The base may have changed since, so the supplier's withholding is proposed afresh. If
        // the user chose not to deduct it from the advance, the zero set then is kept.
        if (!declined_) {
            concept_.percent = PRO.PORRET.get();
            setIslr(supplierIslr());
        }
        window.setTouched(islrEntry_);
        window.display();
    }
    // The cash and the description are where the withholdings are left behind, so a missing
    // concept is caught there; an amount of zero needs none.
    if ((f == means_.cash || f == description) && !concept_.amount.isZero() && rt::blank(concept_.code)) {
        ui::Warn("No ha indicado el tipo de retención.");
        Select(codeEntry_);
        return true;
    }
    return false;
}

void OlderOneDocumentWindow::islrTyped() {
    AmountRules rules;
    rules.tooMuch = "";
    rules.leadingAbove100 = rules.trailingAbove100 = "% Retención no puede ser mayor al 100 %.";
    const std::string t(rt::trim(islrText_));
    const bool percent = !t.empty() && (t.front() == '%' || t.back() == '%');
    // The ceiling passed is far above ordinary amounts because the real limits, the payment and
    // the advance, are applied by islrLimits() at the end. Percentages are taken of the base: with
    // 1000, the text 10% gives 100.00.
    const AmountEntry e = amountOrPercent(t, Decimal::parse("999999999999999"), concept_.base, rules);
    if (percent && !e.refusal.empty()) {
        ui::Warn(e.refusal);
        concept_.percent = PRO.PORRET.get();
        setIslr((concept_.base * concept_.percent / Decimal(100)).round(2));
    } else if (percent) {
        concept_.percent = e.rate;
        setIslr(e.amount);
    } else {
        if (e.amount > initial_) ui::Warn("Monto retención no puede ser mayor al monto de la transacción.");
        setIslr(e.amount);
        concept_.percent = e.rate;
    }
    islrLimits();
}

bool OlderOneDocumentWindow::accepted(int f) {
    const Decimal hundred(100);
    payment::WithheldVat& vat = vat_;
    if (f == islrEntry_) {
        islrTyped();
    } else if (f == rateEntry_) {
        // Remembered before the percentage is replaced, because the later choice between
        // islrLimits() and returning to the entry depends on what was typed.
        const bool above = concept_.percent > hundred;
        if (above) {
            ui::Warn("% Retención no puede ser mayor al 100 %.");
            concept_.percent = PRO.PORRET.get();
        }
        setIslr((concept_.base * concept_.percent / hundred).round(2));
        if (!above) return islrLimits(), true;
        olderRecompute();
        Select(islrEntry_);
    } else if (f == baseEntry_) {
        PGLO.BASEIMPONIBLE = concept_.base;
        if (concept_.base > initial_) {
            ui::Warn("El monto base no puede ser mayor al monto pagado.");
            concept_.base = Decimal(0);
            Select(baseEntry_);
        }
    } else if (f == codeEntry_) {
        if (!rt::blank(concept_.code) && !conceptExists()) payment::pickConcept(window, concept_.code, codeEntry_);
    } else if (f == lookupButton_) {
        payment::pickConcept(window, concept_.code, codeEntry_);
    } else if (f == vatEntry_ || f == vatRateEntry_) {
        // The entry just left decides the other one. With a tax of 160, an amount of 40 sets the
        // rate to 25.00, and a rate of 75 sets the amount to 120.00. A tax of zero gives a rate of
        // 0 and no division.
        if (f == vatEntry_)
            vat.rate = vatTaxAmount_.isZero() ? Decimal(0) : (vat.amount * hundred / vatTaxAmount_).round(2);
        if (f == vatRateEntry_) vat.amount = (vatTaxAmount_ * vat.rate / hundred).round(2);
        if (vat.amount > means_.v.cash) return vatReset(), true;
        olderRecompute();
    } else if (f == means_.advance) {
        advanceTyped();
    } else {
        return false;
    }
    return true;
}

// The advance is checked against initial_, the payment before withholdings are taken. After a
// refusal the highest allowed advance is put in its place and nothing else changes.
void OlderOneDocumentWindow::advanceTyped() {
    MeansOfPayment& m = means_;
    if (const char* refusal = m.advanceRefusal(initial_)) {
        ui::Warn(std::string(refusal) + "|El monto de pagos anticipados es de " + MeansOfPayment::advancesText());
        m.v.advance = std::min(initial_, PRO.ANTICIPOS.get());
        Select(m.advance);
        return;
    }
    if (PRO.CALCIMPUESTO.get() == 1) {
        concept_.percent = PRO.PORRET.get();
        const bool deduct = ui::Confirm("¿Desea descontar la retención al pago anticipado?", true);
        // Must come before the adjustment below, which subtracts concept_.amount. With 20
        // withheld, an advance of 1000 on a payment of 1000 becomes 980; if the user declines, it
        // stays at 1000.
        setIslr(deduct ? (concept_.base * concept_.percent / Decimal(100)).round(2) : Decimal(0));
        declined_ = !deduct;
    }
    // An advance that covers the whole payment leaves room for the withholding.
    if (m.v.advance == initial_) m.v.advance -= concept_.amount;
    // The means start again from what the advance leaves to pay.
    m.v.cheque = m.v.card = Decimal(0);
    for (std::string* t : {&m.v.bank, &m.v.chequeNumber, &m.v.cardType, &m.v.cardNumber}) t->clear();
    // The cheque and card are zero by now, so the cash takes up all that the advance leaves.
    olderRecompute();
    Select(baseEntry_);
}

// Going back follows the fields: from the concept to the income tax, and from there to the advance
// if one is applied. From the base, the advance, or the income tax without an advance, it closes
// the window.
bool OlderOneDocumentWindow::alerted(int f, int k) {
    if (backKey(k) && (f == islrEntry_ || f == baseEntry_ || f == means_.advance || f == codeEntry_)) {
        if (f == codeEntry_) return Select(islrEntry_), true;
        if (f == islrEntry_ && !means_.v.advance.isZero()) return Select(means_.advance), true;
        PGLO.GRABO = 0;  // backing out of the first field leaves without saving
        PostClose();
        return true;
    }
    if (f == codeEntry_ && k == ui::key::F2) return payment::pickConcept(window, concept_.code, codeEntry_), true;
    // Keys not used above, including back keys on other controls, get the same treatment as in the
    // plain window.
    return leftFirstAmount(f, k);
}

// Asks again for the concept before the payment goes on, since the check in selected() runs only
// when the focus reaches the cash or the description.
bool OlderOneDocumentWindow::withholdingsReady() {
    if (concept_.amount.isZero() || !rt::blank(concept_.code)) return true;
    ui::Warn("No ha indicado el tipo de retención.");
    Select(codeEntry_);
    return false;
}

}  // namespace

// Opened by name, with no caller of its own: the party keyed is in the globals.
int X_totalpagoCxPANTERIOR() {
    const Party party = partyInGlobals();
    const MarkedTotals handed{GLO.TOTALPAGO.get(), PGLO.BASEIMPONIBLE.get(), PGLO.DebitNoteMode == 1};
    // Tested first, so the advance note wins over the marks and counts below.
    if (PGLO.NOTAESPECIAL == 1) return payment::runPayment<OlderPaymentWindow>(Kind::Advance, party, handed);
    const bool debitNotes = GLO.MOVIMIENTO != 0;
    // Debit notes use the several-documents window even for a single document. Otherwise one of
    // the two counts being exactly 1 is enough to reach the one-document window, so counts of 1
    // and 0 go there, while 2 and 0 do not.
    if (debitNotes || (PGLO.CONTARPAG != 1 && PGLO.CONTARNC != 1))
        return payment::runPayment<OlderPaymentWindow>(Kind::Several, party, handed, debitNotes);
    // One marked document: the window with its withholdings and advances.
    const auto marked = markedDocuments(party.code);
    // An empty list gives an empty document name, which avoids calling front() on nothing.
    return payment::runPayment<OlderOneDocumentWindow>(party, marked.empty() ? std::string() : marked.front(), handed);
}

}  // namespace clinora::payables
