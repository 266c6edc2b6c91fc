// The inventory query: products only, the search that never becomes query
// text, warehouses, serials and the statistics it prepares.
#include <gtest/gtest.h>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/hispro.hpp"
#include "core/dictionary/files/seriales.hpp"
#include "queries/tests/fixture.hpp"

namespace clinora::queries::testing {
namespace {

using core::GLO;

class InventoryQuery : public QueryStation {
protected:
    void SetUp() override {
        QueryStation::SetUp();
        store(core::DEPARTML, {{"DEP:CODIGO", "01"}, {"DEP:NOMBRE", "Farmacia"}});
        store(core::ALMACEN, {{"ALM:CODIGO", "01"}, {"ALM:NOMBRE", "Principal"}});
        // The stock is split over two of the existence fields, 2.5 and 1.25, so the expected total
        // of 3.75 proves that the warehouses are added up.
        store(core::INVENTML, {{"INV:CODPRO", "A1"},
                               {"INV:DESCRIP1", "Aspirina"},
                               {"INV:CODIGO", "01"},
                               {"INV:EXISTENCIA", "2.5"},
                               {"INV:EXISTENCIA3", "1.25"},
                               {"INV:COSTOPRO", "10"}});
        store(core::INVENTML, {{"INV:CODPRO", "B'2"}, {"INV:DESCRIP1", "O'Brien 50%"}, {"INV:CODIGO", "01"}});
        store(core::INVENTML, {{"INV:CODPRO", "C3"}, {"INV:DESCRIP1", "Alcohol"}, {"INV:CODIGO", "01"}});
        // TIPINV 1 makes this a service. It is stored so that the lists can prove they leave it
        // out.
        store(core::INVENTML, {{"INV:CODPRO", "S1"}, {"INV:DESCRIP1", "Consulta"}, {"INV:TIPINV", "1"}});
        for (const char* serial : {"X1", "X2"})
            store(core::SERIALES, {{"SER:CODIGO", "01"}, {"SER:CODPRO", "A1"}, {"SER:SERIAL", serial}});
        // X3 lies in warehouse 03, apart from X1 and X2 in 01, so the serial list and the counts
        // per warehouse can be told apart.
        store(core::SERIALES, {{"SER:CODIGO", "03"}, {"SER:CODPRO", "A1"}, {"SER:SERIAL", "X3"}});
    }
};

// Each typed text, the mode and the codes it must list.
struct SearchCase {
    const char* mode;
    const char* typed;
    // Compared as a whole, so order and length count: by description C3 comes before A1, because
    // Alcohol sorts before Aspirina.
    std::vector<std::string> codes;
};

// Text is matched from the start unless it begins with an asterisk. That is why "%" finds nothing
// although "O'Brien 50%" contains one, while "*50%" reaches the end of that same description.
TEST_F(InventoryQuery, SearchesAreWildcardsOverTheBuffersOnly) {
    const SearchCase cases[] = {
        {"?GLO:SELINFO:Radio1", "", {"A1", "B'2", "C3"}},
        {"?GLO:SELINFO:Radio2", "a", {"C3", "A1"}},  // by description, any case
        {"?GLO:SELINFO:Radio2", "*co*", {"C3"}},
        {"?GLO:SELINFO:Radio2", "o'b", {"B'2"}},   // a quote is a character like any
        {"?GLO:SELINFO:Radio2", "*50%", {"B'2"}},  // and % is no wildcard
        {"?GLO:SELINFO:Radio2", "%", {}},
        {"?GLO:SELINFO:Radio1", "b'*", {"B'2"}},
        {"?GLO:SELINFO:Radio3", "01", {"A1", "B'2", "C3"}},  // by department, then code
        {"?GLO:SELINFO:Radio1", "S", {}},                    // services never
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.typed);
        // The calls only queue steps. The inspection lambdas run inside ConsultaInventario, so
        // what they capture by reference must live until it returns, as the case of this iteration
        // does.
        ScriptDriver d;
        d.chooseTab("?Tab:Buscar")
            .accept("?BuscarOrdenar")
            .accept(c.mode)
            .type("?GLO:CAMPOINFO", c.typed)
            .press(key::ENTER)
            .inspect([&c](const Screen& s) {
                EXPECT_EQ(column(s.control("?Browse:1"), 1), c.codes);
                EXPECT_EQ(s.focusName(), "?Browse:1");
            })
            .accept("?Close");
        ConsultaInventario();
        ASSERT_TRUE(d.ok()) << d.account();
    }
}

TEST_F(InventoryQuery, WarehousesSerialsAndStatistics) {
    // The closing date moves the period off the fixture's March: closing on 31 December 2025 gives
    // 1 to 31 January 2026, as checked at the end.
    setClosing(rt::date(12, 31, 2025));
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(column(s.control("?Browse:1"), 1), (std::vector<std::string>{"A1", "B'2", "C3"}));
         EXPECT_EQ(s.value("?LOC:DESALM1"), "Principal");
         // Product A1 has stock in the third warehouse, but only warehouse 01 has a record, so the
         // name falls back to this text.
         EXPECT_EQ(s.value("?LOC:DESALM3"), "Desconocido");
         EXPECT_EQ(s.value("?LOC:TOTALEXISTENCIAS"), "3.750");
         EXPECT_EQ(s.value("?DEP:NOMBRE"), "Farmacia");
         // The list shows the serials of warehouse 01 alone. X3 appears only in the count for
         // warehouse 3, and a count of zero is shown as blank.
         EXPECT_EQ(column(s.control("?Seriales:1")), (std::vector<std::string>{"X1", "X2"}));
         EXPECT_EQ(s.value("?LOC:SUM1"), "2");
         EXPECT_EQ(s.value("?LOC:SUM3"), "1");
         EXPECT_EQ(s.value("?LOC:SUM2"), "");
     })
        .accept("?Estadisticas")
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?Browse:1").rows.size(), 12u); })
        .accept("?Close")
        .choose("?Browse:1", 2)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?INV:DESCRIP1"), "O'Brien 50%");
            // B'2 has no serials, so moving the highlight must empty the list that A1 had filled.
            EXPECT_TRUE(s.control("?Seriales:1").rows.empty());
        })
        .accept("?Close");
    ConsultaInventario();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(GLO.FECPRODES, rt::date(1, 1, 2026));
    EXPECT_EQ(GLO.FECPROHAS, rt::date(1, 31, 2026));
    ASSERT_TRUE(
        fetch(core::HISPRO, core::HPR.KEYHPR02, {{"HPR:CODPRO", "A1"}, {"HPR:ANIOH", "2026"}, {"HPR:MESH", "7"}}));
    // July lies after the working month, so the opening stock is also carried into later months:
    // 2.5 + 1.25 = 3.75 units, and at a cost of 10 that makes 37.5.
    EXPECT_EQ(core::HPR.CANINVINICIAL.get().toString(), "3.75");
    EXPECT_EQ(core::HPR.MONTOINVINICIAL.get().toString(), "37.5");
}

// Built on the plain station, which stores no department here. The message has to come before any
// window, so the script holds only its answer.
TEST_F(QueryStation, InventoryWithoutDepartmentsDoesNotOpen) {
    ScriptDriver d;
    d.answer(rt::BUTTON_OK);
    ConsultaInventario();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(texts(d), std::vector<std::string>{"No posee departamentos definidos, No se pueden crear productos."});
    EXPECT_TRUE(d.windowsOpened().empty());
}

}  // namespace
}  // namespace clinora::queries::testing
