// What the purchase line form and window reach besides the line itself: the
// import data of an imported product, the extended description (F4 on the
// quantity), the line's keys after them and the line menu of the window.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/dictionary/files/ampliada.hpp"
#include "core/dictionary/files/inventim.hpp"
#include "purchases/entry/entry.hpp"
#include "purchases/tests/purchase_fixture.hpp"

namespace clinora::purchases {
namespace {

using namespace testing;

class LineExtras : public PurchaseWindowStation {
protected:
    void SetUp() override {
        PurchaseWindowStation::SetUp();
        ASSERT_EQ(INVENTIM.access().Open(), data::Level::Benign);
        // A blank record is stored in the extended descriptions; searches there have to tell it
        // from a real text.
        put(AMPLIADA, [] {});
        product("IM", "Tensiometro", "0", "0", "6");
        fetch(INVENTML, INV.KEYINV01, [] { INV.CODPRO = "IM"; });
        // IM is the imported product of these tests: its line passes through DatosImportacion,
        // with a local factor of 4.
        INV.TIPPRO = 1;
        INV.CAMBIOEXT = rt::Value(d("4"));
        INV.COSTOEXT = rt::Value(d("2"));
        ASSERT_EQ(INVENTML.file().put(), 0);
        GLO.MOVIMIENTO = 2;  // an order: no responsible person
    }
    void TearDown() override {
        // The right to extended descriptions is a global setting that some tests turn on, so it is
        // withdrawn here for the tests that follow.
        DCT.ACTAMPLIAR = 0;
        INVENTIM.access().Close();
        PurchaseWindowStation::TearDown();
    }
    // Lists the stored lines as product, unit cost and total. count() is used only to visit the
    // records, and its result is not needed.
    static std::vector<std::string> pendingLines() {
        std::vector<std::string> out;
        count(DETMOVML, [&] {
            out.push_back(DET.CODPRO.get() + " " + DET.PRECOSUNI.get().toString(2) + " " + DET.TOTAL.get().toString(2));
            return true;
        });
        return out;
    }
    // An invoice of supplier S1 keyed in the header, up to its first line form.
    static ScriptDriver& invoiceLines(ScriptDriver& s) {
        // This replaces the order chosen in SetUp and stays set after the call, so a test that
        // goes back to orders must set 2 again.
        GLO.MOVIMIENTO = 1;
        return s.expectWindow("Compras_Frm")
            .type("?GLO:CODIGO", "S1")
            .press(key::TAB)
            .type("?CPD:CODRESPCOMP", "V1")
            .press(key::TAB)
            .type("?GLO:NUMCOMPRA", "F-9")
            .press(key::TAB)
            .type("?GLO:CODALMREC", "01")
            .press(key::TAB)
            .expectWindow("MovimientoCompras_Frm");
    }
};

TEST_F(LineExtras, AnImportedProductOfAnInvoiceGoesThroughItsImportDataToStoring) {
    // Filled from inside the script, while the next line form is open, because the pending lines
    // are to be seen before the purchase is left.
    std::vector<std::string> stored;
    ScriptDriver s;
    invoiceLines(s)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.state().props.title, "Detalle de producto"); })
        .type("?DET:CODPRO", "IM")
        .press(key::TAB)
        .type("?DET:CANTIDAD", "3")
        .press(key::TAB)
        .expectWindow("DatosImportacion")
        .type("?DET:VALFOB2", "5")
        .press(key::TAB)
        .accept("?Aceptar")
        .expectWindow("MovimientoCompras_Frm")  // the next line: this one is stored at the final cost
        .inspect([&](const Screen&) { stored = pendingLines(); })
        .press(key::UP);
    // leave() adds the steps that close the purchase window; without them the script would end
    // with the window still open.
    leave(s);
    Compras_Frm();
    ASSERT_TRUE(s.ok()) << s.account();
    // The unit cost comes from the import window, 5 x 4 = 20, and three units make 60.
    EXPECT_EQ(stored, (std::vector<std::string>{"IM 20.00 60.00"}));  // 5 abroad at 4
}

