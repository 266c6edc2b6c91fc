#pragma once
// The store of a sales line: what a line takes before it is written (its
// transaction type, its provider or salesperson, its taxes and costs, its
// warehouse) and its three stores: straight from the quantity or the price,
// after the discount, and at no price on a delivery note printed without
// prices. What it keeps: the kind of form and the document, to which every
// line it writes belongs.
#include <string>
#include <string_view>

#include "sales/lines/line_kind.hpp"
#include "sales/lines/line_store.hpp"

namespace clinora::sales::lines::form {

class LineStoring {
public:
    // The lines of `document` taken from `warehouse` (the form's, which outlive it).
    LineStoring(const LineKind& kind, const LineContext& document, const std::string& warehouse)
        : kind_(kind), document_(document), warehouse_(warehouse) {}

    // A line whose total with its taxes would not fit its amounts: the
    // refusal to say, with `hint`; empty when it fits.
    static std::string tooLarge(std::string_view hint);
    // The document's transaction type on the line.
    void setTransactionType() const;
    // The line as the discount step leaves it for the store.
    void prepare(bool newLine) const;

    // Each store says whether the line was stored; a failed one has said so
    // in its box and stored nothing.
    bool direct(bool newLine) const;
    bool afterDiscount(bool newLine) const;
    bool atNoPrice(bool newLine) const;

private:
    bool write(bool newLine, const char* addPrefix) const;
    static bool isKit();

    const LineKind& kind_;
    const LineContext& document_;
    const std::string& warehouse_;
};

}  // namespace clinora::sales::lines::form
