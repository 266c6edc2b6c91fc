#pragma once
// The discount of a sales line as the user types it: an amount ("1000") or a
// percentage ("%10", "10%"), read into the line's percentage, amount and
// total against the customer's maximum.
#include <string>

#include "platform/rt/decimal.hpp"
#include "platform/ui/window.hpp"

namespace clinora::sales::lines::form {

class LineDiscount {
public:
    // Declares "D&escuento:" and its entry in `w`.
    void declare(ui::Window& w);
    int field() const { return field_; }
    // A new line's text; a kept line's from its percentage.
    void reset() { text_ = "0.00"; }
    void show(const rt::Decimal& percent);
    // Without the station's right to a discount: none, and the entry closed.
    void waive();
    // The text typed read into DET:; refused, its message is said, the
    // discount emptied and the focus kept on the entry.
    bool take();

private:
    ui::Window* w_ = nullptr;
    int field_ = 0;
    std::string text_ = "0.00";
};

}  // namespace clinora::sales::lines::form
