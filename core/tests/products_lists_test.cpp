// The product selection lists: the select protocol, the detail panel, the tabs, the replacement
// hand-back, the information key, the word searches and the lookups' search panel.
#include <gtest/gtest.h>

#include <cstdio>

#include "core/dictionary/files/tempinventml.hpp"
#include "core/products/hooks.hpp"
#include "core/products/product_lists.hpp"
#include "core/tests/products_lookups_fixture.hpp"
#include "core/tests/search_panel_walk.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::core {
namespace {

using ui::testing::ScriptDriver;
using ui::testing::Screen;
namespace key = ui::key;

// Walks the product selection lists, the word searches and the lookups through their keys, tabs
// and buttons. Each test sets GlobalRequest, since SelectRecord makes a list offer a choice while
// 0 only lets the user look, then queues a script and calls the list. The answer comes back in
// GlobalResponse, in INV or GLO for the chosen product and in DCT for the original and its
// replacement. The information window is swapped for a function that counts its calls here and
// notes the product, so a key press can be checked without opening the real one.
int infoCalls = 0;
std::string infoProduct;
// Takes the code from INV at the moment of the call, which shows that the list had brought the
// highlighted product into INV before calling.
void fakeInfo() {
    ++infoCalls;
    infoProduct = INV.CODPRO.get();
}

// Four products serve all the tests: P1 and P4 are goods, P2 and P3 services. Their codes,
// departments and references sort differently, so the rows reveal which order a list uses.
class ProductLists : public testing::ProductStation {
protected:
    void SetUp() override {
        ProductStation::SetUp();
        add(ALMACEN, {{"CODIGO", "01"}, {"NOMBRE", "Principal"}});
        // Gives the worked numbers of the detail panel: 10 with 12 percent is 11.20, and the
        // stocks 1.25 + 2.005 make 3.255.
        product("P1", "ASPIRINA 500",
                {{"PRECIO1", "10"},
                 {"IMPPOR", "12"},
                 {"EXISTENCIA", "1.25"},
                 {"EXISTENCIA2", "2.005"},
                 {"COSTOACT", "7"},
                 {"CODREF", "R9"}});
        // Its whole stock is in the fifth warehouse, so a total that leaves out a warehouse would
        // show 0. CASPIA also holds "ASPI" in the middle, which the word searches need.
        product("P2", "CASPIA", {{"TIPINV", "1"}, {"CODIGO", "AB"}, {"EXISTENCIA5", "4"}, {"CODREF", "R1"}});
        // Department AA comes before the AB of P2, the reverse of the order by code.
        product("P3", "LAMPARA", {{"TIPINV", "1"}, {"CODIGO", "AA"}});
        product("P4", "BOMBA AGUA 1/2", {{"CODREF", "R5"}});
        // Leftovers of an earlier selection: a list must replace the original code and clear the
        // replacement, or its caller would act on old values.
        DCT.CODORG = "VIEJO";
        DCT.CODREEMPLAZO = "VIEJO";
        GlobalRequest = ui::SelectRecord;
        infoCalls = 0;
        // The registered window must be read before the next line replaces it, or TearDown would
        // have nothing to put back.
        realInfo_ = productWindow(ProductWindow::Info);
        registerProductWindow(ProductWindow::Info, fakeInfo);
    }
    void TearDown() override {
        registerProductWindow(ProductWindow::Info, realInfo_);  // the tests after these open the real one
        ProductStation::TearDown();
    }
    ProductWindowProc realInfo_ = nullptr;
};

TEST_F(ProductLists, FullListChoiceAndDetailPanel) {
    ScriptDriver d;
    d.inspect([&](const Screen& s) {
         EXPECT_EQ(column(s), (std::vector<std::string>{"P1", "P2", "P3", "P4"}));
         EXPECT_FALSE(s.shown("?COSTOACT"));  // no cost right
         EXPECT_FALSE(s.shown("?Moneda"));
         // SetUp stores warehouse 01 alone, so the first name is found and the second falls back
         // to "Desconocido".
         EXPECT_EQ(s.value("?LOC:DESALM1"), "Principal");
         EXPECT_EQ(s.value("?LOC:DESALM2"), "Desconocido");
     })
        .choose("?List", 1)
        .inspect([&](const Screen& s) {
            EXPECT_EQ(s.value("?LOC:PRECIOIVA1"), "11.20");
            // 3.255 rounded to the two places of this list.
            EXPECT_EQ(s.value("?LOC:EXISTENCIAS"), "3.26");  // two decimals in the list by code
            EXPECT_EQ(s.value("?DEP:NOMBRE"), "Farmacia");
            // The two blanks at the end belong to the value and are compared; a trimmed text would
            // fail here.
            EXPECT_EQ(s.value("?LOC:DESCRIPCCIOPRODUCTO"), "ASPIRINA 500  ");
        })
        .choose("?List", 4)
        .accept("?Select");
    SeleccInventarioEstandar();
    EXPECT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(GlobalResponse, ui::RequestCompleted);
    EXPECT_EQ(INV.CODPRO.get(), "P4");
    EXPECT_EQ(INV.DESCRIP1.get(), "BOMBA AGUA 1/2");
    // The choice comes back twice, as the record in INV and as the original code here, while the
    // empty replacement below says that the product itself was chosen.
    EXPECT_EQ(DCT.CODORG.str(), "P4");
    EXPECT_TRUE(DCT.CODREEMPLAZO.empty());
}

// Two switches each uncover a part of the by-name list: the user's cost right shows the cost
// field, and RECONVERSION the button to the prices in the second currency.
TEST_F(ProductLists, CostAndSecondCurrencyFollowTheSwitches) {
    SEC.VERCOSTOINFOVENT = 1;
    DCT.RECONVERSION = 1;
    // The trailing blanks are there on purpose: the button must show the name without them.
    DCT.NOMBREMONEDA = "Dólares  ";
    DCT.FACTORCONVERSION = rt::Decimal::parse("2");
    DCT.MULTIPLICA_DIVIDE = "*";
    ScriptDriver d;
    d.inspect([&](const Screen& s) {
         EXPECT_TRUE(s.shown("?COSTOACT"));
         EXPECT_EQ(s.control("?Moneda").text, "Dólares");
     })
        .chooseTab("?Tab3")
        .inspect([](const Screen& s) { EXPECT_FALSE(s.shown("?COSTOACT")); })
        .chooseTab("?Tab1")
        .choose("?List", 1)
        .accept("?Moneda")
        .inspect([](const Screen& s) {
            // The factor 2 with "*" multiplies, so 10 becomes 20.00 and the price with tax goes
            // from 11.20 to 22.40.
            EXPECT_EQ(s.value("?GLO:BSPRECIO1"), "20.00");
            // A percentage is not money and stays at 12.
            EXPECT_EQ(s.value("?GLO:BSIMPPOR"), "12.00");
        })
        .accept("?Close")
        .accept("?Close");
    // The two closes in the script belong to different windows, the currency window first and then
    // the list, which is thereby cancelled.
    SeleccInventarioEstandarNOMBRE();
    EXPECT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(GlobalResponse, ui::RequestCancelled);
    EXPECT_EQ(GLO.BSPRECIOIVA1.get().toString(2), "22.40");
    EXPECT_EQ(DCT.CODORG.str(), "P1");  // the by-name list's first row
}

// The services tab goes by department even in the list by reference, and its search entry looks
// for a department: "ab" in small letters finds AB.
TEST_F(ProductLists, ServicesTabOrdersAndLocatesByDepartment) {
    ScriptDriver d;
    d.chooseTab("?Tab2")
        .inspect([&](const Screen& s) {
            EXPECT_EQ(column(s), (std::vector<std::string>{"P3", "P2"}));
        })
        .type("?Buscar", "ab")
        .press(key::TAB)
        .inspect([&](const Screen& s) {
            const auto& l = s.control("?List");
            // Rows are counted from 1 and 0 means none selected; the check must come before the
            // subtraction, which would otherwise wrap round to a huge index.
            ASSERT_GT(l.selected, 0);
            EXPECT_EQ(l.rows.at(std::size_t(l.selected - 1)).at(0), "P2");
        })
        .chooseTab("?Tab3")
        .inspect([&](const Screen& s) {
            // The goods are in order of code; by reference P4 with R5 would come before P1 with
            // R9.
            EXPECT_EQ(column(s), (std::vector<std::string>{"P1", "P4"}));
        })
        .close();
    SeleccInventarioEstandarREFERENCIA();
    EXPECT_TRUE(d.ok()) << d.account();
}

TEST_F(ProductLists, PlainBrowseHidesSelectAndSalirCompletes) {
    GlobalRequest = 0;
    ScriptDriver d;
    d.inspect([](const Screen& s) { EXPECT_FALSE(s.shown("?Select")); }).accept("?Close");
    SeleccInventarioEstandar_RAPIDA();
    EXPECT_TRUE(d.ok()) << d.account();
    // With nothing to select, "?Close" is the regular way out and completes; the same button
    // cancels when a record was requested.
    EXPECT_EQ(GlobalResponse, ui::RequestCompleted);
}

TEST_F(ProductLists, QuickListsCountEveryWarehouse) {
    // The two quick lists show the same total with different numbers of decimals, so each brings
    // its own expected text.
    const std::pair<void (*)(), const char*> cases[] = {{SeleccInventarioEstandarNOMBRE_RAPIDA, "4.00"},
                                                        {SeleccInventarioAliasEstandar_RAPIDA, "4.000"}};
    for (const auto& [list, shown] : cases) {
        GlobalRequest = ui::SelectRecord;
        ScriptDriver d;
        d.inspect([&](const Screen& s) {
             for (const auto& row : s.control("?List").rows)
                 if (row.at(0) == "P2") {
                     EXPECT_EQ(row.at(3), shown);
                 }
         }).close();
        list();
        EXPECT_TRUE(d.ok()) << d.account();
    }
}

// The first visit to the replacements ends without a pick and returns to the open list; the second
// picks P3, and the list then closes without a further step.
TEST_F(ProductLists, PickedReplacementClosesTheList) {
    add(PRODREEMPLAZOS, {{"CODPRO", "P1"}, {"CODREEMPLAZO", "P3"}, {"INDICE", "1"}});
    ScriptDriver d;
    d.choose("?List", 1)
        .accept("?Reemplazos")
        .expectWindow("Reemplazos_Brw")
        .inspect([&](const Screen& s) {
            EXPECT_EQ(s.value("?LOC:DESORG1"), "ASPIRINA 500");
            EXPECT_EQ(column(s), (std::vector<std::string>{"P3"}));
            EXPECT_EQ(column(s, 1), (std::vector<std::string>{"LAMPARA"}));
        })
        .close()  // no pick: the list stays open
        .expectWindow("SeleccInventarioEstandar_RAPIDA")
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?List"); })
        .accept("?Reemplazos")
        .choose("?List", 1, true);
    SeleccInventarioEstandar_RAPIDA();
    EXPECT_TRUE(d.ok()) << d.account();
    // The list reports a cancelled request although a replacement was picked, so a caller has to
    // look at CODREEMPLAZO and not just at the response.
    EXPECT_EQ(GlobalResponse, ui::RequestCancelled);
    EXPECT_EQ(DCT.CODREEMPLAZO.str(), "P3");
    EXPECT_TRUE(DCT.CODEQUIVALENCIA.empty());
}

TEST_F(ProductLists, TabbingOntoARelationButtonClearsItsCode) {
    // The second field says whether the focus on "?Reemplazos" empties the equivalence code too,
    // as the full list does, or the replacement code alone, as the quick one does.
    struct Case {
        void (*list)();
        bool clearsBoth;
    };
    for (const Case& c : {Case{SeleccInventarioEstandar, true}, Case{SeleccInventarioEstandar_RAPIDA, false}}) {
        GlobalRequest = ui::SelectRecord;
        ScriptDriver d;
        // The codes are planted by a step of the script, with the window already open, so what
        // empties them is the move of the focus and not the opening.
        d.inspect([](const Screen&) {
             DCT.CODREEMPLAZO = "X";
             DCT.CODEQUIVALENCIA = "X";
         })
            .focus("?Reemplazos")
            .inspect([&](const Screen&) {
                EXPECT_TRUE(DCT.CODREEMPLAZO.empty());
                // In the quick list the "X" must survive, which is why emptiness is compared with
                // the expected flag.
                EXPECT_EQ(DCT.CODEQUIVALENCIA.empty(), c.clearsBoth);
            })
            .close();
        c.list();
        EXPECT_TRUE(d.ok()) << d.account();
    }
}

TEST_F(ProductLists, InformationKeyFollowsTheUserOption) {
    struct Case {
        void (*list)();
        int option;
        int calls;
    };
    // The user option decides in most lists; the two alias lists call the window even with the
    // option off, as their rows with 0 and 1 state.
    const Case cases[] = {
        {SeleccInventarioEstandar, 0, 0},
        {SeleccInventarioEstandar, 1, 1},
        {SeleccInventarioAliasEstandar, 0, 1},
        {SeleccInventarioEstandarNOMBRE, 1, 1},
        {SeleccInventarioEstandarREFERENCIA, 0, 0},
        {SeleccInventarioEstandarREFERENCIA, 1, 1},
        {SeleccInventarioEstandar_RAPIDA, 1, 1},
        {SeleccInventarioEstandarNOMBRE_RAPIDA, 0, 0},
        {SeleccInventarioEstandarNOMBRE_RAPIDA, 1, 1},
        {SeleccInventarioEstandarREFERENCIA_RAPIDA, 0, 0},
        {SeleccInventarioEstandarREFERENCIA_RAPIDA, 1, 1},
        {SeleccInventarioAliasEstandar_RAPIDA, 0, 1},
    };
    for (const Case& c : cases) {
        GLO.ESTADISENINFOPROD = Byte(c.option);
        GlobalRequest = ui::SelectRecord;
        infoCalls = 0;
        // Declared outside the script because it is filled while the list runs and compared after
        // the list has returned.
        std::string highlighted;
        ScriptDriver d;
        // The second row is a different product from list to list, so its code is read from the
        // screen before F3 is pressed.
        d.choose("?List", 2).inspect([&](const Screen& s) { highlighted = column(s).at(1); }).press(key::F3).close();
        c.list();
        EXPECT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(infoCalls, c.calls) << c.option;
        // infoProduct keeps the code from an earlier row when no call was made, so it is compared
        // only after an expected call.
        if (c.calls) {
            EXPECT_EQ(infoProduct, highlighted);
        }
    }
}

// The other keys of every list: F10 shows the photo where there is a detail
// panel (the quick lists have none: F10 leaves the list as it is), Enter on
// the list chooses the highlighted product and Esc leaves without one.
TEST_F(ProductLists, EveryListTakesItsPhotoEnterAndEscKeys) {
    using Procedure = void (*)();
    // The flag tells whether the list has a detail panel, and with it whether F10 opens the photo.
    const std::pair<Procedure, bool> lists[] = {
        {SeleccInventarioEstandar, true},
        {SeleccInventarioEstandarNOMBRE, true},
        {SeleccInventarioEstandarREFERENCIA, true},
        {SeleccInventarioAliasEstandar, true},
        {SeleccInventarioEstandar_RAPIDA, false},
        {SeleccInventarioEstandarNOMBRE_RAPIDA, false},
        {SeleccInventarioEstandarREFERENCIA_RAPIDA, false},
        {SeleccInventarioAliasEstandar_RAPIDA, false},
    };
    for (const auto& [list, photo] : lists)
        for (const int k : {key::F10, key::ENTER, key::ESC}) {
            SCOPED_TRACE(ui::keyName(k));
            GlobalRequest = ui::SelectRecord;
            ScriptDriver d;
            d.inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?List"); })  // where each list opens
                .choose("?List", 2)
                .press(k);
            // F10 leaves the list open, so the script has to check the focus and close it. Enter
            // and Esc end the list themselves and need no further step.
            if (k == key::F10) {
                if (photo) d.expectWindow("MuestraFoto").clickWindow();
                d.inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?List"); }).close();
            }
            list();
            EXPECT_TRUE(d.ok()) << d.account();
            // Closing after F10 counts as cancelled just like Esc; Enter alone completes the
            // request.
            EXPECT_EQ(GlobalResponse, k == key::ENTER ? ui::RequestCompleted : ui::RequestCancelled);
        }
    // Enter in the search entry acts as Tab: the locator finds, the window stays.
    for (const auto& [list, photo] : lists) {
        GlobalRequest = ui::SelectRecord;
        ScriptDriver d;
        // Enter here must move the focus on without choosing, so the response stays cancelled even
        // though P3 can be found.
        d.type("?Buscar", "P3")
            .press(key::ENTER)
            .inspect([](const Screen& s) { EXPECT_NE(s.focusName(), "?Buscar"); })
            .close();
        list();
        EXPECT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(GlobalResponse, ui::RequestCancelled);
    }
    // Enter on a button presses it: on "&Salir" the list is left without a
    // product. Opened only to look, the list has no default button and Enter
    // on it does nothing.
    for (const auto& [list, photo] : lists) {
        GlobalRequest = ui::SelectRecord;
        ScriptDriver d;
        // A product is highlighted before the focus goes to "?Close", so a list that took Enter as
        // a choice would complete instead of cancelling.
        d.choose("?List", 2).focus("?Close").press(key::ENTER);
        list();
        EXPECT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(GlobalResponse, ui::RequestCancelled);
        // The same list once more, opened to look: Enter on the rows must leave it open, and it
        // takes "?Close" to end it, this time as completed.
        GlobalRequest = 0;
        ScriptDriver look;
        look.choose("?List", 2)
            .press(key::ENTER)
            .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?List"); })
            .accept("?Close");
        list();
        EXPECT_TRUE(look.ok()) << look.account();
        EXPECT_EQ(GlobalResponse, ui::RequestCompleted);
    }
}

// Adds what the word searches need: their work file, kept open around the window so that a script
// step can count its records, and an empty chosen code.
class WordSearch : public ProductLists {
protected:
    void SetUp() override {
        ProductLists::SetUp();
        ASSERT_EQ(TEMPINVENTML.access().Open(), data::Level::Benign);
        GLO.PRODUCTOSELECCTED = "";
    }
    void TearDown() override {
        // Closed before the base class takes the station down, the reverse of the order in SetUp.
        TEMPINVENTML.access().Close();
        ProductLists::TearDown();
    }
    // The number is padded to two digits, so up to 99 the codes sort as text in the order they
    // were made: T02 before T10.
    void many(int n) {
        for (int i = 1; i <= n; ++i) {
            char code[16];
            std::snprintf(code, sizeof code, "T%02d", i);
            product(code, std::string("MOTOR ") + code);
        }
    }
};

// The lists by code, by name and by words carry each of the product's values in a column of its
// own with its width, the costs only for a user who may see them, the stocks with their three
// stored decimals and each row's own department.
TEST_F(WordSearch, TheFamilyListsCarryEveryColumnSideways) {
    using Strings = std::vector<std::string>;
    // Code, description and reference; 17 columns without a heading, the costs the ninth and tenth.
    Strings headings{"Código", "Descripción", "Referencia"};
    // Adds seventeen empty headings after the three named ones, at positions 3 to 19; the named
    // ones below therefore start at 20.
    headings.resize(20);
    // Counted from 0, so 8 and 9 are the ninth and tenth columns.
    const std::size_t costAt = 8;
    for (const char* h : {"FOTO", "EXISTENCIA 2", "EXISTENCIA 3", "EXISTENCIA 4", "EXISTENCIA 5", "UBICACION 1",
                          "UBICACION 2", "UBICACION 3", "UBICACION 4", "UBICACION 5", "GRUPOINV", "LINEAINV",
                          "loc : descripccioproducto", "CANRESERVADA"})
        headings.push_back(h);
    add(DEPARTML, {{"CODIGO", "D2"}, {"NOMBRE", "Ortopedia"}});
    product("P5", "ASPIRINA NIÑOS",
            {{"CODIGO", "D2"}, {"DESCRIP2", "100 MG"}, {"EXISTENCIA3", "0.125"}, {"UBICACION3", "A-3"}});
    const struct {
        const char* procedure;
        void (*open)();
        bool mayCost;
    } lists[] = {{"SeleccInventarioEstandar", SeleccInventarioEstandar, true},
                 {"SeleccInventarioEstandarNOMBRE", SeleccInventarioEstandarNOMBRE, false},
                 {"SeleccInventarioEstandarNOMBRE_ASTERISCO", SeleccInventarioEstandarNOMBRE_ASTERISCO, true}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.procedure);
        SEC.VERCOSTOINFOVENT = l.mayCost ? 1 : 0;
        // Only the word search reads this text, but it is set for each list because that search
        // takes the asterisks off it.
        GLO.CAMPOINFO = "*ASPIRINA*";
        Strings expected = headings;
        // Without the cost right the two columns are missing altogether, not blank: 34 columns
        // become 32.
        if (!l.mayCost) expected.erase(expected.begin() + long(costAt), expected.begin() + long(costAt) + 2);
        // Columns after the costs move two places to the left when those are missing, so their
        // positions are written for the full list and reduced by this. Positions below 8 need no
        // correction.
        const std::size_t shift = l.mayCost ? 0 : 2;
        ScriptDriver d;
        d.expectWindow(l.procedure)
            .inspect([&](const Screen& s) {
                const auto& list = s.control("?List");
                EXPECT_EQ(list.columns, expected);
                // Stops this step when the number of columns differs, because the positions used
                // below would then run past the end.
                ASSERT_EQ(list.format.size(), expected.size());
                EXPECT_EQ(list.format[0].width, 69);
                EXPECT_EQ(list.format[1].width, 293);
                EXPECT_EQ(list.format.back().width, 92);
                // The last two columns are counted from the end, which holds with and without the
                // costs.
                EXPECT_EQ(list.format[expected.size() - 2].width, 636);
                const auto row = [&](const char* code) {
                    for (const Strings& r : list.rows)
                        if (r.at(0) == code) return r;
                    // Reports the missing row and goes on; the blank row returned has the full
                    // width, so the comparisons after it fail without reading out of range.
                    ADD_FAILURE() << code << " not listed";
                    return Strings(expected.size());
                };
                const Strings p1 = row("P1"), p5 = row("P5");
                EXPECT_EQ(p5[3], "D2");
                EXPECT_EQ(p5[5], "100 MG");
                // Two rows with different departments in one list: a name taken once for the whole
                // list would give both the same text.
                EXPECT_EQ(rt::trim(p5[19 - shift]), "Ortopedia");
                EXPECT_EQ(rt::trim(p1[19 - shift]), "Farmacia");
                // Position 22 is the third warehouse, or 20 when the costs are missing. The third
                // decimal of 0.125 would be lost with the two places used in the panel.
                EXPECT_EQ(rt::trim(p5[22 - shift]), "0.125");
                EXPECT_EQ(rt::trim(p5[27 - shift]), "A-3");
                EXPECT_EQ(rt::trim(p1[16 - shift]), "1.250");
                EXPECT_EQ(rt::trim(p1[21 - shift]), "2.005");
                EXPECT_EQ(rt::trim(p1[32 - shift]), "ASPIRINA 500");
                if (l.mayCost) {
                    EXPECT_EQ(rt::trim(p1[8]), "7.00");
                }
            })
            .close();
        l.open();
        EXPECT_TRUE(d.ok()) << d.account();
    }
}

