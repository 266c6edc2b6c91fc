// The rules of one sales line as tables: price proposals, refused prices,
// the discount text, taxes by customer kind, costs, commissions, scanned
// codes and the pole display's argument lists.
#include <gtest/gtest.h>

#include "sales/lines/line_rules.hpp"

namespace clinora::sales::lines {
namespace {

// Calls the line rules directly with tables of inputs and expected results; no form is run and no
// file is read. Amounts are parsed from text, so the expected values are exact decimals rather
// than rounded binary fractions. Many of the tests start from the same product and change their
// own copy of it, and some go on altering that copy after their table, so the order of statements
// inside a test matters. The results of one rule feed another: the price level found on entry or
// by quantity is also what decides the commission.
Decimal d(const char* s) { return Decimal::parse(s); }

// The figures are spaced so that a wrong choice shows: three different level prices, and an
// average cost of 80 apart from the last cost of 85. A price of 80 passes the cost check further
// down, which it would not if the last cost were the limit.
ProductTerms product() {
    ProductTerms p;
    p.code = "P1";
    p.price = {d("100"), d("120"), d("150")};
    p.tax1 = d("16");
    p.costAverage = d("80");
    p.costLast = d("85");
    return p;
}

TEST(LineRules, PriceProposedByLevelDefaultLevelAndDeliveryNote) {
    struct Case {
        int documentLevel, defaultLevel;
        bool allpvp, noPrices;
        // No value means that no price is proposed at all, which differs from a proposed price of
        // 0 as in the delivery note row. The level is compared only when a price is expected.
        std::optional<const char*> price;
        int level;
        bool enabled;
    } cases[] = {
        {0, 0, false, false, std::nullopt, 0, true},  // free price, no default: the user types it
        {0, 2, false, false, "120", 2, true},         // free price with the parameters' default level
        {3, 0, false, false, "150", 3, false},        // fixed level
        {3, 0, true, false, "150", 3, true},          // fixed level, price editable by right
        {1, 0, false, true, "0", 1, false},           // delivery note without prices
    };
    for (const Case& c : cases) {
        PriceContext ctx;
        ctx.documentLevel = c.documentLevel;
        ctx.defaultLevel = c.defaultLevel;
        ctx.editableUnderLevel = c.allpvp;
        ctx.noPricesOnDeliveryNote = c.noPrices;
        const Proposal p = proposeOnEntry(product(), ctx);
        // Must stop the test on a mismatch, because the lines below read the proposed price
        // without asking again whether there is one.
        ASSERT_EQ(p.price.has_value(), c.price.has_value()) << c.documentLevel << c.defaultLevel;
        if (c.price) {
            EXPECT_EQ(p.price->price, d(*c.price));
            EXPECT_EQ(p.price->level, c.level);
        }
        EXPECT_EQ(p.priceEnabled, c.enabled);
    }
}

TEST(LineRules, AKitComponentIsPricedAtTheDocumentsLevelAServiceAtTheFirst) {
    struct Case {
        bool service;
        int documentLevel, level;
    } cases[] = {
        {false, 2, 2}, {false, 0, 3},  // free price takes the third level
        {true, 2, 1},  {true, 0, 1},   // a service, whatever the document
        {false, 5, 0},                 // no level: the price stays as it is
    };
    // Level 0 as a result means that no level applies. Document level 5 is such a case, since it
    // marks a price taken from a quantity scale and not one of the three level prices.
    for (const Case& c : cases) {
        EXPECT_EQ(componentPriceLevel(c.service, c.documentLevel), c.level) << c.service << c.documentLevel;
    }
}

TEST(LineRules, QuantityScalesPickTheirPriceAndRefuseWhatLiesInNone) {
    ProductTerms p = product();
    p.byScale = true;
    // Both ends of a range belong to it: 10 still costs 100 and 11 already costs 120. Ranges in
    // whole units leave gaps for fractions, so 10.5 lies in none and is refused, just like 0.5
    // below the first range and 101 above the last.
    p.scaleFrom = {1, 11, 51};
    p.scaleTo = {10, 50, 100};
    struct Case {
        const char* quantity;
        const char* price;  // nullptr: refused
    } cases[] = {{"1", "100"},      {"10", "100"},    {"11", "120"},   {"100", "150"},
                 {"10.5", nullptr}, {"101", nullptr}, {"0.5", nullptr}};
    for (const Case& c : cases) {
        const Proposal r = proposeOnQuantity(p, PriceContext{}, d(c.quantity), true, false);
        if (!c.price) {
            EXPECT_TRUE(r.refused) << c.quantity;
            EXPECT_EQ(r.message, "Cantidad no posee escala de precio.");
            continue;
        }
        ASSERT_TRUE(r.price) << c.quantity;
        EXPECT_EQ(r.price->price, d(c.price)) << c.quantity;
        // A scale price reports level 5 whichever of the three ranges it came from, so the level
        // does not tell which price was used.
        EXPECT_EQ(r.price->level, 5);
    }
    // A price picked in the price-levels window is not proposed again.
    PriceContext fixed;
    fixed.documentLevel = 2;
    // This product has no scales, so the document's level 2 gives 120, but only with the flags of
    // the last call. Turning on the final flag or turning off the one before it leaves the result
    // without a price, and whatever the line holds stays.
    EXPECT_FALSE(proposeOnQuantity(product(), fixed, d("3"), true, true).price);
    EXPECT_FALSE(proposeOnQuantity(product(), fixed, d("3"), false, false).price);
    EXPECT_EQ(proposeOnQuantity(product(), fixed, d("3"), true, false).price->price, d("120"));
}

TEST(LineRules, TypedPricesBelowCostOrBelowTheMinimumLevelAreRefused) {
    const std::array<std::string, 3> titles{"Detal", "Mayor", "Especial"};
    struct Case {
        const char* price;
        bool belowCost, belowLevel, medical;
        // Names the level whose price is the lower limit: 2 stands for 120, so 119.99 is refused
        // and 120 passes. Values outside 1 to 3, such as 0 and 7, set no limit.
        int minimum;
        const char* message;
    } cases[] = {
        {"79.99", false, false, false, 0, "Ud. no está autorizado a vender por debajo del costo."},
        {"80", false, false, false, 0, ""},    // equal to the cost
        {"79.99", true, false, false, 0, ""},  // the right to sell below cost
        {"79.99", false, false, true, 0, ""},  // the medical edition waives it
        {"119.99", false, false, false, 2, "Ud. no está autorizado a vender por debajo del precio 2 Mayor"},
        {"120", false, false, false, 2, ""},
        {"119.99", false, true, false, 2, ""},
        {"119.99", false, false, true, 2, ""},
        {"149", false, false, false, 3, "Ud. no está autorizado a vender por debajo del precio 3 Especial"},
        {"149", false, false, false, 7, ""},  // no minimum level
    };
    for (const Case& c : cases) {
        PriceRights r;
        r.belowCost = c.belowCost;
        r.belowLevel = c.belowLevel;
        r.minimumLevel = c.minimum;
        EXPECT_EQ(checkPrice(product(), d(c.price), r, c.medical, titles), c.message) << c.price;
    }
    // With the medical waiver switched off, the medical edition is checked like any other. The
    // price of 79 breaks both limits, the cost of 80 and the level price of 120, and the cost
    // message is the one returned.
    PriceRights phone;
    phone.minimumLevel = 2;
    phone.waivedForMedical = false;
    EXPECT_EQ(checkPrice(product(), d("79"), phone, true, titles), MSG_BELOW_COST);
}

TEST(LineRules, TaxIncludedQuestionAndItsPrice) {
    // The question is asked only when the flag is set, the second argument is 0 and the price
    // differs from the last argument. The calls below break one of these conditions at a time.
    EXPECT_TRUE(asksTaxIncluded(true, 0, d("116"), d("0")));
    EXPECT_FALSE(asksTaxIncluded(true, 0, d("116"), d("116")));
    EXPECT_FALSE(asksTaxIncluded(true, 1, d("116"), d("0")));
    EXPECT_FALSE(asksTaxIncluded(false, 0, d("116"), d("0")));
    // Divides the tax out instead of subtracting 16 % of the price: 116 / 1.16 = 100, while 116
    // less 16 % would be 97.44. A rate of 0 leaves the price as it is.
    EXPECT_EQ(withoutTax(d("116"), d("16")), d("100"));
    EXPECT_EQ(withoutTax(d("100"), d("0")), d("100"));
    EXPECT_EQ(taxIncludedQuestion("IVA"), "El precio indicado, posee IVA incluido?");
}

TEST(LineRules, DiscountTextAsAmountOrPercentageWithItsLimits) {
    struct Case {
        const char* text;
        const char* maximum;
        const char* message;  // "" accepted
        const char* percent;
        const char* amount;
        const char* total;
    } cases[] = {
        {"1000", "50", "", "50", "1000", "1000"},
        {"1000", "40", "% Descuento no puede ser mayor al asignado al cliente.", "0", "0", "2000"},
        {"2500", "100", "Descuento no puede ser mayor al monto de la transacción.", "0", "0", "2000"},
        {"10%", "50", "", "10", "200", "1800"},
        {"%10", "50", "", "10", "200", "1800"},
        {" 10% ", "50", "", "10", "200", "1800"},
        {"150%", "200", "% Descuento no puede ser mayor al 100 %.", "0", "0", "2000"},
        {"%5", "0", "% Descuento no puede ser mayor al asignado al cliente.", "0", "0", "2000"},
        {"0", "0", "", "0", "0", "2000"},
        {"%0", "0", "", "0", "0", "2000"},
        {"", "0", "", "0", "0", "2000"},
        {"333.33", "50", "", "16.67", "333.33", "1666.67"},  // the amount as typed, not from the percentage
        {"diez", "50", MSG_DISCOUNT_NOT_A_NUMBER, "0", "0", "2000"},
        {"1O%", "50", MSG_DISCOUNT_NOT_A_NUMBER, "0", "0", "2000"},
        {"%", "50", MSG_DISCOUNT_NOT_A_NUMBER, "0", "0", "2000"},
        {"-100", "50", MSG_DISCOUNT_NEGATIVE, "0", "0", "2000"},
    };
    for (const Case& c : cases) {
        // The line is worth 5 x 400 = 2000 before the discount. A typed 333.33 is 16.67 % after
        // rounding, and working back from that percentage would give 333.40, so the amount has to
        // be kept as typed. A refused text leaves percentage and amount at 0 and the total at the
        // full 2000.
        const Discount r = readDiscount(c.text, d("5"), d("400"), d(c.maximum));
        EXPECT_EQ(r.message, c.message) << c.text;
        EXPECT_EQ(r.accepted, std::string(c.message).empty()) << c.text;
        EXPECT_EQ(r.percent, d(c.percent)) << c.text;
        EXPECT_EQ(r.amount, d(c.amount)) << c.text;
        EXPECT_EQ(r.total, d(c.total)) << c.text;
        if (!r.accepted) {
            EXPECT_EQ(r.text, "0.00");
        }
    }
    // Writes the sign in front, a form that the reader accepts as well, so a text made here can be
    // read back as a percentage. Zero becomes a plain amount without the sign.
    EXPECT_EQ(discountText(d("12.5")), "%12.5");
    EXPECT_EQ(discountText(d("0")), "0.00");
}

TEST(LineRules, DirectAmountsTaxesByCustomerKindAndCosts) {
    // 3 x 33.33 = 99.99, less the discount of 10.
    const LineAmounts a = directAmounts(d("3"), d("33.33"), d("10"));
    EXPECT_EQ(a.discount, d("10"));
    EXPECT_EQ(a.total, d("89.99"));

    ProductTerms p = product();
    p.tax2 = d("2");
    p.tax3 = d("1");
    // The nines and eights are marks that no calculation here produces. Where they come back in a
    // result, the second and third taxes were left as they were and not worked out anew.
    const LineTaxes before{d("0"), d("0"), d("9"), d("9"), d("8"), d("8")};
    struct Case {
        const char* kind;
        bool exempt, second, third, formal;
        LineTaxes expected;
    } cases[] = {
        {"Contribuyente", false, true, true, false, {d("16"), d("16"), d("2"), d("2"), d("1"), d("1")}},
        {"Contribuyente", true, true, false, false, {d("0"), d("0"), d("2"), d("2"), d("0"), d("0")}},
        {"Exportacion", false, true, true, false, {d("0"), d("0"), d("9"), d("9"), d("8"), d("8")}},
        {"Exento", false, true, true, false, {d("0"), d("0"), d("9"), d("9"), d("8"), d("8")}},
        {"Gubernamental", false, true, true, false, {d("0"), d("0"), d("9"), d("9"), d("8"), d("8")}},
        {"Contribuyente", false, true, true, true, {}},
    };
    for (const Case& c : cases) {
        p.exempt = c.exempt;
        // On a base of 100 each amount equals its rate. An exempt product loses only the first
        // tax, and a tax that is switched off becomes 0 instead of keeping its earlier value. The
        // three other customer kinds clear the first tax and leave the rest alone, while the
        // formal flag empties them all.
        const LineTaxes t = lineTaxes(p, {c.kind, c.second, c.third, c.formal}, d("100"), before);
        EXPECT_EQ(t.rate1, c.expected.rate1) << c.kind;
        EXPECT_EQ(t.amount1, c.expected.amount1) << c.kind;
        EXPECT_EQ(t.amount2, c.expected.amount2) << c.kind;
        EXPECT_EQ(t.amount3, c.expected.amount3) << c.kind;
    }

    ProductTerms service;
    service.service = true;
    service.costPercent = d("40");
    // A service has no stored cost, so it is taken from the price: 40 % of 250 is 100 for one unit
    // and 200 for two. A product keeps its average cost of 80 whatever the price.
    const LineCosts c = lineCosts(service, d("250"), d("2"));
    EXPECT_EQ(c.average, d("100"));
    EXPECT_EQ(c.amount, d("200"));
    EXPECT_EQ(lineCosts(product(), d("250"), d("2")).average, d("80"));
}

TEST(LineRules, ProviderCommissionTakesTheFirstRuleThatIsSet) {
    ProductTerms p;
    struct Case {
        const char* productPercent;
        const char* productAmount;
        const char* providerPercent;
        const char* providerAmount;
        const char* percent;
        const char* amount;
    } cases[] = {
        {"10", "30", "5", "7", "10", "25"},
        {"0", "30", "5", "7", "0", "30"},  // a fixed amount per line, whatever the
                                           // quantity
        {"0", "0", "5", "7", "5", "12.5"},
        {"0", "0", "0", "7", "0", "7"},
        {"0", "0", "0", "0", "0", "0"},
    };
    for (const Case& c : cases) {
        p.providerPercent = d(c.productPercent);
        p.providerAmount = d(c.productAmount);
        // The order is product percentage, product amount, provider percentage, provider amount,
        // and the first that is not 0 wins. In the first row 10 % of 250 gives 25 and the other
        // three are ignored. When an amount wins, the reported percentage is 0.
        const Commission r = providerCommission(p, {d(c.providerPercent), d(c.providerAmount)}, d("250"));
        EXPECT_EQ(r.percent, d(c.percent));
        EXPECT_EQ(r.amount, d(c.amount));
    }
}

TEST(LineRules, SalespersonCommissionByWhereTheNetPriceLies) {
    ProductTerms p = product();
    // The single rate applies below the first price, the three others at the level prices, with a
    // sliding rate in between. At 110, halfway from 100 to 120, the rate is halfway from 2 to 3,
    // and 110 x 4 x 2.5 % = 11. Above 150 the last rate stays: 160 x 5 % = 8. The kind records the
    // interval: 2 below, 4 and 5 between, 3 above.
    const SalespersonTerms s{d("1"), {d("2"), d("3"), d("5")}};
    struct Case {
        const char* price;
        const char* discount;
        const char* quantity;
        int kind;
        const char* sales;
    } cases[] = {
        {"110", "0", "4", 4, "11"},   // F 0.50, R 2.50
        {"120", "0", "1", 4, "3.6"},  // the middle price falls in the lower interval
        {"150", "0", "1", 5, "7.5"}, {"160", "0", "1", 3, "8"},
        {"90", "0", "2", 2, "1.8"},  {"200", "45", "1", 4, "2.75"},  // the net price 110 after the line discount
    };
    for (const Case& c : cases) {
        const SalesCommission r = salespersonCommission(p, s, 1, d(c.price), d(c.discount), d(c.quantity), 0);
        EXPECT_EQ(r.kind, c.kind) << c.price;
        EXPECT_EQ(r.sales, d(c.sales)) << c.price;
        EXPECT_EQ(r.percent, d("0"));
    }
    // Equal bounding prices: no interval to divide by, the lower level's rate.
    p.price = {d("100"), d("100"), d("150")};
    EXPECT_EQ(salespersonCommission(p, s, 1, d("100"), 0, d("1"), 0).sales, d("2"));
    p.price = {d("100"), d("100"), d("100")};
    // With all three prices equal the price fits both intervals, and the lower one is taken.
    EXPECT_EQ(salespersonCommission(p, s, 1, d("100"), 0, d("1"), 0).kind, 4);
}

// An amount of the product counts every unit; a percentage is of one unit's net price.
TEST(LineRules, ProductCommissionsPerLevelAnAmountPerUnitAPercentageForOneUnit) {
    ProductTerms p = product();
    p.commissionFromProduct = true;
    p.commission = {d("10"), d("20"), d("30")};
    struct Case {
        bool percent;
        int level;
        const char* quantity;
        int kind;
        const char* sales;
    } cases[] = {
        {true, 1, "1", 8, "10"},                              // 10 % of 100
        {true, 1, "10", 8, "10"},                             // the same for 10 units
        {true, 3, "2", 8, "30"},  {true, 0, "1", 8, "30"},    // free price takes the third value
        {false, 2, "3", 7, "60"}, {false, 5, "3", 7, "4.5"},  // a scale price computes nothing: the current value stays
        {true, 5, "3", 8, "4.5"},
    };
    for (const Case& c : cases) {
        p.commissionAsPercent = c.percent;
        // The salesperson's own rates are passed empty, since the product's values replace them
        // here. Level 2 with an amount gives 20 x 3 = 60 and kind 7; level 3 with a percentage
        // gives 30 % of 100, and the quantity of 2 does not count. The last argument is the
        // commission already on the line, returned unchanged for level 5.
        const SalesCommission r = salespersonCommission(p, {}, c.level, d("100"), 0, d(c.quantity), d("4.5"));
        EXPECT_EQ(r.kind, c.kind) << c.level << " " << c.quantity;
        EXPECT_EQ(r.sales, d(c.sales)) << c.level << " " << c.quantity;
    }
}

TEST(LineRules, ScannedCodesCarryACodeAndAQuantityWithAllTheirDigits) {
    // The hyphen becomes a slash and the apostrophe a hyphen, so a hyphen that was just produced
    // must not be replaced again; doing the two one after the other in the wrong order would give
    // 12/3/4.
    EXPECT_EQ(readerRewrite("12-3'4", false), "12/3-4");
    EXPECT_EQ(readerRewrite("A¿B-C", true), "A+B/C");
    EXPECT_EQ(readerRewrite("A¿B", false), "A¿B");

    // Positions count from 1: the code is the first 7 characters and the quantity the 5 that start
    // at the 8th. In 200123401250 these are 2001234 and 01250, and three decimals make the latter
    // 1.250. A start of 0 yields no code.
    const BarcodeLayout layout{"Codigo", 1, 7, 8, 5};
    EXPECT_EQ(embeddedCode("200123401250", layout, false), "2001234");
    EXPECT_EQ(embeddedCode("200123401250", layout, true), "");
    EXPECT_EQ(embeddedCode("200123401250", BarcodeLayout{"Codigo", 0, 7, 8, 5}, false), "");
    struct Case {
        const char* scanned;
        int decimals;
        std::optional<const char*> quantity;
    } cases[] = {
        {"200123401250", 3, "1.25"},       {"200123412345", 4, "1.2345"},  // every digit kept
        {"200123412345", 0, "12345"},      {"200123400005", 5, "0.00005"},
        {"2001234012A0", 3, std::nullopt}, {"2001234", 3, std::nullopt},
    };
    for (const Case& c : cases) {
        // A letter among the quantity digits or a scan that ends after the code gives no quantity
        // at all, not a partial one or zero.
        const auto q = embeddedQuantity(c.scanned, layout, c.decimals);
        ASSERT_EQ(q.has_value(), c.quantity.has_value()) << c.scanned;
        if (q) {
            EXPECT_EQ(*q, d(*c.quantity)) << c.scanned;
        }
    }
}

TEST(LineRules, PoleDisplayGetsArgumentListsNeverACommandLine) {
    using Calls = std::vector<std::vector<std::string>>;
    // The first style makes two calls, a zero amount without description and then the real one;
    // the second makes a single call with point and comma exchanged, and style 2 makes none.
    // Amounts are padded to 12 characters and the port loses its trailing space. The description
    // stays inside one argument, with its semicolon and blanks as plain text.
    EXPECT_EQ(poleDisplayCalls("serialview.exe", d("1234.5"), "COM3 ", "Jarabe; rm -rf /", 0),
              (Calls{{"serialview.exe", "Muestra/        0.00/COM3/"},
                     {"serialview.exe", "Muestra/    1,234.50/COM3/Jarabe; rm -rf /"}}));
    EXPECT_EQ(poleDisplayCalls("serialview.exe", d("1234.5"), "3", "Jarabe", 1),
              (Calls{{"serialview.exe", "Muestra/    1.234,50/3/Jarabe"}}));
    EXPECT_TRUE(poleDisplayCalls("serialview.exe", d("1"), "3", "x", 2).empty());
}

}  // namespace
}  // namespace clinora::sales::lines
