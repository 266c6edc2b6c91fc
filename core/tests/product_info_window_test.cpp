// The product information window: what it shows, the one write it makes,
// the globals it hands over and the windows it opens.
#include <gtest/gtest.h>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/atributos.hpp"
#include "core/dictionary/files/atributosxproducto.hpp"
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/movprod.hpp"
#include "core/dictionary/files/propro.hpp"
#include "core/products/hooks.hpp"
#include "core/products/info/info.hpp"
#include "core/tests/product_info_fixture.hpp"
#include "platform/data/filemanager_access.hpp"
#include "platform/rt/date.hpp"

namespace clinora::core::testing::product_info {
namespace {

// Drives the product information window and checks its fields, keys, the record it stores on
// accepting and the dates and code it passes on. A test stores the product with its related
// records, calls current to bring it into INV, queues the steps and then calls
// ConsultaInfoProducto, which shows the record in INV. Leaving by "?OK" completes the request and
// may store normalised fields; closing the window cancels it. The taxes 2 and 3 are switched on
// for all tests here, and a test that needs otherwise changes DCT before the call.
class InfoWindow : public InfoStation {
protected:
    void SetUp() override {
        InfoStation::SetUp();
        DCT.ACTIMP2 = 1;
        DCT.ACTIMP3 = 1;
        GLO.IDIMPUESTO = "IVA";
        store(ALMACEN, {{"ALM:CODIGO", "01"}, {"ALM:NOMBRE", "Principal"}});
        store(DEPARTML, {{"DEP:CODIGO", "D1"}, {"DEP:NOMBRE", "Farmacia"}});
    }
    // Reads the record from the file again, so the result is what was stored and not what the
    // window left in memory; INV is overwritten on the way. EXPECT is used because a gtest ASSERT
    // cannot return from a function with a result.
    static std::string stored(const char* code, const char* field) {
        EXPECT_TRUE(fetch(INVENTML, INV.KEYINV01, {{"INV:CODPRO", code}}));
        return INV.text(field);
    }
};

TEST_F(InfoWindow, ShowsTheProductAndHandsOverItsCodeAndDates) {
    // Prices 1 and 2 are filled and price 3 is left blank: with 16 percent they show as 116.00,
    // 58.00 and 0.00. The stocks are in warehouses 1 and 3 and add up to 1.5 + 2.25 = 3.75.
    store(INVENTML, {{"INV:CODPRO", "P1"},
                     {"INV:CODIGO", "D1"},
                     {"INV:DESCRIP1", "Aspirina"},
                     {"INV:PRECIO1", "100"},
                     {"INV:PRECIO2", "50"},
                     {"INV:IMPPOR", "16"},
                     {"INV:EXISTENCIA", "1.5"},
                     {"INV:EXISTENCIA3", "2.25"}});
    // The attribute belongs to the department D1 and the value to the product; the identifier 7
    // joins the two into one row, "Color" and "Rojo".
    store(ATRIBUTOS, {{"ATR:CODIGO", "D1"}, {"ATR:ID", "7"}, {"ATR:ETIQUETA", "Color"}});
    store(ATRIBUTOSXPRODUCTO, {{"PCA:CODPRO", "P1"}, {"PCA:ID", "7"}, {"PCA:VALOR", "Rojo"}});
    // The same attribute on another product, whose "Azul" must not appear beside or instead of
    // "Rojo".
    store(ATRIBUTOSXPRODUCTO, {{"PCA:CODPRO", "P2"}, {"PCA:ID", "7"}, {"PCA:VALOR", "Azul"}});
    store(MOVPROD, {{"MPRD:CODPRO", "P1"}, {"MPRD:TIPINV", "0"}, {"MPRD:NOMPROVEE", "Droguería"}});
    current("P1");
    // Values no real range would have, so the checks after the call prove that the window sets
    // both dates itself.
    GLO.FECPRODES = 1;
    GLO.FECPROHAS = 2;
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.value("?DEP:NOMBRE"), "Farmacia");
         EXPECT_EQ(s.value("?LOC:PRECIOIVA1"), "116.00");
         EXPECT_EQ(s.value("?LOC:PRECIOIVA2"), "58.00");
         EXPECT_EQ(s.value("?LOC:PRECIOIVA3"), "0.00");
         EXPECT_EQ(s.value("?LOC:DESALM1"), "Principal");
         // The second warehouse has no record: its code is shown all the same and its name falls
         // back to "Desconocido".
         EXPECT_EQ(s.value("?LOC:CODALM2"), "02");
         EXPECT_EQ(s.value("?LOC:DESALM2"), "Desconocido");
         EXPECT_EQ(s.value("?LOC:TOTALEXISTENCIAS"), "3.750");  // the company's quantity picture
         EXPECT_EQ(column(s.control("?Atributos"), 1), std::vector<std::string>{"Color"});
         EXPECT_EQ(column(s.control("?Atributos"), 2), std::vector<std::string>{"Rojo"});
         EXPECT_EQ(s.value("?MPRD:NOMPROVEE"), "Droguería");
         EXPECT_FALSE(s.shown("?Componentes"));
         EXPECT_FALSE(s.shown("?INV:COSTOACT"));
         EXPECT_TRUE(s.shown("?INV:PRECIO1"));
     })
        .press(key::ESC)  // goes back a control, does not close
        .press(key::F6)   // not a kit: nothing
        .expectWindow("ConsultaInfoProducto")
        .press(key::F10)
        .expectWindow("MuestraFoto")
        .press(key::ESC)
        .expectWindow("ConsultaInfoProducto")
        .accept("?OK");
    ConsultaInfoProducto();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(GlobalResponse, RequestCompleted);
    // The movements window finds its product through this global, so it must hold the code once
    // the information window has run.
    EXPECT_EQ(GLO.CODPROE.str(), "P1");
    // Both pairs of dates get the same range, the last thirty days up to today; one pair serves
    // the statistics and the other the movements.
    EXPECT_EQ(GLO.FECPRODES, rt::today() - 30);
    EXPECT_EQ(GLO.FECHA1CONSULTA, rt::today() - 30);
    EXPECT_EQ(GLO.FECPROHAS, rt::today());
    EXPECT_EQ(GLO.FECHA2CONSULTA, rt::today());
    EXPECT_GT(GRUPOPOS.W, 0);
}

