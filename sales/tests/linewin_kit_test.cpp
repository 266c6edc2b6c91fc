// The component lines of a kit: their list, the form that completes one with
// its serials, and their removal with the kit line.
#include <gtest/gtest.h>

#include <string>

#include "core/dictionary/files/ampliada.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/tests/params_fixture.hpp"
#include "core/tests/party_forms_fixture.hpp"
#include "platform/ui/testing/key_rows.hpp"
#include "sales/linewin/linewin.hpp"
#include "sales/serials/serials.hpp"
#include "sales/tests/lines_fixture.hpp"

namespace clinora::sales {
namespace {

using namespace core;
using namespace core::testing;

class Kit : public WindowStation {
protected:
    void SetUp() override {
        WindowStation::SetUp();
        ASSERT_EQ(seedParameters(), 0);
        DCT.ESTACION = "CAJA1";
        product("KIT", "Combo oficina", 0, 0);
        product("TV", "Televisor", 0, 1);
        product("INST", "Instalación", 1, 0);
        put(SERIALES, [] {
            SER.CODIGO = "01";
            SER.CODPRO = "TV";
            SER.SERIAL = "S1";
        });
        line("K1", "KIT", 0, 4, "");
        line("C1", "TV", 1, 2, "K1");
        line("C2", "INST", 1, 0, "K1");
        line("X1", "TV", 1, 0, "OTRO");  // a component of another kit
        GLO.CONTROL = "DOC1";
        GLO.FECHORA = "K1";
        GLO.CODIGO = "CLI1";
        DCT.CODPRO = "KIT";
        GLO.MOVIMIENTO = 1;
        GLO.TIPSALIDA = 0;
        GLO.TIPREG = 1;
        GLO.PRECIO = 2;
        GLO.CODALMENT = "01";
        GLO.TIPOCLI = "";
        DCT.ACTFACEXI = 1;
        DCT.ACTEXISTENCIAS = 0;
        DCT.ACTIMP2 = 0;
    }
    static void product(const char* code, const char* name, int service, int serial) {
        insert(INVENTML, [&] {
            INV.CODPRO = code;
            INV.DESCRIP1 = name;
            INV.TIPINV = service;
            INV.USASERIAL = serial;
            INV.PRECIO1 = rt::Value(rt::Decimal(100));
            INV.PRECIO2 = rt::Value(rt::Decimal(80));
            INV.PRECIO3 = rt::Value(rt::Decimal(60));
            INV.IMPPOR = rt::Value(rt::Decimal(16));
            INV.IMPPOR2 = rt::Value(rt::Decimal(3));
            INV.COSTOPRO = rt::Value(rt::Decimal(service ? 0 : 50));
            INV.COSTOPOR = rt::Value(rt::Decimal(10));
            INV.EXISTENCIA = rt::Value(rt::Decimal(3));
        });
    }
    static void line(const char* stamp, const char* product, int component, int state, const char* kit) {
        put(DETMOVML, [&] {
            DET.CONTROL = "DOC1";
            DET.FECHORA = stamp;
            DET.CODPRO = product;
            DET.COMPONENTE = component;
            DET.FHPRODBASE = kit;
            DET.TIPODET = state;
            DET.CANTIDAD = rt::Value(rt::Decimal(1));
            DET.CODALENT = "01";
            DET.TIPINV = std::string(product) == "INST" ? 1 : 0;
            DET.TOTAL = rt::Value(rt::Decimal(std::string(product) == "INST" ? 40 : 0));
        });
    }
    // The TV component changed from the list: its quantity taken, serial S1
    // typed in the serial window, back on the component form.
    static ScriptDriver& giveTheTvItsSerial(ScriptDriver& d) {
        return d.choose("?Browse:1", 1)
            .accept("?Change")
            .expectWindow("MovimientoComponente_Frm")
            .focus("?DET:CANTIDAD")
            .press(key::TAB)
            .expectWindow("VendeSeriales")
            .accept("?Insert")
            .type("?TDE:SERIAL", "S1")
            .press(key::TAB)
            .press(key::ESC)
            .expectWindow("MovimientoComponente_Frm");
    }
    static bool readLine(const char* stamp) {
        return fetch(DETMOVML, DET.KEYDET01, [&] {
            DET.CONTROL = "DOC1";
            DET.FECHORA = stamp;
        });
    }
};

TEST_F(Kit, AnInvoiceKeepsTheListOpenUntilTheComponentHasItsSerials) {
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.value("?LOC:DESCRIPCIONCOMPUESTO1"), "Combo oficina");
         EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"TV", "INST"}));
         EXPECT_EQ(s.control("?Browse:1").rowStyles.at(0).icon, "serial.ico");
         EXPECT_EQ(s.value("?LOC:TOTSERVICIO"), "40.00");
         EXPECT_EQ(s.value("?GLO:FALTASERIALES"), "1");
     })
        .accept("?Close")
        .answer(rt::BUTTON_OK);  // serials missing
    giveTheTvItsSerial(d)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?DET:PRECOSUNI");
            EXPECT_EQ(s.value("?DET:PRECOSUNI"), "80.00");  // the document's second level
        })
        .press(key::TAB)
        .expectWindow("Componentes_Brw")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?GLO:FALTASERIALES"), "0");
            EXPECT_EQ(s.value("?LOC:TOTFAC"), "120.00");
        })
        .accept("?Close");
    ASSERT_TRUE(run(d, Componentes_Brw));
    EXPECT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].title, "Mensaje de Advertencias");
    EXPECT_EQ(GLO.FALTASERIALES, 0);
    EXPECT_EQ(GLO.CONTADOR, 2);
    ASSERT_TRUE(readLine("C1"));
    EXPECT_EQ(DET.TIPODET.get(), 0);
    EXPECT_EQ(DET.TIPTRAN.get(), "FAC");
    EXPECT_EQ(DET.PRECOSUNI.get(), rt::Decimal(80));
    EXPECT_EQ(DET.MONTOIMP.get(), rt::Decimal::parse("12.8"));
    EXPECT_EQ(DET.IMPPOR2.get(), rt::Decimal(0));  // second tax not in use
    EXPECT_EQ(DET.MONTOCOS.get(), rt::Decimal(50));
    EXPECT_EQ(DET.CODIGO.get(), "CLI1");
    SerialHolder h;
    ASSERT_TRUE(serialHolder("01", "TV", "S1", &h));
    EXPECT_EQ(h.control, "DOC1");
    EXPECT_EQ(h.stamp, "C1");
}

