#pragma once
// The "&Pago o Abono  " and "Nota de &Débito" tabs of the account window:
// each lists the supplier's open invoices, credit notes and bills, marks
// them with the amounts to pay, and pays the marked documents (the payment
// tab) or covers one with a debit note, or makes an advance-payment note
// (the debit-note tab).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "payables/account/account.hpp"
#include "payables/payables.hpp"
#include "payables/windows/account_parts.hpp"
#include "platform/ui/browse.hpp"

namespace clinora::payables::accounts {

// The list of a payment tab with the amounts marked on it: their sum, their
// taxable base and how many documents are marked.
class DocumentsToPay {
public:
    struct Names {
        const char *list, *menu, *issued, *balance, *amount, *sum, *sumCaption, *count, *locator;
    };
    // `count` is the global the marked documents are counted in.
    DocumentsToPay(ui::BrowseWindow& host, AccountHost& account, const AccountTotals& totals, std::uint8_t& count)
        : host_(host), w_(host.window), account_(account), totals_(totals), count_(count) {}
    // The list, its menu, the sum marked, the count and the "&Buscar:"
    // entry that goes to a kind of document, on `tab`.
    void declare(int tab, const Names& names);

    int list() const { return list_; }
    const Decimal& toPay() const { return toPay_; }
    // What is marked, as the payment windows are handed it.
    MarkedTotals marked() const { return {toPay_, base_}; }

    // The tab chosen: the marks taken off, the payment's globals set back,
    // the list read again and given the focus.
    void chosen();
    // The list read again with its sum, base and count.
    void refresh();
    // The highlighted document's amount in its form.
    void amountOfRow();
    // Back from a payment window: the totals, and the list anew once it posted.
    void afterPosting();
    // The right click's menu on the list, and its item chosen.
    void showMenu(int list);
    bool menuChosen(int f);

    // Called as each reading of the list ends, before the screen shows it.
    std::function<void()> refreshed;

private:
    // The payment's globals set back, the list read again.
    void prepare();

    ui::BrowseWindow& host_;
    ui::Window& w_;
    AccountHost& account_;
    const AccountTotals& totals_;
    std::uint8_t& count_;
    int list_ = 0;
    ListMenu menu_;
    std::unique_ptr<ui::BrowseClass> browse_;
    Decimal toPay_, base_, marked_;
    std::string locator_;
};

// What the payment and the debit-note tabs are alike in: the list of the
// documents to pay, the amount of a row changed, "&Cancelar" taking the
// marks off.
class PayingTab {
public:
    int tab() const { return tab_; }
    int list() const { return documents_.list(); }
    void chosen() { documents_.chosen(); }
    void showMenu(int list) { documents_.showMenu(list); }

protected:
    PayingTab(ui::BrowseWindow& host, AccountHost& account, const AccountTotals& totals, std::uint8_t& count)
        : w_(host.window), account_(account), documents_(host, account, totals, count) {}
    ~PayingTab() = default;

    // The row's amount, "&Cancelar" and the menu's item; false for any other control.
    bool changeOrCancel(int f);

    ui::Window& w_;
    AccountHost& account_;
    DocumentsToPay documents_;
    int tab_ = 0, change_ = 0, total_ = 0, cancel_ = 0;
};

// The payment tab: the marked documents paid in the one-document window, or
// in the several-documents window when more are marked.
class PaymentTab : public PayingTab {
public:
    PaymentTab(ui::BrowseWindow& host, AccountHost& account, const AccountTotals& totals);
    // `advances` are the account's, shown on the tab.
    void declare(int sheet, Decimal& advances);
    // The tab's buttons and its menu's item; false for any other control.
    bool accepted(int f);
    // The keys of the list; false for any other control.
    bool alertKey(int f, int k);

private:
    void payMarked();
};

// The debit-note tab: a debit note on the one marked document, or with none
// marked the advance-payment note.
class DebitNoteTab : public PayingTab {
public:
    DebitNoteTab(ui::BrowseWindow& host, AccountHost& account, const AccountTotals& totals);
    void declare(int sheet);
    bool accepted(int f);
    bool alertKey(int f, int k);

private:
    void debitNoteOfMarked();
    void advanceNote();

    int advance_ = 0;
};

}  // namespace clinora::payables::accounts
