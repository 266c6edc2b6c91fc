// The serial windows of a line: typed serials against stock, the work list
// and the others' reservations; a generated run; the picker and its marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/tests/party_forms_fixture.hpp"
#include "sales/serials/serials.hpp"
#include "sales/tests/serials_fixture.hpp"

namespace clinora::sales {
namespace {

using namespace core;
using namespace core::testing;

class SerialWindows : public testing::SerialStation {
protected:
    void SetUp() override {
        SerialStation::SetUp();
        for (const char* s : {"S1", "S2", "S3", "S5"}) stock("01", s);
        stock("02", "W2");
        line("DOC1", "L1", 1, 1);
    }
    // The line whose serials the windows work on.
    static void line(const char* control, const char* stamp, int movimiento, int tipreg) {
        GLO.CONTROL = control;
        GLO.FECHORA = stamp;
        DCT.CODPRO = "TV";
        GLO.CODALMNEW = "01";
        DCT.CODIGO = "01";
        GLO.MOVIMIENTO = movimiento;
        GLO.TIPREG = tipreg;
    }
    static Strings serials(const Screen& s) { return column(s, "?Browse:1", 0); }
};

TEST_F(SerialWindows, ATypedSerialIsCheckedAgainstStockTheListAndTheOtherDocuments) {
    struct Case {
        const char* what;
        int movimiento, tipreg;
        const char* typed;
        const char* title;  // of the refusal, "" when the serial is taken
        const char* text;
        bool reserved;
    };
    const Case cases[] = {
        {"sale from stock", 1, 1, "S1", "", "", true},
        {"stock of another warehouse", 1, 1, "W2", "Mensaje de Advertencia",
         "No existe el serial indicado en el inventario.", false},
        {"on another line of the document", 1, 1, "S3", "Mensaje de Advertencis", "Serial ya existe.", false},
        {"held by another station", 1, 1, "S2", "Mensaje de Advertencia", kSerialHeld, false},
        {"customer return of a serial in stock", 3, 1, "S5", "Mensaje de Advertencia", "Serial ya existe.", false},
        {"customer return of a sold serial", 3, 1, "R1", "", "", false},
        {"supplier return typed by hand", 3, 0, "S5", "Mensaje de Advertencia", "Serial ya existe.", false},
    };
    ASSERT_EQ(reserveSerial("01", "TV", "S2", "OTRO", "X1"), 0);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string control = "DOC" + std::to_string(++n);
        line(control.c_str(), "L1", c.movimiento, c.tipreg);
        row(control.c_str(), "L0", "S3");
        const bool refused = *c.title != 0;
        ScriptDriver d;
        d.accept("?Insert").type("?TDE:SERIAL", c.typed).press(key::TAB);
        if (refused) d.answer(rt::BUTTON_OK);
        d.inspect([&](const Screen& s) {
             EXPECT_EQ(serials(s), refused ? Strings{} : Strings{c.typed});
             EXPECT_FALSE(s.shown("?TDE:SERIAL"));
             EXPECT_EQ(s.shown("?Disponibles"), !(c.movimiento == 3 && c.tipreg == 1));
         }).press(key::ESC);
        ASSERT_TRUE(run(d, VendeSeriales));
        EXPECT_EQ(GLO.TOTALSERIALES, refused ? 0 : 1);
        if (refused) {
            ASSERT_EQ(d.messages().size(), 1u);
            EXPECT_EQ(d.messages()[0].title, c.title);
            EXPECT_EQ(d.messages()[0].text.substr(0, std::string(c.text).size()), c.text);
        } else {
            EXPECT_TRUE(d.messages().empty());
        }
        SerialHolder h;
        EXPECT_EQ(serialHolder("01", "TV", c.typed, &h) && h.control == control, c.reserved);
    }
}

// Another window sets the shared globals to its own line while the serial
// window is open: the serial typed is held for the line the window was
// opened for, written to that line's work list, and given back from it.
TEST_F(SerialWindows, ASerialIsHeldForTheWindowsLineWhateverAnotherWindowLeavesInTheGlobals) {
    const auto another = [](const Screen&) {
        GLO.CONTROL = "OTRO";
        GLO.FECHORA = "X9";
        GLO.MOVIMIENTO = 2;  // a quote's, which holds nothing
    };
    ScriptDriver d;
    d.inspect(another)
        .accept("?Insert")
        .type("?TDE:SERIAL", "S1")
        .press(key::TAB)
        .accept("?Insert")
        .type("?TDE:SERIAL", "S3")
        .press(key::TAB)
        .choose("?Browse:1", 2)
        .accept("?Delete")
        .accept("?Close");
    ASSERT_TRUE(run(d, VendeSeriales));
    SerialHolder h;
    ASSERT_TRUE(serialHolder("01", "TV", "S1", &h));
    EXPECT_EQ(h.control, "DOC1");
    EXPECT_EQ(h.stamp, "L1");
    EXPECT_FALSE(serialHolder("01", "TV", "S3"));  // given back
    EXPECT_EQ(count(TEMPDETSERIALES), 1);
    EXPECT_EQ(count(TEMPDETSERIALES, [] { return TDE.CONTROL.get() == "DOC1" && rt::clip(TDE.FECHORA.get()) == "L1"; }),
              1);
}

// Handed a line, the window checks the serials against the line's own
// warehouse: a customer's return checked the last sales line's warehouse
// (GLO:CODALMNEW) and took back a serial its warehouse still holds.
TEST_F(SerialWindows, AHandedLinesSerialsAreCheckedInItsWarehouse) {
    ScriptDriver d;
    d.accept("?Insert").type("?TDE:SERIAL", "W2").press(key::TAB).answer(rt::BUTTON_OK).press(key::ESC);
    VendeSerialesFor({"DEV1", "L1", "TV", "02"}, SerialFlow::CustomerReturn);  // GLO:CODALMNEW is "01"
    ASSERT_TRUE(d.ok()) << d.account();
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, "Serial ya existe.");
    EXPECT_EQ(count(TEMPDETSERIALES), 0);
}

