#pragma once
// The price of a sales line: its entry, the price offered for the product at
// the document's level (or the fee scale's), the checks on a price typed and
// the price levels (F5). What it keeps: the price last offered or accepted,
// against which a typed price is asked whether it includes the tax.
#include <string>

#include "platform/rt/decimal.hpp"
#include "platform/ui/window.hpp"
#include "sales/lines/line_kind.hpp"
#include "sales/lines/line_rules.hpp"
#include "sales/lines/line_store.hpp"

namespace clinora::sales::lines::form {

class LinePrice {
public:
    // The price of a line of `document` (the form's, which outlives it).
    LinePrice(const LineKind& kind, const LineContext& document) : kind_(kind), document_(document) {}

    // Declares "&Precio:" and its entry, with the quantity's `tip`.
    void declare(ui::Window& w, const std::string& tip);
    int field() const { return field_; }
    const rt::Decimal& proposed() const { return proposed_; }
    // The line's price now is the one offered.
    void proposeCurrent() { proposed_ = linePrice(); }
    void clear() { proposed_ = rt::Decimal(0); }

    // A kept line opened: its price open under free price or the right, or
    // for an open product.
    void openKept(bool openProduct);
    // What the rules read of the document and the customer.
    PriceContext context() const;
    // A delivery note printed without prices.
    bool noPricesNote() const;
    // The price `p` offers set on the line, its entry open as it says.
    void apply(const Proposal& p, bool openProduct);
    // The price typed, checked in order (negative, the tax included, the
    // cost and the levels): the refusal to say, or empty. The tax taken off
    // the price when the user says it includes it.
    std::string refusal();
    // F5: the price levels, behind the user's right; false, said, without it.
    static bool levels();

private:
    static rt::Decimal linePrice();

    const LineKind& kind_;
    const LineContext& document_;
    ui::Window* w_ = nullptr;
    int field_ = 0;
    rt::Decimal proposed_;
};

}  // namespace clinora::sales::lines::form