// "&Aceptar" clicked from the typed cost, or from the warranty days of a
// product sold with one, adds the line as Enter does, after "Actualizar
// precio": the form then starts the next line.
TEST_F(LineExtras, AClickOnAceptarAddsTheLineAsEnterDoes) {
    for (int warranty : {0, 1})
        for (bool click : {false, true}) {
            SCOPED_TRACE(std::string(click ? "click" : "Enter") + (warranty ? " warranty" : ""));
            fetch(INVENTML, INV.KEYINV01, [] { INV.CODPRO = "A1"; });
            // A product with a warranty makes the form ask for days in ?DET:MESVENC after the
            // cost, one more field from which Aceptar can be clicked.
            INV.GARANTIA = warranty;
            ASSERT_EQ(INVENTML.file().put(), 0);
            std::vector<std::string> stored;
            ScriptDriver s;
            invoiceLines(s).type("?DET:CODPRO", "A1").press(key::TAB).type("?DET:CANTIDAD", "2").press(key::TAB);
            s.type("?DET:PRECOSUNI", "5");
            // Without a warranty the click comes straight from the typed cost. With one, the cost
            // is left by Enter and the click is kept for the days.
            if (click && !warranty)
                s.accept("?OK");
            else
                s.press(key::ENTER);
            // An invoice's cost opens CambioPrecio by either way, and the line form comes back
            // after it.
            s.expectWindow("CambioPrecio").accept("?OK").expectWindow("MovimientoCompras_Frm");
            if (warranty) {
                s.type("?DET:MESVENC", "30");
                if (click)
                    s.accept("?OK");
                else
                    s.press(key::ENTER);
            }
            // Enter on the last field only reaches Aceptar, so a second Enter is needed to add the
            // line. A click has already asked for that and is not repeated.
            if (!click) s.press(key::ENTER);
            s.expectWindow("MovimientoCompras_Frm")
                .inspect([&](const Screen& sc) {
                    // An empty form on the product field shows that the line was taken and the
                    // next one begun; the stored lines are read at the same moment.
                    stored = pendingLines();
                    EXPECT_EQ(sc.focusName(), "?DET:CODPRO");
                    EXPECT_EQ(sc.value("?DET:CODPRO"), "");
                })
                .press(key::UP);
            leave(s);
            Compras_Frm();
            ASSERT_TRUE(s.ok()) << s.account();
            EXPECT_EQ(stored, (std::vector<std::string>{"A1 5.00 10.00"}));
        }
}

TEST_F(LineExtras, F4OnTheQuantityOpensTheExtendedDescriptionWithTheRight) {
    struct Case {
        int right;
        const char* stored;  // the line's first text line afterwards, "" when none
    };
    // With the right, F4 opens the text window; without it, a message is answered and no window
    // comes up.
    for (const Case c : {Case{1, "Aspirina 500 mg"}, Case{0, ""}}) {
        SCOPED_TRACE(c.right);
        DCT.ACTAMPLIAR = c.right;
        ScriptDriver s;
        openLines(s).type("?DET:CODPRO", "A1").press(key::TAB).press(key::TAB).press(key::F4);
        if (c.right == 1) {
            // The window proposes the product's description, and the edited text is what gets
            // stored.
            s.expectWindow("DescripcionAmpliadaCompras")
                .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?AMP:DESAPLIADA"), "Aspirina"); })
                .type("?AMP:DESAPLIADA", "Aspirina 500 mg")
                .accept("?OK");
        } else {
            s.answer(rt::BUTTON_OK);
        }
        // Both paths lead back to the line form with the focus still on the quantity. Esc and Up
        // then give up the line, since only the text matters here.
        s.expectWindow("MovimientoCompras_Frm")
            .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?DET:CANTIDAD"); })
            .press(key::ESC)
            .press(key::UP);
        leave(s);
        Compras_Frm();
        ASSERT_TRUE(s.ok()) << s.account();
        if (c.right == 0) {
            EXPECT_EQ(s.messages().at(0).text, "Ud. no esta autorizado para usar la descripción ampliada");
        }
        // Without the right the text looked for is "", which the blank record from SetUp also has;
        // asking for a filled CONTROL keeps that record out of the count.
        int found = count(AMPLIADA, [&] { return AMP.DESAPLIADA.get() == c.stored && !rt::blank(AMP.CONTROL.get()); });
        EXPECT_EQ(found, c.right == 1 ? 1 : 0);
    }
}

