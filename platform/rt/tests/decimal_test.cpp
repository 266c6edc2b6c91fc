/*
 * Pins the decimal type: what parse accepts, how values round and print, exact arithmetic,
 * comparison, and narrowing to a field of fixed size. Most inputs go through D, which reports a
 * literal that does not parse, and results are largely compared as text so that no binary rounding
 * can hide a difference. Fractions stop at 12 places, and rounding is half away from zero.
 */
#include "platform/rt/decimal.hpp"
#include "platform/rt/fields.hpp"

#include <gtest/gtest.h>

using clinora::rt::Decimal;

namespace {
Decimal D(const char* s) {
    bool ok = false;
    Decimal d = Decimal::parse(s, &ok);
    EXPECT_TRUE(ok) << s;
    return d;
}
}  // namespace

// The scale remembers the places written, while toString drops trailing zeros: "12.50" prints as
// 12.5 with scale 2. A negative value that rounds to nothing prints without its sign.
TEST(Decimal, ParseAndText) {
    struct Case {
        const char* in;
        const char* plain;
        int scale;
    } cases[] = {
        {"0", "0", 0},
        {"12.50", "12.5", 2},
        {"-0.25", "-0.25", 2},
        {" 7 ", "7", 0},
        {"+3.000", "3", 3},
        {".5", "0.5", 1},
        {"-12345678901234567.89", "-12345678901234567.89", 2},
        {"0.1234567890125", "0.123456789013", 12},  // past 12 places: rounded on the first one dropped
        {"0.0000000000005", "0.000000000001", 12},  // leading zeros count as places, not as figures
        {"-0.0000000000004", "0", 12},
        {"123456789012345678", "123456789012345678", 0},  // 18 figures, 19 and more: past 64 bits
        {"1234567890123456789", "1234567890123456789", 0},
        {"-98765432109876543210.125", "-98765432109876543210.125", 3},
        {"000000000000000000000012.5", "12.5", 1},
    };
    for (const auto& c : cases) {
        Decimal d = D(c.in);
        EXPECT_EQ(d.toString(), c.plain) << c.in;
        EXPECT_EQ(d.scale(), c.scale) << c.in;
    }
    for (const char* bad : {"", " ", "abc", "1.2.3", "12a", "-", ".", "1 2", "1e5"}) {
        // Starts true so that parse has to write the failure itself; the value returned with it is
        // zero.
        bool ok = true;
        EXPECT_TRUE(Decimal::parse(bad, &ok).isZero()) << bad;
        EXPECT_FALSE(ok) << bad;
    }
}

TEST(Decimal, RoundsHalfAwayFromZeroAndTruncatesToInteger) {
    struct Case {
        const char* in;
        int places;
        const char* out;
    } cases[] = {
        {"2.345", 2, "2.35"},   {"-2.345", 2, "-2.35"},
        {"2.344", 2, "2.34"},   {"0.5", 0, "1"},
        {"-0.5", 0, "-1"},      {"1.4999", 0, "1"},
        {"9.995", 2, "10.00"},  {"3", 2, "3.00"},
        {"-0.004", 2, "0.00"},  {"123.45678", 4, "123.4568"},
        {"-0.05", 3, "-0.050"}, {"-12345678901234567890.5", 0, "-12345678901234567891"},
    };
    // A places argument fixes the decimals shown, so 3 prints as 3.00 and -0.004 at two places
    // loses its sign.
    for (const auto& c : cases) EXPECT_EQ(D(c.in).toString(c.places), c.out) << c.in << " @" << c.places;
    // Conversion to an integer cuts towards zero, unlike toString(0), which rounds.
    EXPECT_EQ(D("7.99").toInt64(), 7);
    EXPECT_EQ(D("-7.99").toInt64(), -7);
    // The double nearest 2.675 lies slightly below it, so rounding the stored binary value would
    // give 2.67.
    EXPECT_EQ(Decimal::fromDouble(2.675, 2).toString(), "2.68");  // as written, not as stored
    EXPECT_EQ(Decimal::fromDouble(-1.005, 2).toString(), "-1.01");
    EXPECT_EQ(Decimal::fromDouble(0.1).toString(), "0.1");
    EXPECT_EQ(Decimal::fromDouble(1e30).toString(), "1000000000000000019884624838656");
    // Far below the twelfth place, so nothing is left.
    EXPECT_EQ(Decimal::fromDouble(1e-20).toString(), "0");
}