TEST_F(WordSearch, FindsThePieceAnywhereInTheFirstDescription) {
    // The same piece in capitals and in small letters must find the same products, at the start of
    // ASPIRINA and inside CASPIA.
    for (const char* text : {"*ASPI*", "*aspi*"}) {
        GLO.CAMPOINFO = text;
        GlobalRequest = ui::SelectRecord;
        ScriptDriver d;
        d.inspect([&](const Screen& s) {
             EXPECT_EQ(column(s), (std::vector<std::string>{"P1", "P2"}));
         })
            .choose("?List", 2)
            .accept("?Select");
        SeleccInventarioEstandarNOMBRE_ASTERISCO();
        EXPECT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(GLO.PRODUCTOSELECCTED.str(), "P2");
        // The search removes the asterisks from the global but keeps the letters as typed, so the
        // text has to be set again before another search.
        EXPECT_EQ(GLO.CAMPOINFO.str(), text == std::string("*ASPI*") ? "ASPI" : "aspi");
    }
    // The text counts as one piece: BOMBA AGUA contains the first word but not "BOMBA DE", so
    // nothing is found and no product is handed back.
    GLO.CAMPOINFO = "*BOMBA DE*";
    GLO.PRODUCTOSELECCTED = "";
    GlobalRequest = ui::SelectRecord;
    ScriptDriver d;
    d.inspect([&](const Screen& s) { EXPECT_TRUE(column(s).empty()); }).accept("?Close");
    SeleccInventarioEstandarNOMBRE_ASTERISCO();
    EXPECT_TRUE(d.ok()) << d.account();
    EXPECT_TRUE(GLO.PRODUCTOSELECCTED.empty());
}