// Another window sets the shared globals to its own document while the
// components list is open: the component completed is still a line of the
// kit's invoice, for its customer, with its serial held for it.
TEST_F(Kit, AComponentIsTheKitsDocumentsWhateverAnotherWindowLeavesInTheGlobals) {
    ScriptDriver d;
    d.inspect([](const Screen&) { lines::testing::anotherWindowsGlobals(); });
    giveTheTvItsSerial(d)
        .press(key::TAB)
        .expectWindow("Componentes_Brw")
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"TV", "INST"}));
        })
        .accept("?Close");
    ASSERT_TRUE(run(d, Componentes_Brw));
    ASSERT_TRUE(readLine("C1"));
    EXPECT_EQ(DET.TIPODET.get(), 0);
    EXPECT_EQ(DET.TIPTRAN.get(), "FAC");
    EXPECT_EQ(DET.CODIGO.get(), "CLI1");
    SerialHolder h;
    ASSERT_TRUE(serialHolder("01", "TV", "S1", &h));
    EXPECT_EQ(h.control, "DOC1");
}

TEST_F(Kit, AQuoteOrAViewMayLeaveWithSerialsMissing) {
    GLO.MOVIMIENTO = 2;
    ScriptDriver quote;
    quote.accept("?Close");
    ASSERT_TRUE(run(quote, Componentes_Brw));
    EXPECT_TRUE(quote.messages().empty());
    EXPECT_EQ(GLO.FALTASERIALES, 1);

    GLO.MOVIMIENTO = 1;
    ScriptDriver view;
    view.accept("?Aceptar");
    ASSERT_TRUE(run(view, Componentes_Brw, ui::ViewRecord));
    EXPECT_TRUE(view.messages().empty());

    ScriptDriver refused;
    refused.answer(rt::BUTTON_OK);  // an insert is not a request of this list
    ASSERT_TRUE(run(refused, Componentes_Brw, ui::InsertRecord));
    EXPECT_EQ(refused.messages().size(), 1u);
}

