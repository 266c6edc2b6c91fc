// The payment windows' dialogues: the older one-document window's income
// tax and VAT withholdings and advances, and the several-documents window's
// instruments, each proposed as what the ones before it leave of the payment.
#include <algorithm>
#include <array>
#include <utility>

#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/beneficiarios.hpp"
#include "core/dictionary/files/conceptosret.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/operaciones.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/forms/banks/banks.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/products/info/common.hpp"
#include "payables/account/account.hpp"
#include "payables/globals.hpp"
#include "payables/payables.hpp"
#include "payables/saving/saving_common.hpp"
#include "payables/windows/payment_screen.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/picklist.hpp"
#include "platform/ui/window_manager.hpp"
#include "reports/formats/formats.hpp"
#include "reports/framework/dispatch.hpp"

namespace clinora::payables::payment {

using namespace core;

// Proposes and checks the amounts of a payment for two kinds of window. On the one-document side,
// olderDefaults() sets up the withholdings and the advance, and olderAccepted() then reworks them
// through islrLimits(), vatReset() and olderRecompute(). On the several-documents side, saldo_
// holds what the advance leaves to pay, and it is split in a fixed order of cash, cheque and card,
// each proposed as the rest of it. Withholdings live in concept_ and vat_ and instruments in
// means_.v. Both sides read the supplier from the shared PRO record, so that record has to be
// loaded before they run.
Decimal PaymentDialogues::supplierIslr() const { return (concept_.base * PRO.PORRET.get() / Decimal(100)).round(2); }

// Amount, total and the entry's text move together. The entry holds free text, so changing the
// amount alone would leave the old text to be parsed again at the next acceptance.
void PaymentDialogues::setIslr(const Decimal& a) {
    concept_.amount = concept_.total = a;
    islrText_ = shown(a);
}

// Has to follow a change to a withholding or to the advance, because the cash is derived from them
// here. With paid_ at 980 and an advance of 300 the cash becomes 680; an advance above paid_ gives
// 0 instead of a negative amount.
void PaymentDialogues::olderRecompute() {
    recompute();
    means_.v.cash = std::max(paid_ - means_.v.advance, Decimal(0));
    means_.showGroups();
}

// The order counts: concept_ is emptied before it receives its base, the VAT is worked out from
// that base, and the advance is settled before olderRecompute() derives the cash.
void PaymentDialogues::olderDefaults() {
    vat_.done = false;
    for (int c : {groups_.vatPrompt, groups_.vatEntry, groups_.sheet}) window.hide(c);
    concept_ = {};
    concept_.base = PGLO.BASEIMPONIBLE;
    // A base of 1000 with PORIMP at 16 gives a tax of 160.00.
    vatTax_ = (concept_.base * CPD.PORIMP.get() / Decimal(100)).round(2);
    // With CALCIMPUESTO at 0 no income tax is withheld: the controls are disabled and zero also
    // replaces any text left in the entry.
    if (PRO.CALCIMPUESTO.get() == 0) {
        for (int c : incomeTaxControls_) window.disable(c);
        setIslr(Decimal(0));
    } else {
        concept_.percent = PRO.PORRET.get();
        setIslr(supplierIslr());
    }
    supplierVatRate_ = PRO.PORRETIMP.get();
    vat_.amount = vat_.rate = Decimal(0);
    if (DCT.CONESPECIAL == 1) {
        // The configured rate is offered when the supplier has none. If the user declines, rate
        // and amount stay at zero while the VAT entries remain enabled for typing.
        if (supplierVatRate_.isZero() &&
            ui::Confirm("El proveedor no tiene asignado % de retención " + GLO.IDIMPUESTO.str() +
                        " . Desea usar el configurado por defecto ?"))
            supplierVatRate_ = DCT.PORRETIMP.get();  // for this payment only
        if (!supplierVatRate_.isZero()) {
            vat_.rate = supplierVatRate_;
            // The rate is taken of the tax and not of the base: 75 % of a tax of 160.00 withholds
            // 120.00.
            vat_.amount = (vatTax_ * vat_.rate / Decimal(100)).round(2);
        }
    } else {
        for (int c : vatControls_) window.disable(c);
    }
    means_.v.advance = Decimal(0);
    // Cleared before the question, so a supplier without advances or a declined offer leaves 0 and
    // an accepted one leaves 1.
    PGLO.IMPGIR = 0;
    int focus = oldBase;
    const Decimal advances = PRO.ANTICIPOS.get();
    if (!advances.isZero() &&
        ui::Confirm("El proveedor posee pagos anticipados, ¿ Desea Ud. aplicarlos a esta cancelación ?.|El monto "
                    "de pagos anticipados es de " +
                    shown(advances, "@n18.2"))) {
        PGLO.IMPGIR = 1;
        // Neither the payment nor the supplier's advances may be exceeded: advances of 1500
        // against a payment of 1000 propose 1000.
        means_.v.advance = std::min(initial_, advances);
        focus = means_.advance;
    }
    // The focus doubles as the answer to the question above. It has moved to the advance only if
    // the offer was accepted, so the entry and its prompt appear or vanish together.
    window.setVisible(means_.advance, focus == means_.advance);
    window.setVisible(window.find("?Prompt:LOC:MONTOPA"), focus == means_.advance);
    olderRecompute();
    window.display();
    Select(focus);
}

// The whole payment is tested first so that the message names the tighter cause. With a payment of
// 1000 and an advance of 900, a withholding of 150 passes the first test and fails the second,
// since 100 is left.
void PaymentDialogues::islrLimits() {
    const char* refusal = concept_.amount > initial_ ? "Monto retención no puede ser mayor que el monto del pago."
                          : concept_.amount > initial_ - means_.v.advance
                              ? "Monto retención no puede ser mayor que el monto del pago menos el anticipo."
                              : nullptr;
    if (!refusal) return olderRecompute();
    ui::Warn(refusal);
    concept_.percent = PRO.PORRET.get();
    setIslr(supplierIslr());
    Select(oldIslr);
}

void PaymentDialogues::vatReset() {
    ui::Warn("Monto retención no pede ser mayor que el monto del pago.");
    // Returns to the rate settled at opening, which may be the configured one the user agreed to,
    // and not to the supplier's own field, which would be zero in that case.
    vat_.rate = supplierVatRate_;
    vat_.amount = (vatTax_ * vat_.rate / Decimal(100)).round(2);
    olderRecompute();
    Select(oldVat);
}

// Returns true when the control belongs to this dialogue, even if its value was refused and the
// focus sent back; false lets the caller try other handlers.
bool PaymentDialogues::olderAccepted(int f) {
    const Decimal hundred(100);
    if (f == oldIslr) {
        AmountRules rules;
        rules.tooMuch = "";
        rules.leadingAbove100 = rules.trailingAbove100 = "% Retención no puede ser mayor al 100 %.";
        const std::string t(rt::trim(islrText_));
        // The sign may stand at either end, so %10 and 10% both count as percentages; text without
        // it is taken as an amount.
        const bool percent = !t.empty() && (t.front() == '%' || t.back() == '%');
        const AmountEntry e = amountOrPercent(t, Decimal::parse("999999999999999"), concept_.base, rules);
        if (percent && !e.refusal.empty()) {
            ui::Warn(e.refusal);
            concept_.percent = PRO.PORRET.get();
            setIslr((concept_.base * concept_.percent / hundred).round(2));
        } else if (percent) {
            concept_.percent = e.rate;
            setIslr(e.amount);
        } else {
            if (e.amount > initial_) ui::Warn("Monto retención no puede ser mayor al monto de la transacción.");
            setIslr(e.amount);
            concept_.percent = e.rate;
        }
        islrLimits();
    } else if (f == oldRate) {
        if (concept_.percent > hundred) {
            ui::Warn("% Retención no puede ser mayor al 100 %.");
            concept_.percent = PRO.PORRET.get();
            setIslr((concept_.base * concept_.percent / hundred).round(2));
            olderRecompute();
            Select(oldIslr);
        } else {
            setIslr((concept_.base * concept_.percent / hundred).round(2));
            islrLimits();
        }
    } else if (f == oldBase) {
        PGLO.BASEIMPONIBLE = concept_.base;
        if (concept_.base > initial_) {
            ui::Warn("El monto base no puede ser mayor al monto pagado.");
            concept_.base = Decimal(0);
            Select(oldBase);
        }
    } else if (f == oldCode) {
        // A blank code passes here without opening the list; a code that is not on file opens it
        // at once.
        if (!rt::blank(concept_.code) && !conceptExists()) chooseConcept(oldCode);
    } else if (f == oldLookup) {
        chooseConcept(oldCode);
    } else if (f == oldVat) {
        if (vat_.amount > means_.v.cash) return vatReset(), true;
        // The rate follows from the amount typed: 120 withheld of a tax of 160 gives 75.00.
        // Without any tax the rate is 0, which also avoids dividing by zero.
        vat_.rate = vatTax_.isZero() ? Decimal(0) : (vat_.amount * hundred / vatTax_).round(2);
        olderRecompute();
    } else if (f == oldVatRate) {
        vat_.amount = (vatTax_ * vat_.rate / hundred).round(2);
        if (vat_.amount > means_.v.cash) return vatReset(), true;
        olderRecompute();
    } else if (f == means_.advance) {
        advanceTyped();
    } else {
        return false;
    }
    return true;
}

// A refused advance is replaced by the highest one allowed and the focus stays on it. An accepted
// one reworks the withholding first, then the advance, then the instruments, because each step
// reads the result of the one before.
void PaymentDialogues::advanceTyped() {
    if (const char* refusal = means_.advanceRefusal(initial_)) {
        ui::Warn(std::string(refusal) + "|El monto de pagos anticipados es de " + MeansOfPayment::advancesText());
        means_.v.advance = std::min(initial_, PRO.ANTICIPOS.get());
        Select(means_.advance);
        return;
    }
    // The supplier's percentage replaces whatever was typed before. Answering no makes the
    // withholding zero, so the adjustment for a fully covered payment then subtracts nothing.
    if (PRO.CALCIMPUESTO.get() == 1) {
        concept_.percent = PRO.PORRET.get();
        const bool deduct = ui::Confirm("¿Desea descontar la retención al pago anticipado?", true);
        setIslr(deduct ? (concept_.base * concept_.percent / Decimal(100)).round(2) : Decimal(0));
        declined_ = !deduct;
    }
    // An advance that covers the whole payment leaves room for the withholding.
    if (means_.v.advance == initial_) means_.v.advance -= concept_.amount;
    // The instruments start again from what the advance leaves to pay.
    means_.v.cheque = means_.v.card = Decimal(0);
    for (std::string* t : {&means_.v.bank, &means_.v.chequeNumber, &means_.v.cardType, &means_.v.cardNumber})
        t->clear();
    olderRecompute();
    Select(oldBase);
}

Decimal PaymentDialogues::advanceProposed() const { return std::min(total_, PRO.ANTICIPOS.get()); }

// Here total_ is the amount and total is the entry's control number. The payment starts wholly in
// cash, and an advance note returns before the offer, since advances are not applied to it.
void PaymentDialogues::severalDefaults() {
    saldo_ = means_.v.cash = total_;
    means_.v.advance = Decimal(0);
    PGLO.IMPGIR = 0;
    if (kind_ == Kind::Advance) return Select(total);
    if (!PRO.ANTICIPOS.get().isZero() &&
        ui::Confirm("El proveedor posee pagos anticipados, ¿ Desea Ud. aplicarlos a esta cancelación ?.|El monto "
                    "de pagos anticipados es de " +
                    MeansOfPayment::advancesText())) {
        PGLO.IMPGIR = 1;
        means_.v.advance = advanceProposed();
        // The balance and the cash must change together: the cash is later checked against saldo_,
        // so a total of 1000 with an advance of 300 leaves 700 in both.
        saldo_ = means_.v.cash = total_ - means_.v.advance;
        window.unhide(means_.advance);
        window.unhide(window.find("?Prompt:LOC:MONTOPA"));
        window.display();
        return Select(means_.advance);
    }
    window.display();
    // An ordinary payment steps back with Up and Esc and on with Down.
    stepKeys();
    Select(means_.cash);
}

// Runs as the focus reaches a control and returns true when it has sent the focus elsewhere.
// Coming back to an earlier amount discards the later ones, so the split is always rebuilt from
// that point on.
bool PaymentDialogues::severalSelected(int f) {
    auto missing = [this](const char* text, int control) {
        ui::Warn(text);
        Select(control);
        return true;
    };
    if (f == means_.advance) {
        means_.v.cash = means_.v.cheque = means_.v.card = Decimal(0);
        means_.v.cardNumber.clear();
        means_.showGroups();
        // Kept for severalAccepted(), which takes it off an advance that covers the whole payment.
        // A base of 1000 at 2 % gives 20.00.
        retIslrBase_ = PRO.CALCIMPUESTO.get() == 1
                           ? (PGLO.BASEIMPONIBLE.get() * PRO.PORRET.get() / Decimal(100)).round(2)
                           : Decimal(0);
        means_.v.advance = advanceProposed();
        saldo_ = means_.v.cash = total_ - means_.v.advance;
        window.setTouched(means_.advance);  // leaving it always checks it
    } else if (f == means_.cash) {
        if (kind_ == Kind::Advance && total_.isZero()) return missing("No ha indicado el monto de la nota.", total);
        // The whole balance is proposed in cash again, whatever was typed earlier, and the cheque
        // and card start from zero.
        means_.v.cash = saldo_;
        means_.v.cheque = means_.v.card = Decimal(0);
        means_.clearCheque();
        means_.v.cardNumber.clear();
        means_.showGroups();
        window.setTouched(means_.cash);
    } else if (f == means_.cheque) {
        means_.v.cardNumber.clear();
    } else {
        return severalMissing(f);
    }
    window.display();
    return false;
}

// Checks the earlier entries when the focus reaches a later one, so the cheque is examined on
// arrival at the card or the payee. Data is asked for only while its instrument has an amount; the
// first gap found takes the focus and the rest wait for the next pass.
bool PaymentDialogues::severalMissing(int f) {
    auto missing = [this](const char* text, int control) {
        ui::Warn(text);
        Select(control);
        return true;
    };
    const bool chequeGiven = !means_.v.cheque.isZero(), cardGiven = !means_.v.card.isZero();
    if (f == means_.card && chequeGiven && rt::blank(means_.v.chequeNumber)) {
        return missing("No ha indicado el número del cheque.", means_.chequeNumber);
    } else if (f == means_.card && chequeGiven && rt::blank(means_.v.bank)) {
        return missing("No ha indicado el banco al que pertenece al cheque.", means_.bank);
    } else if (f == means_.payee && chequeGiven && rt::blank(means_.v.chequeNumber)) {
        return missing("Debe indicar el número del cheque.", means_.chequeNumber);
    } else if ((f == description || f == receipt) && cardGiven && rt::blank(means_.v.cardNumber)) {
        return missing("No ha indicado el número de la tarjeta.", means_.cardNumber);
    } else if (f == date && rt::blank(description_)) {
        return missing("No a indicado la descripción.", description);
    } else if (f == means_.bank || f == means_.cardType) {
        window.setTouched(f);
    }
    return false;
}

// Each accepted amount fixes its share and proposes the remainder for the next instrument. With
// saldo_ at 1000, cash of 400 proposes a cheque of 600, and lowering that cheque to 250 proposes
// 350 on the card.
bool PaymentDialogues::severalAccepted(int f) {
    const Decimal zero(0);
    auto refuse = [this](const std::string& text, int control) {
        ui::Warn(text);
        Select(control);
    };
    if (f == total && kind_ == Kind::Advance) {
        // An advance note has its total typed in this window, so the balance must follow it before
        // the cash is reached.
        saldo_ = means_.v.cash = total_;
    } else if (f == means_.advance) {
        if (const char* refusal = means_.advanceRefusal(total_)) {
            means_.v.advance = advanceProposed();
            refuse(std::string(refusal) + "|El monto de pagos anticipados es de " + MeansOfPayment::advancesText(),
                   means_.advance);
            return true;
        }
        // An advance covering the whole payment leaves the income tax withheld to pay.
        if (means_.v.advance == total_) means_.v.advance -= retIslrBase_;
        // Derived after the adjustment above: a total of 1000 with 20 withheld turns an advance of
        // 1000 into 980 and leaves 20 to pay.
        saldo_ = means_.v.cash = total_ - means_.v.advance;
        Select(means_.cash);
    } else if (f == means_.cash) {
        if (means_.v.cash > saldo_) {
            means_.v.cash = saldo_;
            means_.v.cheque = means_.v.card = zero;
            means_.clearCheque();
            means_.showGroups();
            refuse("Monto en efectivo no pede ser mayor que el monto del pago.", means_.cash);
            return true;
        }
        means_.v.cheque = saldo_ - means_.v.cash;
        means_.v.card = zero;
        // The supplier is proposed as payee each time the cash leaves something for a cheque,
        // replacing a name typed earlier.
        if (!means_.v.cheque.isZero()) means_.v.payee = PRO.NOMBRE.get();
        means_.showGroups();
        Select(means_.cheque);
    } else if (f == means_.cheque) {
        const Decimal rest = saldo_ - means_.v.cash;
        if (means_.v.cheque.isZero()) {
            means_.clearCheque();
            means_.v.card = rest;
            means_.showGroups();
            // Shown even when the rest is zero, a case in which showGroups() has just hidden it.
            window.unhide(means_.cardGroup);
            Select(means_.card);
        } else if (means_.v.cheque > rest) {
            means_.v.cheque = rest;
            means_.v.card = zero;
            means_.clearCheque();
            means_.v.cardNumber.clear();
            window.hide(means_.chequeGroup);
            window.hide(means_.cardGroup);
            refuse("Monto en cheque no pede ser mayor que el saldo del pago.", means_.cheque);
        } else {
            // Bank and number are emptied on each accepted cheque amount, so they have to be
            // entered after the amount.
            means_.clearCheque();
            means_.v.card = rest - means_.v.cheque;
            means_.showGroups();
            Select(means_.bank);
        }
    } else if (f == means_.card) {
        const Decimal rest = saldo_ - means_.v.cash - means_.v.cheque;
        if (means_.v.card.isZero()) {
            means_.showGroups();
            Select(description);
        } else if (means_.v.card > rest) {
            means_.v.card = rest;
            means_.v.cardNumber.clear();
            refuse("Monto en tarjeta no pede ser mayor que el saldo del pago.", means_.card);
        } else if (means_.v.cash + means_.v.cheque + means_.v.card != saldo_) {
            // Larger amounts were caught above, so this is reached when the card falls short. With
            // 350 left, typing 300 leaves 50 without an instrument and is refused.
            refuse("El pago fué mal distribuido, verifique.", means_.card);
        } else {
            Select(means_.cardType);
        }
    } else if (f == means_.payee) {
        means_.payeeAccepted();
    } else {
        return false;
    }
    return true;
}

}  // namespace clinora::payables::payment
