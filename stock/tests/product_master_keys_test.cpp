// The keys of the product and service forms and lists, walked row by row:
// where the keys that go back and on take the focus from each field, which
// of them close the form, the keys that open a side window, and the keys of
// the lists' search panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/grupos.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/tests/party_forms_fixture.hpp"
#include "core/tests/search_panel_walk.hpp"
#include "stock/products/products.hpp"
#include "stock/tests/product_station.hpp"

namespace clinora::stock {
namespace {

using namespace core;
using namespace core::testing;

// One key row: from `field` each of `keys` takes the focus to `to`; an
// empty `to` closes the form, "=Procedure" opens that window.
struct KeyRow {
    // The control must be on the tab the form opens with, unless walk() chooses its tab first, as
    // it does for two of them.
    const char* field;
    // Each key gets a run of its own, with the form opened afresh, so no key starts from where the
    // last one left the focus.
    std::vector<int> keys;
    // Never null, since walk() makes a string of it; a key that leaves the focus in place is
    // written with the field's own name.
    const char* to;
};

// A form in one state: its request, automatic codes, a new product typed up
// to its first description, the kit or the serial check ticked first.
struct FormCase {
    const char* name;
    void (*form)();
    // With ChangeRecord walk() loads a record first; with InsertRecord the form starts a new one.
    int request;
    std::vector<KeyRow> rows;
    // The table fills these fields by position, so a case that sets typed or ticked has to spell
    // out the ones before it.
    bool automatic = false;
    bool typed = false;
    // The name of the check control, or null for none. A ticked check counts as a change, so
    // cancelling the form then brings up a question.
    const char* ticked = nullptr;
};

// A row that uses one of these sets claims the same result for all its keys; a key that behaves
// otherwise needs a row of its own, as LEFT has.
const std::vector<int> kBack = {ui::key::ESC, ui::key::UP, ui::key::SHIFT_TAB};
const std::vector<int> kOn = {ui::key::TAB, ui::key::ENTER, ui::key::DOWN};

class ProductMasterKeys : public testing::ProductMasterStation {
protected:
    void SetUp() override {
        ProductMasterStation::SetUp();
        // The third value marks S1 as a service. By code A1 comes first and S1 second, and the
        // test of changing rows counts on those positions.
        putProducts({{"A1", "Aspirina"}, {"S1", "Aspirina", 1}});
        GLO.ENTER = 1;
    }
    void TearDown() override {
        // walk() may leave both automatic code settings on; they would otherwise carry over into
        // the next test, where the forms would number records by themselves.
        GLO.CODPROAU = 0;
        DCT.NROAUTOSER = 0;
        WindowStation::TearDown();
    }
    // The product or the service on file, in the buffer for a change.
    static void onFile(void (*form)()) {
        // The form's function pointer tells services from products, so a new service form must be
        // added here or it would be given the product A1.
        const bool service = form == UpdateServicios || form == UpdateServicios_GYM;
        ASSERT_TRUE(fetch(INVENTML, INV.KEYINV01, [&] { INV.CODPRO = service ? "S1" : "A1"; }));
    }
    // Writes a script for one key, then runs the form with it: bring the form to the state of the
    // case, focus the field, press the key, check the result and leave. The first case of the
    // table has a row of three keys and two of one, so it opens its form five times.
    static void walk(const FormCase& c) {
        for (const KeyRow& row : c.rows)
            for (const int k : row.keys) {
                SCOPED_TRACE(std::string(c.name) + ": " + row.field + " " + ui::keyName(k));
                // Both settings are written for each run, also when they are 0, so a case never
                // inherits them from the one before.
                GLO.CODPROAU = c.automatic ? 1 : 0;
                DCT.NROAUTOSER = c.automatic ? 1 : 0;
                // Loaded anew for each key, because the previous run worked on the same record
                // buffer.
                if (c.request == ui::ChangeRecord) onFile(c.form);
                // The calls on the driver only queue steps; nothing happens on screen until run()
                // at the end.
                ScriptDriver d;
                // For the gym forms the script skips the department and group and starts with the
                // code.
                const bool gym = c.form == Updateproductos_GYM || c.form == UpdateServicios_GYM;
                if (c.typed) {
                    if (!gym) d.type("?INV:CODIGO", "ME").accept("?INV:CODIGO").type("?INV:GRUPOINV", "G");
                    // With automatic codes the script enters none and goes straight to the
                    // description.
                    if (!c.automatic) d.type("?INV:CODPRO", "Q1").accept("?INV:CODPRO");
                    d.type("?INV:DESCRIP1", "Nuevo").accept("?INV:DESCRIP1");
                }
                if (c.ticked) d.accept(c.ticked);
                // Focus can only go to a control on the chosen tab, so these two fields need
                // theirs opened first.
                if (std::string(row.field) == "?Browse:3") d.chooseTab("?Tab:3");
                if (std::string(row.field) == "?INV:EXIMINIMA") d.chooseTab("?Tab:2");
                d.focus(row.field).press(k);
                // The inspect step holds this string by reference and is called inside run(), so
                // it has to live until then.
                const std::string to = row.to;
                // An empty target means the key itself closed the form, so no Cancel may follow:
                // there would be no window left to take it.
                if (to.empty()) {
                    if (c.typed) d.answer(rt::BUTTON_YES);  // "¿Seguro que desea cancelar?"
                } else {
                    // For "=GruposUpd_Brw" the mark is cut off, a window named GruposUpd_Brw is
                    // expected and closed, and the script is back in the form. Any other text is
                    // compared with the name of the focused control.
                    if (to[0] == '=')
                        d.expectWindow(to.substr(1)).close();
                    else
                        d.inspect([&](const Screen& s) { EXPECT_EQ(s.focusName(), to); });
                    // The form is still open here. One with entries asks before it drops them, and
                    // the script must answer exactly when that question comes.
                    d.accept("?Cancel");
                    if (c.typed || c.ticked) d.answer(rt::BUTTON_YES);
                }
                // A failure leaves walk(), so the other rows of this case are skipped, while the
                // caller goes on with the next case.
                ASSERT_TRUE(run(d, c.form, c.request));
            }
    }
};

TEST_F(ProductMasterKeys, EveryFormWalksItsKeyRows) {
    using ui::key::F10;
    using ui::key::F2;
    using ui::key::F6;
    // The same field appears in several cases because the path depends on the state. Going on from
    // the serial check leads to the kit check, but to the warranty field once serials are ticked.
    // Going back from the kit check skips the serial check when the kit is ticked. With automatic
    // codes, back from the description passes over the code to the department in the standard
    // form. On a change the back keys close the form from the description, since the code is no
    // longer a stop. F6 opens the kit's parts only for a kit; in the medical form without one it
    // leaves the focus alone.
    const FormCase cases[] = {
        {"standard insert",
         Updateproductos,
         ui::InsertRecord,
         {{"?INV:CODIGO", kBack, ""}, {"?INV:CODIGO", {F2}, "=SelDepartUpd"}, {"?INV:CODIGO", {F10}, "=MuestraFoto"}}},
        {"standard insert typed",
         Updateproductos,
         ui::InsertRecord,
         {{"?INV:GRUPOINV", {F2}, "=GruposUpd_Brw"},
          {"?INV:LINEAINV", {F2}, "=LineasUpd_Brw"},
          {"?INV:CODPRO", kBack, "?INV:CODPRO"},
          {"?INV:DESCRIP1", kBack, "?INV:CODPRO"},
          {"?INV:DESCRIP2", {ui::key::ENTER}, "?INV:DESCRIP3"},
          {"?INV:DESCRIP3", {ui::key::UP}, "?INV:DESCRIP2"},
          {"?INV:USASERIAL", kOn, "?INV:PROCOMPUESTO"},
          {"?INV:USASERIAL", kBack, "?INV:UNIDAD"},
          {"?INV:PROCOMPUESTO", kOn, "?INV:TIPPRO:Radio1"},
          {"?INV:PROCOMPUESTO", kBack, "?INV:USASERIAL"},
          {"?INV:PROCOMPUESTO", {ui::key::LEFT}, "?INV:USASERIAL"},
          {"?Browse:3", {ui::key::ESC}, "?INV:CODIGO"}},
         false,
         true},
        {"standard insert automatic",
         Updateproductos,
         ui::InsertRecord,
         {{"?INV:DESCRIP1", kBack, "?INV:CODIGO"}},
         true,
         true},
        {"standard with serials",
         Updateproductos,
         ui::InsertRecord,
         {{"?INV:USASERIAL", kOn, "?INV:GARANTIA"},
          {"?INV:GARANTIA", kOn, "?INV:TIPPRO:Radio1"},
          {"?INV:GARANTIA", kBack, "?INV:USASERIAL"}},
         false,
         true,
         "?INV:USASERIAL"},
        {"standard kit",
         Updateproductos,
         ui::InsertRecord,
         {{"?INV:PROCOMPUESTO", kBack, "?INV:UNIDAD"}, {"?INV:DESCRIP2", {F6}, "=ProPro_Brw"}},
         false,
         true,
         "?INV:PROCOMPUESTO"},
        {"standard change",
         Updateproductos,
         ui::ChangeRecord,
         {{"?INV:CODIGO", kBack, ""}, {"?INV:DESCRIP1", kBack, ""}, {"?Browse:3", {ui::key::ESC}, ""}}},
        {"medical insert",
         Updateproductos_Medico,
         ui::InsertRecord,
         {{"?INV:CODIGO", kBack, ""},
          {"?INV:CODIGO", {F2}, "=SelDepartUpd"},
          {"?INV:DESCRIP2", {F10}, "=MuestraFoto"}}},
        {"medical insert typed",
         Updateproductos_Medico,
         ui::InsertRecord,
         {{"?INV:GRUPOINV", {F2}, "=GruposUpd_Brw"},
          {"?INV:LINEAINV", {F2}, "=LineasUpd_Brw"},
          {"?INV:CODPRO", kBack, "?INV:CODPRO"},
          {"?INV:DESCRIP1", kBack, "?INV:CODPRO"},
          {"?LOC:INDICACIONES", {ui::key::ENTER}, "?LOC:INDICACIONES"},
          {"?INV:TIPPRO:Radio1", kBack, "?INV:UNIDAD"},
          {"?INV:TIPPRO:Radio2", kBack, "?INV:UNIDAD"},
          {"?INV:PROCOMPUESTO", kOn, "?INV:TIPPRO:Radio1"},
          {"?INV:PROCOMPUESTO", kBack, "?INV:CANTEMPAQUE"},
          {"?INV:DESCRIP2", {F6}, "?INV:DESCRIP2"}},
         false,
         true},
        {"medical insert automatic",
         Updateproductos_Medico,
         ui::InsertRecord,
         {{"?INV:DESCRIP1", kBack, "?INV:CODIGO"}},
         true,
         true},
        {"medical kit",
         Updateproductos_Medico,
         ui::InsertRecord,
         {{"?INV:PROCOMPUESTO", kBack, "?INV:UNIDAD"},
          {"?INV:PROCOMPUESTO", kOn, "?INV:TIPPRO:Radio1"},
          {"?INV:TIPPRO:Radio1", kBack, "?INV:PROCOMPUESTO"},
          {"?INV:DESCRIP2", {F6}, "=ProPro_Brw"},
          {"?INV:EXIMINIMA", {F6}, "=ProPro_Brw"}},
         false,
         true,
         "?INV:PROCOMPUESTO"},
        {"medical change",
         Updateproductos_Medico,
         ui::ChangeRecord,
         {{"?INV:CODIGO", kBack, ""}, {"?INV:DESCRIP1", kBack, ""}}},
        {"service insert",
         UpdateServicios,
         ui::InsertRecord,
         {{"?INV:CODIGO", kBack, ""}, {"?INV:CODIGO", {F2}, "=SelDepartUpd"}}},
        {"service insert typed",
         UpdateServicios,
         ui::InsertRecord,
         {{"?INV:CODPRO", kBack, "?INV:CODPRO"}, {"?INV:DESCRIP1", kBack, "?INV:CODPRO"}},
         false,
         true},
        {"service insert automatic",
         UpdateServicios,
         ui::InsertRecord,
         {{"?INV:DESCRIP1", kBack, "?INV:CODIGO"}},
         true,
         true},
        {"service change",
         UpdateServicios,
         ui::ChangeRecord,
         {{"?INV:CODIGO", kBack, ""}, {"?INV:DESCRIP1", kBack, ""}}},
        {"gym insert",
         Updateproductos_GYM,
         ui::InsertRecord,
         {{"?INV:CODPRO", kBack, "?INV:CODPRO"}, {"?INV:CODPRO", {F10}, "=MuestraFoto"}}},
        {"gym insert typed",
         Updateproductos_GYM,
         ui::InsertRecord,
         {{"?INV:DESCRIP1", kBack, "?INV:CODPRO"}},
         false,
         true},
        {"gym change", Updateproductos_GYM, ui::ChangeRecord, {{"?INV:DESCRIP1", kBack, ""}}},
        {"gym service insert typed",
         UpdateServicios_GYM,
         ui::InsertRecord,
         {{"?INV:DESCRIP1", kBack, "?INV:CODPRO"}},
         false,
         true},
        {"gym service insert automatic",
         UpdateServicios_GYM,
         ui::InsertRecord,
         {{"?INV:DESCRIP1", kBack, "?INV:DESCRIP1"}},
         true,
         true},
        {"gym service change", UpdateServicios_GYM, ui::ChangeRecord, {{"?INV:DESCRIP1", kBack, ""}}},
    };
    for (const FormCase& c : cases) walk(c);
}

// Enter leaves a field as Tab does: the field's own rule runs (a current cost
// becomes the average cost of a new product, a department shows its name);
// a utility above the limit on a cost becomes 0 and keeps the focus.
TEST_F(ProductMasterKeys, EnterTakesTheRuleOfTheFieldItLeaves) {
    // Both are switched on because the rows below type into cost and utility fields.
    DCT.MODIFPRECIOS = DCT.MODIFCOSTOS = 1;
    struct Row {
        void (*form)();
        const char* field;
        const char* typed;
        // The control read after the key, which may differ from the one typed in: a current cost
        // of 12 is looked for in the average cost.
        const char* shown;
        // Compared as text on the screen, so a typed 12 has to be given as "12.00".
        const char* expected;
        const char* cost = nullptr;  // the current cost typed first
        // True where the rule refuses the entry and the focus must still be in the field.
        bool stays = false;
    };
    // In the last two rows a cost of 80 is entered first, then a utility of 150: over the limit,
    // it turns into 0.00 and the key does not leave the field.
    const Row rows[] = {
        {Updateproductos_Medico, "?INV:COSTOACT", "12", "?INV:COSTOPRO", "12.00"},
        {Updateproductos, "?INV:COSTOACT", "12", "?INV:COSTOPRO", "12.00"},
        {Updateproductos_Medico, "?INV:CODIGO", "ME", "?DEP:NOMBRE", "Medicinas"},
        {UpdateServicios, "?INV:CODIGO", "ME", "?DEP:NOMBRE", "Medicinas"},
        {Updateproductos_Medico, "?INV:UTILPRECIO1", "150", "?INV:UTILPRECIO1", "0.00", "80", true},
        {Updateproductos, "?INV:UTILPRECIO1", "150", "?INV:UTILPRECIO1", "0.00", "80", true},
    };
    for (const Row& r : rows)
        for (const int k : {ui::key::TAB, ui::key::ENTER}) {
            SCOPED_TRACE(std::string(r.field) + " " + ui::keyName(k));
            ScriptDriver d;
            // Rows about the department begin with an empty form, as that is the field under test;
            // the others need the new product filled in up to its description.
            if (std::string(r.field) != "?INV:CODIGO")
                d.type("?INV:CODIGO", "ME")
                    .accept("?INV:CODIGO")
                    .type("?INV:GRUPOINV", "G")
                    .type("?INV:CODPRO", "Q1")
                    .accept("?INV:CODPRO")
                    .type("?INV:DESCRIP1", "Nuevo")
                    .accept("?INV:DESCRIP1");
            // The cost must be accepted before the utility is typed, because the utility rule
            // works on it.
            if (r.cost) d.type("?INV:COSTOACT", r.cost).accept("?INV:COSTOACT");
            // There is no accept step after the typing: the key alone has to set off the field's
            // rule, and an added accept would hide a key that does not.
            d.focus(r.field)
                .type(r.field, r.typed)
                .press(k)
                .inspect([&](const Screen& s) {
                    if (r.stays)
                        EXPECT_EQ(s.focusName(), r.field);
                    else
                        EXPECT_NE(s.focusName(), r.field);
                    EXPECT_EQ(s.value(r.shown), r.expected);
                })
                .accept("?Cancel")
                .answer(rt::BUTTON_YES);
            ASSERT_TRUE(run(d, r.form, ui::InsertRecord));
        }
}

// The search panel of every product and service list, and Ctrl+C.
// Each tab's "&Buscar:" entry locates in the tab's order; Enter in it
// accepts it (the list moves to the row) and moves on, the window stays.
TEST_F(ProductMasterKeys, EveryListLocatesWithEnterInItsTabEntry) {
    // A2 and S2 sort after A1 and S1 by code and by description, so a list that stays on its first
    // row fails the check.
    putProducts({{"A2", "Zinc", 0, "R2"}, {"S2", "Zeta servicio", 1}});
    using Procedure = void (*)();
    struct Row {
        Procedure list;
        // The order of tabs is not the same in all lists: the first one searches by code in two of
        // the product lists, but by description in the gym's and the services' lists.
        const char* tab;
        const char* entry;
        const char* typed;
        const char* found;  // the code of the row the list moves to
    };
    // The lower-case "zi" and "ze" also show that the search ignores case and takes the start of a
    // description: "zi" must reach Zinc and not Zeta servicio.
    const Row rows[] = {
        {Inventario_Brw, "?Tab:1", "?INV:CODPRO", "A2", "A2"},
        {Inventario_Brw, "?Tab:2", "?INV:DESCRIP1", "zi", "A2"},
        {Inventario_Brw, "?Tab:3", "?INV:CODREF", "R2", "A2"},
        {Inventario_Medico_Brw, "?Tab:1", "?INV:CODPRO", "A2", "A2"},
        {Inventario_Medico_Brw, "?Tab:2", "?INV:DESCRIP1", "zi", "A2"},
        {Inventario_Medico_Brw, "?Tab:3", "?INV:CODREF", "R2", "A2"},
        {Inventario_GYM_Brw, "?Tab:1", "?INV:DESCRIP1", "zi", "A2"},
        {Inventario_GYM_Brw, "?Tab:2", "?INV:CODPRO", "A2", "A2"},
        {Servicios_Brw, "?Tab:1", "?INV:DESCRIP1", "ze", "S2"},
        {Servicios_Brw, "?Tab:2", "?INV:CODPRO", "S2", "S2"},
        {Servicios_GYM_Brw, "?Tab:1", "?INV:DESCRIP1", "ze", "S2"},
        {Servicios_GYM_Brw, "?Tab:2", "?INV:CODPRO", "S2", "S2"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.tab) + " " + r.entry);
        ScriptDriver d;
        d.chooseTab(r.tab)
            .type(r.entry, r.typed)
            .press(ui::key::ENTER)
            .inspect([&](const Screen& s) {
                // Enter has to move the focus on as well as search, so the entry may not keep it.
                EXPECT_NE(s.focusName(), r.entry);
                const auto& l = s.control("?Browse:1");
                // The selection counts from 1, so 0 would mean no row; the check stops the step
                // before 1 is taken off to index the rows.
                ASSERT_GT(l.selected, 0);
                const auto& row = l.rows.at(std::size_t(l.selected - 1));
                // The code is looked for in all columns of the row, so the check holds whatever
                // place a list gives it.
                EXPECT_NE(std::find(row.begin(), row.end(), r.found), row.end());
            })
            .accept("?Close");
        // The queued Close also proves that Enter left the window open, since it needs a list to
        // act on.
        ASSERT_TRUE(run(d, r.list));
    }
}

// A double click on a row changes it as "&Modificar" does, so a product
// list refuses a service row either way and opens the form for a product.
TEST_F(ProductMasterKeys, EveryListChangesARowOnlyAsItsButtonDoes) {
    using Procedure = void (*)();
    const struct {
        Procedure list;
        // Needed a second time in the script: after the form is cancelled, the list must be the
        // window in front again.
        const char* name;
        const char* form;
        int row;  // the product's, then the service's, in code order
        bool doubleClick;
    } rows[] = {
        {Inventario_Brw, "Inventario_Brw", "Updateproductos", 1, true},
        {Inventario_Brw, "Inventario_Brw", "Updateproductos", 2, true},
        {Inventario_Brw, "Inventario_Brw", "Updateproductos", 2, false},
        {Inventario_Medico_Brw, "Inventario_Medico_Brw", "Updateproductos_Medico", 1, true},
        {Inventario_Medico_Brw, "Inventario_Medico_Brw", "Updateproductos_Medico", 2, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.form) + " row " + std::to_string(r.row) + (r.doubleClick ? " double click" : ""));
        const bool service = r.row == 2;
        ScriptDriver d;
        // The row numbers hold only in code order, which is the first tab in these lists.
        d.chooseTab("?Tab:1");
        // The last argument makes the choice a double click; without it the row is only selected
        // and the button does the rest.
        if (r.doubleClick)
            d.choose("?Browse:1", r.row, true);
        else
            d.choose("?Browse:1", r.row).accept("?Change");
        // A service brings a message to be answered with OK and no form. A product opens the form,
        // which closes without a question because nothing was typed.
        if (service)
            d.answer(rt::BUTTON_OK);
        else
            d.expectWindow(r.form).accept("?Cancel").expectWindow(r.name).accept("?Close");
        // After the refusal the focus must be back on the list, so the user can go on from the
        // same place.
        if (service) d.inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?Browse:1"); }).accept("?Close");
        ASSERT_TRUE(run(d, r.list));
        // One window is the list alone; two are the list and the form. The count catches a form
        // that opens in spite of the message.
        EXPECT_EQ(d.windowsOpened().size(), service ? 1u : 2u);
        // Stops here on a wrong count, so that the first message exists when its text is read
        // below.
        ASSERT_EQ(d.messages().size(), service ? 1u : 0u);
        if (service) {
            EXPECT_EQ(d.messages()[0].text,
                      "El registro seleccionado es un servicio. No puede ser modificado a través de este proceso");
        }
    }
}