// F10 shows the photo in the full search only; F3 shows the information of
// the highlighted entry's product in the quick search only, and only for a
// user with the information option; Enter on the list chooses; Esc leaves
// choosing nothing.
TEST_F(WordSearch, BothSearchesTakeTheirKeys) {
    using Procedure = void (*)();
    // The option is on unless a row says otherwise; F3 appears twice to show that the quick search
    // obeys it.
    const struct {
        int key;
        int infoOption = 1;
    } rows[] = {{key::F10}, {key::F3}, {key::F3, 0}, {key::ENTER}, {key::ESC}};
    for (const auto& [search, full] : {std::pair<Procedure, bool>{SeleccInventarioEstandarNOMBRE_ASTERISCO, true},
                                       {SeleccInventarioEstandarNOMBRE_ASTERISCO_RAPIDA, false}})
        for (const auto& r : rows) {
            const int k = r.key;
            SCOPED_TRACE(ui::keyName(k) + (r.infoOption ? "" : " without the option"));
            GLO.ESTADISENINFOPROD = r.infoOption;
            GLO.CAMPOINFO = "*ASPI*";
            GLO.PRODUCTOSELECCTED = "";
            GlobalRequest = ui::SelectRecord;
            // Cleared because the response of the row before would otherwise still be there and
            // could satisfy the check on its own.
            GlobalResponse = 0;
            infoCalls = 0;
            ScriptDriver d;
            d.choose("?List", 1).press(k);
            if (k == key::F10 && full) d.expectWindow("MuestraFoto").clickWindow();
            // Keys other than Enter and Esc must leave the search open with the focus on the list,
            // so these runs are closed by the script.
            if (k != key::ENTER && k != key::ESC)
                d.inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?List"); }).close();
            search();
            EXPECT_TRUE(d.ok()) << d.account();
            // Both conditions are needed for a call: the quick search and the option switched on.
            // The full search ignores F3 even with the option.
            EXPECT_EQ(infoCalls, k == key::F3 && !full && r.infoOption ? 1 : 0);
            EXPECT_EQ(GLO.PRODUCTOSELECCTED.str(), k == key::ENTER ? "P1" : "");
            if (k == key::ENTER || k == key::ESC) {
                EXPECT_EQ(GlobalResponse, k == key::ENTER ? ui::RequestCompleted : ui::RequestCancelled);
            }
        }
}

