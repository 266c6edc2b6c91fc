#pragma once
// The "&Movimiento" tab of the account window: every document of the
// supplier followed by what was applied to it, the account's totals (and in
// the second currency), the statement, the reprint of a document, the change
// of its description, and an invoice's due date moved to its delivery.
#include <memory>
#include <string>

#include "payables/account/account.hpp"
#include "payables/windows/account_parts.hpp"
#include "platform/ui/browse.hpp"

namespace clinora::payables::accounts {

class MovementsTab {
public:
    // `totals` are the account's: filled here, shown here and on the payments.
    MovementsTab(ui::BrowseWindow& host, AccountHost& account, AccountTotals& totals)
        : host_(host), w_(host.window), account_(account), totals_(totals) {}
    void declare(int sheet);

    int tab() const { return tab_; }
    int list() const { return list_; }
    int dueEntry() const { return dueEntry_; }

    // The buttons the user's rights show: the due date's and the description's.
    void allow(bool dueDate, bool description);
    // No supplier: no totals nor statement, the delivery date's entry closed.
    void clear();
    // A supplier chosen: the list read, the focus on it.
    void opened();
    // The statement's button, by the user's right.
    void showStatement(bool on) { w_.setVisible(statement_, on); }
    // The totals and the list read again.
    void refresh();
    // The tab's buttons and its menu's item; false for any other control.
    bool accepted(int f);
    // Any key in the delivery date: the due date changed once confirmed.
    void finishDueChange();
    // A right click on the list: its menu, only on an invoice of a loaded supplier.
    void showMenu(int list);
    // The five totals in the second currency, shown in a small window.
    void showSecondCurrency();

private:
    void printStatement();
    void reprint();
    void startDueChange();
    void changeDescription();

    ui::BrowseWindow& host_;
    ui::Window& w_;
    AccountHost& account_;
    AccountTotals& totals_;
    int tab_ = 0, list_ = 0, statement_ = 0, reprint_ = 0, dueButton_ = 0, duePrompt_ = 0, dueEntry_ = 0, modify_ = 0;
    ListMenu menu_;
    std::unique_ptr<ui::BrowseClass> browse_;
    MovementRow row_;
    Decimal movement_, balance_;
    std::string dueControl_;  // the invoice whose due date moves
    int newDate_ = 0;
};

}  // namespace clinora::payables::accounts
