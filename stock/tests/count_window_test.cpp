// The physical count: typed in place, stored alone, services refused.
#include <gtest/gtest.h>

#include "core/dictionary/files/departml.hpp"
#include "core/tests/search_panel_walk.hpp"
#include "stock/counts/counts.hpp"
#include "stock/tests/movements_fixture.hpp"

namespace clinora::stock {
namespace {

using namespace testing;

class Counts : public MovementStation {
protected:
    static rt::Decimal counted(const std::string& product) {
        fetch(INVENTML, INV.KEYINV01, [&] { INV.CODPRO = product; });
        return INV.CONTEO1.get();
    }
};

TEST_F(Counts, CountsAreTypedDownTheListAndLettersOrServicesAreRefused) {
    put(DEPARTML, [] { DEP.CODIGO = "ME"; });
    put(INVENTML, [] {
        INV.CODPRO = "Z9";
        INV.DESCRIP1 = "Consulta";
        INV.TIPINV = 1;
    });
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"A1", "K1", "S1", "Z9"}));
     })
        .choose("?Browse:1", 1)
        .accept("?Change")
        .type("?INV:CONTEO1", "7")
        .press(key::DOWN)  // stored, and on with the next row
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?INV:CONTEO1"); })
        .type("?INV:CONTEO1", "tres")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)  // letters
        .type("?INV:CONTEO1", "3")
        .press(key::TAB)
        .choose("?Browse:1", 4)
        .accept("?Change")
        .answer(rt::BUTTON_OK)  // a service
        .accept("?Close");
    ASSERT_TRUE(run(d, InventarioConteo1_Brw));
    EXPECT_EQ(d.messages().back().text,
              "El registro seleccionado es un servicio. No puede ser modificado a través de este proceso");
    EXPECT_EQ(counted("A1"), dec("7"));
    EXPECT_EQ(counted("K1"), dec("3"));
    EXPECT_EQ(stock("A1", "01"), dec("10"));
}

TEST_F(Counts, ACountKeepsWhatAnotherStationChangedAndAGoneProductIsReported) {
    // The list read the product; another station moves its stock meanwhile.
    fetch(INVENTML, INV.KEYINV01, [] { INV.CODPRO = "A1"; });
    ASSERT_EQ(storeCount("A1", dec("9")), 0);
    EXPECT_EQ(counted("A1"), dec("9"));
    EXPECT_EQ(storeCount("NADA", dec("1")), data::ERR_NOT_FOUND);
}

// The search panel narrows the list by the mode's field; "**" or an empty
// text lists everything again.
TEST_F(Counts, TheSearchPanelFiltersByTheChosenField) {
    put(DEPARTML, [] { DEP.CODIGO = "ME"; });
    put(INVENTML, [] {
        INV.CODPRO = "Z9";
        INV.DESCRIP1 = "Consulta";
        INV.CODIGO = "SERV";
        INV.CODREF = "REF-9";
        INV.TIPINV = 1;
    });
    struct Case {
        const char* mode;
        const char* text;
        Strings codes;
    };
    const Case cases[] = {{"?Busca:C", "a", {"A1"}},
                          {"?Busca:N", "*sul*", {"Z9"}},
                          {"?Busca:D", "se", {"Z9"}},
                          {"?Busca:R", "ref", {"Z9"}},
                          {"?Busca:C", "**", {"A1", "K1", "S1", "Z9"}},
                          {"?Busca:C", "", {"A1", "K1", "S1", "Z9"}}};
    for (const Case& c : cases) {
        ScriptDriver d;
        d.focus("?Browse:1")
            .press(key::F2)
            .inspect([](const Screen& s) { EXPECT_TRUE(s.shown("?GRUPO1")); })
            .accept(c.mode)
            .type("?GLO:CAMPOINFO", c.text)
            .press(key::ENTER)
            .inspect([&](const Screen& s) {
                EXPECT_EQ(column(s, "?Browse:1", 0), c.codes) << c.mode << " " << c.text;
                EXPECT_FALSE(s.shown("?GRUPO1"));
            })
            .accept("?Close");
        ASSERT_TRUE(run(d, InventarioConteo1_Brw)) << c.text;
    }
}