TEST_F(Kit, AComponentThatCannotBeCoveredIsRefusedAndKeepsItsLine) {
    DCT.ACTFACEXI = 0;
    ASSERT_TRUE(readLine("C1"));
    ScriptDriver d;
    d.type("?DET:CANTIDAD", "4")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?DET:CANTIDAD");
            EXPECT_EQ(s.value("?DET:CANTIDAD"), "1.00");
        })
        .press(key::ESC);
    ASSERT_TRUE(run(d, MovimientoComponente_Frm, ui::ChangeRecord));
    EXPECT_EQ(d.messages().at(0).text, "No se permite salida a los productos sin disponibilidad.");
    EXPECT_EQ(GLO.INSERTAR, 0);
    ASSERT_TRUE(readLine("C1"));
    EXPECT_EQ(DET.TIPODET.get(), 2);  // as it was
}

// The component form's quantity keys: Esc, Up, Shift+Tab and the middle
// mouse button leave without storing; F4 opens the extended description only with its right and comes
// back to the quantity; Down and Enter take the quantity on to the price, where Esc leaves.
TEST_F(Kit, EachKeyOfTheComponentsQuantityDoesWhatItShould) {
    struct Row {
        int key;
        int right;                    // DCT:ACTAMPLIAR
        const char* opens;            // the window the key opens, closed again at once
        bool surface = false;         // a click on the form's surface, off the quantity
        const char* moves = nullptr;  // the field the key goes on to
    };
    const Row rows[] = {{key::ESC, 0, nullptr},
                        {key::UP, 0, nullptr},
                        {key::SHIFT_TAB, 0, nullptr},
                        {key::MOUSE_CENTER, 0, nullptr},
                        {key::MOUSE_CENTER, 0, nullptr, true},
                        {key::F4, 1, "DescripcionAmpliada"},
                        {key::F4, 0, nullptr},
                        {key::DOWN, 0, nullptr, false, "?DET:PRECOSUNI"},
                        {key::ENTER, 0, nullptr, false, "?DET:PRECOSUNI"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(ui::keyName(r.key)) + " " + std::to_string(r.right));
        DCT.ACTAMPLIAR = r.right;
        GLO.INSERTAR = 1;
        ASSERT_TRUE(readLine("C2"));
        ScriptDriver d;
        d.type("?DET:CANTIDAD", "2");
        if (r.surface)
            d.clickWindow(r.key);
        else
            d.press(r.key);
        if (r.opens) d.expectWindow(r.opens).close().expectWindow("MovimientoComponente_Frm");
        if (r.key == key::F4)
            d.inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?DET:CANTIDAD"); }).press(key::ESC);
        if (r.moves)
            d.inspect([&r](const Screen& s) {
                 EXPECT_EQ(s.focusName(), r.moves);
                 EXPECT_EQ(s.value("?DET:TOTAL"), "200.00");  // the service's first price
             }).press(key::ESC);
        ASSERT_TRUE(run(d, MovimientoComponente_Frm, ui::ChangeRecord));
        EXPECT_EQ(GLO.INSERTAR, 0);
        ASSERT_TRUE(readLine("C2"));
        EXPECT_EQ(DET.CANTIDAD.get(), rt::Decimal(1));  // nothing stored
    }
}

// Ctrl+' brings back in each field of the component form what the last
// component completed through it had there.
TEST_F(Kit, TheHistoryKeyRecallsTheLastCompletedComponent) {
    ASSERT_TRUE(readLine("C2"));
    ScriptDriver stored;
    stored.type("?DET:CANTIDAD", "3").press(key::TAB).type("?DET:PRECOSUNI", "90").press(key::TAB);
    ASSERT_TRUE(run(stored, MovimientoComponente_Frm, ui::ChangeRecord));
    ASSERT_TRUE(readLine("C2"));
    ASSERT_EQ(DET.TOTAL.get(), rt::Decimal(270));
    const struct {
        const char* field;
        const char* recalled;
        bool amount;  // told by its value, as typed or shown
    } rows[] = {
        {"?DET:CODPRO", "INST", false},
        {"?DET:DESCRIP1", "Instalación", false},
        {"?DET:CANTIDAD", "3", true},
        {"?DET:PRECOSUNI", "90", true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.field);
        ASSERT_TRUE(readLine("X1"));  // a television, one unit, no price
        auto shown = [&r](const Screen& s) {
            const std::string v = s.value(r.field);
            return r.amount ? rt::Decimal::parse(v).toString(2) : v;
        };
        const std::string recalled = r.amount ? rt::Decimal::parse(r.recalled).toString(2) : r.recalled;
        ScriptDriver d;
        d.focus(r.field)
            .inspect([&](const Screen& s) { EXPECT_NE(shown(s), recalled); })
            .press(key::CTRL_QUOTE)
            .inspect([&](const Screen& s) { EXPECT_EQ(shown(s), recalled); })
            .close();
        ASSERT_TRUE(run(d, MovimientoComponente_Frm, ui::ChangeRecord));
    }
}