TEST_F(WordSearch, FullSearchStopsAtFourteen) {
    // Thirty products match the text, more than twice what the full search takes in.
    many(30);
    GLO.CAMPOINFO = "*motor*";
    ScriptDriver d;
    d.inspect([&](const Screen& s) {
         auto c = column(s);
         // Counted in the work file while the window is open, so the limit is on what was gathered
         // and not on the rows that fit the page.
         EXPECT_EQ(TEMPINVENTML.file().records(), 14);
         EXPECT_EQ(c.front(), "T01");
     }).close();
    SeleccInventarioEstandarNOMBRE_ASTERISCO();
    EXPECT_TRUE(d.ok()) << d.account();
}

TEST_F(WordSearch, QuickSearchAddsAPassAtATime) {
    // Fifty matches need more than two passes: the first brings 24 and the next 23, making 47, and
    // the two presses after that together bring the remaining 3.
    many(50);
    GLO.CAMPOINFO = "*tor*";
    ScriptDriver d;
    d.inspect([&](const Screen&) { EXPECT_EQ(TEMPINVENTML.file().records(), 24); })
        .accept("?BuscarMas")
        .inspect([&](const Screen&) { EXPECT_EQ(TEMPINVENTML.file().records(), 47); })
        .accept("?BuscarMas")
        .accept("?BuscarMas")
        .inspect([&](const Screen&) { EXPECT_EQ(TEMPINVENTML.file().records(), 50); })
        .close();
    SeleccInventarioEstandarNOMBRE_ASTERISCO_RAPIDA();
    EXPECT_TRUE(d.ok()) << d.account();
    // Pressing "?BuscarMas" until all matches are in ends quietly, without a box to answer.
    EXPECT_TRUE(d.messages().empty());
    // A new call starts from an empty work file.
    GLO.CAMPOINFO = "*CASPIA*";
    GlobalRequest = ui::SelectRecord;
    ScriptDriver again;
    // The search before left fifty records; a single row shows that they were removed and not
    // added to.
    again.inspect([&](const Screen& s) { EXPECT_EQ(column(s), (std::vector<std::string>{"P2"})); }).close();
    SeleccInventarioEstandarNOMBRE_ASTERISCO_RAPIDA();
    EXPECT_TRUE(again.ok()) << again.account();
}