// A quantity typed and not yet taken stays through the extended description,
// with the right to it or without.
TEST_F(LineExtras, F4KeepsTheQuantityTypedBeforeIt) {
    for (const int right : {1, 0}) {
        SCOPED_TRACE(right);
        DCT.ACTAMPLIAR = right;
        std::vector<std::string> stored;
        ScriptDriver s;
        // F4 is pressed without a Tab after the 7, so the quantity is still an entry in the field
        // when the other window or the message takes over.
        openLines(s).type("?DET:CODPRO", "A1").press(key::TAB).type("?DET:CANTIDAD", "7").press(key::F4);
        if (right == 1)
            s.expectWindow("DescripcionAmpliadaCompras").accept("?OK");
        else
            s.answer(rt::BUTTON_OK);
        // The Tab takes the quantity kept in the field. An order goes from the cost to Aceptar
        // without CambioPrecio.
        s.expectWindow("MovimientoCompras_Frm")
            .press(key::TAB)
            .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?DET:PRECOSUNI"); })
            .type("?DET:PRECOSUNI", "5")
            .press(key::TAB)
            .accept("?OK")
            .expectWindow("MovimientoCompras_Frm")
            .inspect([&](const Screen&) { stored = pendingLines(); })
            .press(key::UP);
        leave(s);
        Compras_Frm();
        ASSERT_TRUE(s.ok()) << s.account();
        // 7 x 5 = 35 shows that the typed quantity reached the stored line.
        EXPECT_EQ(stored, (std::vector<std::string>{"A1 5.00 35.00"}));
    }
}

// From the quantity on, Up and Esc step back as Shift+Tab does, after each
// side window of the line as before one: from "&Aceptar" to the cost, from
// the warranty days to what gave the cost (an imported line's quantity).
TEST_F(LineExtras, UpAndEscStepBackAfterEachSideWindowAsBefore) {
    // Keys the product and a quantity of 1. The last Tab ends on the cost or, for S1 and IM on an
    // invoice, in the side window that comes first; those routes go on with expectWindow.
    const auto toCost = [](ScriptDriver& s, const char* code) -> ScriptDriver& {
        return s.type("?DET:CODPRO", code).press(key::TAB).type("?DET:CANTIDAD", "1").press(key::TAB);
    };
    // Types the cost of an invoice line and accepts CambioPrecio. It stops there, and the loop
    // below expects the line form that follows.
    const auto priceChange = [](ScriptDriver& s) {
        s.type("?DET:PRECOSUNI", "5").press(key::TAB).expectWindow("CambioPrecio").accept("?OK");
    };
    // Each row gives a route to a field of the line form, the field the focus is then on and the
    // field one step back. CambioPrecio has two rows because a warranty changes where the form
    // goes on.
    const struct {
        const char* via;
        std::function<void(ScriptDriver&)> route;  // back in the line form after it, the focus on `at`
        const char* at;
        const char* back;
        int warranty = 0;  // of A1 and IM
    } rows[] = {
        {"no window", [&](ScriptDriver& s) { toCost(openLines(s), "A1").type("?DET:PRECOSUNI", "5").press(key::TAB); },
         "?OK", "?DET:PRECOSUNI"},
        {"CambioPrecio", [&](ScriptDriver& s) { priceChange(toCost(invoiceLines(s), "A1")); }, "?OK", "?DET:PRECOSUNI"},
        {"CambioPrecio", [&](ScriptDriver& s) { priceChange(toCost(invoiceLines(s), "A1")); }, "?DET:MESVENC",
         "?DET:PRECOSUNI", 1},
        {"DescripcionAmpliadaCompras",
         [&](ScriptDriver& s) {
             // The right is set inside the route because only this one presses F4; it stays on for
             // the later rows until TearDown.
             DCT.ACTAMPLIAR = 1;
             openLines(s).type("?DET:CODPRO", "A1").press(key::TAB).type("?DET:CANTIDAD", "1").press(key::F4);
             s.expectWindow("DescripcionAmpliadaCompras").accept("?OK").expectWindow("MovimientoCompras_Frm");
             s.press(key::TAB).type("?DET:PRECOSUNI", "5").press(key::TAB);
         },
         "?OK", "?DET:PRECOSUNI"},
        {"Cargo_Seriales",
         [&](ScriptDriver& s) {
             // S1 needs its serial keyed before the cost: one serial for a quantity of 1, then the
             // form returns and the cost is typed as for A1.
             toCost(invoiceLines(s), "S1").expectWindow("Cargo_Seriales").accept("?Insert").type("?TDE:SERIAL", "X-1");
             s.press(key::TAB).answer(rt::BUTTON_OK).accept("?Close").expectWindow("MovimientoCompras_Frm");
             priceChange(s);
         },
         "?OK", "?DET:PRECOSUNI"},
        {"DatosImportacion",
         [&](ScriptDriver& s) {
             // The cost comes from the import window and is not typed, which is why stepping back
             // from the warranty days goes to the quantity.
             toCost(invoiceLines(s), "IM").expectWindow("DatosImportacion").type("?DET:VALFOB2", "5").press(key::TAB);
             s.accept("?Aceptar");
         },
         "?DET:MESVENC", "?DET:CANTIDAD", 1},
    };
    for (const auto& r : rows) {
        // The warranty is stored in the product, so both products are rewritten for each row;
        // otherwise a row without one would inherit it from the row before.
        for (const char* code : {"A1", "IM"}) {
            fetch(INVENTML, INV.KEYINV01, [code] { INV.CODPRO = code; });
            INV.GARANTIA = r.warranty;
            ASSERT_EQ(INVENTML.file().put(), 0);
        }
        // The three keys must land on the same field, so each route is played from the start for
        // each key.
        for (const int k : {key::UP, key::ESC, key::SHIFT_TAB}) {
            SCOPED_TRACE(std::string(r.via) + " " + r.at + " " + ui::keyName(k));
            // The routes through invoiceLines leave 1 here, and those through openLines rely on an
            // order.
            GLO.MOVIMIENTO = 2;
            ScriptDriver s;
            r.route(s);
            s.expectWindow("MovimientoCompras_Frm")
                .inspect([&r](const Screen& sc) { EXPECT_EQ(sc.focusName(), r.at); })
                .press(k)
                .inspect([&r](const Screen& sc) { EXPECT_EQ(sc.focusName(), r.back); })
                .accept("?Cancel");
            leave(s);
            Compras_Frm();
            ASSERT_TRUE(s.ok()) << s.account();
            // The line is cancelled in each round, so none may be stored, and the next round
            // starts from an empty file.
            EXPECT_EQ(count(DETMOVML), 0);
        }
    }
}

