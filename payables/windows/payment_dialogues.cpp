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

Decimal PaymentDialogues::supplierIslr() const { return (concept_.base * PRO.PORRET.get() / Decimal(100)).round(2); }

void PaymentDialogues::setIslr(const Decimal& a) {
    concept_.amount = concept_.total = a;
    islrText_ = shown(a);
}

void PaymentDialogues::olderRecompute() {
    recompute();
    parts_.cash = std::max(paid_ - parts_.advance, Decimal(0));
    groups();
}

void PaymentDialogues::olderDefaults() {
    vatDone_ = false;
    for (int c : {vatPrompt, vatEntry, withholdings}) window.hide(c);
    concept_ = {};
    concept_.base = PGLO.BASEIMPONIBLE;
    vatTax_ = (concept_.base * CPD.PORIMP.get() / Decimal(100)).round(2);
    if (PRO.CALCIMPUESTO.get() == 0) {
        for (int c : incomeTaxControls_) window.disable(c);
        setIslr(Decimal(0));
    } else {
        concept_.percent = PRO.PORRET.get();
        setIslr(supplierIslr());
    }
    supplierVatRate_ = PRO.PORRETIMP.get();
    vat_ = vatRate_ = Decimal(0);
    if (DCT.CONESPECIAL == 1) {
        if (supplierVatRate_.isZero() &&
            ui::Confirm("El proveedor no tiene asignado % de retención " + GLO.IDIMPUESTO.str() +
                        " . Desea usar el configurado por defecto ?"))
            supplierVatRate_ = DCT.PORRETIMP.get();  // for this payment only
        if (!supplierVatRate_.isZero()) {
            vatRate_ = supplierVatRate_;
            vat_ = (vatTax_ * vatRate_ / Decimal(100)).round(2);
        }
    } else {
        for (int c : vatControls_) window.disable(c);
    }
    parts_.advance = Decimal(0);
    PGLO.IMPGIR = 0;
    int focus = oldBase;
    const Decimal advances = PRO.ANTICIPOS.get();
    if (!advances.isZero() &&
        ui::Confirm("El proveedor posee pagos anticipados, ¿ Desea Ud. aplicarlos a esta cancelación ?.|El monto "
                    "de pagos anticipados es de " +
                    shown(advances, "@n18.2"))) {
        PGLO.IMPGIR = 1;
        parts_.advance = std::min(initial_, advances);
        focus = advance;
    }
    window.setVisible(advance, focus == advance);
    window.setVisible(window.find("?Prompt:LOC:MONTOPA"), focus == advance);
    olderRecompute();
    window.display();
    Select(focus);
}

void PaymentDialogues::islrLimits() {
    const char* refusal = concept_.amount > initial_ ? "Monto retención no puede ser mayor que el monto del pago."
                          : concept_.amount > initial_ - parts_.advance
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
    vatRate_ = supplierVatRate_;
    vat_ = (vatTax_ * vatRate_ / Decimal(100)).round(2);
    olderRecompute();
    Select(oldVat);
}

bool PaymentDialogues::olderAccepted(int f) {
    const Decimal hundred(100);
    if (f == oldIslr) {
        AmountRules rules;
        rules.tooMuch = "";
        rules.leadingAbove100 = rules.trailingAbove100 = "% Retención no puede ser mayor al 100 %.";
        const std::string t(rt::trim(islrText_));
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
        if (!rt::blank(concept_.code) && !conceptExists()) chooseConcept(oldCode);
    } else if (f == oldLookup) {
        chooseConcept(oldCode);
    } else if (f == oldVat) {
        if (vat_ > parts_.cash) return vatReset(), true;
        vatRate_ = vatTax_.isZero() ? Decimal(0) : (vat_ * hundred / vatTax_).round(2);
        olderRecompute();
    } else if (f == oldVatRate) {
        vat_ = (vatTax_ * vatRate_ / hundred).round(2);
        if (vat_ > parts_.cash) return vatReset(), true;
        olderRecompute();
    } else if (f == advance) {
        advanceTyped();
    } else {
        return false;
    }
    return true;
}

