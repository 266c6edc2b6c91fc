// Price, tax and commission adjustments: the rule of each base, the records
// a filter takes, and the company rate.
#include "batch/tests/batch_fixture.hpp"

namespace clinora::batch::testing {
namespace {

TEST(PriceLevel, EachBaseSetsPriceAndMargin) {
    // The margin is a percentage of the price, not of the cost: price 110 over cost 50 gives (110
    // - 50) / 110 = 54.55. Base 1 scales the margin, 50 to 55, and derives the price as 50 / (1 -
    // 0.55) = 111.11. Base 2 takes the percent as the margin itself, so cost 80 at 20 gives 80 /
    // 0.8 = 100.
    struct Case {
        int base;
        const char* percent;
        const char* cost;
        const char* price;
        const char* margin;
        int rounding;
        const char* newPrice;
        const char* newMargin;
    } cases[] = {
        {0, "10", "50", "100", "50", 0, "110", "54.55"},  // price up 10 %, margin follows the cost
        {0, "10", "50", "100", "50", 2, "110", "54.55"},
        {0, "10.5", "0", "99", "0", 2, "110", "0"},       // 109.395 up to a whole; no cost, no margin
        {0, "-60", "50", "100", "50", 0, "40", "0"},      // below cost: margin stored as 0
        {1, "10", "50", "100", "50", 0, "111.11", "55"},  // margin 50 -> 55
        {1, "-5", "50", "100", "50", 0, "50", "0"},       // any decrease: price = cost
        {1, "-90", "50", "100", "50", 0, "50", "0"},
        {1, "100", "50", "100", "60", 0, "100", "120"},  // margin past 100 keeps the price
        {2, "0", "50", "100", "50", 0, "50", "0"},
        {2, "20", "80", "100", "20", 0, "100", "20"},
        {3, "0", "50", "70", "0", 0, "100", "50"},  // 116 with 16 % tax
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.base) + " " + c.percent + " " + c.price);
        Level l{d(c.price), d(c.margin)};
        // The 116 and the 16 are the same for each row, and the base 3 row shows their effect: 116
        // / 1.16 = 100, whose margin over cost 50 is 50.
        adjustLevel(l, d(c.cost), c.base, d(c.percent), d("116"), d("16"), c.rounding);
        EXPECT_EQ(l.price, d(c.newPrice));
        EXPECT_EQ(l.margin, d(c.newMargin));
    }
    Level l{d("100"), d("50")};  // the services pass keeps a margin below 0
    adjustLevel(l, d("50"), 0, d("-60"), d("0"), d("0"), 0, true);
    // 100 less 60 % is 40, and (40 - 50) / 40 is -25 %. Without the last argument the same figures
    // store 0, as the table shows.
    EXPECT_EQ(l.margin, d("-25"));
}

class Adjustments : public BatchStation {};

TEST_F(Adjustments, PricesFollowTheFiltersAndLeaveOtherLevels) {
    product("A1", "50", "100", 0, 0, "G1");
    product("A2", "50", "100", 0, 1, "G1");
    product("B1", "50", "100", 0, 0, "G2");
    product("S1", "50", "100", 1, 0, "G1");
    PriceAdjustment a;
    // The index counts from 0, so 1 is the second level, which product() stores in GRUPOINV. B1
    // lies in G2 and falls outside.
    a.filter.category[1] = "G1";
    // The filter is one above the stored TIPPRO: 1 takes products with 0, so A2 with 1 is left
    // out, and the 2 of the next test takes those with 1.
    a.filter.type = 1;  // national
    a.levels = {true, false, false};
    // The 50 % entries belong to levels that are switched off, so PRECIO2 has to stay at 100.
    a.percent = {d("10"), d("50"), d("50")};
    Progress p;
    ASSERT_EQ(AdjustProductPrices(a, p), 0);
    readProduct("A1");
    EXPECT_EQ(INV.PRECIO1.get(), d("110"));
    EXPECT_EQ(INV.PRECIO2.get(), d("100"));
    readProduct("S1");  // services pass the filter as products do
    EXPECT_EQ(INV.PRECIO1.get(), d("110"));
    for (const char* untouched : {"A2", "B1"}) {
        readProduct(untouched);
        EXPECT_EQ(INV.PRECIO1.get(), d("100")) << untouched;
    }
}

