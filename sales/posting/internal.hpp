#pragma once
// What the posting's pieces call of each other inside one run.
#include <array>
#include <functional>
#include <string>

#include "core/dictionary/globals.hpp"
#include "platform/rt/decimal.hpp"

namespace clinora::sales::posting::detail {

// `body` in the caller's transaction on the data folder, or in one of its
// own; its failure shown and logged (`fallbackEntry` when it recorded none).
// A transaction of its own drops the posted work-list rows of the document
// `serialsOf` once committed.
int inPostingTransaction(const std::function<int()>& body, const std::function<std::string()>& fallbackEntry,
                         const std::string& serialsOf = {});

// The source of the line in DET: consumed, without reporting.
int consumeSourceIn(bool cashOnly);
int consumeHeldInvoiceSourceIn();

// The salesperson of the commissions of the document `control` into VEN:: 0,
// ERR_NOT_FOUND or the failure, reported.
int readSalesperson(const std::string& code, const std::string& control);

struct Rates {
    rt::Decimal sales, collection;
};

// The commissions of a document's lines, one by one, and their sums.
class LineCommissions {
public:
    // With the salesperson in VEN: (its rates are kept) and the document's global discount.
    LineCommissions(const rt::Decimal& globalDiscount, bool isReturn);
    // The commissions of the line in DET: (its product in INV: when found),
    // added to the document's; false for a line that carries none of its own
    // (a kit, a text line), which is left alone.
    bool add(bool productFound);
    rt::Decimal sales() const { return sales_.get(); }
    rt::Decimal collection() const { return collection_.get(); }
    // The collection commission a document of `total` paid `paid` keeps.
    rt::Decimal paidShare(const rt::Decimal& total, const rt::Decimal& paid) const;

private:
    void line();

    rt::Decimal globalDiscount_;
    bool isReturn_;
    Rates service_, general_, below_;
    std::array<rt::Decimal, 3> salesBands_, collectionBands_;
    core::Dec17_2 sales_, collection_;
};

}  // namespace clinora::sales::posting::detail
