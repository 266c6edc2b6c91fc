#pragma once
// The documents keyed on the customer's account: the invoice and the debit
// note, each on its tab with its own tax table.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/rt/decimal.hpp"
#include "platform/ui/window.hpp"
#include "receivables/saving/saving.hpp"
#include "receivables/windows/account_parts.hpp"

namespace clinora::receivables::accounts {

// A document's taxes as a table: a line per tax (its base when it has its
// own, rate, amount), the second and third taxes, the tax withheld and the
// document's total. It keeps the ids of the lines it shows and hides whole.
class TaxTable {
public:
    explicit TaxTable(ui::Window& w) : w_(w) {}

    // The table's group on `parent`, with its heading; returns the group.
    int open(const char* name, int parent);
    // One line at row y; returns the base's id (0 without a base). The ids
    // of its name, rate and amount go to `ids` when given.
    int line(int y, const std::string& name, const std::string& baseName, Decimal* base, const std::string& rateName,
             Decimal& rate, const std::string& amountName, Decimal& amount, std::vector<int>* ids = nullptr);
    // From row `y`: the second and third taxes, the tax withheld and the
    // total. The controls' names carry the tab's `suffix` ("?LOC:PORIMP"
    // suffix "2").
    void otherLines(int y, const std::string& suffix, KeyedDocument& d, const char* totalCaption);
    void showOtherTaxes(bool second, bool third);
    void showWithholding(bool on);
    // `d`'s second and third taxes at the station's rates and its withholding at the
    // company's rate for customers, the withholding's line shown only where the
    // customer withholds.
    void startOtherRates(KeyedDocument& d);
    int withholdingRate() const { return withholding_[1]; }

private:
    ui::Window& w_;
    int group_ = 0;
    std::vector<int> second_, third_, withholding_;
};

// A document's issue date, days and due date: the due date follows the
// other two, the days follow the due date.
class DueDates {
public:
    // The three entries on `group`, their names ending in `suffix`.
    void build(ui::Window& w, int group, const std::string& suffix);
    // The processing date and the customer's days of credit.
    void start();
    // The dates following the one of `f` left; false when `f` is none of them.
    bool follow(int f);
    // The dates into the document handed over.
    void into(KeyedDocument& d) const;

private:
    int issueValue_ = 0, daysValue_ = 0, dueValue_ = 0;
    int issue_ = 0, days_ = 0, due_ = 0;
};

// "&Factura": an invoice without lines, its taxes on their bases at the
// station's rates.
class InvoiceTab {
public:
    InvoiceTab(ui::Window& w, int sheet, AccountTabs& tabs);

    int tab() const { return tab_; }
    int first() const { return number_; }
    TaxTable& taxes() { return taxes_; }
    void setRates(const std::array<Decimal, 3>& rates);

    // Every value back to its start, the focus on the number.
    void prepare();
    // A field reached: the amount and the first base propose their withholding rates.
    void selected(int f);
    // The tab's fields and buttons; -1 for any other control.
    int accepted(int f);
    // F2 on the salesperson and the classifier; -1 for any other.
    int alertKey(int f, int k);

private:
    // The taxes follow their bases; the withholding follows the taxes.
    void compute();
    int accept();
    bool duplicate() const;

    ui::Window& w_;
    AccountTabs& tabs_;
    TaxTable taxes_;
    Decimal rateA_, rateB_, rateC_;
    // The withholding rates proposed, taken with the customer as the tab is prepared.
    Decimal companyWithholding_, customerWithholding_;
    KeyedDocument inv_;
    DueDates dates_;
    std::string numberValue_, salespersonValue_, descriptionValue_, classifierValue_;
    std::uint8_t bookValue_ = 0;
    int tab_ = 0, number_ = 0, salesperson_ = 0, classifier_ = 0, net_ = 0, base_[3] = {}, accept_ = 0, cancel_ = 0;
};

// "Nota de &Débito": a debit note with the next number shown, its print and
// the reprint of the last one.
class DebitNoteTab {
public:
    DebitNoteTab(ui::Window& w, int sheet, AccountTabs& tabs);

    int tab() const { return tab_; }
    int first() const { return first_; }
    TaxTable& taxes() { return taxes_; }

    // Every value back to its start, the focus on the description.
    void prepare();
    // The tab's fields and buttons; -1 for any other control.
    int accepted(int f);
    // F2 on the classifier; -1 for any other.
    int alertKey(int f, int k);

private:
    void compute();
    int accept();

    ui::Window& w_;
    AccountTabs& tabs_;
    TaxTable taxes_;
    KeyedDocument debit_;
    DueDates dates_;
    std::string number_, classifierValue_;
    int copies_ = 0;
    std::uint8_t book_ = 0;
    int tab_ = 0, first_ = 0, classifier_ = 0, base_ = 0, reprint_ = 0, accept_ = 0, cancel_ = 0;
};

}  // namespace clinora::receivables::accounts
