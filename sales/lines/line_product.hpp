#pragma once
// The product of a sales line: its code and description entries with the
// search mode, the keys on the code (the lists, the station's quick codes,
// the last line's product, the assisted searches) and the product found,
// taken into the line through the form. What it keeps: the entries and
// whether the product is an open one (its description begins with "?", so
// the user types the description and the price).
#include <string>

#include "platform/rt/decimal.hpp"
#include "platform/ui/window.hpp"
#include "sales/lines/line_kind.hpp"
#include "sales/lines/line_parts.hpp"
#include "sales/lines/line_store.hpp"
#include "sales/lines/product_search.hpp"

namespace clinora::sales::lines::form {

class LineProduct {
public:
    LineProduct(const LineKind& kind, DocumentKind doc, ProductSearch::Catalogue catalogue, LineHost& host)
        : kind_(kind), doc_(doc), search_(kind, catalogue), host_(host) {}

    // Declares the code, the search mode's image and the description.
    void declare(ui::Window& w);
    int code() const { return code_; }
    int description() const { return description_; }
    ProductSearch& search() { return search_; }
    // The product in INV: is an open one.
    bool open() const { return open_; }
    // The product in INV: taken as the line's, one that is open or not.
    void taken();

    // The keys of the code: Ctrl+Tab, F2, Alt+F2 and Ctrl+F2, Ctrl+V, F3 to F12.
    int switchMode();
    int listAll();
    int search(int key);
    int lastProduct();
    int quickCode(int key);

    // A new try from the code: no product nor description left.
    void entered();
    // The code left: the product looked up and taken, the focus where the
    // line goes on.
    void accepted(bool fromScreen = true);
    // The description left: the product found by its name is taken; true
    // for an open product's, which the line keeps as typed (its price opens).
    bool descriptionAccepted();

private:
    static bool isKit();
    // A kit on a return is refused, said, and the code emptied.
    bool kitOnReturn();
    static void blankSearch();

    const LineKind& kind_;
    const DocumentKind doc_;
    ProductSearch search_;
    LineHost& host_;
    int code_ = 0, description_ = 0;
    bool open_ = false;
};

}  // namespace clinora::sales::lines::form
