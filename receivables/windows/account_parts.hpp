#pragma once
// What the parts of "Cuentas por cobrar" share, and the two parts every tab
// leans on: the customer's header and the Movimiento tab. Each part builds
// its own controls, in the order the window builds its parts, and keeps the
// values they show; the window (account_window.cpp) holds them and wires
// their events.
#include <functional>
#include <memory>
#include <string>

#include "core/dictionary/globals.hpp"
#include "platform/rt/decimal.hpp"
#include "platform/ui/browse.hpp"
#include "receivables/account/account.hpp"

namespace clinora::receivables::accounts {

inline constexpr const char* kTotals = "@n(15.2)";
inline constexpr const char* kMoney = "@n23.2";

// What a tab asks of the window it sits on.
class AccountTabs {
public:
    // The Movimiento tab brought forward, its list taking the focus.
    virtual void toMovements() = 0;
    // The same, the focus then on the customer's code.
    virtual void toCustomer() = 0;
    // The customer's totals read again after a save.
    virtual void recount() = 0;
    // The customer keyed in the header, whose account every tab works on.
    virtual const std::string& customer() const = 0;
    // The copies its documents print unless a window asks: the station's as
    // the window opened.
    virtual int copies() const = 0;

protected:
    ~AccountTabs() = default;
};

// An entry with its prompt before it.
ui::ControlRef field(ui::Window& w, const char* prompt, const std::string& name, const char* picture, int parent);
// A value shown, never typed, with its prompt before it.
void display(ui::Window& w, const char* prompt, const std::string& name, const char* picture, int parent,
             std::function<std::string()> value);

// The customer `code` read into PRO; false when there is none.
bool readCustomer(const std::string& code);
// The salesperson picker's choice into `target`; left as it was when none.
void pickSalesperson(std::string& target);
// The customer's own salesperson when it is on file, else empty.
std::string customersSalesperson();
// The station's last document of a kind, `customer`'s, printed again.
void reprintLast(const std::string& customer, int code, const char* format);

// The customer's code with its pickers, the name, representative and
// address shown, and the delivery date a due-date change asks for. The code
// is the header's own, not a global: whatever another window leaves in
// GLO:CODIGO, the account is the customer keyed here.
class CustomerHeader {
public:
    explicit CustomerHeader(ui::Window& w);

    int code() const { return code_; }
    // The customer keyed (empty while there is none).
    const std::string& customer() const { return customer_.str(); }
    int search() const { return search_; }
    int newCustomer() const { return newCustomer_; }
    int delivery() const { return delivery_; }
    int deliveryDate() const { return deliveryValue_; }
    bool loaded() const { return !name_.empty(); }
    // The customer may be given credit (invoices, debit notes, bills).
    bool allowsCredit() const { return credit_; }

    // No customer, the delivery date hidden.
    void clear();
    // The typed customer (or with `pick` the picked one) read into PRO and
    // taken; false when none was (the focus back on the code).
    bool take(bool pick);
    // A new customer in the form the user's right chooses; once stored it is
    // taken as if its code had been typed.
    bool add();
    // The code and its buttons, usable on the Movimiento tab alone.
    void setEnabled(bool on);
    void askDelivery();
    void hideDelivery();

private:
    bool taken();

    ui::Window& w_;
    int code_ = 0, search_ = 0, newCustomer_ = 0, deliveryPrompt_ = 0, delivery_ = 0;
    int deliveryValue_ = 0;
    // As wide as the global the code was once keyed in, so a long code is cut alike.
    decltype(core::GLO.CODIGO) customer_;
    std::string name_;
    bool credit_ = false;
};

// "&Movimiento": every document of the customer with the totals, the
// statement, the reprint, the due-date change and the descriptions' change.
class MovementsTab {
public:
    MovementsTab(ui::BrowseWindow& host, int sheet, CustomerHeader& header);

    int tab() const { return tab_; }
    int list() const { return movements_->ListControl(); }
    const MovementTotals& totals() const { return totals_; }
    // The advance the collections offer: what the listed advance notes hold
    // (the list's total carries them as credits, negative).
    Decimal listedAdvances() const { return Decimal(0) - totals_.advances; }

    // No customer's totals.
    void clear();
    void recount();
    // The totals read again and the list from its top.
    void refresh();
    void resetList();
    // The due-date change and the descriptions' change by the user's rights.
    void allow(bool dueChange, bool change);
    void showPrints(bool on);
    // The stored document of the highlighted row in CPD; false when none.
    bool rowDocument();
    // The totals in the second currency.
    int secondCurrency();
    // The tab's buttons and the delivery date; -1 for any other control.
    int accepted(int f);

private:
    int statement();
    int startDueChange();
    int changeDue();
    int changeDescription();

    ui::BrowseWindow& host_;
    CustomerHeader& header_;
    int tab_ = 0, print_ = 0, reprint_ = 0, dueChange_ = 0, change_ = 0;
    std::unique_ptr<ui::BrowseClass> movements_;
    MovementRow row_;
    MovementTotals totals_;
    std::string dueControl_;  // the invoice whose due date is being changed
};

// The lists' right-button menu: an invoice's lines from the movements, the
// marking of a document from the lists to collect or credit.
class ListPopup {
public:
    explicit ListPopup(ui::Window& w);

    bool isItem(int f) const { return f == detail_ || f == mark_; }
    bool marks(int item) const { return item == mark_; }
    // The menu over `list`, the movements' or one to mark.
    void show(int list, bool movements);
    // The menu hidden; the list it was shown over.
    int hide();

private:
    ui::Window& w_;
    int popup_ = 0, detail_ = 0, mark_ = 0, list_ = 0;
};

}  // namespace clinora::receivables::accounts
