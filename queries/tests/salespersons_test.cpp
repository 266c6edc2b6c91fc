// The salesperson query: the default salesperson and the commissions of the month.
#include <gtest/gtest.h>

#include "core/dictionary/files/vendedores.hpp"
#include "queries/tests/fixture.hpp"

namespace clinora::queries::testing {
namespace {

// Runs the query twice: once on its own, where one default row is expected, and once after a
// second salesperson and six documents are stored. The script is laid out before the call, since
// ConsultaVendedores() plays it, and is checked once the call returns.
TEST_F(QueryStation, SalespersonCommissionsOfTheMonth) {
    ScriptDriver first;
    first
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s.control("?Browse:1"), 1), std::vector<std::string>{"Ventas Directas"});
        })
        .accept("?Close");
    ConsultaVendedores();
    ASSERT_TRUE(first.ok()) << first.account();

    store(core::VENDEDORES,
          {{"VEN:CODVEN", "02"}, {"VEN:NOMBRE", "Carla"}, {"VEN:CLASE", "ABCDEFGHIJ"}, {"VEN:PORVENP1", "2.5"}});
    const std::int32_t from = core::GLO.FECPRODES, to = core::GLO.FECPROHAS;
    // A and B sit on the first and last day of the month, so both ends count. D falls one day
    // late, E is a purchase and F belongs to salesperson 01; their large amounts would show in the
    // totals if let in.
    document("A", "FAC", 1, from, {{"CPD:CODVEN", "02"}, {"CPD:COMISVEN", "10"}});
    document("B", "DEVxFAC", 1, to, {{"CPD:CODVEN", "02"}, {"CPD:COMISVEN", "-4"}, {"CPD:COMISCOB", "-1"}});
    document("C", "PAGxFAC", 1, to, {{"CPD:CODVEN", "02"}, {"CPD:COMISCOB", "3"}});
    document("D", "FAC", 1, to + 1, {{"CPD:CODVEN", "02"}, {"CPD:COMISVEN", "50"}});
    document("E", "FAC", 0, to, {{"CPD:CODVEN", "02"}, {"CPD:COMISVEN", "70"}});
    document("F", "FAC", 1, to, {{"CPD:CODVEN", "01"}, {"CPD:COMISVEN", "90"}});
    ScriptDriver d;
    d.choose("?Browse:1", 2)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?LOC:CLASE"), "ABCDEFGHIJ");
            EXPECT_EQ(s.value("?LOC:PORVENP1"), "2.50");
            EXPECT_EQ(column(s.control("?Browse:2"), 1), (std::vector<std::string>{"A", "B"}));
            // 10 from A less 4 from B.
            EXPECT_EQ(s.value("?LOC:NETOCOMIS"), "6.00");
            EXPECT_EQ(s.control("?Browse:2").rowStyles.at(1).fontColor, 255);
            // C earns nothing on sales but 3 on collection, so it is in this list and not in the
            // other; B is in both, and 3 - 1 gives the 2.00 below.
            EXPECT_EQ(column(s.control("?Browse:3"), 1), (std::vector<std::string>{"B", "C"}));
            EXPECT_EQ(s.value("?LOC:NETOCOMISCOB"), "2.00");
        })
        .choose("?Browse:1", 1)
        .inspect([](const Screen& s) { EXPECT_EQ(column(s.control("?Browse:2"), 1), std::vector<std::string>{"F"}); })
        .accept("?Close");
    ConsultaVendedores();
    ASSERT_TRUE(d.ok()) << d.account();
}

}  // namespace
}  // namespace clinora::queries::testing
