#pragma once
// The customer's open documents marked for a collection ("&Pago o Abono")
// or a credit note ("&Nota de Crédito"): one list of marks serves both,
// each tab with its own buttons and posting.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/browse.hpp"
#include "receivables/account/account.hpp"
#include "receivables/windows/account_parts.hpp"

namespace clinora::receivables::accounts {

// What sets one list of marks apart from the other: its controls' names and
// captions, its counter and the station's marks it keeps.
struct MarkKind {
    const char* tab;
    const char* tabCaption;
    const char* list;
    const char* locator;  // the "&Buscar:" entry going to a kind of document
    const char* amountColumn;
    const char* group;
    const char* number;
    const char* totalCaption;
    const char* total;
    const char* count;
    const char* counter;      // the parameter of the next number shown
    const char* counterFull;  // its warning past 999999
    const char* reprint;      // the button reprinting the station's last document
    const char* reprintQuestion;
    int lastDocument;    // that document's code in TEMPULTDOCUMENTO
    const char* format;  // and its print format
    const char* cancel;
    bool creditNote;  // how the marking form asks the amount
    Marks& (*marks)();
};

// The open "FAC", "N/D" and "GIRO" of the customer with what is marked on
// each, the number the document will take, the total and the count.
class MarkList {
public:
    MarkList(ui::BrowseWindow& host, int sheet, AccountTabs& tabs, const MarkKind& kind);
    // The reprint and cancel buttons, after the tab's own.
    void closingButtons();

    int tab() const { return tab_; }
    int list() const { return brw_->ListControl(); }
    int group() const { return group_; }
    std::int64_t number() const { return number_; }
    // Shows the number the document just stored was given, until the next mark.
    void showStored(std::int64_t n) { number_ = n; }
    Marks& marks() const { return kind_.marks(); }

    // The marks emptied, the next number shown and the list from its top.
    void prepare();
    void focus();
    // The highlighted document's amount asked and the list shown again;
    // false when no document is highlighted.
    bool mark();
    // The reprint and cancel buttons; -1 for any other control.
    int accepted(int f);

private:
    ui::BrowseWindow& host_;
    AccountTabs& tabs_;
    const MarkKind& kind_;
    int tab_ = 0, group_ = 0, reprint_ = 0, cancel_ = 0;
    std::unique_ptr<ui::BrowseClass> brw_;
    std::string located_;      // what "&Buscar:" holds
    std::int64_t number_ = 0;  // a preview: the save takes its own
};

// "&Pago o Abono": the marked documents collected by `totalpago`.
class PaymentTab {
public:
    PaymentTab(ui::BrowseWindow& host, int sheet, AccountTabs& tabs, const MovementTotals& totals);

    int tab() const { return marks_.tab(); }
    int list() const { return marks_.list(); }
    void prepare();
    void mark();
    // The tab's buttons; -1 for any other control.
    int accepted(int f);
    // Enter and Esc on the list; -1 for any other key.
    int listKey(int k);

private:
    int total();

    ui::Window& w_;
    AccountTabs& tabs_;
    MarkList marks_;
    int mark_ = 0, total_ = 0;
};

// "&Nota de Crédito": the marked documents credited, financed in bills, or
// with nothing marked a special note for an advance.
class CreditTab {
public:
    CreditTab(ui::BrowseWindow& host, int sheet, AccountTabs& tabs);

    int tab() const { return marks_.tab(); }
    int list() const { return marks_.list(); }
    void prepare();
    void mark();
    // The tab's buttons; -1 for any other control.
    int accepted(int f);
    // Enter and Esc on the list; -1 for any other key.
    int listKey(int k);

private:
    int total();
    int advanceNote();
    int billsFromCredit();
    int listEsc();
    void posted();
    // "&Totalizar" while something is marked, "N/C A&nticipos" otherwise.
    void swapButtons();

    ui::Window& w_;
    AccountTabs& tabs_;
    MarkList marks_;
    int advanceNote_ = 0, mark_ = 0, bills_ = 0, total_ = 0;
};

}  // namespace clinora::receivables::accounts
