#pragma once
// The value-added tax a document header carries at each of its three rates,
// read from the fields the header keeps for them, for whatever shows it: the
// printed formats, the totals windows and the spreadsheets.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/record.hpp"
#include "platform/rt/decimal.hpp"

namespace clinora::core {

// One rate of a document: its percentage, taxable base and tax.
struct VatAmounts {
    rt::Decimal rate, base, tax;
    // A rate a document carries has a base or a tax.
    bool carried() const { return !base.isZero() || !tax.isZero(); }
};

enum VatRate : std::size_t { kGeneralRate, kReducedRate, kLuxuryRate };

// The general (PORIMP, BASEIMPONIBLEIVA, MONTOIMP), reduced (PORIMPR,
// BASEIMPONIBLER, MONTOIMPR) and luxury (PORIMPL, BASEIMPONIBLEL, MONTOIMPL)
// rates of `header`, a record of the document headers' layout (CPD:, CPT:,
// ACP:), as stored.
std::array<VatAmounts, 3> documentVat(const data::Record& header);
// The other way: each rate's percentage, base and tax into those fields.
void putDocumentVat(data::Record& header, const std::array<VatAmounts, 3>& rates);

// What a printed document lists: the rates it carries in that order, or the
// general rate alone when it carries none (an exempt document still says so).
std::vector<VatAmounts> printedVat(const data::Record& header);

// The same in fixed places, for a report's bound names: the first `count`
// rows are the rates listed, the others zero.
struct PrintedVat {
    std::array<VatAmounts, 3> rows{};
    std::int32_t count = 0;
    void read(const data::Record& header);
};

// The caption of a rate beside its amount: the tax's name and the rate,
// "IVA 8.00 %".
std::string vatCaption(const std::string& taxName, const rt::Decimal& rate);

}  // namespace clinora::core