// A component stored by the form's own "Aceptar", as typed, is the one
// Ctrl+' recalls too.
TEST_F(Kit, TheHistoryKeyRecallsAComponentStoredByAceptar) {
    ASSERT_TRUE(readLine("C2"));
    ScriptDriver stored;
    stored.focus("?DET:DESCRIP1").type("?DET:DESCRIP1", "Montaje").accept("?OK");
    ASSERT_TRUE(run(stored, MovimientoComponente_Frm, ui::ChangeRecord));
    ASSERT_TRUE(readLine("C2"));
    ASSERT_EQ(DET.DESCRIP1.get(), "Montaje");
    ASSERT_TRUE(readLine("X1"));
    ScriptDriver d;
    d.focus("?DET:DESCRIP1")
        .press(key::CTRL_QUOTE)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?DET:DESCRIP1"), "Montaje"); })
        .close();
    ASSERT_TRUE(run(d, MovimientoComponente_Frm, ui::ChangeRecord));
}

// The keys of the components list, on a quote (which may be left at any
// time): Enter on a row without a product stays on the list; Enter on a
// button presses it; Esc on the list leaves.
TEST_F(Kit, EveryKeyOfTheComponentsListGoesWhereItShould) {
    line("C3", "", 1, 0, "K1");
    GLO.MOVIMIENTO = 2;
    const struct {
        int row;  // highlighted first
        const char* at;
        int key;
        ui::testing::KeyLead lead;  // focus "": the window closes
    } rows[] = {
        {3, "?Browse:1", key::ENTER, {"?Browse:1"}},
        {1, "?Browse:1", key::ENTER, {"?Browse:1"}},  // no default button to press
        {1, "?Change", key::ENTER, {"?Browse:1", "MovimientoComponente_Frm"}},
        {1, "?Insert", key::ENTER, {"?Browse:1"}},
        {1, "?Delete", key::ENTER, {"?Browse:1"}},
        {1, "?Close", key::ENTER, {""}},
        {1, "?Browse:1", key::ESC, {""}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.at) + " " + ui::keyName(r.key));
        ScriptDriver d;
        d.choose("?Browse:1", r.row);
        ui::testing::pressLeadingTo(d, "Componentes_Brw", r.at, r.key, r.lead, "?Close");
        ASSERT_TRUE(run(d, Componentes_Brw));
        EXPECT_TRUE(d.windowsOpened().size() == (r.lead.opens ? 2u : 1u)) << d.account();
    }
}

TEST_F(Kit, AbandoningTheKitLeavesNoComponentBehind) {
    insert(AMPLIADA, [] {
        AMP.CONTROL = "DOC1";
        AMP.FECHORA = "C1";
        AMP.DESAPLIADA = "Nota";
    });
    put(TEMPDETSERIALES, [] {
        TDE.CONTROL = "DOC1";
        TDE.CODPRO = "TV";
        TDE.SERIAL = "S1";
        TDE.FECHORA = "C1";
    });
    ASSERT_EQ(reserveSerial("01", "TV", "S1", "DOC1", "C1"), 0);
    EXPECT_EQ(removeKitComponents("DOC1", "K1"), 0);
    EXPECT_FALSE(readLine("C1"));
    EXPECT_FALSE(readLine("C2"));
    EXPECT_TRUE(readLine("K1"));
    EXPECT_TRUE(readLine("X1"));
    EXPECT_EQ(count(AMPLIADA), 0);
    EXPECT_EQ(count(TEMPDETSERIALES), 0);
    EXPECT_FALSE(serialHolder("01", "TV", "S1"));
}

TEST_F(Kit, AKitWhoseProductIsGoneSaysSo) {
    DCT.CODPRO = "NOHAY";
    GLO.MOVIMIENTO = 2;
    ScriptDriver d;
    d.inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:DESCRIPCIONCOMPUESTO1"), "No existe"); }).accept("?Close");
    ASSERT_TRUE(run(d, Componentes_Brw));
}

}  // namespace
}  // namespace clinora::sales
