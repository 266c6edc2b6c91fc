// Salespersons and zones: the forms' refusals and the zone picker.
#include <gtest/gtest.h>

#include "core/dictionary/files/clientesampliada.hpp"
#include "sales/customers/customers.hpp"
#include "sales/people/people.hpp"
#include "sales/pickers/pickers.hpp"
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

// The sales masters' lists and the additional texts' form, one key a row:
// Esc and Shift+Tab on a list close it, F2 on the salesperson picker opens
// its search; back from the first additional text closes its form.
// Ctrl+H in a master's form recalls into the field the value of the last
// record the form saved; Enter moves on; a zone's change opens on its name.
TEST_F(People, TheHistoryKeyOfEachMastersFormRecallsTheLastSaved) {
    struct Row {
        void (*list)();
        const char *listName, *formName, *code, *name;
        bool keepsCode;  // a change opens on the name, the code shut
    };
    const Row rows[] = {
        {Zonas_Brw, "Zonas_Brw", "Update_Zonas", "?ZON:CODZON", "?ZON:NOMBRE", true},
        {Vendedores_New_Brw, "Vendedores_New_Brw", "Vendedores_New_Upd", "?VEN:CODVEN", "?VEN:NOMBRE", false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.formName);
        ScriptDriver d;
        d.accept("?Insert")
            .expectWindow(r.formName)
            .type(r.code, "H1")
            .type(r.name, "Historia")
            .accept("?OK")
            .expectWindow(r.listName)
            .accept("?Insert")
            .expectWindow(r.formName)
            .focus(r.code)
            .press(key::ctrl('H'))
            .inspect([&r](const Screen& s) { EXPECT_EQ(s.value(r.code), "H1"); })
            .type(r.code, "H2")
            .press(key::ENTER)  // on to the name
            .inspect([&r](const Screen& s) { EXPECT_EQ(s.focusName(), r.name); })
            .press(key::ctrl('H'))
            .inspect([&r](const Screen& s) { EXPECT_EQ(s.value(r.name), "Historia"); })
            .accept("?OK")
            .expectWindow(r.listName);
        if (r.keepsCode)
            d.choose("?Browse:1", 2)
                .accept("?Change")
                .expectWindow(r.formName)
                .inspect([&r](const Screen& s) {
                    EXPECT_FALSE(s.control(r.code).enabled);
                    EXPECT_EQ(s.focusName(), r.name);
                })
                .accept("?Cancel")
                .expectWindow(r.listName);
        d.accept("?Close");
        ASSERT_TRUE(run(d, r.list));
    }
}

TEST_F(People, EachKeyOfTheMastersListsGoesWhereItShould) {
    struct Row {
        void (*procedure)();
        const char* from;
        int key;
        const char* focus;    // null: the window the key was pressed in closes
        bool form = false;    // in the additional text's form, opened by "&Agregar"
        bool search = false;  // in the search entry, opened by F2 on the list
    };
    std::vector<Row> rows;
    for (int back : {key::ESC, key::SHIFT_TAB}) {
        rows.push_back({Zonas_Brw, "?Browse:1", back, nullptr});
        rows.push_back({Brw_SelecCampoAdd, "?Browse:1", back, nullptr});
        rows.push_back({SeleccVendedores, "?Browse:1", back, nullptr});
    }
    rows.push_back({SeleccVendedores, "?Browse:1", key::F2, "?GLO:CAMPOINFO"});
    for (int back : {key::UP, key::DOWN, key::ESC})
        rows.push_back({SeleccVendedores, "?GLO:CAMPOINFO", back, "?Browse:1", false, true});
    for (int back : {key::ESC, key::UP, key::SHIFT_TAB})
        rows.push_back({Brw_SelecCampoAdd, "?CAD:STRING01", back, nullptr, true});
    customer("C9", "Zoila Pérez");
    ScriptDriver opening;  // the salesperson picker opens on its locator
    opening.inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?Locator"); }).close();
    ASSERT_TRUE(run(opening, SeleccVendedores));
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.from) + " " + ui::keyName(r.key));
        CGLO.CODCLIEADIC = "C9";
        ScriptDriver d;
        if (r.form) d.accept("?Insert").expectWindow("Upd_CampoAdicional");
        if (r.search) d.focus("?Browse:1").press(key::F2);
        d.focus(r.from).press(r.key);
        if (r.focus)
            d.inspect([&r](const Screen& s) {
                 EXPECT_EQ(s.focusName(), r.focus);
                 if (r.search) {
                     EXPECT_FALSE(s.shown("?GLO:CAMPOINFO"));  // hidden again
                 }
             }).close();
        if (r.form) d.expectWindow("Brw_SelecCampoAdd").close();
        ASSERT_TRUE(run(d, r.procedure));
    }
    EXPECT_EQ(count(CLIENTESAMPLIADA), 0);
}

}  // namespace
}  // namespace clinora::sales::testing