TEST_F(SerialWindows, ChangingAndDeletingASerialGiveTheOldOneBack) {
    ScriptDriver d;
    d.accept("?Insert")
        .type("?TDE:SERIAL", "S1")
        .press(key::TAB)
        .choose("?Browse:1", 1)
        .accept("?Change")
        .type("?TDE:SERIAL", "S2")
        .press(key::TAB)
        .inspect([](const Screen& s) { EXPECT_EQ(serials(s), Strings{"S2"}); })
        .accept("?Insert")
        .type("?TDE:SERIAL", "S3")
        .press(key::TAB)
        .choose("?Browse:1", 1)
        .accept("?Delete")
        .inspect([](const Screen& s) { EXPECT_EQ(serials(s), Strings{"S3"}); })
        .accept("?Close");
    ASSERT_TRUE(run(d, VendeSeriales));
    EXPECT_FALSE(serialHolder("01", "TV", "S1"));
    EXPECT_FALSE(serialHolder("01", "TV", "S2"));
    EXPECT_TRUE(serialHolder("01", "TV", "S3"));
    EXPECT_EQ(GLO.TOTALSERIALES, 1);
}

TEST_F(SerialWindows, AGeneratedRunSkipsWhatIsNotInStock) {
    ScriptDriver d;
    d.press(key::F3)
        .expectWindow("DatosSeriesVentas_Frm")
        .type("?LOC:SERIALINI", "S1")
        .type("?LOC:CANTIDAD", "5")
        .accept("?OK")
        .answer(rt::BUTTON_YES)  // generate?
        .answer(rt::BUTTON_OK)   // S4 is not in stock
        .inspect([](const Screen& s) {
            EXPECT_EQ(serials(s), (Strings{"S1", "S2", "S3", "S5"}));
        })
        .press(key::F3)
        .type("?LOC:SERIALINI", "SERIE")
        .type("?LOC:CANTIDAD", "2")
        .accept("?OK")
        .answer(rt::BUTTON_YES)
        .answer(rt::BUTTON_OK)
        .press(key::F3)
        .type("?LOC:SERIALINI", "S7")
        .focus("?OK")
        .answer(rt::BUTTON_OK)  // a count of 0
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?LOC:CANTIDAD"); })
        .accept("?Cancel")
        .press(key::ESC);
    ASSERT_TRUE(run(d, VendeSeriales));
    ASSERT_EQ(d.messages().size(), 5u);
    EXPECT_EQ(d.messages()[1].text,
              "La generación automática de seriales,|a detectado seriales, que no existen en el inventario.");
    EXPECT_EQ(d.messages()[3].text, "Los valores de cálculo de la serie son erróneos.");
    EXPECT_EQ(d.messages()[4].text, "No se acepta la cantidad en cero (0).");
    EXPECT_EQ(GLO.TOTALSERIALES, 4);
    EXPECT_TRUE(serialHolder("01", "TV", "S5"));
}