void PaymentDialogues::advanceTyped() {
    if (const char* refusal = advanceRefusal(initial_)) {
        ui::Warn(std::string(refusal) + "|El monto de pagos anticipados es de " + advancesText());
        parts_.advance = std::min(initial_, PRO.ANTICIPOS.get());
        Select(advance);
        return;
    }
    if (PRO.CALCIMPUESTO.get() == 1) {
        concept_.percent = PRO.PORRET.get();
        const bool deduct = ui::Confirm("¿Desea descontar la retención al pago anticipado?", true);
        setIslr(deduct ? (concept_.base * concept_.percent / Decimal(100)).round(2) : Decimal(0));
        declined_ = !deduct;
    }
    // An advance that covers the whole payment leaves room for the withholding.
    if (parts_.advance == initial_) parts_.advance -= concept_.amount;
    // The instruments start again from what the advance leaves to pay.
    parts_.cheque = parts_.card = Decimal(0);
    for (std::string* t : {&parts_.bank, &parts_.chequeNumber, &parts_.cardType, &parts_.cardNumber}) t->clear();
    olderRecompute();
    Select(oldBase);
}

Decimal PaymentDialogues::advanceProposed() const { return std::min(total_, PRO.ANTICIPOS.get()); }

std::string PaymentDialogues::advancesText() const { return shown(PRO.ANTICIPOS.get(), "@n18.2"); }

const char* PaymentDialogues::advanceRefusal(const Decimal& paid) const {
    if (parts_.advance > PRO.ANTICIPOS.get()) return "Monto excede del total de anticipo del proveedor.";
    if (parts_.advance > paid) return "Monto excede del total del monto pagado.";
    if (parts_.advance.isZero()) return "Monto a aplicar no puede ser cero (0).";
    return nullptr;
}

void PaymentDialogues::severalDefaults() {
    saldo_ = parts_.cash = total_;
    parts_.advance = Decimal(0);
    PGLO.IMPGIR = 0;
    if (kind_ == Kind::Advance) return Select(total);
    if (!PRO.ANTICIPOS.get().isZero() &&
        ui::Confirm("El proveedor posee pagos anticipados, ¿ Desea Ud. aplicarlos a esta cancelación ?.|El monto "
                    "de pagos anticipados es de " +
                    advancesText())) {
        PGLO.IMPGIR = 1;
        parts_.advance = advanceProposed();
        saldo_ = parts_.cash = total_ - parts_.advance;
        window.unhide(advance);
        window.unhide(window.find("?Prompt:LOC:MONTOPA"));
        window.display();
        return Select(advance);
    }
    window.display();
    // An ordinary payment steps back with Up and Esc and on with Down.
    stepKeys();
    Select(cash);
}

bool PaymentDialogues::severalSelected(int f) {
    auto missing = [this](const char* text, int control) {
        ui::Warn(text);
        Select(control);
        return true;
    };
    if (f == advance) {
        parts_.cash = parts_.cheque = parts_.card = Decimal(0);
        parts_.cardNumber.clear();
        groups();
        retIslrBase_ = PRO.CALCIMPUESTO.get() == 1
                           ? (PGLO.BASEIMPONIBLE.get() * PRO.PORRET.get() / Decimal(100)).round(2)
                           : Decimal(0);
        parts_.advance = advanceProposed();
        saldo_ = parts_.cash = total_ - parts_.advance;
        window.setTouched(advance);  // leaving it always checks it
    } else if (f == cash) {
        if (kind_ == Kind::Advance && total_.isZero()) return missing("No ha indicado el monto de la nota.", total);
        parts_.cash = saldo_;
        parts_.cheque = parts_.card = Decimal(0);
        clearCheque();
        parts_.cardNumber.clear();
        groups();
        window.setTouched(cash);
    } else if (f == cheque) {
        parts_.cardNumber.clear();
    } else {
        return severalMissing(f);
    }
    window.display();
    return false;
}

