// The product and service queries: what they list, the statistics they
// prepare, and the windows they open.
#include <gtest/gtest.h>

#include "core/dictionary/files/hispro.hpp"
#include "queries/tests/fixture.hpp"

namespace clinora::queries::testing {
namespace {

using core::GLO;

// Provides two services and one product, told apart by INV:TIPINV, and a helper that stores a
// complete sale.
class ServiceQuery : public QueryStation {
protected:
    void SetUp() override {
        QueryStation::SetUp();
        store(core::INVENTML,
              {{"INV:CODPRO", "S1"}, {"INV:DESCRIP1", "Consulta"}, {"INV:TIPINV", "1"}, {"INV:PRECIO1", "100"}});
        store(core::INVENTML, {{"INV:CODPRO", "S2"}, {"INV:DESCRIP1", "Cura"}, {"INV:TIPINV", "1"}});
        // Without TIPINV this is a product, and the service list must leave it out.
        store(core::INVENTML, {{"INV:CODPRO", "P1"}, {"INV:DESCRIP1", "Gasa"}});
    }
    // Stores a header and one line under the same control, so that the query can join them.
    // Quantity 2 and price 100 are fixed; type, side, day and discount are what the tests vary.
    static void sale(const char* control, const char* tiptran, int tipreg, std::int32_t day, const char* code,
                     const char* discount) {
        // The discount belongs to the header, not to the line, so the net amount needs both
        // records: 100 less 10 percent gives 90.
        document(control, tiptran, tipreg, day, {{"CPD:PORDES", discount}});
        const std::string reg = std::to_string(tipreg), date = std::to_string(day);
        // FECHORA is given the control as its value, so lines of the same day still have a
        // definite order: F1 before F2.
        store(core::DETMOVML, {{"DET:CONTROL", control},
                               {"DET:CODPRO", code},
                               {"DET:TIPTRAN", tiptran},
                               {"DET:TIPREG", reg.c_str()},
                               {"DET:FECEMIS", date.c_str()},
                               {"DET:FECHORA", control},
                               {"DET:CODIGO", "C1"},
                               {"DET:CANTIDAD", "2"},
                               {"DET:PRECOSUNI", "100"}});
    }
};

// Five sales are stored for S1 and two may appear. F3 falls one day after the period, F4 is on the
// purchase side and F5 has a type that is not counted.
TEST_F(ServiceQuery, ListsServicesAndTheSalesOfTheMonth) {
    const std::int32_t day = rt::date(3, 10, 2026);
    sale("F1", "FAC", 1, day, "S1", "10");
    sale("F2", "DEVxFAC", 1, day, "S1", "0");
    sale("F3", "FAC", 1, GLO.FECPROHAS + 1, "S1", "0");  // next month
    sale("F4", "FAC", 0, day, "S1", "0");                // a purchase
    sale("F5", "N/E", 1, day, "S1", "0");
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.state().props.title, "Consulta servicio");
         EXPECT_EQ(column(s.control("?Browse:1")), (std::vector<std::string>{"S1", "S2"}));
         EXPECT_EQ(s.value("?LOC:PRECIO1"), "100.00");
     })
        .chooseTab("?Tab:2")
        .inspect([](const Screen& s) {
            const auto& l = s.control("?Browse:2");
            // The latest line comes first. F2 is a return, so its quantity and amount are
            // negative.
            EXPECT_EQ(column(l, 1), (std::vector<std::string>{"F2", "F1"}));
            // PRECOSUNI is not multiplied by the quantity: with 2 units at 100 and a discount of
            // 10, F1 shows 90 and not 180.
            EXPECT_EQ(column(l, 3), (std::vector<std::string>{"-100.00", "90.00"}));
            EXPECT_EQ(column(l, 2), (std::vector<std::string>{"-2.000", "2.000"}));
            // Asserted before indexing, since reading a style from an empty list would be out of
            // range. Row 0 is the return F2.
            ASSERT_EQ(l.rowStyles.size(), 2u);
            EXPECT_EQ(l.rowStyles[0].fontColor, 0x0000FF);
        })
        .choose("?Browse:1", 2)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?LOC:CODPRO"), "S2");
            // S2 has no sales, so the list of lines must follow the highlight and become empty.
            EXPECT_TRUE(s.control("?Browse:2").rows.empty());
        })
        .accept("?Close");
    ConsultaServicios();
    ASSERT_TRUE(d.ok()) << d.account();
}

TEST_F(ServiceQuery, StatisticsAddTheMissingMonthsOnce) {
    // March already exists with 7 units. The statistics must add the other eleven months and leave
    // this one as it is, which UNITTOTAL3 confirms in both rounds.
    store(core::HISPRO, {{"HPR:CODPRO", "S1"}, {"HPR:ANIOH", "2026"}, {"HPR:MESH", "3"}, {"HPR:CANVENTA", "7"}});
    for (int round = 0; round < 2; ++round) {
        ScriptDriver d;
        d.accept("?Estadisticas")
            .inspect([](const Screen& s) {
                EXPECT_EQ(s.state().props.title, "Productos o servicios");
                EXPECT_EQ(s.control("?Browse:1").rows.size(), 12u);
                EXPECT_EQ(s.value("?LOC:UNITTOTAL3"), "7.000");
            })
            .accept("?Anterior")
            .inspect([](const Screen& s) { EXPECT_TRUE(s.control("?Browse:1").rows.empty()); })
            .accept("?Close")
            .accept("?Close");
        ConsultaServicios();
        ASSERT_TRUE(d.ok()) << d.account();
        // Still 12 after stepping back a year: looking at 2025 shows an empty list and creates no
        // records for it.
        EXPECT_EQ(count(core::HISPRO), 12);
        EXPECT_EQ(GLO.FECPRODES, rt::date(3, 1, 2026));  // the year stepped back stays in the window
    }
}

