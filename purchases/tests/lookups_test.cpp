// The product lookups of the purchase line: the search on opening, the maker-code member, the
// quick stock column, the history and information buttons, and the line form's choice of member.
#include <gtest/gtest.h>

#include "core/dictionary/files/departml.hpp"
#include "core/products/hooks.hpp"
#include "platform/ui/keys.hpp"
#include "purchases/entry/entry.hpp"
#include "purchases/lookups/lookups.hpp"
#include "purchases/tests/purchase_fixture.hpp"

namespace clinora::purchases {
namespace {

using namespace testing;

// Reset in SetUp and before each round of the table tests, so those expectations count one run of
// a window; the history test lets it run on across two windows.
int infoCalls = 0;
// Registered by SetUp as the Info window. It counts its calls and drops the key aliases, so a
// lookup that wants them afterwards has to set them again itself.
void fakeInfo() {
    ++infoCalls;
    ui::clearKeyAliases();  // as the information window does when it closes
}

// Stock per product over the warehouses: A1 2 and -1, K1 0 and -3, S1 and T1 nothing. T1 is the
// one service, so a list of everything has four rows and the products tab three.
class PurchaseLookups : public PurchaseWindowStation {
protected:
    // The base comes first: more() rewrites records that must already exist, and A1, S1 and K1 are
    // created there. T1 is created here just before its own call for the same reason.
    void SetUp() override {
        PurchaseWindowStation::SetUp();
        // A1 Aspirina, S1 Monitor, K1 Botiquin are the fixture's; these add references, maker
        // codes, a service and stock in several warehouses.
        more("A1", "REF-9", "mk-200", "2", "-1", 0);
        more("S1", "XREF-1", "MK-100", "0", "0", 0);
        more("K1", "REF-1", "ZZ", "0", "-3", 0);
        product("T1", "Tornillo de acero", "0", "0", "0");
        more("T1", "", "", "0", "0", 1);
        // The lookups run as a selection. Tests that open more than one window set this again
        // before each run, so that none depends on what the previous window left.
        ui::GlobalRequest = ui::SelectRecord;
        GLO.CAMPOINFO = "";
        GLO.SELINFO = "";
        infoCalls = 0;
        core::registerProductWindow(core::ProductWindow::Info, fakeInfo);
    }
    // The hook, the options and the aliases are global and outlive a test, so they are undone
    // here, before the base takes its own part down. GLO.ESTADISENINFOPROD and GLO.BUSCACODREF are
    // not among them; the tests that change those put them back at their end.
    void TearDown() override {
        core::registerProductWindow(core::ProductWindow::Info, nullptr);
        GLO.ESTADISENINFOPRODCOMP = 0;
        DCT.RAP_COMPRAS = 0;
        ui::clearKeyAliases();
        PurchaseWindowStation::TearDown();
    }
    // Rewrites an existing product with its reference, maker code, stock in warehouses "01" and
    // "03", and kind (1 is a service). A failed ASSERT returns from this helper only; the calling
    // SetUp carries on.
    static void more(const char* code, const char* ref, const char* maker, const char* stock1, const char* stock3,
                     int kind) {
        // The read has to come before the assignments: it fills the buffer with the whole record,
        // so the put below changes these five fields and keeps the rest, such as the description.
        fetch(INVENTML, INV.KEYINV01, [&] { INV.CODPRO = code; });
        INV.CODREF = ref;
        INV.CODFABRICANTE = maker;
        INV.EXISTENCIA = rt::Value(d(stock1));
        INV.EXISTENCIA3 = rt::Value(d(stock3));
        INV.TIPINV = kind;
        ASSERT_EQ(INVENTML.file().put(), 0);
    }
};

TEST_F(PurchaseLookups, TheCallersTextFiltersTheFirstTabInItsFieldsOrder) {
    struct Case {
        void (*lookup)();
        const char* mode;
        const char* text;
        // Product codes expected on the first tab, in the order of the rows.
        std::vector<std::string> tab1;
    };
    const std::vector<std::string> all{"A1", "K1", "S1", "T1"};
    // A leading asterisk means "contains" and its absence "begins with". "*ref-" finds REF-1,
    // REF-9 and XREF-1, hence K1, A1, S1 in reference order, and T1 drops out with its empty
    // reference. Pieces between asterisks must follow one another: "*de*ace*" fits "Tornillo de
    // acero", "*ace*de*" does not. A mode letter the member does not serve leaves the list whole
    // and in code order.
    const Case cases[] = {
        {SeleccInventarioComprasEstandar, "C", "", all},
        {SeleccInventarioComprasEstandar, "C", "**", all},
        {SeleccInventarioComprasEstandar, "C", "a", {"A1"}},                  // begins with, any case
        {SeleccInventarioComprasEstandar, "N", "*o*", {"K1", "S1", "T1"}},    // by name
        {SeleccInventarioComprasEstandar, "R", "*ref-", {"K1", "A1", "S1"}},  // holds it, by reference
        {SeleccInventarioComprasEstandar, "F", "mk", all},                    // not this member's letter
        {SeleccInventarioComprasFabricante, "F", "mk", {"S1", "A1"}},         // by maker code
        {SeleccInventarioComprasFabricante, "C", "a", all},
        {SeleccInventarioCompras_NOMBRE_ASTERISCO_RAPIDA, "N", "*tor*", {"S1", "T1"}},
        {SeleccInventarioCompras_NOMBRE_ASTERISCO_RAPIDA, "N", "*de*ace*", {"T1"}},
        {SeleccInventarioCompras_NOMBRE_ASTERISCO_RAPIDA, "N", "*ace*de*", {}},
        {SeleccInventarioCompras_NOMBRE, "N", "zz", {"A1", "K1", "S1", "T1"}},  // no filter, by name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.text);
        // The lookup takes its mode and text from these globals, so they are set before it is
        // called.
        GLO.SELINFO = c.mode;
        GLO.CAMPOINFO = c.text;
        ui::GlobalRequest = ui::SelectRecord;
        std::vector<std::string> shown;
        ScriptDriver s;
        // This only queues the steps; they run inside c.lookup() below, which is when shown gets
        // filled.
        s.inspect([&](const Screen& sc) {
             // The maker-code member has the maker code in its first column, which moves the
             // product code to the second.
             std::size_t col = c.lookup == SeleccInventarioComprasFabricante ? 1 : 0;
             shown = column(sc, "?List", col);
         })
            .chooseTab("?Tab3")
            .inspect([&](const Screen& sc) {
                // The products tab is never filtered.
                EXPECT_EQ(column(sc, "?List", c.lookup == SeleccInventarioComprasFabricante ? 1 : 0).size(), 3u);
            })
            .accept("?Close");
        c.lookup();
        ASSERT_TRUE(s.ok()) << s.account();
        EXPECT_EQ(ui::GlobalResponse, ui::RequestCancelled);
        // For this member the sort drops the order of the rows, so only which products are listed
        // is compared.
        if (c.lookup == SeleccInventarioCompras_NOMBRE) {
            std::sort(shown.begin(), shown.end());
        }
        EXPECT_EQ(shown, c.tab1);
    }
}

TEST_F(PurchaseLookups, QuickListsAddEveryWarehouseAndFullPanelsShowTheStockBounds) {
    ScriptDriver s;
    s.inspect([](const Screen& sc) {
         EXPECT_EQ(sc.control("?List").columns.at(3), "Existencias");
         EXPECT_EQ(column(sc, "?List", 3), (std::vector<std::string>{"1.000", "(3.000)", "0.000", "0.000"}));
     }).accept("?Close");
    SeleccInventarioComprasEstandar_RAPIDA();
    ASSERT_TRUE(s.ok()) << s.account();

    DCT.VERPRECIOSCONIVA = 0;
    ui::GlobalRequest = ui::SelectRecord;
    ScriptDriver full;
    // With no text to filter by, the maker-code list comes in code order, so row 1 is A1 even
    // though its first column is the maker code.
    full.inspect([](const Screen& sc) {
            EXPECT_EQ(sc.control("?List").columns.at(0), "Cód. Fabricante");
            EXPECT_FALSE(sc.shown("?GroupConIVA"));
            EXPECT_TRUE(sc.shown("?CANODC"));
            EXPECT_EQ(sc.value("?LOC:DESALM4"), "Desconocido");
        })
        .choose("?List", 1)  // A1 by code: 2 in "01" with -1 in "03"
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?LOC:EXISTENCIAS"), "1.00"); })
        .accept("?Select");
    SeleccInventarioComprasFabricante();
    ASSERT_TRUE(full.ok()) << full.account();
    // A choice reaches the caller in two places: the response says that one was made, and the INV
    // buffer holds the chosen product.
    EXPECT_EQ(ui::GlobalResponse, ui::RequestCompleted);
    EXPECT_EQ(INV.CODPRO.get(), "A1");
}

TEST_F(PurchaseLookups, HistoryShowsTheHighlightedProductAndInformationRestoresTheAliases) {
    // This is the supplier's code; it only happens to read the same as product S1, the Monitor on
    // row 3. The description checked in the history window tells that the product shown is the
    // highlighted one.
    GLO.CODIGO = "S1";
    GLO.ESTADISENINFOPRODCOMP = 1;
    ScriptDriver s;
    s.choose("?List", 3)  // S1 Monitor
        .press(key::F4)
        .expectWindow("Ver_ComprasAnteriores")
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?INV:DESCRIP1"), "Monitor"); })
        .accept("?Close")
        .expectWindow("SeleccInventarioComprasEstandar_RAPIDA")
        .accept("?Informacion")
        .inspect([](const Screen&) {
            // fakeInfo has just cleared the aliases, so finding Up and Esc mapped to Shift+Tab
            // again shows that the lookup restored them after the information window returned.
            EXPECT_EQ(ui::aliasedKey(key::UP), key::shift(key::TAB));
            EXPECT_EQ(ui::aliasedKey(key::ESC), key::shift(key::TAB));
        })
        .accept("?Select");
    SeleccInventarioComprasEstandar_RAPIDA();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(infoCalls, 1);
    // Opening the history and the information in between has not moved the choice away from row 3.
    EXPECT_EQ(INV.CODPRO.get(), "S1");

    // With the option off the button is hidden and F3 does nothing either. The counter is not
    // reset between the two windows, so it must still stand at 1 at the end.
    GLO.ESTADISENINFOPRODCOMP = 0;
    ui::GlobalRequest = ui::SelectRecord;
    ScriptDriver hidden;
    hidden.inspect([](const Screen& sc) { EXPECT_FALSE(sc.shown("?Informacion")); }).press(key::F3).accept("?Close");
    SeleccInventarioCompras_NOMBRE();
    ASSERT_TRUE(hidden.ok()) << hidden.account();
    EXPECT_EQ(infoCalls, 1);
}

// Each key of every member, from the list on its first row: F10 the photo
// (full members only), F4 the product's history, F3 its information, Esc
// leaves without a choice, Enter chooses the highlighted product, and on the
// history button presses it.
TEST_F(PurchaseLookups, EveryMemberTakesItsKeys) {
    GLO.CODIGO = "S1";
    // Without this option F3 would not reach the information window, and the F3 row below expects
    // one call.
    GLO.ESTADISENINFOPRODCOMP = 1;
    using Procedure = void (*)();
    const struct {
        Procedure list;
        bool full;
    } members[] = {
        {SeleccInventarioComprasEstandar, true},          {SeleccInventarioComprasEstandar_RAPIDA, false},
        {SeleccInventarioComprasFabricante, true},        {SeleccInventarioComprasFabricante_RAPIDA, false},
        {SeleccInventarioCompras_NOMBRE, true},           {SeleccInventarioCompras_NOMBRE_RAPIDA, false},
        {SeleccInventarioCompras_NOMBRE_ASTERISCO, true}, {SeleccInventarioCompras_NOMBRE_ASTERISCO_RAPIDA, false},
    };
    const struct {
        const char* from;
        int key;
        const char* opens;  // nullptr: nothing opens
        bool chosen = false;
        // The key itself ends the lookup, so the script must not go on to press ?Close. Rows
        // without it end through ?Close, which counts as cancelled.
        bool closes = false;
    } rows[] = {
        {"?List", key::F10, "MuestraFoto"},
        {"?List", key::F4, "Ver_ComprasAnteriores"},
        {"?List", key::F3, nullptr},
        {"?List", key::ESC, nullptr, false, true},
        {"?List", key::ENTER, nullptr, true, true},
        {"?Historico", key::ENTER, "Ver_ComprasAnteriores"},
    };
    // Every row runs on every member, 8 x 6 = 48 windows, each with a script of its own.
    for (std::size_t m = 0; m < std::size(members); ++m)
        for (const auto& r : rows) {
            SCOPED_TRACE(std::to_string(m) + " " + r.from + " " + ui::keyName(r.key));
            const bool photo = r.key == key::F10;
            // On a quick member F10 is expected to open nothing, so its row falls back to checking
            // that the list is still there.
            const char* opens = photo && !members[m].full ? nullptr : r.opens;
            ui::GlobalRequest = ui::SelectRecord;
            GLO.CAMPOINFO = "";
            // Emptied so that a product code found after Enter can only come from this round's
            // choice, not from an earlier one.
            INVENTML.buffer().clear();
            infoCalls = 0;
            ScriptDriver s;
            s.choose("?List", 1).focus(r.from).press(r.key);
            // The photo window is closed by a click on it, the history window by its button.
            if (opens && photo) s.expectWindow(opens).clickWindow();
            if (opens && !photo) s.expectWindow(opens).accept("?Close");
            if (!r.closes) s.inspect([](const Screen& sc) { EXPECT_TRUE(sc.shown("?List")); }).accept("?Close");
            members[m].list();
            ASSERT_TRUE(s.ok()) << s.account();
            EXPECT_EQ(ui::GlobalResponse, r.chosen ? ui::RequestCompleted : ui::RequestCancelled);
            EXPECT_EQ(infoCalls, r.key == key::F3 ? 1 : 0);
            if (r.chosen) {
                EXPECT_FALSE(rt::clip(INV.CODPRO.get()).empty());
            }
        }
}

// The product browse's keys: F2 on the list opens the search on "Código";
// Enter on the first four modes goes to the text, Up and Esc back to the
// list; in the text Up goes to the mode set and Esc to the list. F3 shows
// the information by the user's option for it, whether the button shows.
TEST_F(PurchaseLookups, TheProductBrowseTakesItsSearchAndInformationKeys) {
    put(core::DEPARTML, [] {
        core::DEP.CODIGO = "D1";
        core::DEP.NOMBRE = "Medicinas";
    });
    // The last three rows separate the two options: F3 opens the information with the button
    // hidden (0, 1) and does not with the button shown (1, 0). In the lookups above, it is the
    // button's option that rules F3.
    const struct {
        int button;  // GLO:ESTADISENINFOPRODCOMP: the button shown
        int key3;    // GLO:ESTADISENINFOPROD: F3 shows the information
        const char* from;
        int key;
        const char* to;
        int infos = 0;
    } rows[] = {
        {0, 0, "?List", key::F2, "?Modo:C"},
        {0, 0, "?Modo:C", key::ENTER, "?GLO:CAMPOINFO"},
        {0, 0, "?Modo:N", key::ENTER, "?GLO:CAMPOINFO"},
        {0, 0, "?Modo:D", key::UP, "?List"},
        {0, 0, "?Modo:R", key::ESC, "?List"},
        {0, 0, "?GLO:CAMPOINFO", key::UP, "?Modo:C"},
        {0, 0, "?GLO:CAMPOINFO", key::ESC, "?List"},
        {0, 0, "?GLO:CAMPOINFO", key::ENTER, "?List"},
        {0, 1, "?List", key::F3, "?List", 1},
        {1, 1, "?List", key::F3, "?List", 1},
        {1, 0, "?List", key::F3, "?List", 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.from) + " " + ui::keyName(r.key) + " options " + std::to_string(r.button) +
                     std::to_string(r.key3));
        GLO.ESTADISENINFOPRODCOMP = r.button;
        GLO.ESTADISENINFOPROD = r.key3;
        infoCalls = 0;
        // No selection is requested here, unlike in the lookups.
        ui::GlobalRequest = 0;
        ScriptDriver s;
        s.choose("?List", 1);
        // The mode buttons and the text belong to the search, which F2 opens, so it is pressed
        // before the focus can go there. F2 starts on "?Modo:C", which is why Up from the text is
        // expected to return to that mode.
        if (std::string(r.from) != "?List") s.press(key::F2);
        s.focus(r.from)
            .press(r.key)
            .inspect([&r](const Screen& sc) { EXPECT_EQ(sc.focusName(), r.to); })
            .accept("?Close");
        Inventario_Fac_Brw_Comp();
        ASSERT_TRUE(s.ok()) << s.account();
        EXPECT_EQ(infoCalls, r.infos);
    }
    GLO.ESTADISENINFOPROD = 0;
}

// Modes 1 and 2 share the standard member and mode 3 takes the maker-code one; RAP_COMPRAS turns
// either into its quick version. None of the typed texts is a complete code, reference or maker
// code of the four products SetUp fills in, so Tab opens the lookup.
TEST_F(PurchaseLookups, TheLineOpensTheMemberOfItsSearchMode) {
    struct Case {
        int mode;  // GLO:BUSCACODREF
        bool quick;
        const char* typed;
        const char* window;
    };
    const Case cases[] = {
        {1, false, "X9", "SeleccInventarioComprasEstandar"},
        {2, false, "REF", "SeleccInventarioComprasEstandar"},
        {3, true, "MK", "SeleccInventarioComprasFabricante_RAPIDA"},
    };
    GLO.MOVIMIENTO = 2;  // an order: no document number asked
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        GLO.BUSCACODREF = c.mode;
        DCT.RAP_COMPRAS = c.quick ? 1 : 0;
        ScriptDriver s;
        // Closing the lookup without a choice returns to the line with the typed code wiped. Esc
        // on the empty code then leaves the form, and leave() can close the purchase from its
        // list.
        openLines(s)
            .type("?DET:CODPRO", c.typed)
            .press(key::TAB)
            .expectWindow(c.window)
            .inspect([&](const Screen&) { EXPECT_EQ(GLO.CAMPOINFO.str(), c.typed); })
            .accept("?Close")
            .expectWindow("MovimientoCompras_Frm")
            .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?DET:CODPRO"), ""); })
            .press(key::ESC);
        leave(s);
        Compras_Frm();
        ASSERT_TRUE(s.ok()) << s.account();
    }
    // Back to searching by code; TearDown resets RAP_COMPRAS but not this mode.
    GLO.BUSCACODREF = 1;
}

}  // namespace
}  // namespace clinora::purchases