// The search panel's keys; on the list Left and Right do nothing, and
// Enter in a locator finds the row and keeps the window.
TEST_F(Counts, TheSearchPanelTheListAndTheLocatorTakeTheirKeys) {
    put(DEPARTML, [] { DEP.CODIGO = "ME"; });
    core::testing::walkSearchPanel("?Browse:1",
                                   "?Busca:", [](ScriptDriver& d) { ASSERT_TRUE(run(d, InventarioConteo1_Brw)); });
    for (const int k : {key::LEFT, key::RIGHT}) {
        SCOPED_TRACE(ui::keyName(k));
        ScriptDriver d;
        d.focus("?Browse:1")
            .choose("?Browse:1", 2)
            .press(k)
            .inspect([](const Screen& s) {
                EXPECT_EQ(s.focusName(), "?Browse:1");
                EXPECT_EQ(s.control("?Browse:1").selected, 2);
            })
            .accept("?Close");
        ASSERT_TRUE(run(d, InventarioConteo1_Brw));
    }
    // The count opened by "&Modificar", Ctrl+Enter or a double click; then
    // Enter stores it and ends, Esc ends storing nothing, Up and Down store
    // it and go on with the row before or after, "&Salir" stores it and closes.
    const struct {
        int row;
        int opening;  // 0: "&Modificar"; -1: a double click; else the key on the list
        int key;      // 0: none, "&Salir" pressed in the cell
        const char* focus;
        int rowAfter;
        const char *a1, *k1;
    } cells[] = {
        {1, key::ctrl(key::ENTER), key::ENTER, "?Browse:1", 1, "4", "0"},
        {1, -1, key::ENTER, "?Browse:1", 1, "4", "0"},
        {1, 0, key::ESC, "?Browse:1", 1, "0", "0"},
        {2, 0, key::UP, "?INV:CONTEO1", 1, "0", "4"},
        {1, key::ctrl(key::ENTER), key::DOWN, "?INV:CONTEO1", 2, "4", "0"},
        {1, 0, 0, nullptr, 0, "4", "0"},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(std::to_string(c.opening) + " then " + ui::keyName(c.key));
        for (const char* p : {"A1", "K1"}) ASSERT_EQ(storeCount(p, dec("0")), 0);
        ScriptDriver d;
        d.choose("?Browse:1", c.row, c.opening == -1);
        if (c.opening == 0) d.accept("?Change");
        if (c.opening > 0) d.focus("?Browse:1").press(c.opening);
        d.inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?INV:CONTEO1"); }).type("?INV:CONTEO1", "4");
        if (c.key)
            d.press(c.key).inspect([&c](const Screen& s) {
                EXPECT_EQ(s.focusName(), c.focus);
                EXPECT_EQ(s.control("?Browse:1").selected, c.rowAfter);
            });
        d.accept("?Close");
        ASSERT_TRUE(run(d, InventarioConteo1_Brw));
        EXPECT_EQ(counted("A1"), dec(c.a1));
        EXPECT_EQ(counted("K1"), dec(c.k1));
    }
    ScriptDriver locator;
    locator.type("?Locator:1", "k")
        .focus("?Locator:1")
        .press(key::ENTER)
        .expectWindow("InventarioConteo1_Brw")
        .inspect([](const Screen& s) {
            const auto& list = s.control("?Browse:1");
            EXPECT_EQ(list.rows.at(std::size_t(list.selected - 1)).at(0), "K1");
        })
        .accept("?Close");
    ASSERT_TRUE(run(locator, InventarioConteo1_Brw));
}

TEST_F(Counts, WithoutDepartmentsTheWindowDoesNotOpen) {
    ScriptDriver d;
    d.answer(rt::BUTTON_OK);
    ASSERT_TRUE(run(d, InventarioConteo1_Brw));
    EXPECT_EQ(d.messages().at(0).text, "No posee departamentos definidos, No se pueden crear productos.");
}

}  // namespace
}  // namespace clinora::stock
