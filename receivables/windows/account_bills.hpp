#pragma once
// The account window's bills of exchange ("Emisión &Giros o letras de
// cambio") and the customer's ageing ("Sa&ldos").
#include <cstdint>
#include <string>
#include <vector>

#include "platform/rt/decimal.hpp"
#include "platform/ui/window.hpp"
#include "receivables/account/account.hpp"
#include "receivables/saving/saving.hpp"
#include "receivables/windows/account_parts.hpp"

namespace clinora::receivables::accounts {

// The bills drawn on the customer: the entries, the bills split from the
// total into the list, where each can be changed, and their posting.
class BillsTab {
public:
    BillsTab(ui::Window& w, int sheet, AccountTabs& tabs);

    int tab() const { return tab_; }
    int first() const { return count_; }
    int list() const { return list_; }

    // No bills drawn.
    void clear() { bills_.clear(); }
    // Every field back to its default and no bills; the focus on the number
    // of bills unless it is arriving there.
    void prepare(bool focus = true);
    // The list reached: the drawn bills are edited there alone.
    void listReached();
    // An entry reached, forwards or back; -1 to go on as usual.
    int selected(int f);
    // The tab's fields and buttons; -1 for any other control.
    int accepted(int f);
    // The buttons' and the list's keys, F2 on the collector; -1 for others.
    int keys(int f, int k);
    // The highlighted bill in the bill form.
    void edit();

private:
    int accept();
    // A refused entry: the warning, the focus on the entry.
    int refuse(const char* text, int focus);
    void show();
    void sumCheck();

    ui::Window& w_;
    AccountTabs& tabs_;
    std::vector<Bill> bills_;
    int countValue_ = 0, issueValue_ = 0, daysValue_ = 0, firstValue_ = 0;
    Decimal totalValue_;
    std::string description_, collectorValue_;
    std::uint8_t printValue_ = 0;
    int tab_ = 0, entries_ = 0, count_ = 0, descriptionField_ = 0, issue_ = 0, days_ = 0, firstDue_ = 0, total_ = 0,
        collector_ = 0, print_ = 0, list_ = 0, change_ = 0, accept_ = 0, cancel_ = 0;
};

// The seven ageing amounts at the processing date, each listing the
// documents behind it when pressed.
class AgeingTab {
public:
    AgeingTab(ui::Window& w, int sheet);

    int tab() const { return tab_; }
    int list() const { return list_; }
    // The ageing of `customer`'s documents on the working date.
    void show(const std::string& customer);
    // An amount pressed; -1 for any other control.
    int accepted(int f);

private:
    ui::Window& w_;
    Ageing ageing_;
    int tab_ = 0, amounts_[7] = {}, list_ = 0;
};

}  // namespace clinora::receivables::accounts
