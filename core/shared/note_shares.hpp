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
    bool net = false;                   // the amount is net of the withholding
    rt::Decimal base() const;
    rt::Decimal tax() const;
    // What `amount` holds beyond the bases and taxes: its untaxed part. The
    // withholding is in it only when the amount is net of it.
    rt::Decimal untaxed(const rt::Decimal& amount) const;
    int carried() const;  // the rates with a share
    // The rate alone carried (the general when none is): where a note of one
    // rate keeps its base and tax.
    std::size_t single() const;
};

// The share of `amount` of a document of `total` with the rates `vat` (as
// stored: their bases count, the taxes follow from them). The amount is split
// over the rates and the untaxed rest by their weight in the document, the
// last part taking what rounding leaves; within a rate the base is what the
// part holds before its tax, and never more than the document's base.
//
// A special taxpayer withholds at `withholdingRate`. When the document
// carried its withholding (`withheld`) its balance, and so the amount, is net
// of it: each rate weighs its base and the tax less what is withheld of it,
// and the withholding is what the bases and taxes hold over the amount. A
// document that carried none owes its whole taxes: each rate weighs its base
// and tax, and the withholding is the rate's part of the note's tax.
NoteShares noteShares(const std::array<VatAmounts, 3>& vat, const rt::Decimal& total, const rt::Decimal& amount,
                      const rt::Decimal& withholdingRate, bool withheld);
// The same of the document header `document` (CPD:, ACP:), which carried a
// withholding when it keeps one (MONTORETIMP).
NoteShares noteShares(const data::Record& document, const rt::Decimal& amount, const rt::Decimal& withholdingRate);

// The shares again over a base the user typed: each rate's base its part of
// `base` as in `shares` (the last rate taking the rest), its tax at its rate.
NoteShares rebased(const NoteShares& shares, const rt::Decimal& base, const rt::Decimal& withholdingRate);

}  // namespace clinora::core
