// A note's base and tax over the rates of the document it credits or debits.
#include <gtest/gtest.h>

#include "core/shared/note_shares.hpp"

namespace clinora::core {
namespace {

rt::Decimal shareOf(const char* s) { return rt::Decimal::parse(s); }

// "rate:base+tax" for each rate with a share, then "w" and the withholding.
std::string sharesShown(const NoteShares& s) {
    std::string out;
    for (const VatAmounts& r : s.rates)
        if (r.carried()) out += r.rate.toString(0) + ":" + r.base.toString(2) + "+" + r.tax.toString(2) + " ";
    return out + "w" + s.withholding.toString(2);
}

// Each rate takes its share of the document; the last one what rounding
// leaves, so bases, taxes and an untaxed rest add up to the note (net of a
// special taxpayer's withholding).
TEST(NoteShares, EachRateTakesItsShareAndTheyAddUpToTheNote) {
    const struct {
        const char* name;
        const char *general, *reduced, *total, *amount, *withholding;
        const char* want;
    } cases[] = {
        {"two rates", "20", "30", "55.60", "1.60", "0", "16:0.58+0.09 8:0.86+0.07 w0.00"},
        {"the whole document", "20", "30", "55.60", "55.60", "0", "16:20.00+3.20 8:30.00+2.40 w0.00"},
        {"a cent", "20", "30", "55.60", "0.01", "0", "8:0.01+0.00 w0.00"},
        {"an untaxed part", "20", "30", "65.60", "6.56", "0", "16:2.00+0.32 8:3.00+0.24 w0.00"},
        {"the reduced rate alone", "0", "30", "32.40", "10.80", "0", "8:10.00+0.80 w0.00"},
        {"a special taxpayer", "100", "0", "116", "104", "75", "16:100.00+16.00 w12.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::array<VatAmounts, 3> vat = {{{shareOf("16"), shareOf(c.general), {}},
                                                {shareOf("8"), shareOf(c.reduced), {}},
                                                {shareOf("0"), shareOf("0"), {}}}};
        const NoteShares s = noteShares(vat, shareOf(c.total), shareOf(c.amount), shareOf(c.withholding));
        EXPECT_EQ(sharesShown(s), c.want);
        const rt::Decimal untaxed = c.name == std::string("an untaxed part") ? shareOf("1") : shareOf("0");
        EXPECT_EQ(s.base() + s.tax() - s.withholding + untaxed, shareOf(c.amount));
    }
}

// A base typed over shares of two rates is split as they were, each rate
// taxed at its own; over one rate it is that rate's.
TEST(NoteShares, ATypedBaseIsSplitAsTheShares) {
    const std::array<VatAmounts, 3> vat = {{{shareOf("16"), shareOf("20"), {}}, {shareOf("8"), shareOf("30"), {}}, {}}};
    const NoteShares two = noteShares(vat, shareOf("55.60"), shareOf("1.60"), shareOf("0"));
    EXPECT_EQ(sharesShown(rebased(two, shareOf("1"), shareOf("0"))), "16:0.40+0.06 8:0.60+0.05 w0.00");
    EXPECT_EQ(sharesShown(rebased(two, shareOf("1"), shareOf("75"))), "16:0.40+0.06 8:0.60+0.05 w0.08");
    const std::array<VatAmounts, 3> one = {{{shareOf("16"), shareOf("100"), {}}, {}, {}}};
    EXPECT_EQ(
        sharesShown(rebased(noteShares(one, shareOf("116"), shareOf("58"), shareOf("0")), shareOf("10"), shareOf("0"))),
        "16:10.00+1.60 w0.00");
}

}  // namespace
}  // namespace clinora::core