// Every key of the window, from a control with the focus: Esc and Up go back
// a control, Down goes on, F1 does nothing, Enter presses the button (on the
// list, "&Aceptar"), F10 shows the photo and F6 the components of a kit only.
TEST_F(InfoWindow, EveryKeyRowIsWalked) {
    store(INVENTML, {{"INV:CODPRO", "P1"}, {"INV:CODIGO", "D1"}});
    store(INVENTML, {{"INV:CODPRO", "K1"}, {"INV:CODIGO", "D1"}, {"INV:PROCOMPUESTO", "1"}});
    struct Row {
        const char* product;
        const char* field;
        int key;
        const char* to;  // the focus, "=Procedure" of the window it opens, or "" accepted
    };
    // F6 appears for both products: on P1 it leaves the focus where it was, on the kit K1 it opens
    // the components. The kit also has one more button, so Esc from "?Componentes" lands on
    // "?Ampliar".
    const Row rows[] = {
        {"P1", "?OK", key::ESC, "?Ampliar"},
        {"P1", "?OK", key::UP, "?Ampliar"},
        {"P1", "?Ampliar", key::DOWN, "?OK"},
        {"P1", "?OK", key::F1, "?OK"},
        {"P1", "?Ampliar", key::ENTER, "=MuestraFoto"},
        {"P1", "?OK", key::F10, "=MuestraFoto"},
        {"P1", "?OK", key::F6, "?OK"},
        {"K1", "?OK", key::F6, "=ConsultaInfoProPro"},
        {"K1", "?Componentes", key::ESC, "?Ampliar"},
        {"P1", "?Atributos", key::ENTER, ""},  // the list presses "&Aceptar"
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.product) + " " + r.field + " " + ui::keyName(r.key));
        // Loaded again for each row, because the window works on whatever INV holds and the row
        // before may have used the other product.
        current(r.product);
        const std::string to = r.to;
        ScriptDriver d;
        // The attributes list is on the third tab, which must be in front before the list can take
        // the focus.
        if (std::string(r.field) == "?Atributos") d.chooseTab("?Tab:3");
        d.focus(r.field).press(r.key);
        // Enter on the list accepts and closes the window, so nothing may be queued behind it; the
        // other rows end with "?OK".
        if (to.empty()) {
            ConsultaInfoProducto();
            EXPECT_TRUE(d.ok()) << d.account();
            EXPECT_EQ(GlobalResponse, RequestCompleted);
            continue;
        }
        // The rest of the text after "=" is the name of the window expected; Esc closes that one
        // and the script goes on in the information window.
        if (to[0] == '=')
            d.expectWindow(to.substr(1)).press(key::ESC);
        else
            d.inspect([&](const Screen& s) { EXPECT_EQ(s.focusName(), to); });
        d.expectWindow("ConsultaInfoProducto").accept("?OK");
        ConsultaInfoProducto();
        EXPECT_TRUE(d.ok()) << d.account();
    }
}

