// The withholdings of a one-document payment: the VAT withheld and the three
// groups by concept, one routine serving the three.
#include "payables/windows/payment_withholdings.hpp"

#include <algorithm>

#include "core/dictionary/files/conceptosret.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/forms/parties/parties.hpp"
#include "payables/account/account.hpp"
#include "payables/globals.hpp"
#include "payables/saving/saving_common.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/picklist.hpp"

namespace clinora::payables::payment {

using namespace core;

// Works out what a one-document payment withholds: the VAT and three groups by concept. The
// control numbers kept by declare are how the other methods recognise a field. prepare takes its
// figures from the shared record buffers, so the document, its type, the supplier and the user's
// rights have to be read before it. Keyed values then arrive through accepted, baseEntered and
// lookup, and changed_ tells the owner when amounts were reworked. ready refuses incomplete
// groups, and fill copies the new ones into the payment.
bool pickConcept(ui::Window& w, std::string& code, int from) {
    RET.CODRET = code;
    if (ui::Pick([] {
            SeleccConceptosRet();
            return ui::GlobalResponse;
        }) != ui::RequestCompleted) {
        // A cancelled choice leaves `code` untouched, so callers take the name from RET only after
        // a true result.
        w.select(from);
        return false;
    }
    code = RET.CODRET.get();
    return true;
}

namespace {

// The withholding of group `i` as the document was stored.
ConceptWithholding storedWithholding(int i) {
    ConceptWithholding w;
    const data::Record& b = CPDOCUML.buffer();
    auto v = [&](const std::string& f) { return Decimal::parse(b.text("CPD:" + f)); };
    if (i == 0) {
        w.code = CPD.CODRET.get();
        w.base = CPD.BASEPARARET_ISLR.get();
        w.percent = CPD.PORRET.get();
        // The income tax amount is worked out again from base and percent: 1000.00 at 3 gives
        // 30.00. The total below is read as stored, not derived from this amount.
        w.amount = (w.base * w.percent / Decimal(100)).round(2);
        w.subtrahend = CPD.SUSTRAENDOPARARET_ISLR.get();
        w.total = CPD.MONTORET.get();
        return w;
    }
    // Groups 1 and 2 differ only by the digit ending their field names, so the index picks the
    // columns: 1 reads CPD:CODRET_OTR1.
    const std::string n = std::to_string(i);
    w.code = b.text("CPD:CODRET_OTR" + n);
    w.base = v("BASEPARARET_OTR" + n);
    w.percent = v("PORCENTAJERET_OTR" + n);
    w.amount = v("MONTORET_OTR" + n);
    w.subtrahend = v("SUSTRAENDOPARARET_OTR" + n);
    w.total = v("TOTALMONTORET_OTR" + n);
    return w;
}

Decimal documentTaxes() { return CPD.MONTOIMP.get() + CPD.MONTOIMPR.get() + CPD.MONTOIMPL.get(); }

}  // namespace

void WithholdingGroups::declare() {
    ui::Window& w = w_;
    vatPrompt = w.prompt("?Prompt:LOC:MONTORETSOBREIMP", "Retenido " + GLO.IDIMPUESTO.str() + ":");
    vatEntry = w.entry("?LOC:MONTORETSOBREIMP", "@s20").use(vatText_, 50);
    sheet = w.sheet("?SheetRetenciones");
    // The position in byConcept matters: storedWithholding, show, prepare and fill all take 0 as
    // the income tax and 1 and 2 as the other concepts.
    declareGroup(byConcept[0], "ISLR", "Retención ISLR", "Tipo Ret. ISLR:");
    declareGroup(byConcept[1], "OTR1", "Otras retenciones 1", "Tipo:");
    declareGroup(byConcept[2], "OTR2", "Otras retenciones 2", "Tipo:");
}

void WithholdingGroups::declareGroup(ConceptGroup& g, const std::string& tag, const std::string& caption,
                                     const std::string& codeCaption) {
    ui::Window& w = w_;
    const std::string p = "?LOC:";
    const int parent = g.group = w.tab("?GRUPO" + tag, caption, sheet);
    w.prompt("?Prompt:LOC:CODRET_" + tag, codeCaption, parent);
    g.code = w.entry(p + "CODRET_" + tag, "@s15", parent).use(g.w.code, 15);
    w.ref(g.code).alert(ui::key::F2);
    g.lookup = w.button("?Lookup" + tag, "...", parent).tip("Seleccionar el tipo de retención");
    g.name = w.string(p + "DESCRIP_CODRET_" + tag, parent).picture("@s40").use(g.w.name, 40);
    // Ties one amount entry to a field of g.w by reference, so the group must stay where it is
    // while the window lives; prepare therefore assigns into g.w instead of replacing the group.
    auto amount = [&](const char* field, const char* prompt, const char* picture, Decimal& value) {
        w.prompt(std::string("?Prompt:LOC:") + field + tag, prompt, parent);
        return w.entry(p + field + tag, picture, parent).use(value);
    };
    g.base = amount("BASEPARARET_", "Base:", "@n-23.2", g.w.base);
    g.rate = amount("PORCENTAJERET_", "Porcentaje:", "@n-8.2", g.w.percent);
    g.amount = amount("MONTORET_", "Monto:", "@n-23.2", g.w.amount);
    g.subtrahend = amount("SUSTRAENDOPARARET_", "Sustraendo:", "@n-23.2", g.w.subtrahend);
    g.total = amount("TOTALMONTORET_", "Total retenido:", "@n-23.2", g.w.total);
}

void WithholdingGroups::show(bool oneDocument, bool customer) {
    for (int c : {vatPrompt, vatEntry, sheet}) w_.setVisible(c, oneDocument);
    // The other concepts are a supplier's; a user without their right sees
    // them locked (prepare).
    for (int i = 0; i < 3; ++i) w_.setVisible(byConcept[i].group, oneDocument && (i == 0 || !customer));
    // Has to come after the loop above, which has just made the VAT entry visible for one
    // document. Hidden here, it also makes vatOpen false.
    if (DCT.CONESPECIAL == 0) {
        w_.hide(vatPrompt);
        w_.hide(vatEntry);
    }
}

void WithholdingGroups::prepare(const Decimal& amount, bool note) {
    vat_.done = !CPD.MONTORETIMP.get().isZero();
    // A payment withholds of the document's whole taxes, all of them at its
    // first payment; a partial debit note only of its own share, which the
    // whole taxes would leave less than nothing.
    taxes_ = note ? amountTax(amount) : documentTaxes();
    // Three cases: a document type with no VAT withholding gets zero, a VAT already withheld is
    // shown as stored and locked, and otherwise the supplier's rate gives a proposal, as 160.00 of
    // taxes at 75 gives 120.00.
    if (DCT.CONESPECIAL == 0) {
        vat_.amount = vat_.rate = Decimal(0);
    } else if (vat_.done) {
        vat_.amount = CPD.MONTORETIMP.get();
        vat_.rate = CPD.PORRETIMP.get();
        w_.disable(vatEntry);
    } else {
        vat_.rate = PRO.PORRETIMP.get();
        vat_.amount = (taxes_ * vat_.rate / Decimal(100)).round(2);
    }
    // The entry is bound to this text, not to the amount, so the text is rewritten whenever the
    // amount is set.
    vatText_ = shown(vat_.amount);
    personKind_ = PRO.TIPOPROVEEDOR.get();
    // In the order of byConcept: the income tax depends on the supplier, the other two on the
    // user's rights.
    const bool allowed[3] = {PRO.CALCIMPUESTO.get() != 0, SEC.ACTIVARCOMORT1.get() == 1, SEC.ACTIVARCOMORT2.get() == 1};
    for (int i = 0; i < 3; ++i) {
        ConceptGroup& g = byConcept[i];
        // Clears what was keyed for an earlier document; a group with nothing stored starts empty.
        g.w = {};
        // A withholding the document already carries is shown locked and
        // never taken off the payment again, whoever pays.
        const ConceptWithholding stored = storedWithholding(i);
        // The stored total alone decides: a document with a concept code but a zero total leaves
        // the group open and blank.
        g.done = !stored.total.isZero();
        if (g.done) {
            g.w = stored;
            // The document stores only the code, so the name is looked up through RET, which this
            // moves to the group's concept. A concept not found leaves the name blank.
            RET.CODRET = g.w.code;
            g.w.name =
                CONCEPTOSRET.file().get(RET.KEYRET01) == 0 ? std::string(rt::clip(RET.NOMBRE.get())) : std::string();
        }
        // Its entries, not its tab, so that a locked group can still be looked at.
        for (int c : g.entries()) w_.setEnabled(c, allowed[i] && !g.done);
        w_.setEnabled(g.lookup, allowed[i] && !g.done);
    }
}

Decimal WithholdingGroups::withheld() const {
    Decimal sum;
    // With 30.00 already carried by the document and 20.00 newly keyed in another group, the
    // result is 20.00.
    for (const ConceptGroup& g : byConcept)
        if (!g.done) sum += g.w.total;
    return sum;
}

bool WithholdingGroups::open(int c) const { return w_.control(c).visible && w_.control(c).enabled; }

int WithholdingGroups::firstOpen() const {
    // Both controls are tested because show hides the tab while prepare disables the entries;
    // neither test alone would tell a group that can be keyed.
    for (const ConceptGroup& g : byConcept)
        if (open(g.group) && open(g.code)) return g.code;
    return 0;
}

bool WithholdingGroups::vatOpen() const { return open(vatEntry); }

bool WithholdingGroups::baseEntered(int f) {
    bool entered = false;
    for (ConceptGroup& g : byConcept)
        if (f == g.base && !g.done && !rt::blank(g.w.code)) {
            // If the concept cannot be applied, the reason takes the place of its name on the
            // window, and the payment is recomputed all the same.
            if (!fillFromConcept(g.w, personKind_)) g.w.name = rt::errorText();
            changed_();
            w_.display();
            entered = true;
        }
    return entered;
}

WithholdingGroups::ConceptGroup* WithholdingGroups::groupOf(int f) {
    for (ConceptGroup& g : byConcept) {
        // Kept in a variable because entries() builds a new vector at each call; begin and end
        // taken from two calls would belong to different vectors.
        const std::vector<int> entries = g.entries();
        if (f == g.lookup || std::find(entries.begin(), entries.end(), f) != entries.end()) return &g;
    }
    return nullptr;
}

void WithholdingGroups::chooseConcept(ConceptGroup& g) {
    // The list works on a copy, so a cancelled choice keeps both code and name. Choosing computes
    // no amounts; that waits for the base or another amount to be entered.
    std::string code = g.w.code;
    if (pickConcept(w_, code, g.code)) {
        g.w.code = code;
        g.w.name = std::string(rt::clip(RET.NOMBRE.get()));
    }
}

bool WithholdingGroups::accepted(int f) {
    if (f == vatEntry) {
        vatTyped();
    } else if (ConceptGroup* g = groupOf(f)) {
        groupTyped(*g, f);
    } else {
        return false;
    }
    return true;
}

bool WithholdingGroups::lookup(int f) {
    ConceptGroup* g = groupOf(f);
    // groupOf also matches the amount entries and the button, hence the second test.
    if (!g || f != g->code) return false;
    chooseConcept(*g);
    return true;
}

// A group's entry accepted: the concept checked or chosen, the amounts
// worked out from what was typed, the payment recomputed.
void WithholdingGroups::groupTyped(ConceptGroup& g, int f) {
    if (f == g.code) {
        // Only the name goes; the amounts stay, and ready later refuses a total other than zero
        // without its code.
        if (rt::blank(g.w.code)) return g.w.name.clear();
        RET.CODRET = g.w.code;
        if (CONCEPTOSRET.file().get(RET.KEYRET01) == 0)
            g.w.name = std::string(rt::clip(RET.NOMBRE.get()));
        else
            chooseConcept(g);
        return;
    }
    if (f == g.lookup) return chooseConcept(g);
    // Each figure follows from those before it: base 1000.00 at 3 gives 30.00, less a subtrahend
    // of 5.00 gives 25.00. A typed amount is kept and only the total follows; a typed total stands
    // as typed.
    if (f == g.base || f == g.rate) g.w.amount = (g.w.base * g.w.percent / Decimal(100)).round(2);
    if (f != g.total) g.w.total = g.w.amount - g.w.subtrahend;  // a typed subtrahend may leave it negative
    changed_();
}

void WithholdingGroups::vatTyped() {
    AmountRules rules;
    rules.tooMuch = "Retención no puede ser mayor al monto del impuesto.";
    rules.leadingAbove100 = rules.trailingAbove100 = "Porcentaje de retención no puede ser mayor al 100 %.";
    // The taxes serve both as the base of a percentage and as the ceiling of the amount.
    const AmountEntry e = amountOrPercent(vatText_, taxes_, taxes_, rules);
    if (!e.refusal.empty()) {
        ui::Warn(e.refusal);
        // A refused entry falls back to nothing withheld, and changed_ below still runs so that
        // the payment loses the former amount.
        vat_.amount = vat_.rate = Decimal(0);
        w_.select(vatEntry);
    } else {
        vat_.amount = e.amount;
        vat_.rate = e.amount.isZero() ? Decimal(0) : e.rate;
    }
    // Replaces what was typed, so a percentage shows from here on as the amount it came to.
    vatText_ = shown(vat_.amount);
    changed_();
}

bool WithholdingGroups::ready() {
    // Groups the document already carries are skipped, as they add nothing to this payment.
    // Missing concepts are looked for in all groups before negative totals, and the first one
    // found takes the focus.
    for (const ConceptGroup& g : byConcept)
        if (!g.done && !g.w.total.isZero() && rt::blank(g.w.code)) {
            ui::Message("Debe seleccionar el tipo de retención.", ui::TITLE_USER, rt::Icon::Exclamation);
            w_.select(g.code);
            return false;
        }
    for (const ConceptGroup& g : byConcept)
        if (!g.done && g.w.total < Decimal(0)) {
            ui::Warn("El total retenido no puede ser negativo.");
            w_.select(g.total);
            return false;
        }
    return true;
}

void WithholdingGroups::update() {
    if (w_.control(vatEntry).visible) w_.update(vatEntry);
    // Visibility is asked of the tab, since show hides the tab and not its entries. Hidden groups
    // keep their values.
    for (const ConceptGroup& g : byConcept)
        if (w_.control(g.group).visible)
            for (int c : g.entries()) w_.update(c);
}

void WithholdingGroups::fill(SinglePayment& p) const {
    // A group already carried leaves its place in p.concepts as it was. The VAT is not copied
    // here; the owner has it through the WithheldVat it passed in.
    for (int i = 0; i < 3; ++i)
        if (!byConcept[i].done) p.concepts[i] = byConcept[i].w;
}

}  // namespace clinora::payables::payment