bool PaymentDialogues::severalMissing(int f) {
    auto missing = [this](const char* text, int control) {
        ui::Warn(text);
        Select(control);
        return true;
    };
    const bool chequeGiven = !parts_.cheque.isZero(), cardGiven = !parts_.card.isZero();
    if (f == card && chequeGiven && rt::blank(parts_.chequeNumber)) {
        return missing("No ha indicado el número del cheque.", chequeNumber);
    } else if (f == card && chequeGiven && rt::blank(parts_.bank)) {
        return missing("No ha indicado el banco al que pertenece al cheque.", bank);
    } else if (f == payee && chequeGiven && rt::blank(parts_.chequeNumber)) {
        return missing("Debe indicar el número del cheque.", chequeNumber);
    } else if ((f == description || f == receipt) && cardGiven && rt::blank(parts_.cardNumber)) {
        return missing("No ha indicado el número de la tarjeta.", cardNumber);
    } else if (f == date && rt::blank(description_)) {
        return missing("No a indicado la descripción.", description);
    } else if (f == bank || f == cardType) {
        window.setTouched(f);
    }
    return false;
}

bool PaymentDialogues::severalAccepted(int f) {
    const Decimal zero(0);
    auto refuse = [this](const std::string& text, int control) {
        ui::Warn(text);
        Select(control);
    };
    if (f == total && kind_ == Kind::Advance) {
        saldo_ = parts_.cash = total_;
    } else if (f == advance) {
        if (const char* refusal = advanceRefusal(total_)) {
            parts_.advance = advanceProposed();
            refuse(std::string(refusal) + "|El monto de pagos anticipados es de " + advancesText(), advance);
            return true;
        }
        // An advance covering the whole payment leaves the income tax withheld to pay.
        if (parts_.advance == total_) parts_.advance -= retIslrBase_;
        saldo_ = parts_.cash = total_ - parts_.advance;
        Select(cash);
    } else if (f == cash) {
        if (parts_.cash > saldo_) {
            parts_.cash = saldo_;
            parts_.cheque = parts_.card = zero;
            clearCheque();
            groups();
            refuse("Monto en efectivo no pede ser mayor que el monto del pago.", cash);
            return true;
        }
        parts_.cheque = saldo_ - parts_.cash;
        parts_.card = zero;
        if (!parts_.cheque.isZero()) parts_.payee = PRO.NOMBRE.get();
        groups();
        Select(cheque);
    } else if (f == cheque) {
        const Decimal rest = saldo_ - parts_.cash;
        if (parts_.cheque.isZero()) {
            clearCheque();
            parts_.card = rest;
            groups();
            window.unhide(cardGroup);
            Select(card);
        } else if (parts_.cheque > rest) {
            parts_.cheque = rest;
            parts_.card = zero;
            clearCheque();
            parts_.cardNumber.clear();
            window.hide(chequeGroup);
            window.hide(cardGroup);
            refuse("Monto en cheque no pede ser mayor que el saldo del pago.", cheque);
        } else {
            clearCheque();
            parts_.card = rest - parts_.cheque;
            groups();
            Select(bank);
        }
    } else if (f == card) {
        const Decimal rest = saldo_ - parts_.cash - parts_.cheque;
        if (parts_.card.isZero()) {
            groups();
            Select(description);
        } else if (parts_.card > rest) {
            parts_.card = rest;
            parts_.cardNumber.clear();
            refuse("Monto en tarjeta no pede ser mayor que el saldo del pago.", card);
        } else if (parts_.cash + parts_.cheque + parts_.card != saldo_) {
            refuse("El pago fué mal distribuido, verifique.", card);
        } else {
            Select(cardType);
        }
    } else if (f == payee) {
        payeeAccepted();
    } else {
        return false;
    }
    return true;
}

}  // namespace clinora::payables::payment
