// The movements of a product between two dates and its monthly statistics.
#include <gtest/gtest.h>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/hispro.hpp"
#include "core/products/info/info.hpp"
#include "core/tests/product_info_fixture.hpp"
#include "platform/rt/date.hpp"

namespace clinora::core::testing::product_info {
namespace {

// Runs the movements window and the yearly statistics window of one product through scripted
// sessions and checks the rows, totals, boxes, focus and globals they leave. The tests store
// records for P1, set the dates the windows start from and queue steps on a ScriptDriver; the
// steps run while the window procedure is called, so the script must be complete before that call.
// The product reaches the movements window through GLO.CODPROE and the range through two GLO
// dates, which also carry back what was typed. Expectations inside inspect see the open window,
// those after the call see what is left behind.
class ProductHistory : public InfoStation {
protected:
    void SetUp() override {
        InfoStation::SetUp();
        store(INVENTML, {{"INV:CODPRO", "P1"}, {"INV:DESCRIP1", "Aspirina"}});
        GLO.CODPROE = "P1";
    }
    // One document with one line of P1.
    static void line(const char* control, const char* tiptran, int tipreg, std::int32_t day, const char* stamp,
                     const char* qty, const char* price, int tipodet = 0, int origen = 0) {
        // The header and the detail share the control number; the header gives the document its
        // number and customer, the detail its kind, date, quantity and price.
        store(CPDOCUML, {{"CPD:CONTROL", control}, {"CPD:NUMREF", control}, {"CPD:NOMBRE", "Cliente"}});
        // Values holds bare character pointers and owns no text, so the converted numbers are kept
        // in strings that outlive the store call.
        const std::string reg = std::to_string(tipreg), date = std::to_string(day), det = std::to_string(tipodet),
                          org = std::to_string(origen);
        store(DETMOVML, {{"DET:CONTROL", control},
                         {"DET:CODPRO", "P1"},
                         {"DET:TIPTRAN", tiptran},
                         {"DET:TIPREG", reg.c_str()},
                         {"DET:FECEMIS", date.c_str()},
                         {"DET:FECHORA", stamp},
                         {"DET:CANTIDAD", qty},
                         {"DET:PRECOSUNI", price},
                         {"DET:TIPODET", det.c_str()},
                         {"DET:ORIGEN", org.c_str()}});
    }
    static void month(int year, int m, const char* bought, const char* sold, const char* soldAmount) {
        const std::string y = std::to_string(year), mm = std::to_string(m);
        store(HISPRO, {{"HPR:CODPRO", "P1"},
                       {"HPR:ANIOH", y.c_str()},
                       {"HPR:MESH", mm.c_str()},
                       {"HPR:CANCOMPRA", bought},
                       {"HPR:CANVENTA", sold},
                       {"HPR:MONTOVENTA", soldAmount}});
    }
};

// Purchases, sales and returns share one detail file, so one stored set serves three tabs. TIPREG
// 0 marks the purchase; the sales and the return both have 1 and are told apart by TIPTRAN.
TEST_F(ProductHistory, MovementsOfEachKindBetweenTheDates) {
    const std::int32_t day = rt::date(3, 10, 2026);
    // Stored before V1 but stamped 10:30 against 09:00, so a list in the order of storing would
    // show V2 first and fail.
    line("V2", "FAC", 1, day, "2026031010300000", "3", "10", 0, 1);  // from a delivery note
    line("V1", "FAC", 1, day, "2026031009000000", "3", "10");
    // Ten days before the first range starts, yet after 1 January 2026: this sale becomes the
    // third row once the start is typed back to 01/01/2026.
    line("V0", "FAC", 1, day - 40, "2026013009000000", "5", "10");  // before the range
    // A purchase shows "Nota Entrega" because of TIPODET 1, while the sale V2 gets the same text
    // from ORIGEN 1.
    line("C1", "FAC", 0, day, "2026031011000000", "4", "8", 1);
    line("D1", "DEVxFAC", 1, day, "2026031012000000", "1", "10");
    GLO.FECHA1CONSULTA = day - 30;
    GLO.FECHA2CONSULTA = day;
    ScriptDriver d;
    d.inspect([](const Screen& s) {  // purchases
         EXPECT_EQ(column(s.control("?Browse:1"), 1), std::vector<std::string>{"C1"});
         EXPECT_EQ(s.control("?Browse:1").rows.at(0).at(6), "Nota Entrega");
     })
        .chooseTab("?Tab:3")  // sales
        .inspect([](const Screen& s) {
            const auto& l = s.control("?Browse:1");
            EXPECT_EQ(column(l, 1), (std::vector<std::string>{"V1", "V2"}));  // by time stamp
            EXPECT_EQ(column(l, 6), (std::vector<std::string>{"", "Nota Entrega"}));
            EXPECT_EQ(s.value("?LOC:TOTALUNIDADES"), "6.00");
            // The stored price of each line is added once, 10 + 10; it is not multiplied by the
            // quantity, which would give 60.
            EXPECT_EQ(s.value("?LOC:TOTALBOLIVARES"), "20.00");
        })
        .type("?GLO:FECHA1CONSULTA", "11/03/2026")  // later than "Al:"
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?Browse:1").rows.size(), 2u); })
        .accept("?Procesar")
        .inspect([](const Screen& s) {
            // Typing the start alone left both rows in place; the list follows the new range at
            // "?Procesar". From 11 March to 10 March no day fits, which empties the list and sets
            // the totals back to zero without a box.
            EXPECT_TRUE(s.control("?Browse:1").rows.empty());
            EXPECT_EQ(s.value("?LOC:TOTALUNIDADES"), "0.00");
        })
        .type("?GLO:FECHA1CONSULTA", "01/01/2026")
        .chooseTab("?Tab:4")  // returns by customers, with the dates now typed
        .inspect([](const Screen& s) { EXPECT_EQ(column(s.control("?Browse:1"), 1), std::vector<std::string>{"D1"}); })
        .chooseTab("?Tab:3")
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?Browse:1").rows.size(), 3u); })
        .accept("?Close");
    InfoConsultaMovProHisFechas();
    ASSERT_TRUE(d.ok()) << d.account();
    // The last typed start stays in the global after closing, so a later window opened on these
    // dates begins with it.
    EXPECT_EQ(GLO.FECHA1CONSULTA, rt::date(1, 1, 2026));
    EXPECT_EQ(INV.DESCRIP1.get(), "Aspirina");
}

TEST_F(ProductHistory, StatisticsOfTheYearStepAndCompare) {
    month(2026, 1, "2", "1.255", "12.5");
    month(2026, 3, "4", "3", "30");
    month(2025, 3, "9", "0", "0");
    // Another product's month in the same year: if it were let in, February would appear as a row
    // and the units bought would be 56 instead of 6.
    store(HISPRO, {{"HPR:CODPRO", "P2"}, {"HPR:ANIOH", "2026"}, {"HPR:MESH", "2"}, {"HPR:CANCOMPRA", "50"}});
    // The lists take their year from this date and the comparison takes its years from
    // FECHAPROCESO. After "?Anterior" the two differ, which is how the test tells them apart: the
    // lists show 2025 and ANIO1 still says 2026.
    GLO.FECPRODES = rt::date(3, 15, 2026);
    DCT.FECHAPROCESO = rt::date(5, 2, 2026);
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.state().props.title, "Estadisticas Producto");
         EXPECT_EQ(column(s.control("?Browse:1")), (std::vector<std::string>{"1", "3"}));
         EXPECT_EQ(s.value("?LOC:UNITTOTAL1"), "6.000");
         // 1.255 + 3, with the three places of the lists; the comparison further down shows the
         // same quantities with two.
         EXPECT_EQ(s.value("?LOC:UNITTOTAL3"), "4.255");
     })
        .accept("?Anterior")
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s.control("?Browse:1")), std::vector<std::string>{"3"});
            EXPECT_EQ(s.value("?LOC:UNITTOTAL1"), "9.000");
            EXPECT_EQ(s.value("?LOC:AMOUNTTOTAL3"), "0.00");
        })
        .chooseTab("?Tab:3")
        .inspect([](const Screen& s) {
            EXPECT_FALSE(s.shown("?Anterior"));
            EXPECT_EQ(s.value("?LOC:ANIO1"), "2026");
            EXPECT_EQ(s.value("?LOC:DESTIPO1"), "Compras Año 2026");
        })
        .type("?LOC:ANIO2", "2025")
        .accept("?Procesar")
        .answer(rt::BUTTON_OK)
        .type("?LOC:ANIO2", "2026")
        .accept("?LOC:TIPO1:Radio3")
        .accept("?LOC:TIPO2:Radio3")
        .accept("?Procesar")
        .inspect([](const Screen& s) {
            // Getting here took a refused try, 2026 against 2025. Equal years are accepted, so
            // both sides now hold the sales of 2026.
            EXPECT_EQ(s.value("?LOC:DESTIPO1"), "Ventas Año 2026");
            EXPECT_EQ(s.value("?LOC:MATRIZ_1_1"), "1.26");  // quantities with 2 places
            // The first index is the month and the second the side compared: January of the second
            // side repeats the first because both years are 2026.
            EXPECT_EQ(s.value("?LOC:MATRIZ_1_2"), "1.26");
            // February has no sales to show, and such a cell stays blank instead of reading 0.00.
            EXPECT_EQ(s.value("?LOC:MATRIZ_2_1"), "");
            // 1.255 + 3 = 4.255, shown as 4.26. With "?LOC:TIPO3:Radio2" the totals turn into
            // amounts, 12.5 + 30 = 42.50.
            EXPECT_EQ(s.value("?LOC:TOTCOMPARA_2"), "4.26");
        })
        .accept("?LOC:TIPO3:Radio2")
        .accept("?Procesar")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:TOTCOMPARA_1"), "42.50"); })
        .type("?LOC:ANIO1", "")
        .accept("?Procesar")
        .answer(rt::BUTTON_OK)
        .accept("?Close");
    InfoEstadisticaProducto();
    ASSERT_TRUE(d.ok()) << d.account();
    auto m = d.messages();
    // One box for the years in the wrong order and one for the blank year; the comparisons that
    // went through raise none.
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].text, "Año 1 no puede ser mayor a año 2.");
    EXPECT_EQ(m[0].title, "Mensaje de Advertencia");
    EXPECT_EQ(m[1].text, "No ha indicado los años a comparar.");
    // The step back keeps the month but moves to its first day: 15 March 2026 becomes 1 March
    // 2025.
    EXPECT_EQ(GLO.FECPRODES, rt::date(3, 1, 2025));  // the year stepped back stays
}