TEST_F(ProductMasterKeys, EveryListWalksItsSearchPanel) {
    using Procedure = void (*)();
    // The shared walk builds each script and hands it to the lambda, which only has to run the
    // list with it; the two names tell it the list control and the prefix of the search controls.
    for (const Procedure list : {Procedure(Inventario_Medico_Brw), Procedure(Inventario_Brw),
                                 Procedure(Inventario_GYM_Brw), Procedure(Servicios_Brw), Procedure(Servicios_GYM_Brw)})
        core::testing::walkSearchPanel("?Browse:1", "?Busca:", [&](ScriptDriver& d) { ASSERT_TRUE(run(d, list)); });
    // Ctrl+C copies as "&Copiar" does where the list copies (the question
    // answered No copies nothing); the gym's and the services' lists take no copy.
    for (const auto& [list, copies] : {std::pair<Procedure, bool>{Inventario_Medico_Brw, true},
                                       {Inventario_Brw, true},
                                       {Inventario_GYM_Brw, false},
                                       {Servicios_Brw, false}}) {
        ScriptDriver d;
        // The focus is put on the list first, so the key reaches the list and not a search entry.
        d.focus("?Browse:1").press(ui::key::ctrl('C'));
        // Only a list that copies asks, so only there is an answer queued. No keeps the data as it
        // was for the lists that follow.
        if (copies) d.answer(rt::BUTTON_NO);
        d.accept("?Close");
        ASSERT_TRUE(run(d, list));
        if (copies) {
            ASSERT_EQ(d.messages().size(), 1u);
            // Finding the text at position 0 means the message starts with it; the product named
            // after it is left out of the comparison.
            EXPECT_EQ(d.messages()[0].text.rfind("Esta Ud. Seguro de copiar el producto ", 0), 0u);
        } else {
            // Where no copy is offered the key must do nothing visible, not even show a refusal.
            EXPECT_TRUE(d.messages().empty());
        }
    }
}

}  // namespace
}  // namespace clinora::stock
