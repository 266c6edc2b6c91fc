// Salespersons and zones: the forms' refusals and the zone picker.
#include <gtest/gtest.h>

#include "sales/people/people.hpp"
#include "sales/tests/masters_fixture.hpp"

namespace clinora::sales::testing {
namespace {

using People = MastersStation;

TEST_F(People, AZoneWithATakenCodeIsRefusedAndThePickerHandsTheChosenOne) {
    ScriptDriver d;
    d.accept("?Insert")
        .type("?ZON:CODZON", "05")  // "Este" has it
        .type("?ZON:NOMBRE", "Otra")
        .accept("?OK")
        .answer(rt::BUTTON_OK)
        .expectWindow("Update_Zonas")  // the form stays open
        .type("?ZON:CODZON", "07")
        .accept("?OK")
        .expectWindow("Zonas_Brw")
        .choose("?Browse:1", 2)
        .accept("?Select");
    EXPECT_EQ(pick(d, Zonas_Brw), ui::RequestCompleted);
    EXPECT_EQ(ZON.CODZON.get(), "07");
    EXPECT_EQ(ZON.NOMBRE.get(), "Otra");
    ASSERT_EQ(d.messages().size(), 1u);
}

TEST_F(People, TheSalespersonFormChecksTheCommissionRangeAndThePhotoNeedsACode) {
    ScriptDriver d;
    d.accept("?Insert")
        .expectWindow("Vendedores_New_Upd")
        .accept("?TomarFoto")  // no code yet: no photo program
        .answer(rt::BUTTON_OK)
        .type("?VEN:CODVEN", "02")
        .type("?VEN:NOMBRE", "Pedro")
        .chooseTab("?Tab:2")
        .type("?VEN:PORVENBAJO", "101")
        .accept("?OK")
        .answer(rt::BUTTON_OK)
        .type("?VEN:PORVENBAJO", "100")
        .accept("?OK")
        .expectWindow("Vendedores_New_Brw")
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"01", "02"}));
        })
        .accept("?Close");
    ASSERT_TRUE(run(d, Vendedores_New_Brw));
    ASSERT_EQ(d.messages().size(), 2u);
    EXPECT_EQ(d.messages()[0].text, "Indique el identificador del vendedor.");
    VEN.CODVEN = "02";
    ASSERT_TRUE(fetch(VENDEDORES, VEN.KEYVEN01, [] { VEN.CODVEN = "02"; }));
    EXPECT_EQ(VEN.PORVENBAJO.get(), rt::Decimal(100));
}

}  // namespace
}  // namespace clinora::sales::testing
