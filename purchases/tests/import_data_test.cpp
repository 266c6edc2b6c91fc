// The import data of a purchase line: the two currency columns converted into
// each other, CIF and final costs summed, the sale prices from the final
// costs, and what closes the window.
#include <gtest/gtest.h>

#include "core/dictionary/files/inventim.hpp"
#include "purchases/entry/entry.hpp"
#include "purchases/tests/purchase_fixture.hpp"

namespace clinora::purchases {
namespace {

using namespace testing;

class ImportData : public PurchaseStation {
protected:
    void SetUp() override {
        PurchaseStation::SetUp();
        ASSERT_EQ(INVENTIM.access().Open(), data::Level::Benign);
        // The foreign sale prices are in a file of their own, keyed by the product; this 30 is
        // what the window first shows as ?DET:PRECIOE1.
        put(INVENTIM, [] {
            IMP.CODPRO = "A1";
            IMP.PRECIO1 = rt::Value(d("30"));
        });
        // A1 was last imported at factor 4.00 and 10.00 a unit abroad; its current cost is 6.
        fetch(INVENTML, INV.KEYINV01, [] { INV.CODPRO = "A1"; });
        INV.CAMBIOEXT = rt::Value(d("4"));
        INV.COSTOEXT = rt::Value(d("10"));
        // The margins drive the prices once costs are typed: 20 % divides the cost by 0.8 and 50 %
        // by 0.5.
        INV.UTILPRECIO1 = rt::Value(d("20"));
        INV.UTILPRECIO2 = rt::Value(d("50"));
        INV.PRECIO1 = rt::Value(d("8"));
        ASSERT_EQ(INVENTML.file().put(), 0);
        // The line starts with a product and no import data, so the opening values have to come
        // from the product.
        DETMOVML.buffer().clear();
        DET.CODPRO = "A1";
        GLO.MONEDA = "Bs.";
        GLO.REDONDEO = 0;
        BGLO.CANCELAR = 0;
    }
    void TearDown() override {
        // Opened after the station's own set-up, the file is closed before the station is taken
        // down.
        INVENTIM.access().Close();
        PurchaseStation::TearDown();
    }
    // Screen values can carry padding, so they are trimmed before they are compared as text.
    static std::string v(const Screen& s, const char* name) { return std::string(rt::trim(s.value(name))); }
};

TEST_F(ImportData, TheColumnsFollowEachOtherAndThePricesTheFinalCosts) {
    ScriptDriver s;
    s.expectWindow("DatosImportacion")
        .inspect([](const Screen& sc) {
            EXPECT_EQ(v(sc, "?DET:FACCAM1"), "4.00");
            EXPECT_EQ(v(sc, "?DET:FACCAM2"), "1.00");  // a foreign factor of 0 becomes 1
            // The two final costs open from separate sources and are not converted: 10 abroad at 4
            // would be 40, yet the local one shows the product's current 6.
            EXPECT_EQ(v(sc, "?DET:COSTOFIN1"), "6.00");
            EXPECT_EQ(v(sc, "?DET:COSTOFIN2"), "10.00");
            EXPECT_EQ(v(sc, "?DET:PRECIOE1"), "30.00");
            EXPECT_EQ(v(sc, "?INV:PRECIO1"), "8.00");
            EXPECT_EQ(sc.focusName(), "?DET:FACCAM1");
        })
        .type("?DET:VALFOB2", "100")
        .press(key::TAB)
        .type("?DET:COSTOFLE2", "10")
        .press(key::TAB)
        .type("?DET:COSTOSEG2", "5")
        .press(key::TAB)
        .inspect([](const Screen& sc) {
            // Each foreign amount is multiplied by the local factor: 100, 10 and 5 at 4 give 400,
            // 40 and 20.
            EXPECT_EQ(v(sc, "?DET:VALFOB1"), "400.00");
            EXPECT_EQ(v(sc, "?DET:COSTOFLE1"), "40.00");
            EXPECT_EQ(v(sc, "?DET:COSTOSEG1"), "20.00");
            // CIF is goods, freight and insurance, 100 + 10 + 5 = 115, or 460 locally. With no
            // duty typed yet the final cost equals it.
            EXPECT_EQ(v(sc, "?DET:VALORCIF2"), "115.00");
            EXPECT_EQ(v(sc, "?DET:VALORCIF1"), "460.00");
            EXPECT_EQ(v(sc, "?DET:COSTOFIN2"), "115.00");
            EXPECT_EQ(v(sc, "?DET:COSTOFIN1"), "460.00");
            EXPECT_EQ(v(sc, "?DET:PRECIO1"), "575.00");   // 460 / 0.8
            EXPECT_EQ(v(sc, "?DET:PRECIOE2"), "230.00");  // 115 / 0.5
            // Tab passes over the computed CIF to the next cost that can be typed.
            EXPECT_EQ(sc.focusName(), "?DET:COSTOARA2");
        })
        .type("?DET:COSTOARA2", "20")
        .press(key::TAB)
        .inspect([](const Screen& sc) {
            EXPECT_EQ(v(sc, "?DET:COSTOARA1"), "80.00");
            // The duty comes on top of the CIF: 115 + 20 = 135, and 135 at 4 is 540.
            EXPECT_EQ(v(sc, "?DET:COSTOFIN2"), "135.00");
            EXPECT_EQ(v(sc, "?DET:COSTOFIN1"), "540.00");
        })
        .type("?DET:COSTOFIN1", "600")
        .press(key::TAB)
        .inspect([](const Screen& sc) {
            // A final cost typed by hand overrides the sum and is only converted, 600 / 4 = 150;
            // it is not spread back over the costs above.
            EXPECT_EQ(v(sc, "?DET:COSTOFIN2"), "150.00");
            EXPECT_EQ(v(sc, "?DET:COSTOARA1"), "80.00");  // the rows stay
            EXPECT_EQ(sc.focusName(), "?DET:NUMPLANILLA");
        })
        .type("?DET:COSTOFIN1", "480")
        .press(key::TAB)
        .type("?DET:UTILPRECIO1", "20")
        .press(key::TAB)
        .answer(rt::BUTTON_YES)  // the foreign price too
        .inspect([](const Screen& sc) {
            // The final cost is now 480, so the new margin gives 480 / 0.8 = 600. After the Yes
            // the foreign price follows from 480 / 4 = 120.
            EXPECT_EQ(v(sc, "?DET:PRECIO1"), "600.00");
            EXPECT_EQ(v(sc, "?DET:PRECIOE1"), "150.00");  // 120 / 0.8
        })
        .type("?DET:PRECIO2", "960")
        .press(key::TAB)
        .inspect([](const Screen& sc) { EXPECT_EQ(v(sc, "?DET:UTILPRECIO2"), "50.00"); })
        .accept("?Aceptar");
    DatosImportacion();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(s.messages().at(0).text, "Desea aplicar la nueva utilidad al precio en moneda extranjera.");
    // No is the default, so the foreign price changes only on a deliberate Yes.
    EXPECT_EQ(s.messages().at(0).defaultButton, rt::BUTTON_NO);
    EXPECT_EQ(BGLO.CANCELAR, 0);
    // The caller gets the local final cost through BGLO.COSTOFINAL: the typed 480, not the 540 the
    // rows add up to.
    EXPECT_EQ(BGLO.COSTOFINAL.get(), d("480"));
    EXPECT_EQ(DET.VALFOB1.get(), d("400"));  // the line keeps the import data
}

TEST_F(ImportData, WhatClosesTheWindow) {
    struct Case {
        const char* what;
        // Steps played inside the open window, after which the cancel flag and the final cost
        // handed back are checked.
        std::function<void(ScriptDriver&)> keys;
        int cancelled;
        const char* final;
    };
    const Case cases[] = {
        {"accepted only with both final costs",
         [](ScriptDriver& s) {
             // A foreign final of 0 makes Aceptar keep the window open and return to the first
             // field. Then 2 at a factor of 4 gives the expected 8.00.
             s.type("?DET:COSTOFIN2", "0")
                 .press(key::TAB)
                 .accept("?Aceptar")
                 .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?DET:FACCAM1"); })
                 .type("?DET:COSTOFIN2", "2")
                 .press(key::TAB)
                 .accept("?Aceptar");
         },
         0, "8.00"},
        {"cancelled", [](ScriptDriver& s) { s.accept("?Cancelar"); }, 1, "6.00"},
        {"Esc on the local factor cancels", [](ScriptDriver& s) { s.press(key::ESC); }, 1, "6.00"},
        {"Up on the foreign factor leaves without the check",
         [](ScriptDriver& s) { s.focus("?DET:FACCAM2").press(key::UP); }, 0, "6.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Line and flag are reset for each case, or the import data and the cancel of the case
        // before would be carried into the next.
        DETMOVML.buffer().clear();
        DET.CODPRO = "A1";
        BGLO.CANCELAR = 0;
        ScriptDriver s;
        s.expectWindow("DatosImportacion");
        c.keys(s);
        DatosImportacion();
        ASSERT_TRUE(s.ok()) << s.account();
        EXPECT_EQ(BGLO.CANCELAR, c.cancelled);
        // Where no cost is typed the result is 6.00, the product's current cost, even after a
        // cancel.
        EXPECT_EQ(BGLO.COSTOFINAL.get().toString(2), c.final);
    }
}

TEST_F(ImportData, NoCostIsTypedWithoutTheLocalFactor) {
    fetch(INVENTML, INV.KEYINV01, [] { INV.CODPRO = "A1"; });
    // Without a local factor the columns cannot be converted into each other, so moving to a cost
    // field sends the focus back to the factor.
    INV.CAMBIOEXT = rt::Value(d("0"));
    ASSERT_EQ(INVENTML.file().put(), 0);
    ScriptDriver s;
    s.expectWindow("DatosImportacion")
        .focus("?DET:VALFOB1")
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?DET:FACCAM1"); })
        .accept("?Cancelar");
    DatosImportacion();
    ASSERT_TRUE(s.ok()) << s.account();
}

}  // namespace
}  // namespace clinora::purchases
