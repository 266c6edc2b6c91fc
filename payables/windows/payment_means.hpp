#pragma once
// The means of a payment: the advance applied, cash, the cheque (its bank,
// number and payee, shown while it has an amount) and the card (its type
// and number, likewise), with the look-ups of their codes.
#include <array>
#include <string>
#include <utility>

#include "payables/saving/saving.hpp"
#include "platform/rt/decimal.hpp"
#include "platform/ui/window.hpp"

namespace clinora::payables::payment {

class MeansOfPayment {
public:
    struct Values {
        Decimal advance, cash, cheque, card;
        std::string bank, chequeNumber, payee, cardType, cardNumber;
    };
    Values v;
    int advance = 0, cash = 0, cheque = 0, chequeGroup = 0, bank = 0, bankLookup = 0, chequeNumber = 0, payee = 0,
        payeeLookup = 0, card = 0, cardGroup = 0, cardType = 0, cardLookup = 0, cardNumber = 0;

    explicit MeansOfPayment(ui::Window& w) : w_(w) {}
    // `stepsBack`: Esc, Up and Shift+Tab out of cash, cheque, card and bank
    // are the window's (a customer's collection leaves them to the platform).
    void declare(bool stepsBack);
    // What the save takes: the cheque's and the card's data only with their amounts.
    PaymentParts parts() const;
    // The amounts besides the one paid, in the order they are checked.
    std::array<std::pair<int, Decimal*>, 4> amounts();
    void clearCheque();
    // The cheque's and the card's data shown while they have an amount.
    void showGroups();
    // A payee not on file is added when the user says so; it gets no code.
    void payeeAccepted();
    // An entry or button of the means accepted; false when `f` is none of theirs.
    bool accepted(int f);
    // The look-up F2 opens from `f`, or 0.
    int lookupOf(int f) const;
    // Why the advance typed cannot be applied to a payment of `paid`, or null.
    const char* advanceRefusal(const Decimal& paid) const;
    // The supplier's advances, as the refusals show them.
    static std::string advancesText();
    // The data the cheque and the card lack: the text and the entry, or null.
    std::pair<const char*, int> missing() const;

private:
    void chooseBank(bool pick);
    ui::Window& w_;
};

}  // namespace clinora::payables::payment
