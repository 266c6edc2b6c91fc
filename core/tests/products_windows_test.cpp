// The small product windows: the stock-limit warning, the serial-count message, the photo, the
// second-currency prices, and the classification and warehouse pickers.
#include <gtest/gtest.h>

#include <functional>

#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/grupos.hpp"
#include "core/dictionary/files/lineas.hpp"
#include "core/products/categories.hpp"
#include "core/products/prices.hpp"
#include "core/tests/name_search_walk.hpp"
#include "core/tests/products_lookups_fixture.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::core {
namespace {

using ui::testing::ScriptDriver;
using ui::testing::Screen;
namespace key = ui::key;

// Each test fills the record and global buffers first, then scripts the driver, and calls the
// window procedure last. The procedure runs the script while its window is up, so gestures added
// after the call would come too late; d.ok() then tells whether the script went through.
class ProductWindows : public testing::ProductStation {};

TEST_F(ProductWindows, StockLimitsOfASaleAndOfAPurchase) {
    add(ALMACEN, {{"CODIGO", "01"}, {"NOMBRE", "Principal"}});
    add(ALMACEN, {{"CODIGO", "02"}, {"NOMBRE", "Depósito"}});
    // The strings are what the screen must show: total is the stock before the movement, balance
    // the stock after it, and limit the bound that the balance crosses.
    struct Case {
        int tipreg;
        const char* mask;
        const char* total;
        const char* balance;
        const char* limit;
        const char* text;
    };
    // Stock is 4 + 3 + 1 = 8 in every case. Selling 10 leaves 8 - 10 = -2, under the minimum of 5;
    // buying 10 gives 8 + 10 = 18, over the maximum of 15. The third case repeats the sale with
    // three decimals.
    const Case cases[] = {
        {1, "@n-12.2", "8.00", "-2.00", "5.00", "Existencias quedarán por debajo del mínimo permitido"},
        {0, "@n-12.2", "8.00", "18.00", "15.00", "Existencias quedarán por arriba del máximo permitido"},
        {1, "@n-12.3", "8.000", "-2.000", "5.000", "Existencias quedarán por debajo del mínimo permitido"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tipreg);
        // Clearing the record keeps one case's values out of the next, and leaves the stock fields
        // not set below without a share in the total of 8.
        INVENTML.buffer().clear();
        INV.EXISTENCIA = rt::Value("4");
        INV.EXISTENCIA2 = rt::Value("3");
        INV.EXISTENCIA4 = rt::Value("1");  // warehouse "04" does not exist: still counted
        INV.EXIMINIMA = rt::Value("5");
        INV.EXIMAXIMA = rt::Value("15");
        DET.CANTIDAD = rt::Value("10");
        // Selects the direction: 1 takes the quantity from the stock and checks the minimum, 0
        // adds it and checks the maximum.
        GLO.TIPREG = Byte(c.tipreg);
        PAR.MASKDECCANT = c.mask;
        ScriptDriver d;
        d.inspect([&](const Screen& s) {
             EXPECT_EQ(s.value("?LOC:DESALM1"), "Principal");
             // A warehouse code with no record still gets its row, with this word in place of a
             // name.
             EXPECT_EQ(s.value("?LOC:DESALM4"), "Desconocido");
             // The existence shown for warehouse 4 is zero although its stock was set to 1, while
             // the total still includes that 1. The zero also has to follow the mask's decimals.
             EXPECT_EQ(s.value("?LOC:EXI4"), std::string(c.mask) == "@n-12.3" ? "0.000" : "0.00");
             EXPECT_EQ(s.value("?LOC:SALANT"), c.total);
             EXPECT_EQ(s.value("?LOC:TOTSALDO"), c.balance);
             EXPECT_EQ(s.value("?LOC:LIMITE"), c.limit);
             EXPECT_EQ(s.value("?LOC:DESCRIP"), c.text);
         }).accept("?OK");
        MinMax();
        EXPECT_TRUE(d.ok()) << d.account();
    }
}

TEST_F(ProductWindows, PhotoShowsTheProductsFileAndClosesOnAClick) {
    INV.FOTO = "/fotos/IP1.bmp";
    ScriptDriver d;
    d.inspect([](const Screen& s) { EXPECT_EQ(s.control("?Image").image, "/fotos/IP1.bmp"); }).press(key::MOUSE_LEFT);
    MuestraFoto();
    EXPECT_TRUE(d.ok()) << d.account();
}

// On the screen the click lands on the picture, which takes none: the
// window's surface, with either button.
TEST_F(ProductWindows, PhotoClosesOnAClickOnItsSurface) {
    INV.FOTO = "/fotos/IP1.bmp";
    // One gesture ends the window, so each button needs its own driver and its own call.
    for (int button : {key::MOUSE_LEFT, key::MOUSE_RIGHT}) {
        SCOPED_TRACE(button);
        ScriptDriver d;
        d.clickWindow(button);
        MuestraFoto();
        EXPECT_TRUE(d.ok()) << d.account();
    }
}

// The keys that close the photo (Esc, Shift+Tab, any mouse button, on the
// picture or on its surface, and a click on another window) and the serials'
// message (Esc).
TEST_F(ProductWindows, ThePhotoAndTheSerialMessageCloseOnTheirKeys) {
    INV.FOTO = "/fotos/IP1.bmp";
    // Kept as functions because a driver serves a single run: the loop applies each gesture to a
    // fresh one before opening the photo again.
    const std::function<void(ScriptDriver&)> gestures[] = {
        [](ScriptDriver& d) { d.press(key::ESC); },          [](ScriptDriver& d) { d.press(key::SHIFT_TAB); },
        [](ScriptDriver& d) { d.press(key::MOUSE_LEFT); },   [](ScriptDriver& d) { d.press(key::MOUSE_RIGHT); },
        [](ScriptDriver& d) { d.press(key::MOUSE_CENTER); }, [](ScriptDriver& d) { d.clickWindow(key::MOUSE_CENTER); },
        [](ScriptDriver& d) { d.clickElsewhere(); },
    };
    for (std::size_t i = 0; i < std::size(gestures); ++i) {
        SCOPED_TRACE(i);
        ScriptDriver d;
        gestures[i](d);
        MuestraFoto();
        EXPECT_TRUE(d.ok()) << d.account();
    }
    ScriptDriver d;
    d.press(key::ESC);
    MensajeSeriales();
    EXPECT_TRUE(d.ok()) << d.account();
}

// The converted amounts are put straight into the globals, so no rate or conversion takes part
// here; the window only formats them, 20 as "20.00".
TEST_F(ProductWindows, SecondCurrencyPricesShowWhatTheCallerConverted) {
    GLO.BSPRECIO1 = rt::Decimal::parse("20");
    GLO.BSPRECIOIVA1 = rt::Decimal::parse("22.4");
    DCT.NOMBREMONEDA = "Dólar";
    for (int withTax : {0, 1}) {
        // The price with tax holds 22.4 in both rounds, so only this setting can decide whether
        // its field is shown.
        DCT.VERPRECIOSCONIVA = Byte(withTax);
        ScriptDriver d;
        d.inspect([&](const Screen& s) {
             EXPECT_EQ(s.value("?GLO:BSPRECIO1"), "20.00");
             EXPECT_EQ(s.value("?DCT:NOMBREMONEDA"), "Dólar");
             EXPECT_EQ(s.shown("?GLO:BSPRECIOIVA1"), withTax == 1);
         }).press(key::ESC);
        Muestra_Precios_BC();
        EXPECT_TRUE(d.ok()) << d.account();
    }
    // Esc, Enter (on the default "&Salir") and the button itself close it.
    const std::function<void(ScriptDriver&)> leaving[] = {
        [](ScriptDriver& d) { d.focus("?Close").press(key::ESC); },
        [](ScriptDriver& d) { d.press(key::ENTER); },
        [](ScriptDriver& d) { d.accept("?Close"); },
    };
    for (std::size_t i = 0; i < std::size(leaving); ++i) {
        SCOPED_TRACE(i);
        ScriptDriver d;
        leaving[i](d);
        Muestra_Precios_BC();
        EXPECT_TRUE(d.ok()) << d.account();
    }
}

// Adds two departments to the D1 that the tests expect from the base station. By code they run D1,
// D2, D3, but by name D3 (Alimentos), D2 (Cosméticos), D1, so a list's order reveals which key it
// is sorted on.
class CategoryPickers : public testing::ProductStation {
protected:
    void SetUp() override {
        ProductStation::SetUp();
        add(DEPARTML, {{"CODIGO", "D2"}, {"NOMBRE", "Cosméticos"}});
        add(DEPARTML, {{"CODIGO", "D3"}, {"NOMBRE", "Alimentos"}});
        // A marker value: a picker that writes this global replaces it, and one that must not
        // leaves it readable at the end.
        GLO.DEPARTAMENTO = "ANTES";
        // The pickers are called to select a record, and this request has to be in place before
        // the call.
        GlobalRequest = ui::SelectRecord;
    }
};

// One run goes through an abandoned search, an empty one and a filtering one. The abandoned "*ac"
// must leave all three rows, and the same text confirmed later must leave D1 alone.
TEST_F(CategoryPickers, DepartmentSearchAndChoice) {
    ScriptDriver d;
    d.inspect([&](const Screen& s) {
         EXPECT_EQ(column(s), (std::vector<std::string>{"D1", "D2", "D3"}));
     })
        .accept("?Buscar")
        .type("?GLO:CAMPOINFO", "*ac")
        .press(key::ESC)  // leaves the filter as it was
        .inspect([&](const Screen& s) {
            EXPECT_FALSE(s.shown("?GLO:CAMPOINFO"));
            EXPECT_EQ(column(s).size(), 3u);
        })
        .focus("?List")
        .press(key::F2)
        .type("?GLO:CAMPOINFO", "")
        .press(key::ENTER)  // empty: every row, by name
        .inspect([&](const Screen& s) {
            EXPECT_EQ(column(s), (std::vector<std::string>{"D3", "D2", "D1"}));
        })
        .accept("?Buscar")
        .type("?GLO:CAMPOINFO", "*ac")
        .press(key::ENTER)
        .inspect([&](const Screen& s) { EXPECT_EQ(column(s), (std::vector<std::string>{"D1"})); })
        .choose("?List", 1, true);
    SelecDepartamentos();
    EXPECT_TRUE(d.ok()) << d.account();
    // The script has no "?Select" after its last choice, so that choice by itself must have
    // completed the request.
    EXPECT_EQ(GlobalResponse, ui::RequestCompleted);
    EXPECT_EQ(DEP.CODIGO.get(), "D1");
    EXPECT_EQ(GLO.DEPARTAMENTO.str(), "D1");
    // The text typed as "*ac" is left in the global with a closing asterisk added.
    EXPECT_EQ(GLO.CAMPOINFO.str(), "*ac*");
}

TEST_F(CategoryPickers, EveryPickerWalksItsSearchKeys) {
    // Groups and lines are opened here before rows are added to them, and closed again at the end
    // of the test. A failed open stops the test at once.
    ASSERT_EQ(GRUPOS.access().Open(), data::Level::Benign);
    ASSERT_EQ(LINEAS.access().Open(), data::Level::Benign);
    add(GRUPOS, {{"GRUPOINV", "G1"}});
    add(LINEAS, {{"LINEAINV", "L1"}});
    testing::walkNameSearch("SelecDepartamentos", SelecDepartamentos, "?List", "zzz");
    testing::walkNameSearch("SelecGrupos", SelecGrupos, "?List", "zzz");
    testing::walkNameSearch("SelecLineas", SelecLineas, "?List", "zzz");
    GRUPOS.access().Close();
    LINEAS.access().Close();
}

TEST_F(CategoryPickers, LeavingOrChoosingAGroupSetsNoGlobal) {
    GRUPOS.access().Open();
    add(GRUPOS, {{"GRUPOINV", "G1"}});
    {
        ScriptDriver d;
        d.accept("?Close");
        SelecDepartamentos();
        EXPECT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(GlobalResponse, ui::RequestCancelled);
    }
    // The request is set again because the department picker has already run once since SetUp.
    GlobalRequest = ui::SelectRecord;
    {
        ScriptDriver d;
        d.choose("?List", 1).accept("?Select");
        SelecGrupos();
        EXPECT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(GlobalResponse, ui::RequestCompleted);
        // The chosen group is read from the file's record buffer, which still holds the row after
        // the window has closed.
        EXPECT_EQ(GRU.GRUPOINV.get(), "G1");
    }
    GRUPOS.access().Close();
    // Checked after both windows, so it covers the cancelled department picker as well as the
    // completed group picker.
    EXPECT_EQ(GLO.DEPARTAMENTO.str(), "ANTES");
}

// Enter on a picker's list takes the highlighted row, as "Seleccionar" does.
TEST_F(CategoryPickers, EnterOnTheListChoosesTheHighlightedRow) {
    LINEAS.access().Open();
    add(LINEAS, {{"LINEAINV", "L1"}});
    add(LINEAS, {{"LINEAINV", "L2"}});
    GlobalRequest = ui::SelectRecord;
    ScriptDriver d;
    // The second row is taken on purpose: a picker that ignored the highlight and returned the
    // first row would give L1.
    d.choose("?List", 2).press(key::ENTER);
    SelecLineas();
    EXPECT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(GlobalResponse, ui::RequestCompleted);
    // Unlike the group case above, this picker's choice is checked in a global, which must hold
    // the line's code.
    EXPECT_EQ(GLO.LINEAINV.str(), "L2");
    LINEAS.access().Close();
}

TEST_F(CategoryPickers, WarehouseStepLocator) {
    add(ALMACEN, {{"CODIGO", "A1"}, {"NOMBRE", "Anexo"}});
    add(ALMACEN, {{"CODIGO", "01"}, {"NOMBRE", "Principal"}});
    add(ALMACEN, {{"CODIGO", "B1"}, {"NOMBRE", "Bodega"}});
    ScriptDriver d;
    // The typed '0' fits the code "01" and begins none of the names added here, so the step goes
    // by code; "?Select" then takes the row it lands on.
    d.focus("?List").press('0').accept("?Select");
    SelectDepostio();
    EXPECT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(GlobalResponse, ui::RequestCompleted);
    EXPECT_EQ(ALM.CODIGO.get(), "01");
}

}  // namespace
}  // namespace clinora::core