// The record breaks three rules at once. Accepting sets the tax of an exempt product, the tax
// switched off and the kit's serial and guarantee marks to 0, and leaves the third tax at 3.
TEST_F(InfoWindow, AcceptStoresOnlyWhatItNormalised) {
    // Exempt, a second tax not in use, a kit that claims serials.
    store(INVENTML, {{"INV:CODPRO", "K1"},
                     {"INV:CODIGO", "D1"},
                     {"INV:EXENTO", "1"},
                     {"INV:IMPPOR", "16"},
                     {"INV:IMPPOR2", "8"},
                     {"INV:IMPPOR3", "3"},
                     {"INV:PRECIO1", "10"},
                     {"INV:PROCOMPUESTO", "1"},
                     {"INV:USASERIAL", "1"},
                     {"INV:GARANTIA", "1"}});
    // Undoes the switch from SetUp for the second tax; it must happen before the call for the
    // window to hide and clear that rate.
    DCT.ACTIMP2 = 0;
    current("K1");
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         // An exempt product shows zero here, not its plain price of 10.
         EXPECT_EQ(s.value("?LOC:PRECIOIVA1"), "0.00");
         EXPECT_FALSE(s.shown("?INV:USASERIAL"));
     })
        .chooseTab("?Tab:2")
        .inspect([](const Screen& s) {
            EXPECT_FALSE(s.shown("?GLO:IDIMPUESTO"));
            EXPECT_FALSE(s.shown("?INV:IMPPOR"));
            EXPECT_FALSE(s.shown("?INV:IMPPOR2"));
            // The third tax is in use, so its rate stays visible and keeps its value, although the
            // product is exempt.
            EXPECT_TRUE(s.shown("?INV:IMPPOR3"));
        })
        .chooseTab("?Tab:1")
        .inspect([](const Screen& s) { EXPECT_TRUE(s.shown("?Componentes")); })
        .press(key::F6)
        .expectWindow("ConsultaInfoProPro")
        .press(key::ESC)  // closes the components: the information window's aliases are gone there
        .expectWindow("ConsultaInfoProducto")
        .accept("?OK");
    ConsultaInfoProducto();
    ASSERT_TRUE(d.ok()) << d.account();
    // Read back from the file after the components window was opened and closed in between, so
    // that detour must not cost the window its write.
    EXPECT_EQ(stored("K1", "INV:IMPPOR"), "0");
    EXPECT_EQ(stored("K1", "INV:IMPPOR2"), "0");
    EXPECT_EQ(stored("K1", "INV:IMPPOR3"), "3");
    EXPECT_EQ(stored("K1", "INV:USASERIAL"), "0");
    EXPECT_EQ(stored("K1", "INV:GARANTIA"), "0");
}

// Nothing in this record needs changing. The step in the middle alters the description in the
// file, and a write of the window's older copy would put the blank one back.
TEST_F(InfoWindow, AcceptOnAProductThatNeedsNothingWritesNothing) {
    store(INVENTML, {{"INV:CODPRO", "P1"}, {"INV:CODIGO", "9999"}, {"INV:IMPPOR", "16"}, {"INV:PRECIO1", "10"}});
    current("P1");
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         // The department of services without prices.
         EXPECT_FALSE(s.shown("?INV:PRECIO1"));
         EXPECT_FALSE(s.shown("?LOC:PRECIOIVA1"));
         EXPECT_FALSE(s.shown("?INV:ACTIVARCOMXMONTO"));
         EXPECT_TRUE(s.shown("?GLO:IDIMPUESTO:Prices"));
     })
        .inspect([](const Screen&) {
            // Another station changes the record meanwhile; an unneeded write would undo it.
            data::OwnedRecordFile other(INVENTML.def());
            // Inside a lambda a failed ASSERT leaves the lambda and not the test; the script then
            // goes on to "?OK".
            ASSERT_EQ(other.file.open(data::MODE_SHARED), 0);
            other.record.setText(INVENTML_Record::F::CODPRO, "P1");
            ASSERT_EQ(other.file.get(INV.KEYINV01), 0);
            other.record.setText(INVENTML_Record::F::DESCRIP1, "Otra estación");
            ASSERT_EQ(other.file.put(), 0);
        })
        .accept("?OK");
    ConsultaInfoProducto();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(stored("P1", "INV:DESCRIP1"), "Otra estación");
}

TEST_F(InfoWindow, AServiceShowsItsOwnLastMovementsAndTheMovementsWindowOpens) {
    store(INVENTML, {{"INV:CODPRO", "S1"}, {"INV:TIPINV", "1"}});
    // Two last-movement records share the code S1 and differ in TIPINV. The window must take the
    // one whose kind matches the product's, here 1.
    store(MOVPROD, {{"MPRD:CODPRO", "S1"}, {"MPRD:TIPINV", "0"}, {"MPRD:NOMCLIENTE", "De producto"}});
    store(MOVPROD, {{"MPRD:CODPRO", "S1"}, {"MPRD:TIPINV", "1"}, {"MPRD:NOMCLIENTE", "De servicio"}});
    current("S1");
    ScriptDriver d;
    d.chooseTab("?Tab:4")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?MPRD:NOMCLIENTE"), "De servicio"); })
        .accept("?Movimientos")
        .expectWindow("InfoConsultaMovProHisFechas")
        .inspect([](const Screen& s) { EXPECT_EQ(s.state().props.title, "Movimiento Historico del Servicio..."); })
        .accept("?Close")
        .close();
    ConsultaInfoProducto();
    ASSERT_TRUE(d.ok()) << d.account();
    // The session ends with close instead of "?OK", and that difference alone makes the request a
    // cancelled one.
    EXPECT_EQ(GlobalResponse, RequestCancelled);
}

// The lists reach this window through the registered pointer, so without the registration their
// information key would have no such window to call.
TEST_F(InfoWindow, IsRegisteredForTheLists) { EXPECT_EQ(productWindow(ProductWindow::Info), &ConsultaInfoProducto); }

}  // namespace
}  // namespace clinora::core::testing::product_info
