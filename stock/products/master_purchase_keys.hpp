#pragma once
// How a product added from a purchase line is keyed: in order (a line after
// its group, a code after its group, the other fields after the first
// description and the code), with the arrows and Esc walking the fields and
// the first field's back key closing the form.
#include "stock/products/master_classification.hpp"
#include "stock/products/master_header.hpp"
#include "stock/products/master_screen.hpp"

namespace clinora::stock::master {

class PurchaseKeys {
public:
    // The exemption and the tax are keyed after the description and the code;
    // the back key goes from the serial check to the unit.
    PurchaseKeys(const Screen& screen, const Classification& levels, const Header& header, int exempt, int tax,
                 int serial)
        : screen_(screen), levels_(levels), header_(header), exempt_(exempt), tax_(tax), serial_(serial) {}

    // The keys' aliases while the form is open, and the fields that take the back key.
    void open() const;
    static void close();
    // A field selected before its turn: refused, or 0.
    int order(int f) const;
    // Where a back key goes from `f`: 0 closes the form, -1 the usual step.
    int back(int f) const;

private:
    const Screen& screen_;
    const Classification& levels_;
    const Header& header_;
    int exempt_, tax_, serial_;
};

}  // namespace clinora::stock::master
