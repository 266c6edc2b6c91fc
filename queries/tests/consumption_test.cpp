// Consumption by cost centre: the lines of the chosen centre in two orders.
#include <gtest/gtest.h>

#include "core/dictionary/files/centroscostos.hpp"
#include "queries/tests/fixture.hpp"

namespace clinora::queries::testing {
namespace {

// Both stored lines belong to Quirófano, so choosing that centre must list them both, once by date
// and once by product.
TEST_F(QueryStation, ConsumptionOfTheChosenCostCentre) {
    store(core::CENTROSCOSTOS, {{"CEN:CENTROCOSTO", "Laboratorio"}});
    store(core::CENTROSCOSTOS, {{"CEN:CENTROCOSTO", "Quirófano"}});
    store(core::INVENTML, {{"INV:CODPRO", "A"}, {"INV:DESCRIP1", "Alcohol"}});
    store(core::INVENTML, {{"INV:CODPRO", "B"}, {"INV:DESCRIP1", "Bisturí"}});
    // The header dates run against the line dates: C2 is the earlier document, but its line is
    // dated 5 March, after the line of C1. Sorting by header date would put Alcohol first and fail
    // the first tab.
    document("C1", "DEVxN/E", 0, rt::date(3, 2, 2026));
    document("C2", "PED", 0, rt::date(3, 1, 2026));
    // Both lines differ only in document, product, day and stamp. The date text is held in a local
    // string because store() is handed just a pointer to it.
    auto line = [](const char* control, const char* code, std::int32_t day, const char* stamp) {
        const std::string date = std::to_string(day);
        store(core::DETMOVML, {{"DET:CONTROL", control},
                               {"DET:CODPRO", code},
                               {"DET:FECEMIS", date.c_str()},
                               {"DET:FECHORA", stamp},
                               {"DET:CENTROCOSTO", "Quirófano"},
                               {"DET:CANTIDAD", "1.5"},
                               {"DET:COSTOPRO", "3"}});
    };
    line("C1", "B", rt::date(3, 2, 2026), "T1");
    line("C2", "A", rt::date(3, 5, 2026), "T2");
    ScriptDriver d;
    // Nothing is listed until a centre has been chosen. While the selector is open, ?Browse:1 in
    // the script means its list, where row 2, counted from 1, is Quirófano.
    d.inspect([](const Screen& s) { EXPECT_TRUE(s.control("?Browse:1").rows.empty()); })
        .accept("?BuscarCC")
        .choose("?Browse:1", 2)
        .accept("?Select")
        .inspect([](const Screen& s) {
            const auto& l = s.control("?Browse:1");
            EXPECT_EQ(column(l, 1), (std::vector<std::string>{"DEV N/E Compra", ""}));  // an order has no kind
            EXPECT_EQ(column(l, 2), (std::vector<std::string>{"Bisturí", "Alcohol"}));
            EXPECT_EQ(column(l, 3), (std::vector<std::string>{"1.500", "1.500"}));
            // The cost is quantity times unit cost, 1.5 x 3 = 4.50.
            EXPECT_EQ(column(l, 4), (std::vector<std::string>{"4.50", "4.50"}));
        })
        .chooseTab("?Tab:2")
        .inspect([](const Screen& s) {
            // The second tab reverses the rows, with product A ahead of product B.
            EXPECT_EQ(column(s.control("?Browse:1"), 2), (std::vector<std::string>{"Alcohol", "Bisturí"}));
        })
        .accept("?Close");
    ConsultaConsumosCC_Br();
    ASSERT_TRUE(d.ok()) << d.account();
    // The chosen centre stays in the shared globals after the window has closed.
    EXPECT_EQ(LGLO().CENTROCOSTO, "Quirófano");
}

}  // namespace
}  // namespace clinora::queries::testing