// Where each button and tab leaves the focus: a year step on the units list,
// the comparison and its "&Procesar" on the first year, a list's tab on its
// list; the movements' "Procesar" on their list.
TEST_F(ProductHistory, EachButtonAndTabLeavesTheFocusWhereItsWindowSays) {
    month(2026, 3, "4", "3", "30");
    GLO.FECPRODES = rt::date(3, 15, 2026);
    DCT.FECHAPROCESO = rt::date(5, 2, 2026);  // the years compared
    struct Row {
        void (*window)();
        const char* tab;  // chosen first, "" none
        const char* from;
        const char* accept;  // then pressed, "" none
        const char* focus;
    };
    const Row rows[] = {
        {InfoEstadisticaProducto, "?Tab:2", "?Browse:2", "?Anterior", "?Browse:1"},
        {InfoEstadisticaProducto, "?Tab:2", "?Browse:2", "?Proximo", "?Browse:1"},
        {InfoEstadisticaProducto, "?Tab:2", "", "", "?Browse:2"},
        {InfoEstadisticaProducto, "?Tab:3", "", "", "?LOC:ANIO1"},
        {InfoEstadisticaProducto, "?Tab:3", "?LOC:ANIO2", "?Procesar", "?LOC:ANIO1"},
        {InfoConsultaMovProHisFechas, "", "?GLO:FECHA2CONSULTA", "?Procesar", "?Browse:1"},
    };
    // GLO.FECPRODES is not set again between rows, so the first row leaves 2025 behind and
    // "?Proximo" in the second steps forward to 2026.
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.tab) + " " + r.from + " " + r.accept);
        ScriptDriver d;
        // An empty string begins with its end mark, so the test on the first character skips that
        // step. The focus is put elsewhere before the button is pressed, which shows that the
        // button moved it.
        if (*r.tab) d.chooseTab(r.tab);
        if (*r.from) d.focus(r.from);
        if (*r.accept) d.accept(r.accept);
        d.inspect([&r](const Screen& s) { EXPECT_EQ(s.focusName(), r.focus); }).accept("?Close");
        r.window();
        EXPECT_TRUE(d.ok()) << d.account();
    }
}

}  // namespace
}  // namespace clinora::core::testing::product_info