TEST_F(LineExtras, TheLineMenuShowsTheLinesViewers) {
    ScriptDriver s;
    // One line is keyed and the form left, because the menu belongs to the list and acts on the
    // line selected there.
    keyLineToList(openLines(s), "A1", "1", "5")
        .focus("?Browse:1")
        .press(key::MOUSE_RIGHT)
        .inspect([](const Screen& sc) {
            std::vector<std::string> shown;
            // All eleven positions are tried and only the shown ones collected. Numbers go by
            // position, not by what is visible: the seventh text shown is ?Popup:11.
            for (int i = 1; i <= 11; ++i) {
                const std::string item = "?Popup:" + std::to_string(i);
                if (sc.shown(item)) shown.push_back(sc.control(item).text);
            }
            EXPECT_EQ(shown, (std::vector<std::string>{"&Agrerar", "&Modificar", "&Borrar", "Ver Seriales", "Ver Foto",
                                                       "Info Producto", "Ver Ampliada"}));
        })
        .accept("?Popup:11")
        .expectWindow("VerAmpliadaCompras")
        .inspect([](const Screen& sc) { EXPECT_FALSE(sc.control("?OK").visible); })  // shown only
        .accept("?Cancel")
        .expectWindow("Compras_Frm")
        .press(key::MOUSE_RIGHT)
        .accept("?Popup:10")
        .expectWindow("ConsultaProducto")
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?INV:CODPRO"), "A1"); })
        .close();
    // The viewers return to the purchase window, which still has to be left for the script to
    // finish.
    leave(s);
    Compras_Frm();
    ASSERT_TRUE(s.ok()) << s.account();
}

}  // namespace
}  // namespace clinora::purchases
