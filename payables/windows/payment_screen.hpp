#pragma once
// The payment windows in layers, each calling only those below it: the
// screen (the controls, the state they show and the amounts' bookkeeping),
// the dialogues of the older one-document window's withholdings and of the
// several-documents window, and on top the window's events, checks and
// posting (payment_windows.cpp).
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/shared/withholding.hpp"
#include "payables/saving/saving.hpp"
#include "payables/windows/payment_means.hpp"
#include "payables/windows/payment_withholdings.hpp"
#include "platform/rt/decimal.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::payables::payment {

enum class Kind { One, Several, DebitNote, Advance };

class PaymentScreen : public ui::WindowManager {
public:
    int total;
    int paid, noteNumber, noteControl, classifier, classifierLookup, description, date, accept, leave,
        purchaseControl = 0, receipt = 0;
    // The older window's withholding group of one document.
    int oldBase = 0, oldIslr = 0, oldRate = 0, oldCode = 0, oldLookup = 0, oldVatTax = 0, oldVat = 0, oldVatRate = 0;
    // `customer`: the one-document collection of a customer's document, of
    // `amount` (the amount the receivables window marked). `older`: the
    // older payment window, which also takes the purchase's fiscal control
    // number and keeps the caller's GLO:MOVIMIENTO.
    explicit PaymentScreen(Kind kind, bool customer = false, Decimal amount = {}, bool older = false);
    bool leftBack() const { return leftBack_; }

protected:
    void declareOlderWithholdings(ui::Window& w);

    bool conceptExists();

    void chooseConcept(int from);

    // What the groups by concept withhold in this payment.
    Decimal withheldNow() const;

    // The amount paid: the marked amount less what this payment withholds.
    void recompute();

    // A withholding changed the amount paid: cash covers what the advance,
    // the cheque and the card leave of it.
    void withheldChanged();

    // `control` (any amount when 0) refused when negative: it goes back to 0.
    bool negativeRefused(int control);

    Kind kind_;
    bool customer_ = false, older_ = false, olderOne_ = false;
    // The supplier's one-document windows of today (not the older one, not a customer's).
    bool oneWindow() const { return !customer_ && !older_ && (kind_ == Kind::One || kind_ == Kind::DebitNote); }
    // The collection of one customer document.
    bool customerOne() const { return customer_ && kind_ == Kind::One; }
    // Up and Esc step back (Shift+Tab), Down steps on (Enter), wherever the focus is.
    static void stepKeys();
    bool stepKeysOn_ = false;  // the customer's: on since the focus first reached them
    bool leftBack_ = false;    // left backwards from the first amounts, nothing posted
    bool dialogue_ = false;    // the several-documents window's field dialogue
    Decimal saldo_;            // what cash, cheque and card have to cover
    Decimal retIslrBase_;      // the income tax withheld of an advance covering the whole payment
    // The older window's withholding group.
    std::string islrText_ = "0.00";
    Decimal vatTax_, supplierVatRate_;
    bool declined_ = false;
    std::vector<int> incomeTaxControls_, vatControls_;
    std::string purchaseControl_, receiptShown_;
    Decimal marked_;
    Decimal total_, paid_, initial_;
    WithheldVat vat_;
    WithholdingGroups groups_{window, vat_, [this] { withheldChanged(); }};
    std::string noteNumber_, noteControl_, classifier_, description_;
    core::ConceptWithholding concept_;
    MeansOfPayment means_{window};
    int date_ = 0;
};

class PaymentDialogues : public PaymentScreen {
public:
    using PaymentScreen::PaymentScreen;

protected:
    // --- the older window's withholdings of one document ----------------------
    // Income tax: the amount (or a percentage, "%5", "5%") of the base, the
    // percentage and the concept; the VAT withheld of the tax the base holds.

    Decimal supplierIslr() const;

    void setIslr(const Decimal& a);

    // What cash, cheque and card still have to cover.
    void olderRecompute();

    void olderDefaults();

    // The withholding limits: never above the payment, nor above what the
    // advance leaves of it; past them the supplier's percentage comes back.
    void islrLimits();

    void vatReset();

    bool olderAccepted(int f);

    void advanceTyped();

    // --- the several-documents window: each instrument proposed as what the
    // ones before it leave of the payment ---------------------------------------

    // The advance that can be applied: the smaller of the payment and the supplier's advances.
    Decimal advanceProposed() const;

    void severalDefaults();

    // A field taking the focus: what it proposes, or the value missing before it
    // (then the focus goes there and true is returned).
    bool severalSelected(int f);

    bool severalMissing(int f);

    // An amount accepted: checked, and the next instrument proposed. False for
    // the fields it leaves to the rest of the window.
    bool severalAccepted(int f);
};

}  // namespace clinora::payables::payment
