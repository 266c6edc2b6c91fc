/*
 * Divides a note's amount over the three rates of a document, and divides it again when the base
 * is changed. noteShares weighs each rate by what the customer pays on it; rebased keeps the
 * proportions of those shares but works out the taxes and the withholding anew. Amounts are
 * rounded to two decimals, and in both the last rate with a share absorbs the rounding difference.
 */
#include "core/shared/note_shares.hpp"

#include <algorithm>

namespace clinora::core {

using rt::Decimal;

namespace {

const Decimal kHundred(100);

Decimal taxAt(const Decimal& base, const Decimal& rate) { return (base * rate / kHundred).round(2); }

// The last rate carried, or -1.
int lastCarried(const std::array<VatAmounts, 3>& rates) {
    for (int i = 2; i >= 0; --i)
        if (rates[std::size_t(i)].carried()) return i;
    return -1;
}

}  // namespace

Decimal NoteShares::base() const { return rates[0].base + rates[1].base + rates[2].base; }
Decimal NoteShares::tax() const { return rates[0].tax + rates[1].tax + rates[2].tax; }

int NoteShares::carried() const {
    int n = 0;
    for (const VatAmounts& r : rates) n += r.carried() ? 1 : 0;
    return n;
}

std::size_t NoteShares::single() const {
    const int last = lastCarried(rates);
    return last < 0 ? kGeneralRate : std::size_t(last);
}

Decimal NoteShares::untaxed(const Decimal& amount) const {
    return amount - base() - tax() + (net ? withholding : Decimal(0));
}

NoteShares noteShares(const std::array<VatAmounts, 3>& vat, const Decimal& total, const Decimal& amount,
                      const Decimal& withholdingRate, bool withheld) {
    NoteShares s;
    // A withholding rate of zero counts as not net, even when the document kept a withholding.
    s.net = withheld && !withholdingRate.isZero();
    for (std::size_t i = 0; i < 3; ++i) s.rates[i].rate = vat[i].rate;
    // Each rate's weight: its base with the tax the customer pays on it.
    const Decimal kept = s.net ? (kHundred - withholdingRate) / kHundred : Decimal(1);
    std::array<Decimal, 3> weight{};
    Decimal taxed, weights;
    for (std::size_t i = 0; i < 3; ++i) {
        // A rate without a positive base weighs nothing and gets no share, even if it holds a tax.
        if (vat[i].base.sign() <= 0) continue;
        taxed += vat[i].base + taxAt(vat[i].base, vat[i].rate);
        weight[i] = vat[i].base + taxAt(vat[i].base, vat[i].rate) * kept;
        weights += weight[i];
    }
    const Decimal untaxed = total > taxed ? total - taxed : Decimal(0);
    weights += untaxed;
    // Stops before dividing by zero weights; the caller gets the percentages with zero bases and
    // taxes.
    if (weights.sign() <= 0 || amount.sign() <= 0) return s;
    // The untaxed rest is shared first, so the last rate takes the remainder.
    Decimal left = amount - (untaxed * amount / weights).round(2);
    int last = -1;
    for (int i = 2; i >= 0 && last < 0; --i)
        if (weight[std::size_t(i)].sign() > 0) last = i;
    // With bases 100 at 16 % and 50 at 8 %, total 200 and an amount of 100 that is not net, the
    // weights are 116, 54 and 30: 15 stays untaxed, then the parts 58 and 27 become base 50 with
    // tax 8 and base 25 with tax 2.
    for (int i = 0; i <= last; ++i) {
        VatAmounts& r = s.rates[std::size_t(i)];
        if (weight[std::size_t(i)].sign() <= 0) continue;
        const Decimal part = i == last ? left : (weight[std::size_t(i)] * amount / weights).round(2);
        left -= part;
        r.base = std::min((part / (Decimal(1) + r.rate * kept / kHundred)).round(2), vat[std::size_t(i)].base);
        // Net of 75 % withheld, a part of 52 at 16 % gives base 52 / 1.04 = 50 and tax 8; the 6
        // they hold above the part is the withholding.
        if (s.net) {
            r.tax = taxAt(r.base, r.rate);
            s.withholding += r.base + r.tax - part;
        } else {
            r.tax = part - r.base;
        }
    }
    if (!s.net) s.withholding = taxAt(s.tax(), withholdingRate);
    return s;
}

NoteShares noteShares(const data::Record& document, const Decimal& amount, const Decimal& withholdingRate) {
    return noteShares(documentVat(document), document.value("MONTOTOT").toDecimal(), amount, withholdingRate,
                      !document.value("MONTORETIMP").toDecimal().isZero());
}

NoteShares rebased(const NoteShares& shares, const Decimal& base, const Decimal& withholdingRate) {
    NoteShares s = shares;
    const Decimal before = shares.base();
    const int last = lastCarried(shares.rates);
    Decimal left = base;
    for (int i = 0; i < 3; ++i) {
        VatAmounts& r = s.rates[std::size_t(i)];
        // When no rate is carried, the general rate takes the whole base. Otherwise bases 50 and
        // 25 moved to 60 give 50 * 60 / 75 = 40 for the first and the remaining 20 for the last.
        if (i == last || (last < 0 && i == 0)) {
            r.base = left;
        } else if (before.isZero()) {
            r.base = Decimal(0);
        } else {
            r.base = (shares.rates[std::size_t(i)].base * base / before).round(2);
        }
        left -= r.base;
        r.tax = taxAt(r.base, r.rate);
    }
    s.withholding = taxAt(s.tax(), withholdingRate);
    return s;
}

}  // namespace clinora::core
