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
// leaves, so bases, taxes and an untaxed rest add up to the note. A special
// taxpayer's note is net of the withholding only when the document carried
// one; on a document that carried none it still holds the whole taxes, and
// never a base above the document's.
TEST(NoteShares, EachRateTakesItsShareAndTheyAddUpToTheNote) {
    const struct {
        const char* name;
        const char *general, *reduced, *total, *amount, *withholding;
        bool withheld;  // the document carried its withholding: its balance is net of it
        const char* want;
        const char* untaxed;
    } cases[] = {
        {"two rates", "20", "30", "55.60", "1.60", "0", false, "16:0.58+0.09 8:0.86+0.07 w0.00", "0"},
        {"the whole document", "20", "30", "55.60", "55.60", "0", false, "16:20.00+3.20 8:30.00+2.40 w0.00", "0"},
        {"a cent", "20", "30", "55.60", "0.01", "0", false, "8:0.01+0.00 w0.00", "0"},
        {"an untaxed part", "20", "30", "65.60", "6.56", "0", false, "16:2.00+0.32 8:3.00+0.24 w0.00", "1"},
        {"the reduced rate alone", "0", "30", "32.40", "10.80", "0", false, "8:10.00+0.80 w0.00", "0"},
        {"withheld, whole", "100", "0", "116", "104", "75", true, "16:100.00+16.00 w12.00", "0"},
        {"withheld, partial", "100", "0", "116", "52", "75", true, "16:50.00+8.00 w6.00", "0"},
        {"none withheld, whole", "100", "0", "116", "116", "75", false, "16:100.00+16.00 w12.00", "0"},
        {"none withheld, partial", "100", "0", "116", "58", "75", false, "16:50.00+8.00 w6.00", "0"},
        {"two rates withheld, whole", "20", "30", "55.60", "51.40", "75", true, "16:20.00+3.20 8:30.00+2.40 w4.20",
         "0"},
        {"two rates none withheld, whole", "20", "30", "55.60", "55.60", "75", false,
         "16:20.00+3.20 8:30.00+2.40 w4.20", "0"},
        {"two rates none withheld, partial", "20", "30", "55.60", "1.60", "75", false, "16:0.58+0.09 8:0.86+0.07 w0.12",
         "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::array<VatAmounts, 3> vat = {{{shareOf("16"), shareOf(c.general), {}},
                                                {shareOf("8"), shareOf(c.reduced), {}},
                                                {shareOf("0"), shareOf("0"), {}}}};
        const NoteShares s = noteShares(vat, shareOf(c.total), shareOf(c.amount), shareOf(c.withholding), c.withheld);
        EXPECT_EQ(sharesShown(s), c.want);
        EXPECT_EQ(s.untaxed(shareOf(c.amount)), shareOf(c.untaxed));
        for (std::size_t i = 0; i < 3; ++i) EXPECT_LE(s.rates[i].base, vat[i].base) << i;
    }
}

// A base typed over shares of two rates is split as they were, each rate
// taxed at its own; over one rate it is that rate's.
TEST(NoteShares, ATypedBaseIsSplitAsTheShares) {
    const std::array<VatAmounts, 3> vat = {{{shareOf("16"), shareOf("20"), {}}, {shareOf("8"), shareOf("30"), {}}, {}}};
    const NoteShares two = noteShares(vat, shareOf("55.60"), shareOf("1.60"), shareOf("0"), false);
    EXPECT_EQ(sharesShown(rebased(two, shareOf("1"), shareOf("0"))), "16:0.40+0.06 8:0.60+0.05 w0.00");
    EXPECT_EQ(sharesShown(rebased(two, shareOf("1"), shareOf("75"))), "16:0.40+0.06 8:0.60+0.05 w0.08");
    const std::array<VatAmounts, 3> one = {{{shareOf("16"), shareOf("100"), {}}, {}, {}}};
    EXPECT_EQ(sharesShown(rebased(noteShares(one, shareOf("116"), shareOf("58"), shareOf("0"), false), shareOf("10"),
                                  shareOf("0"))),
              "16:10.00+1.60 w0.00");
}

}  // namespace
}  // namespace clinora::core