TEST_F(Adjustments, ImportedByFactorRepricesEveryLevelAndTheReferencePrices) {
    product("I1", "0", "100", 0, 1);
    store(INVENTIM, [] {
        IMP.CODPRO = "I1";
        IMP.PRECIO1 = rt::Value(d("10"));
    });
    editProduct("I1", [] {
        INV.CAMBIOEXT = rt::Value(d("4"));
        INV.COSTOEXT = rt::Value(d("5"));
    });
    PriceAdjustment a;
    a.filter.type = 2;
    a.foreignByFactor = true;
    a.factor = d("5");
    Progress p;
    ASSERT_EQ(AdjustProductPrices(a, p), 0);
    readProduct("I1");
    // The price follows the ratio of the new factor to the stored CAMBIOEXT: 100 * 5 / 4 = 125.
    EXPECT_EQ(INV.PRECIO1.get(), d("125"));
    // (125 - 0) / 125 is 100 %, whereas base 0 in the table above stores 0 for a product without
    // cost.
    EXPECT_EQ(INV.UTILPRECIO1.get(), d("100"));  // no cost
    EXPECT_EQ(INV.CAMBIOEXT.get(), d("5"));
}

TEST_F(Adjustments, TaxSkipsExemptAndServicesAndBecomesTheCompanyRate) {
    product("A1", "1", "1");
    product("E1", "1", "1");
    product("S1", "1", "1", 1);
    editProduct("E1", [] { INV.EXENTO = 1; });
    Progress p;
    ASSERT_EQ(AdjustProductTax("", 0, false, d("12"), p), 0);
    readProduct("A1");
    EXPECT_EQ(INV.IMPPOR.get(), d("12"));
    readProduct("E1");
    EXPECT_EQ(INV.IMPPOR.get(), d("16"));
    EXPECT_EQ(INV.EXENTO, 1);
    readProduct("S1");
    EXPECT_EQ(INV.IMPPOR.get(), d("16"));
    // The pass writes the new rate to the parameters record as well, so that record is read again
    // from its file.
    readParameters();
    EXPECT_EQ(PAR.IMPPOR.get(), d("12"));
    // With the flag set, the exempt product takes the rate and loses its mark: EXENTO goes from 1
    // to 0.
    ASSERT_EQ(AdjustProductTax("", 0, true, d("8"), p), 0);
    readProduct("E1");
    EXPECT_EQ(INV.IMPPOR.get(), d("8"));
    EXPECT_EQ(INV.EXENTO, 0);
}

TEST_F(Adjustments, CommissionsOnlyOnFixedAmountProducts) {
    product("A1", "1", "1");
    product("A2", "1", "1");
    editProduct("A1", [] {
        INV.ACTIVARCOMXMONTO = 1;
        INV.MONTOCOM2 = rt::Value(d("3"));
    });
    CommissionAdjustment a;
    a.levels = {true, false, false};
    // A negative amount is stored with its sign. The 9s belong to unticked levels, so MONTOCOM2
    // keeps its 3.
    a.amount = {d("-5"), d("9"), d("9")};
    Progress p;
    ASSERT_EQ(AdjustCommissions(a, p), 0);
    readProduct("A1");
    EXPECT_EQ(INV.MONTOCOM1.get(), d("-5"));
    EXPECT_EQ(INV.MONTOCOM2.get(), d("3"));
    readProduct("A2");
    // ACTIVARCOMXMONTO was not set on A2, so the same pass leaves it alone.
    EXPECT_EQ(INV.MONTOCOM1.get(), d("0"));
}

}  // namespace
}  // namespace clinora::batch::testing