// The serial windows' keys, one row each: on the line's list Esc and
// Shift+Tab close it, F2 opens the picker (not on a customer's return) and
// F3 the generator; in the generator each field goes back to the one above
// and on to the next, the buttons' arrows go to each other, and back from the
// first serial closes it.
TEST_F(SerialWindows, EachKeyOfTheSerialWindowsGoesWhereItShould) {
    struct Row {
        bool generator;  // in the generator, else on the line's list
        const char* from;
        int key;
        const char* focus;  // null: the window the row is in closes
        const char* opens = nullptr;
        bool edit = false;   // ends the edit of a new row's serial
        bool taken = false;  // the edit's serial stands in the list
        bool customerReturn = false;
    };
    std::vector<Row> rows = {
        {false, "?Browse:1", key::ESC, nullptr},
        {false, "?Browse:1", key::SHIFT_TAB, nullptr},
        {false, "?Browse:1", key::F2, "?Browse:1", "SeleccionarSeriales"},
        {false, "?Browse:1", key::F3, "?Browse:1", "DatosSeriesVentas_Frm"},
        // A customer brings back what the stock no longer holds: nothing to pick.
        {false, "?Browse:1", key::F2, "?Browse:1", nullptr, false, false, true},
        {true, "?LOC:SERIALINI", key::DOWN, "?LOC:CANTIDAD"},
        {true, "?LOC:SERIALINI", key::ENTER, "?LOC:CANTIDAD"},
        {true, "?LOC:CANTIDAD", key::DOWN, "?OK"},
        {true, "?LOC:CANTIDAD", key::ENTER, "?OK"},
        {true, "?OK", key::RIGHT, "?Cancel"},
        {true, "?Cancel", key::LEFT, "?OK"},
    };
    for (int back : {key::ESC, key::UP, key::SHIFT_TAB}) {
        rows.push_back({true, "?LOC:SERIALINI", back, nullptr});
        rows.push_back({true, "?LOC:CANTIDAD", back, "?LOC:SERIALINI"});
        rows.push_back({true, "?OK", back, "?LOC:CANTIDAD"});
        rows.push_back({true, "?Cancel", back, "?LOC:CANTIDAD"});
    }
    // Esc, Up, Down and Shift+Tab drop a serial's edit unchecked; Enter ends it as Tab
    // does (the two take S1 and S5: the rows a run takes stay in the work list).
    for (int k : {key::ESC, key::UP, key::DOWN, key::SHIFT_TAB, key::ENTER, key::TAB})
        rows.push_back({false, "?TDE:SERIAL", k, nullptr, nullptr, true, k == key::ENTER || k == key::TAB});
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.from) + " " + ui::keyName(r.key) + (r.customerReturn ? " return" : ""));
        line("DOC1", "L1", r.customerReturn ? 3 : 1, 1);
        ScriptDriver d;
        if (r.generator) {
            d.press(key::F3).expectWindow("DatosSeriesVentas_Frm");
            // A first serial and a count, which the buttons check.
            d.type("?LOC:SERIALINI", "S1").type("?LOC:CANTIDAD", "1");
        }
        if (r.edit) {
            const std::string serial = r.key == key::TAB ? "S5" : "S1";
            d.accept("?Insert").type(r.from, serial).press(r.key);
            d.inspect([&r, serial](const Screen& s) {
                 const Strings listed = serials(s);
                 EXPECT_EQ(std::find(listed.begin(), listed.end(), serial) != listed.end(), r.taken);
             }).press(key::ESC);
        } else {
            d.focus(r.from).press(r.key);
        }
        if (r.opens) d.expectWindow(r.opens).close().expectWindow("VendeSeriales");
        if (r.focus) d.inspect([&r](const Screen& s) { EXPECT_EQ(s.focusName(), r.focus); }).close();
        if (r.generator) d.expectWindow("VendeSeriales").press(key::ESC);
        ASSERT_TRUE(run(d, VendeSeriales));
        EXPECT_TRUE(d.messages().empty()) << d.messages().front().text;
        EXPECT_EQ(d.windowsOpened().size(), 1u + (r.opens || r.generator ? 1u : 0u));
    }
}

TEST_F(SerialWindows, ThePickerKeepsItsMarksToItselfAndHidesHeldSerials) {
    ASSERT_EQ(reserveSerial("01", "TV", "S2", "OTRO", "X1"), 0);
    row("DOC1", "L0", "S3");  // already on another line: skipped without a word
    ScriptDriver d;
    d.press(key::F2)
        .expectWindow("SeleccionarSeriales")
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, "?Browse:1", 1), (Strings{"S1", "S3", "S5"}));
        })
        .choose("?Browse:1", 1)  // a click marks
        .choose("?Browse:1", 2)
        .press(key::SPACE)  // Space too, and back
        .press(key::SPACE)
        .choose("?Browse:1", 3)
        .choose("?Browse:1", 3)  // and back
        .press(key::SPACE)
        .press(key::ENTER)  // Enter too, and back
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?Browse:1").rowStyles.at(2).icon, "MarkNo.ico"); })
        .press(key::ENTER)
        .inspect([](const Screen& s) {
            for (const auto& style : s.control("?Browse:1").rowStyles) EXPECT_EQ(style.icon, "MarkYes.ico");
        })
        .press(key::SHIFT_TAB)
        .expectWindow("VendeSeriales")
        .inspect([](const Screen& s) {
            EXPECT_EQ(serials(s), (Strings{"S1", "S5"}));
        })
        .press(key::ESC);
    ASSERT_TRUE(run(d, VendeSeriales));
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(count(SERIALES, [] { return SER.MARCA != 0; }), 0);  // the shared file is never marked
    EXPECT_EQ(count(TEMPDETSERIALES, [] { return TDE.FECHORA.get().starts_with("L1"); }), 2);
}

}  // namespace
}  // namespace clinora::sales