// The movement history reads each tab's own lines within the dates: both
// ends of the period count, neighbouring products and sides do not, and a
// line without its header shows blank header columns.
TEST_F(QueryStation, MovementHistoryTabsKeepToTheirLinesAndDates) {
    struct Line {
        const char *control, *code, *tiptran;
        int tipreg;
        std::int32_t day;
        // False stores the line without its document, to show how the history copes with a missing
        // header.
        bool header;
    };
    // For P2, the first tab may show only A5, the purchase. Tab 3 takes the sales A1, AB and A2,
    // and tab 9 the CAR lines of both sides, A9 and A8. A3, A4 and AA lie outside March, while A6
    // and A7 belong to the products on either side.
    const Line lines[] = {
        {"A1", "P2", "FAC", 1, rt::date(3, 1, 2026), true},   {"A2", "P2", "FAC", 1, rt::date(3, 31, 2026), true},
        {"A3", "P2", "FAC", 1, rt::date(4, 1, 2026), true},   {"A4", "P2", "FAC", 1, rt::date(2, 28, 2026), true},
        {"A5", "P2", "FAC", 0, rt::date(3, 15, 2026), true},  {"A6", "P1", "FAC", 1, rt::date(3, 15, 2026), true},
        {"A7", "P3", "FAC", 1, rt::date(3, 15, 2026), true},  {"A8", "P2", "CAR", 1, rt::date(3, 31, 2026), true},
        {"A9", "P2", "CAR", 0, rt::date(3, 1, 2026), true},   {"AA", "P2", "CAR", 0, rt::date(4, 1, 2026), true},
        {"AB", "P2", "FAC", 1, rt::date(3, 20, 2026), false},
    };
    for (const Line& l : lines) {
        if (l.header) document(l.control, l.tiptran, l.tipreg, l.day);
        const std::string reg = std::to_string(l.tipreg), date = std::to_string(l.day);
        store(core::DETMOVML, {{"DET:CONTROL", l.control},
                               {"DET:CODPRO", l.code},
                               {"DET:TIPTRAN", l.tiptran},
                               {"DET:TIPREG", reg.c_str()},
                               {"DET:FECEMIS", date.c_str()},
                               {"DET:FECHORA", l.control},
                               {"DET:CANTIDAD", "2"},
                               {"DET:PRECOSUNI", "10"}});
    }
    store(core::INVENTML, {{"INV:CODPRO", "P2"}, {"INV:DESCRIP1", "Gasa"}});
    // The history takes its product from this global, so it must be set before the window is
    // opened.
    GLO.CODPRO = "P2";
    using Rows = std::vector<std::string>;
    ScriptDriver period;
    period
        .inspect([](const Screen& s) {
            // Each caption comes just before its own total, so the view puts them on one row.
            const auto& c = s.state().controls;
            // Returns the name of the control that follows the given one. If the name is absent or
            // comes last the result is empty, so the comparison fails without reading past the
            // end.
            auto after = [&](const std::string& name) {
                for (std::size_t i = 0; i + 1 < c.size(); ++i)
                    if (c[i].name == name) return c[i + 1].name;
                return std::string();
            };
            EXPECT_EQ(after("?Prompt:TOTALUNIDADES"), "?LOC:TOTALUNIDADES");
            EXPECT_EQ(after("?Prompt:TOTALBOLIVARES"), "?LOC:TOTALBOLIVARES");
            EXPECT_EQ(s.control("?Prompt:TOTALUNIDADES").text, "Total Unidades:");
            EXPECT_EQ(s.control("?Prompt:TOTALBOLIVARES").text, "Total:");
        })
        .inspect([](const Screen& s) { EXPECT_EQ(column(s.control("?Browse:1"), 1), Rows{"A5"}); })
        .chooseTab("?Tab:3")
        .inspect([](const Screen& s) {
            // Rows go by date: 1, 20 and 31 March. The blank one is AB, which is listed although
            // it has no header.
            EXPECT_EQ(column(s.control("?Browse:1"), 1), (Rows{"A1", "", "A2"}));
            // Three lines of 2 units make 6, and three amounts of 10 make 30. The line without a
            // header counts in both totals.
            EXPECT_EQ(s.value("?LOC:TOTALUNIDADES"), "6.000");
            EXPECT_EQ(s.value("?LOC:TOTALBOLIVARES"), "30.00");
        })
        .chooseTab("?Tab:9")
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s.control("?Browse:1"), 1), (Rows{"A9", "A8"}));
        })
        .accept("?Close");
    ConsultaMovProHis();
    ASSERT_TRUE(period.ok()) << period.account();
    ScriptDriver all;
    all.chooseTab("?Tab:3")
        .inspect([](const Screen& s) {
            // This variant ignores the period, so A4 from February and A3 from April join the
            // rows, but product, type and side still filter.
            EXPECT_EQ(column(s.control("?Browse:1"), 1), (Rows{"A4", "A1", "", "A2", "A3"}));
        })
        .accept("?Close");
    ConsultaMovProHisTodos();
    ASSERT_TRUE(all.ok()) << all.account();
}

}  // namespace
}  // namespace clinora::queries::testing
