#pragma once
// The "Emisión &Giros  o letras de cambio" tab of the account window: a
// series of bills of exchange, its fields checked as the focus moves on, the
// global amount split into bills that can be changed one by one, and issued.
#include <string>
#include <vector>

#include "payables/saving/saving.hpp"
#include "payables/windows/account_parts.hpp"
#include "platform/ui/window.hpp"

namespace clinora::payables::accounts {

class BillsTab {
public:
    BillsTab(ui::Window& w, AccountHost& account) : w_(w), account_(account) {}
    void declare(int sheet);

    int tab() const { return tab_; }
    int list() const { return list_; }

    // A series anew, issued on the working date.
    void prepare();
    // The tab chosen: a series anew, begun at its count.
    void chosen();
    // The focus reaching `f`: false when a field before it was sent back to.
    bool selected(int f);
    // The tab's entries and buttons; false for any other control.
    bool accepted(int f);
    // The keys of the count and of the bills' list; false for any other control.
    bool alertKey(int f, int k);
    // The highlighted bill in the bill form; a changed amount changes the
    // global amount, after saying so.
    void editBill();

private:
    struct Values {
        int count = 0, days = 0, issued = 0, first = 0;
        std::string description;
        Decimal total;
    };

    void show();
    bool ready(int f);
    void review(bool list);
    void leave();
    void stepTo(int instalment);
    void split();
    void issue();

    ui::Window& w_;
    AccountHost& account_;
    Values values_;
    std::vector<Bill> series_;
    int shownCount_ = 0;
    Decimal shownSum_;
    int tab_ = 0, count_ = 0, description_ = 0, issued_ = 0, days_ = 0, first_ = 0, total_ = 0, list_ = 0, accept_ = 0,
        change_ = 0, cancel_ = 0, help_ = 0;
};

}  // namespace clinora::payables::accounts