TEST_F(ProductLists, LookupSearchPanel) {
    struct Case {
        const char* mode;
        const char* text;
        std::vector<std::string> codes;
    };
    // The asterisks decide how a name is matched: "asp" finds names that begin with it, so P1,
    // while "*asp*" also finds CASPIA. An empty text by code lists everything.
    const std::vector<Case> cases = {
        {"?Modo:N", "asp", {"P1"}},
        {"?Modo:N", "*asp*", {"P1", "P2"}},
        {"?Modo:D", "a", {"P3", "P2"}},  // department codes AA and AB
        {"?Modo:C", "", {"P1", "P2", "P3", "P4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GlobalRequest = ui::SelectRecord;
        ScriptDriver d;
        d.accept("?BuscarOrdenar")
            .accept(c.mode)
            .press(key::ENTER)
            .type("?GLO:CAMPOINFO", c.text)
            .press(key::ENTER)
            .inspect([&](const Screen& s) {
                auto got = column(s, 2);
                // Both sides are sorted, so the test compares which products are found and says
                // nothing about their order.
                std::sort(got.begin(), got.end());
                auto want = c.codes;
                std::sort(want.begin(), want.end());
                EXPECT_EQ(got, want);
                EXPECT_EQ(s.focusName(), "?List");
                // The second Enter runs the search, hides the panel and gives the focus back to
                // the list.
                EXPECT_FALSE(s.shown("?PanelBuscar"));
            })
            .close();
        SeleccInventario_REM_EQU_RAPIDA();
        EXPECT_TRUE(d.ok()) << d.account();
    }
}

// The lookups' search keys (the panel of every product list).
TEST_F(ProductLists, LookupSearchKeys) {
    for (const auto lookup : {SeleccInventario_REM_EQU, SeleccInventario_REM_EQU_RAPIDA})
        testing::walkSearchPanel("?List", "?Modo:", [&](ScriptDriver& d) {
            GlobalRequest = ui::SelectRecord;
            lookup();
            EXPECT_TRUE(d.ok()) << d.account();
        });
}

TEST_F(ProductLists, LookupNeedsDepartments) {
    // Goes to the start of the file and deletes record by record until next finds no more, leaving
    // the station without departments.
    DEPARTML.file().set();
    while (DEPARTML.file().next() == 0) {
        ASSERT_EQ(DEPARTML.file().erase(), 0);
    }
    ScriptDriver d;
    // The answer to the box is the whole script: the lookup gives up after it, so no window step
    // is queued.
    d.answer(rt::BUTTON_OK);
    SeleccInventario_REM_EQU();
    EXPECT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(GlobalResponse, ui::RequestCancelled);
    // Must hold before the first message is read below, as an empty list has no element 0.
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, "No posee departamentos definidos, No se pueden crear productos.");
}

}  // namespace
}  // namespace clinora::core