TEST(Decimal, ArithmeticIsExact) {
    Decimal sum;
    // Ten times 0.10 must be exactly 1, which a sum of doubles misses.
    for (int i = 0; i < 10; ++i) sum += D("0.10");
    EXPECT_EQ(sum, Decimal(1));
    EXPECT_EQ((D("1.25") * D("0.333")).toString(), "0.41625");
    // The carry runs through 17 whole figures, more than a double holds.
    EXPECT_EQ((D("99999999999999999.99") + D("0.01")).toString(), "100000000000000000");
    EXPECT_EQ((D("10") - D("0.001")).toString(), "9.999");
    EXPECT_EQ((D("10") / D("4")).toString(), "2.5");
    EXPECT_EQ((D("10.00") / D("3")).toString(), "3.333333333333");
    EXPECT_EQ((D("2") / D("3")).toString(), "0.666666666667");  // half away from zero
    EXPECT_EQ((D("-2") / D("3")).toString(), "-0.666666666667");
    // Division by zero yields zero and raises nothing; the expression tests expect the same of 1 /
    // 0.
    EXPECT_EQ((D("5") / D("0")), Decimal(0));
    EXPECT_EQ((D("1234567.89") * D("1000")).toString(2), "1234567890.00");
    // 17 digits by 17 digits overflows no intermediate silently.
    Decimal big = D("12345678901234567.12") * D("12345678901234567.12");
    // Compared as doubles, which carry about 16 figures, so a tolerance of 1e18 on 1.5e32 is still
    // a tight check.
    EXPECT_NEAR(big.toDouble(), 1.524157875323883e32, 1e18);
}

TEST(Decimal, ComparesAcrossScales) {
    EXPECT_EQ(D("1.50"), D("1.5"));
    EXPECT_LT(D("-1.5"), D("-1.49"));
    EXPECT_GT(D("0.001"), D("0"));
    EXPECT_LT(D("99999999999999999"), D("99999999999999999.0001"));
}

TEST(Decimal, NarrowingToAField) {
    using clinora::rt::toDecimal;
    // Starts true, so the check after the first call shows that a fitting value resets it.
    bool overflow = true;
    EXPECT_EQ(toDecimal(D("1.005"), 7, 2, &overflow).toString(2), "1.01");
    EXPECT_FALSE(overflow);
    EXPECT_EQ(toDecimal(D("-1.005"), 7, 2).toString(2), "-1.01");
    // Seven figures with two decimals leave five before the point: 123456.79 loses its leading 1
    // and the flag reports it.
    EXPECT_EQ(toDecimal(D("123456.789"), 7, 2, &overflow).toString(2), "23456.79");
    EXPECT_TRUE(overflow);
    EXPECT_EQ(toDecimal(clinora::rt::Value("abc"), 17, 2).toString(2), "0.00");
    using clinora::rt::tooLargeFor;
    EXPECT_EQ(tooLargeFor("Total", D("99999.994"), 7, 2), "");
    // The limit is tested after rounding: 99999.995 becomes 100000.00 and is refused, while
    // 99999.994 becomes 99999.99 and fits. The message quotes the rounded value.
    EXPECT_EQ(tooLargeFor("Total", D("99999.995"), 7, 2),
              "Total: el valor 100000.00 es demasiado grande (máximo 99999.99).");
    EXPECT_EQ(tooLargeFor("Total", D("-100000"), 7, 2),
              "Total: el valor -100000.00 es demasiado grande (máximo 99999.99).");
    EXPECT_EQ(clinora::rt::decimalMaximum(5, 0), "99999");
}
