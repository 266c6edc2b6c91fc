#pragma once
// A credit or debit note over part of a document taxed at several rates:
// each rate takes the share of the note that it has of the document, so the
// note's bases and taxes add up to what it credits or debits and each lands
// in its rate's fields, as the document keeps them.
#include <array>

#include "core/shared/document_vat.hpp"
#include "platform/rt/decimal.hpp"

namespace clinora::core {

struct NoteShares {
    std::array<VatAmounts, 3> rates{};  // general, reduced, luxury
    rt::Decimal withholding;            // the VAT a special taxpayer withholds of the taxes
    rt::Decimal base() const;
    rt::Decimal tax() const;
    int carried() const;  // the rates with a share
    // The rate alone carried (the general when none is): where a note of one
    // rate keeps its base and tax.
    std::size_t single() const;
};

// The share of `amount` of a document of `total` with the rates `vat` (as
// stored: their bases count, the taxes follow from them). The amount is split
// over the rates and the untaxed rest by their weight in the document, the
// last part taking what rounding leaves; within a rate the base is what the
// part holds before its tax. A special taxpayer's amount is net of the tax it
// withholds at `withholdingRate`: the withholding is then what the bases and
// taxes hold over the amount.
NoteShares noteShares(const std::array<VatAmounts, 3>& vat, const rt::Decimal& total, const rt::Decimal& amount,
                      const rt::Decimal& withholdingRate);

// The shares again over a base the user typed: each rate's base its part of
// `base` as in `shares` (the last rate taking the rest), its tax at its rate.
NoteShares rebased(const NoteShares& shares, const rt::Decimal& base, const rt::Decimal& withholdingRate);

}  // namespace clinora::core
