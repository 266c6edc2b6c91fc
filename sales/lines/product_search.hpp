#pragma once
// Finding the product of a sales line: the search mode (code or reference,
// its image), the product lists with their replacements and equivalences,
// the description's word search, a scanned code read by the company's layout
// and the station's quick codes. What it finds is left in INV:; the form
// takes it into the line.
#include <optional>
#include <string>

#include "platform/rt/decimal.hpp"
#include "platform/ui/window.hpp"
#include "sales/lines/line_kind.hpp"
#include "sales/lines/line_rules.hpp"

namespace clinora::sales::lines::form {

class ProductSearch {
public:
    // The form's product look-up (by code or by reference) and the query the
    // lists read.
    struct Catalogue {
        bool (*lookUp)(const std::string& text, bool byReference);
        void (*query)(char by, const std::string& text);
    };
    ProductSearch(const LineKind& kind, Catalogue catalogue) : kind_(kind), catalogue_(catalogue) {}

    // Declares the mode's image in `w`.
    void declareMode(ui::Window& w);
    static bool byReference();
    void showMode();
    // Ctrl+Tab: code and reference swap.
    void switchMode();
    // At the line's opening: the company's layout of scanned codes.
    void readLayout();

    // The product of `code` in the mode, else of a scanned code (which may
    // carry the `quantity`), else the one chosen in the list the code opens.
    bool find(const std::string& code, std::optional<rt::Decimal>& quantity);
    // The list of the mode for `text`; true when a product came back.
    bool list(const std::string& text);
    // The list by name for the description `text` (between asterisks, by words).
    bool byDescription(const std::string& text);
    // The station's quick code on `key` (F3 to F12), "" for none.
    static std::string quickCode(int key);
    // No replacement, equivalence or original left of the last search.
    static void clearSubstitutes();

private:
    bool runList(void (*full)(), void (*quick)(), char mode, const std::string& text);
    void substitution();
    bool scanned(const std::string& code, bool byRef, std::optional<rt::Decimal>& quantity);

    const LineKind& kind_;
    Catalogue catalogue_;
    ui::Window* w_ = nullptr;
    int mode_ = 0;
    BarcodeLayout layout_;
};

}  // namespace clinora::sales::lines::form
