// The price inquiry: prices and costs with tax, the stock total, the code or
// reference mode, the lists each search runs, and nothing ever stored.
#include <gtest/gtest.h>

#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/prodreemplazos.hpp"
#include "core/dictionary/files/tempinventml.hpp"
#include "sales/tests/pickers_fixture.hpp"

namespace clinora::sales {
namespace {

using namespace testing;

// P1 carries tax, three prices, costs and stock; P2 has no tax and no stock; K1 is a kit. By code
// they run K1, P1, P2, and by name GASA, JARABE, KIT, and the tests choose rows by those
// positions. A product added here shifts them. DET is cleared so the window starts from an empty
// line.
class PriceInquiry : public SalesLineStation {
protected:
    void SetUp() override {
        SalesLineStation::SetUp();
        record(DEPARTML, {{"CODIGO", "D1"}, {"NOMBRE", "Farmacia"}});
        product("P1", "JARABE TOS",
                {{"PRECIO1", "10"},
                 {"PRECIO2", "9.99"},
                 {"PRECIO3", "0"},
                 {"IMPPOR", "16"},
                 {"COSTOACT", "6.25"},
                 {"COSTOPRO", "6"},
                 {"CODREF", "REF-1"},
                 {"EXISTENCIA", "5"},
                 {"EXISTENCIA3", "-2.5"},
                 {"EXISTENCIA5", "1"},
                 {"CANRESERVADA", "3"},
                 {"UNIDAD", "CJ"}});
        product("P2", "GASA ESTERIL", {{"PRECIO1", "4.5"}, {"IMPPOR", "0"}, {"CODREF", "REF-2"}});
        product("K1", "KIT CURAS", {{"PROCOMPUESTO", "1"}, {"PRECIO1", "20"}});
        DET.clear();
    }
};

TEST_F(PriceInquiry, ACodeShowsItsPricesWithTaxStockAndCostsOnlyWithTheRight) {
    // The same steps run without the right and with it, so the amounts are shown to be the same
    // and the cost field alone is expected to differ.
    for (int right : {0, 1}) {
        SCOPED_TRACE(right);
        SEC.VERCOSTOINFOVENT = right;
        ScriptDriver d;
        d.type("?DET:CODPRO", "P1")
            .press(key::TAB)
            .inspect([right](const Screen& s) {
                EXPECT_EQ(s.value("?INV:CODREF"), "REF-1");
                EXPECT_EQ(s.value("?DET:DESCRIP1"), "JARABE TOS");
                // 10 with 16 % tax: 10 × 1.16 = 11.60.
                EXPECT_EQ(s.value("?LOC:IVAPRECIO1"), "11.60");
                EXPECT_EQ(s.value("?LOC:IVAPRECIO2"), "11.59");  // 11.5884
                EXPECT_EQ(s.value("?LOC:IVAPRECIO3"), "0.00");
                // The last cost takes the product's tax too: 6.25 × 1.16 = 7.25. The average cost
                // of 6 would give 6.96.
                EXPECT_EQ(s.value("?LOC:COSTOULTCONIVA"), "7.25");
                // 5 − 2.5 + 1 = 3.50. The 3 reserved units are shown in their own field and aren't
                // taken off the total.
                EXPECT_EQ(s.value("?LOC:TOTALEXISTENCIAS"), "3.50");  // a negative column lowers the total
                EXPECT_EQ(s.value("?INV:CANRESERVADA"), "3.00");
                EXPECT_EQ(s.shown("?INV:COSTOACT"), right == 1);
                EXPECT_EQ(s.focusName(), "?DET:DESCRIP1");
            })
            .type("?DET:CODPRO", "P2")
            .press(key::TAB)
            .inspect([](const Screen& s) {
                EXPECT_EQ(s.value("?LOC:IVAPRECIO1"), "4.50");  // no tax: the same amount
                // A product without stock fields shows zero, so nothing of P1's 3.50 is carried
                // over to P2.
                EXPECT_EQ(s.value("?LOC:TOTALEXISTENCIAS"), "0.00");
            })
            .accept("?Salir");
        ASSERT_TRUE(run(d, ConsultaPRECIOS_Frm, ui::InsertRecord));
    }
    // Both runs were opened to insert and still left no detail record; what remains is the last
    // code looked up, in GLO.CODPRO.
    EXPECT_EQ(count(DETMOVML), 0);
    EXPECT_EQ(GLO.CODPRO.str(), "P2");
}

TEST_F(PriceInquiry, CtrlTabSwitchesToReferencesAndTheModeOutlivesTheWindow) {
    // BUSCACODREF starts at 1, the search by product code; Ctrl+Tab turns it to 2, the search by
    // reference, and back. The picture on "?ModoBusqueda" follows it.
    ScriptDriver d;
    d.inspect(
         [](const Screen& s) { EXPECT_EQ(s.control("?ModoBusqueda").image, "C:\\Halvane\\Imagenes\\PorProducto.ico"); })
        .focus("?DET:CODPRO")
        .press(key::CTRL | key::TAB)
        .inspect([](const Screen& s) {
            // The switch leaves the focus on the code, so the next text typed there is already
            // read as a reference.
            EXPECT_EQ(s.control("?ModoBusqueda").image, "C:\\Halvane\\Imagenes\\PorReferencia.ico");
            EXPECT_EQ(s.focusName(), "?DET:CODPRO");
        })
        .type("?DET:CODPRO", "REF-2")
        .press(key::TAB)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?DET:CODPRO"), "P2"); })
        .focus("?DET:CODPRO")
        .press(key::CTRL | key::TAB)
        .press(key::CTRL | key::TAB)
        .press(key::ESC);
    ASSERT_TRUE(run(d, ConsultaPRECIOS_Frm, ui::InsertRecord));
    // One switch, then two more, makes 1, 2, 1, 2. The value is a global, so it stays after the
    // window has closed and the next opening starts from it.
    EXPECT_EQ(GLO.BUSCACODREF, 2);
    EXPECT_EQ(GLO.ESCAPAR, 1);
    EXPECT_EQ(GLO.INSERTAR, 0);
    EXPECT_TRUE(GLO.SELINFO == "R");
}

TEST_F(PriceInquiry, AnUnknownCodeOpensTheListAndACancelReturnsToTheCode) {
    ScriptDriver d;
    d.type("?DET:CODPRO", "X9")
        .press(key::TAB)
        .expectWindow("SeleccInventarioEstandar")
        .accept("?Close")
        .inspect([](const Screen& s) {
            // A cancelled list leaves the entry where it was and puts no description on the line.
            EXPECT_EQ(s.focusName(), "?DET:CODPRO");
            EXPECT_EQ(s.value("?DET:DESCRIP1"), "");
        })
        .type("?DET:CODPRO", "X9")
        .press(key::F2)
        .expectWindow("SeleccInventarioEstandar")
        .choose("?List", 3)
        .accept("?Select")
        .inspect([](const Screen& s) {
            // Row 3 of the list in code order K1, P1, P2; the reference shown is read from the
            // chosen product.
            EXPECT_EQ(s.value("?DET:CODPRO"), "P2");
            EXPECT_EQ(s.value("?INV:CODREF"), "REF-2");
        })
        .accept("?Salir");
    ASSERT_TRUE(run(d, ConsultaPRECIOS_Frm, ui::InsertRecord));
}

// Every lookup key of the code entry, and a click into it, looks up what it
// holds (an unknown code opens the list), and Up, Down or Esc on the
// description close the window.
TEST_F(PriceInquiry, EachKeyOfTheCodeAndTheDescriptionDoesWhatItShould) {
    // The keys that don't follow in sequence, the mouse click among them; F3 to F12 are added by
    // the loop, which makes sixteen in all.
    std::vector<int> lookups = {key::F2,        key::alt(key::F2),    key::ctrl(key::F2),
                                key::ctrl('V'), key::shift(key::ESC), key::MOUSE_LEFT};
    for (int k = key::F3; k <= key::F12; ++k) lookups.push_back(k);
    for (int k : lookups) {
        SCOPED_TRACE(ui::keyName(k));
        ScriptDriver d;
        // X9 isn't on file, so the list opening is the sign that the key ran the look-up.
        d.type("?DET:CODPRO", "X9")
            .press(k)
            .expectWindow("SeleccInventarioEstandar")
            .accept("?Close")
            .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?DET:CODPRO"); })
            .accept("?Salir");
        ASSERT_TRUE(run(d, ConsultaPRECIOS_Frm, ui::InsertRecord));
    }
    // Only Esc from the code asks the caller for the totals.
    const struct {
        const char* at;
        int key;
        int escapar;
    } ways[] = {{"?DET:CODPRO", key::UP, 0},   {"?DET:CODPRO", key::DOWN, 0},   {"?DET:CODPRO", key::ESC, 1},
                {"?DET:DESCRIP1", key::UP, 0}, {"?DET:DESCRIP1", key::DOWN, 0}, {"?DET:DESCRIP1", key::ESC, 0}};
    for (const auto& w : ways) {
        SCOPED_TRACE(std::string(w.at) + " " + ui::keyName(w.key));
        // Both globals start at the opposite of what Esc on the code should leave, 0 and 1, so the
        // window itself must have written them. The script has no "?Salir": the key alone has to
        // end the window.
        GLO.INSERTAR = 1;
        GLO.ESCAPAR = 0;
        ScriptDriver d;
        d.focus(w.at).press(w.key);
        ASSERT_TRUE(run(d, ConsultaPRECIOS_Frm, ui::InsertRecord));
        EXPECT_EQ(GLO.INSERTAR, 0);
        EXPECT_EQ(GLO.ESCAPAR, w.escapar);
    }
}

TEST_F(PriceInquiry, AReplacementChosenInTheCodeListIsTheProductShown) {
    // P2 is entered as the replacement of P1, so the list of replacements opened from P1 has one
    // row to select.
    record(PRODREEMPLAZOS, {{"CODPRO", "P1"}, {"CODREEMPLAZO", "P2"}, {"INDICE", "1"}});
    ScriptDriver d;
    d.type("?DET:CODPRO", "Z")
        .press(key::TAB)
        .expectWindow("SeleccInventarioEstandar")
        .choose("?List", 2)  // P1
        .accept("?Reemplazos")
        .expectWindow("Reemplazos_Brw")
        .accept("?Select")
        .inspect([](const Screen& s) {
            // The script presses no "?Select" in the product list: choosing the replacement closes
            // that list too, and P2, not the highlighted P1, reaches the inquiry.
            EXPECT_EQ(s.value("?DET:CODPRO"), "P2");
            EXPECT_EQ(s.value("?DET:DESCRIP1"), "GASA ESTERIL");
        })
        .accept("?Salir");
    ASSERT_TRUE(run(d, ConsultaPRECIOS_Frm, ui::InsertRecord));
}

TEST_F(PriceInquiry, TheDescriptionRunsTheWordSearchOnlyForAWordBetweenAsterisks) {
    // The word search needs an asterisk at both ends and something between them. "*" and "**" hold
    // no word and "*TOS" is open at the end, so they go to the list by name, as plain "TOS" does.
    struct Case {
        const char* text;
        const char* list;
    } cases[] = {{"*TOS*", "SeleccInventarioEstandarNOMBRE_ASTERISCO"},
                 {"*", "SeleccInventarioEstandarNOMBRE"},
                 {"**", "SeleccInventarioEstandarNOMBRE"},
                 {"TOS", "SeleccInventarioEstandarNOMBRE"},
                 {"*TOS", "SeleccInventarioEstandarNOMBRE"}};
    TEMPINVENTML.access().Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ScriptDriver d;
        d.type("?DET:DESCRIP1", c.text)
            .press(key::TAB)
            .expectWindow(c.list)
            .accept("?Close")
            .inspect([](const Screen& s) {
                // Cancelling either list blanks the text searched for, so a search text doesn't
                // stay on the line as if it were a product's description.
                EXPECT_EQ(s.value("?DET:DESCRIP1"), "");
                EXPECT_EQ(s.focusName(), "?DET:DESCRIP1");
            })
            .press(key::ESC);
        ASSERT_TRUE(run(d, ConsultaPRECIOS_Frm, ui::InsertRecord));
        EXPECT_EQ(GLO.NOMPRO.str(), "");
    }
    TEMPINVENTML.access().Close();
}

// Opened alone the return is GLO:MOVIMIENTO's; a return window hands its
// own, whatever another window's document left there.
TEST_F(PriceInquiry, AKitSoughtByDescriptionForAReturnIsRefused) {
    // In the first case the global holds 3, a return, and the window goes by it. In the second the
    // global says 1, a sale, and the true handed to ConsultaPRECIOS_FrmFor must prevail.
    struct Case {
        const char* what;
        int movement;
        void (*open)();
    };
    for (const Case c :
         {Case{"alone", 3, ConsultaPRECIOS_Frm}, Case{"from a return", 1, [] { ConsultaPRECIOS_FrmFor(true); }}}) {
        SCOPED_TRACE(c.what);
        GLO.MOVIMIENTO = c.movement;
        ScriptDriver d;
        d.type("?DET:DESCRIP1", "KIT")
            .press(key::TAB)
            .expectWindow("SeleccInventarioEstandarNOMBRE")
            .choose("?List", 3)  // by name: GASA, JARABE, KIT
            .accept("?Select")
            .answer(rt::BUTTON_OK)
            .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?DET:CODPRO"); })
            // By code the kit is shown.
            .type("?DET:CODPRO", "K1")
            .press(key::TAB)
            .inspect([](const Screen& s) { EXPECT_EQ(s.value("?DET:DESCRIP1"), "KIT CURAS"); })
            .accept("?Salir");
        ASSERT_TRUE(run(d, c.open, ui::InsertRecord));
        // The single message comes from the search by description; showing the same kit by its
        // code adds none.
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].text,
                  "Kit o producto compuesto no puede ser utilizado para devoluciones.|Debe darle entrada a cada una de "
                  "sus partes.");
        EXPECT_EQ(d.messages()[0].icon, rt::Icon::Information);
    }
}

TEST_F(PriceInquiry, AChangeOrDeleteRequestIsRefused) {
    // The window serves insert requests; for these two it shows a message and ends before a window
    // is opened, which the empty list of opened windows confirms.
    for (int request : {ui::ChangeRecord, ui::DeleteRecord}) {
        ScriptDriver d;
        d.answer(rt::BUTTON_OK);
        ASSERT_TRUE(run(d, ConsultaPRECIOS_Frm, request));
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].title, "Solicitud inválida");
        EXPECT_TRUE(d.windowsOpened().empty());
    }
}

}  // namespace
}  // namespace clinora::sales
