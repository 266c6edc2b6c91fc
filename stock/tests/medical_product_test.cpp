// The medical edition's product form: a kit's costs and prices taken from its
// components, and the serials kept in each warehouse.
#include <gtest/gtest.h>

#include <string>

#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/propro.hpp"
#include "core/dictionary/files/seriales.hpp"
#include "core/tests/party_forms_fixture.hpp"
#include "stock/products/products.hpp"
#include "stock/tests/product_station.hpp"

namespace clinora::stock {
namespace {

using namespace core;
using namespace core::testing;

// Plays scripted sessions on the product forms to check how a kit draws its costs and prices from
// its components and how serials make up a warehouse's stock. SetUp() stores a plain product, CA,
// which serves as the component, and a product with serials, SP. Each test queues its steps on a
// ScriptDriver, and run() then plays them on a form opened for insertion or change. A change works
// on the record in the INV buffer, so read() must load it just before run().
class MedicalProduct : public testing::ProductMasterStation {
protected:
    void SetUp() override {
        ProductMasterStation::SetUp();
        putWarehouses();
        put(INVENTML, [] {
            INV.CODPRO = "CA";
            INV.CODIGO = "ME";
            INV.GRUPOINV = "G";
            INV.DESCRIP1 = "Gasa";
            // The present, average and previous costs and the price differ enough to trace in a
            // kit: two units give 20, 20, 16 and 30.
            INV.COSTOACT = INV.COSTOPRO = rt::Value(rt::Decimal(10));
            INV.COSTOANT = rt::Value(rt::Decimal(8));
            INV.PRECIO1 = rt::Value(rt::Decimal(15));
        });
        put(INVENTML, [] {
            INV.CODPRO = "SP";
            INV.CODIGO = "ME";
            INV.GRUPOINV = "G";
            INV.DESCRIP1 = "Tensiómetro";
            INV.USASERIAL = 1;
        });
        DCT.MODIFPRECIOS = DCT.MODIFCOSTOS = DCT.MODIFEXIS = 1;
    }
    void TearDown() override {
        DCT.MODIFEXIS = 0;
        WindowStation::TearDown();
    }
    static bool read(const std::string& code) {
        return fetch(INVENTML, INV.KEYINV01, [&] { INV.CODPRO = code; });
    }
    // Counts the component rows of one kit. The predicate reads the RPP buffer: RPP.CODPRO is the
    // kit, while the component's own code goes in RPP.CODPROPRO.
    static int components(const std::string& kit) {
        return count(PROPRO, [&] { return RPP.CODPRO.get() == kit; });
    }
};

// A new kit: F6 from any field opens its components, whose sums become its
// costs and prices; the components stay with a saved kit and go with one
// left unsaved, even after a save that was refused. The standard edition's
// form keeps its kits alike.
TEST_F(MedicalProduct, ANewKitTakesTheSumsOfItsComponentsAndLosesThemUnsaved) {
    // RefusedThenCancelled covers a save that fails after the components were entered: they must
    // still be removed when the form is cancelled.
    enum End { Saved, Cancelled, RefusedThenCancelled };
    struct Case {
        void (*form)();
        const char* code;
        End end;
    };
    // Each case has its own code, because the saved kits stay on file for the rest of the loop.
    for (const Case& c : {Case{Updateproductos_Medico, "K1", Saved}, Case{Updateproductos_Medico, "K2", Cancelled},
                          Case{Updateproductos_Medico, "K5", RefusedThenCancelled}, Case{Updateproductos, "K3", Saved},
                          Case{Updateproductos, "K4", Cancelled}}) {
        SCOPED_TRACE(c.code);
        const std::string code = c.code;
        const bool saved = c.end == Saved;
        ScriptDriver d;
        d.type("?INV:CODIGO", "ME")
            .type("?INV:GRUPOINV", "G")
            .type("?INV:CODPRO", code)
            .accept("?INV:CODPRO")
            .type("?INV:DESCRIP1", "Kit " + code)
            .inspect([](const Screen& s) { EXPECT_FALSE(s.shown("?Componentes")); })
            .accept("?INV:PROCOMPUESTO")
            .inspect([](const Screen& s) {
                EXPECT_TRUE(s.shown("?Componentes"));
                // A kit's costs and stock cannot be typed once it is marked as one.
                for (const char* f : {"?INV:COSTOACT", "?INV:COSTOANT", "?INV:EXISTENCIA", "?INV:EXISTENCIA5"})
                    EXPECT_FALSE(s.control(f).enabled) << f;
            })
            .focus("?INV:DESCRIP2")
            .press(ui::key::F6)
            .expectWindow("ProPro_Brw")
            .accept("?Insert")
            .type("?RPP:CODPROPRO", "CA")
            .accept("?RPP:CODPROPRO")
            .type("?RPP:CANTIDAD", "2")
            .accept("?OK")
            .accept("?Close")
            .inspect([](const Screen& s) {
                // Two units of CA: 2 x 10 for the present and average costs, 2 x 8 for the
                // previous one and 2 x 15 for the price. The utility is the margin on the price,
                // (30 - 20) / 30 = 33.33%.
                EXPECT_EQ(s.value("?INV:COSTOACT"), "20.00");
                EXPECT_EQ(s.value("?INV:COSTOPRO"), "20.00");
                EXPECT_EQ(s.value("?INV:COSTOANT"), "16.00");
                EXPECT_EQ(s.value("?INV:PRECIO1"), "30.00");
                EXPECT_EQ(s.value("?INV:UTILPRECIO1"), "33.33");
                EXPECT_EQ(s.focusName(), "?INV:PRECIO1");
            });
        // The scale runs from 10 to 5, so "?OK" is answered with a box and the form stays open,
        // ready for the cancel below.
        if (c.end == RefusedThenCancelled)  // a reversed price scale
            d.accept("?INV:PVPPORESCALA")
                .type("?INV:DESCALA1", "10")
                .type("?INV:HESCALA1", "5")
                .accept("?OK")
                .answer(rt::BUTTON_OK);
        if (saved)
            d.accept("?OK");
        else
            d.accept("?Cancel").answer(rt::BUTTON_YES);
        ASSERT_TRUE(run(d, c.form, ui::InsertRecord));
        EXPECT_EQ(components(code), saved ? 1 : 0);
        // Besides comparing, the call loads the saved kit into INV for the checks that follow; an
        // unsaved one leaves nothing to check.
        ASSERT_EQ(read(code), saved);
        if (!saved) continue;
        EXPECT_EQ(INV.PROCOMPUESTO.get(), 1);
        EXPECT_EQ(INV.COSTOPRO.get(), rt::Decimal(20));
        EXPECT_EQ(INV.PRECIO1.get(), rt::Decimal(30));
    }
}

// A product with serials: each warehouse's stock is the count of its serials,
// kept through the warehouse's button by a user with the stock right only.
TEST_F(MedicalProduct, AWarehousesSerialsAreItsStock) {
    // The order matters: the pass with the right leaves two serials on file, and the pass without
    // it expects none.
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "stock right" : "no stock right");
        DCT.MODIFEXIS = right ? 1 : 0;
        ScriptDriver d;
        d.chooseTab("?Tab:2")
            .inspect([](const Screen& s) {
                EXPECT_TRUE(s.shown("?Seriales2"));
                EXPECT_FALSE(s.control("?INV:EXISTENCIA2").enabled);
                EXPECT_FALSE(s.control("?INV:PROCOMPUESTO").enabled);
                EXPECT_EQ(s.value("?LOC:DESALM2"), "Depósito");
                EXPECT_EQ(s.value("?LOC:DESALM3"), "Desconocido");
            })
            .accept("?Seriales2");
        // Without the right the button opens no window, so the script goes straight on to the
        // checks on the product form.
        if (right) {
            d.expectWindow("Seriales_Frm");
            for (const char* serial : {"T-1", "T-2"})
                d.accept("?Insert").type("?EIP:SER:SERIAL", serial).press(ui::key::ENTER);
            d.accept("?Close").expectWindow("Updateproductos_Medico");
        }
        d.inspect([&](const Screen& s) {
             // Only the first character is compared, so the check does not depend on how many
             // decimals the field shows.
             EXPECT_EQ(s.value("?INV:EXISTENCIA2").find(right ? '2' : '0'), 0u) << s.value("?INV:EXISTENCIA2");
             EXPECT_EQ(s.focusName(), "?Seriales2");
         }).accept("?Cancel");
        ASSERT_TRUE(read("SP"));
        ASSERT_TRUE(run(d, Updateproductos_Medico, ui::ChangeRecord));
        // The two serials are on file even though the product form was cancelled: they are stored
        // from their own window, under warehouse "02", the one of "?Seriales2".
        EXPECT_EQ(count(SERIALES, [] { return SER.CODIGO.get() == "02" && SER.CODPRO.get() == "SP"; }), right ? 2 : 0);
    }
}

// A product without serials shows no serial buttons and keeps its typed stock.
TEST_F(MedicalProduct, AProductWithoutSerialsTypesItsStock) {
    ScriptDriver d;
    d.chooseTab("?Tab:2")
        .inspect([](const Screen& s) {
            for (const char* b : {"?Seriales1", "?Seriales5"}) EXPECT_FALSE(s.shown(b)) << b;
            EXPECT_TRUE(s.control("?INV:EXISTENCIA3").enabled);
        })
        .type("?INV:EXISTENCIA3", "4")
        .accept("?OK");
    // Loads CA for the form to change. The second read, after the run, fetches the record again,
    // so the 4 checked is the stored stock and not a value left in the buffer.
    ASSERT_TRUE(read("CA"));
    ASSERT_TRUE(run(d, Updateproductos_Medico, ui::ChangeRecord));
    ASSERT_TRUE(read("CA"));
    EXPECT_EQ(INV.EXISTENCIA3.get(), rt::Decimal(4));
}

}  // namespace
}  // namespace clinora::stock
