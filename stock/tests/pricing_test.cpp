// The price rules: the worked cases of costs, utilities, prices and taxes.
#include <gtest/gtest.h>

#include "stock/products/pricing.hpp"

namespace clinora::stock {
namespace {

Decimal d(const char* s) { return Decimal::parse(s); }

ProductPrices withCost(const char* average, const char* tax = "16") {
    ProductPrices p;
    // All three costs get the same value, so a case does not depend on which of them the rule
    // takes.
    p.average = p.current = p.previous = d(average);
    p.tax = d(tax);
    return p;
}

// Utility is a share of the price, not of the cost: 80 / (1 - 0.20) = 100, and 16% tax makes it
// 116.
TEST(Pricing, UtilityAndPriceFollowEachOther) {
    ProductPrices p = withCost("80");
    p.level[0].utility = d("20");
    ASSERT_TRUE(acceptUtility(p, 0));
    EXPECT_EQ(p.level[0].price, d("100"));
    EXPECT_EQ(p.level[0].withTax, d("116"));

    struct Case {
        const char* price;
        const char* utility;
    } cases[] = {{"120", "33.33"}, {"70", "0"}};
    // Price 120 gives (120 - 80) / 120 = 33.33. Price 70 is below cost, and the loss is shown as
    // 0.
    for (const Case& c : cases) {
        p.level[0].price = d(c.price);
        acceptPrice(p, 0);
        EXPECT_EQ(p.level[0].utility, d(c.utility)) << c.price;
    }
}

TEST(Pricing, UtilityBoundsAndZeroCost) {
    // At 100 the divisor 1 - u/100 is zero and above it negative, so the entry is refused: utility
    // goes to 0 and the price of 90 stays.
    for (const char* u : {"100", "150"}) {
        ProductPrices p = withCost("80");
        p.level[0].price = d("90");
        p.level[0].utility = d(u);
        EXPECT_FALSE(acceptUtility(p, 0)) << u;
        EXPECT_EQ(p.level[0].utility, d("0"));
        EXPECT_EQ(p.level[0].price, d("90"));
    }
    ProductPrices p = withCost("80");
    p.level[0].price = d("90");
    // A utility of 0.5 is accepted but does not touch the price, which would otherwise fall to
    // 80.40.
    p.level[0].utility = d("0.5");
    EXPECT_TRUE(acceptUtility(p, 0));
    EXPECT_EQ(p.level[0].price, d("90"));

    ProductPrices z = withCost("0");
    z.level[1].utility = d("30");
    acceptUtility(z, 1);
    EXPECT_EQ(z.level[1].utility, d("100"));
    // A typed price with no cost: 100 by the plain rule, which the full recalculation uses.
    EXPECT_EQ(utilityFromPrice(d("0"), d("50"), UtilityRule::Plain), d("100"));
    // The plain rule keeps the loss, (70 - 80) / 70 = -14.29, where acceptPrice() gave 0 for the
    // same figures.
    EXPECT_EQ(utilityFromPrice(d("80"), d("70"), UtilityRule::Plain), d("-14.29"));
}

TEST(Pricing, TypedPriceWithTaxIsCheckedAgainstTheComputedTotal) {
    ProductPrices p = withCost("50");
    // 100.00 / 1.16 rounds to 86.21, and 86.21 with tax rounds back to 100.00, so the warning is
    // empty.
    EXPECT_EQ(acceptPriceWithTax(p, 0, d("100.00"), "IVA"), "");
    EXPECT_EQ(p.level[0].price, d("86.21"));

    // One cent more gives 86.22, whose tax is 13.80 and total 100.02. No price in cents yields
    // 100.01, so the computed total replaces the typed one and the warning names both figures.
    const std::string warning = acceptPriceWithTax(p, 0, d("100.01"), "IVA");
    EXPECT_EQ(p.level[0].price, d("86.22"));
    EXPECT_EQ(p.level[0].withTax, d("100.02"));
    EXPECT_NE(warning.find("El precio con IVA indicado, no se corresponde al calculo de IVA sobre el PVP."),
              std::string::npos);
    EXPECT_NE(warning.find("13.80"), std::string::npos);
    EXPECT_NE(warning.find("100.02"), std::string::npos);

    ProductPrices e = withCost("50");
    e.exempt = true;
    e.level[0].price = d("60");
    // For an exempt product the recalculation also sets the tax rate itself to 0, not just the
    // amount added.
    recomputeWithTax(e);
    EXPECT_EQ(e.level[0].withTax, d("60"));  // the price, with no tax to add
    EXPECT_EQ(e.tax, d("0"));
}

TEST(Pricing, CostChangesRecalculateOrZeroThePrices) {
    ProductPrices p = withCost("100");
    p.level[0].utility = d("20");
    p.level[1].utility = d("0");
    // So close to 100 the formula would give a price of 2,000,000; the level is expected to end
    // with price and utility at 0 instead.
    p.level[2].utility = d("99.995");
    recalculatePrices(p);
    EXPECT_EQ(p.level[0].price, d("125"));
    EXPECT_EQ(p.level[1].price, d("100"));
    EXPECT_EQ(p.level[2].price, d("0"));
    EXPECT_EQ(p.level[2].utility, d("0"));

    zeroPrices(p);
    for (const PriceLevel& l : p.level) EXPECT_TRUE(l.price.isZero() && l.utility.isZero() && l.withTax.isZero());

    ProductPrices imp = withCost("0");
    imp.imported = true;
    imp.exchange = d("4.50");
    imp.foreignCost = d("10.00");
    imp.level[0].utility = d("20");
    // Cost is 10.00 x 4.50 = 45, the price 45 / 0.8 = 56.25, and the reference is that price
    // turned back at the exchange rate: 56.25 / 4.50 = 12.50.
    recalculateForeignCost(imp);
    EXPECT_EQ(imp.current, d("45"));
    EXPECT_EQ(imp.previous, d("45"));
    EXPECT_EQ(imp.level[0].price, d("56.25"));
    EXPECT_EQ(imp.level[0].reference, d("12.50"));
}

// Both calls start from 80 / 0.7 = 114.2857: mode 0 keeps cents, 114.29, and mode 2 goes up to
// 115.
TEST(Pricing, CompanyRoundingAppliesToComputedPrices) {
    // Mode 2 rounds up to the next whole number.
    EXPECT_EQ(priceFromUtility(d("80"), d("30"), 2), d("115"));
    EXPECT_EQ(priceFromUtility(d("80"), d("30"), 0), d("114.29"));
}

}  // namespace
}  // namespace clinora::stock
