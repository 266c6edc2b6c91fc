#pragma once
// What the invoice and the credit-note tabs of the account window share: a
// tax entry that takes an amount or a percentage, the rates a document starts
// from, the fields a check sent the focus back to, the classifier group, and
// the checks and the filling of the document both make alike.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "payables/saving/saving.hpp"
#include "payables/windows/account_parts.hpp"
#include "platform/ui/window.hpp"

namespace clinora::payables::accounts {

// One tax entry of a document tab: its text and the number it stands for.
struct TaxField {
    std::string text = "0.00";
    Decimal value, rate;
    int prompt = 0, control = 0;
    void set(const Decimal& amount);
    void clear();
    // Declares the entry with its prompt on `tab`.
    void declare(ui::Window& w, int tab, const char* name, const char* caption);
    // The amount or percentage typed, of `base`, with its `rate`; refused in
    // the system's words, cleared and focused again (false).
    bool typed(ui::Window& w, const Decimal& base, Decimal& rate);
};

// The station's three rates and the company's, which a document starts from.
struct DocumentRates {
    Decimal a, b, c, company;
    // The first tax's rate of a tab is none, or one of the station's three;
    // said when it is not.
    bool configured(const Decimal& rate) const;
    // A VAT rate worked out from an amount, other than the company's, may be
    // rounded to it.
    void offerRounding(Decimal& rate) const;
};

// The fields the last checks sent the focus back to: arriving there is not
// checked again. One for both document tabs: the checks of either start it anew.
class SentBack {
public:
    void clear() { fields_.clear(); }
    void to(ui::Window& w, int control);
    // True, once, when `control` is one of them.
    bool arrivedAt(int control);

private:
    std::vector<int> fields_;
};

// The classifier, fiscal control number and purchase-book box of a document tab.
struct FinanceGroup {
    int group = 0, classifier = 0, lookup = 0, fiscalControl = 0, book = 0;
    void declare(ui::Window& w, int tab, const char* suffix, std::string& classifierValue, std::string& controlValue,
                 std::uint8_t& bookValue);
    // The classifier typed, or looked up with "..."; false for any other control.
    bool accepted(ui::Window& w, int f, std::string& classifierValue) const;
    // F2 in the classifier: its look-up.
    bool alertKey(ui::Window& w, int f, int k) const;
};

bool exemptSupplier();

// The second and third taxes at their rates of `base`.
void otherTaxes(TaxField& t2, TaxField& t3, const Decimal& base);

// The document number typed is not `supplier`'s already for `kind`; one
// that is, is said, emptied and focused again (false).
bool numberIsNew(ui::Window& w, const std::string& supplier, const char* kind, std::string& number, int control);

// The document of `supplier` with its name, its first, second and third
// taxes, the VAT withheld and whether it goes into the purchase book.
SupplierDocument filled(SupplierDocument d, const Party& supplier, const std::string& name, const TaxField& a,
                        const TaxField& t2, const TaxField& t3, const TaxField& withheld, const Decimal& rateA,
                        bool affectsBook);

// The checks a tab runs as the focus reaches one of `fields` (one letter a check).
struct FieldChecks {
    std::initializer_list<int> fields;
    const char* checks;
};
// The checks of the row holding `f`; empty when none holds it.
std::string_view checksAt(int f, std::initializer_list<FieldChecks> rows);

// What the invoice and the credit-note tabs are alike in: the number that
// steps back to the movements, the second and third taxes and the VAT
// withheld, the classifier's group, the buttons and the end of the save.
class DocumentTab {
public:
    int tab() const { return tab_; }
    void setRates(const DocumentRates& rates) { rates_ = rates; }
    // The classifier's group and the second and third taxes, as the user and the station use them.
    void show(bool finance, bool second, bool third);
    // A new document on the working date; the focus on its number once a supplier is loaded.
    virtual void prepare() = 0;
    // Back from the number, and F2 in the classifier; false for any other.
    bool alertKey(int f, int k);

protected:
    DocumentTab(ui::Window& w, AccountHost& account, SentBack& sentBack)
        : w_(w), account_(account), sentBack_(sentBack) {}
    ~DocumentTab() = default;

    virtual void save() = 0;
    // The tab and the document's number first on it; Shift+Tab, Esc and Up on the number step
    // back to the movements.
    void openTab(int sheet, const char* name, const char* caption, const char* number, const char* numberPrompt);
    // A prompt and its entry on the tab, bound to `var`.
    template <class V>
    int entry(const char* name, const char* caption, const char* picture, V& var, int chars = 0) {
        return promptedEntry(w_, tab_, name, caption, picture, var, chars);
    }
    // The buttons, the classifier and the number of a document of `kind`; false for any other control.
    bool buttonOrNumber(int f, const char* kind);
    // The checks start: none sent back, every field's text taken.
    void beginChecks();
    // The taxes the station does not use, at none.
    void clearUnused();
    // The VAT withheld, shown only for a company that is a special taxpayer.
    void showWithheld();
    // `d` stored: the account read again and a new document; the focus back on the number when not.
    void store(const SupplierDocument& d);

    ui::Window& w_;
    AccountHost& account_;
    SentBack& sentBack_;
    DocumentRates rates_;
    SupplierDocument doc_;
    Decimal total_;
    std::uint8_t affectsBook_ = 1;
    TaxField tax2_, tax3_, withheld_;
    FinanceGroup finance_;
    int tab_ = 0, number_ = 0, accept_ = 0, cancel_ = 0;
};

}  // namespace clinora::payables::accounts
