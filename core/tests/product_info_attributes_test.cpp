// The attribute value tables and the attribute searches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dictionary/files/atributos.hpp"
#include "core/dictionary/files/atributosxproducto.hpp"
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/tabdetalle.hpp"
#include "core/dictionary/files/tabheader.hpp"
#include "core/dictionary/files/tempatributos.hpp"
#include "core/products/info/info.hpp"
#include "core/tests/product_info_fixture.hpp"
#include "platform/data/filemanager_access.hpp"

namespace clinora::core::testing::product_info {
namespace {

// Exercises the windows that keep attribute value tables and the searches that find products by
// attribute values. A test stores its rows, writes a ScriptDriver script and then calls the
// window, which plays it; ok() tells whether the script went through and account() explains a
// failure. The searches return the chosen product code, or an empty string when closed without a
// choice. Tests of the searches call catalogue() first, while those of the value tables store
// their own rows. HTA, DTA, INV and GlobalRequest are shared with the windows, so they must be set
// before the call.
class Attributes : public InfoStation {
protected:
    // Two departments; a product value per attribute.
    void catalogue() {
        // D1 owns attributes 1 to 3 and D2 owns attribute 4. A product value names its attribute
        // by id alone, so the department has to be compared separately, and P4 below depends on
        // that.
        store(DEPARTML, {{"DEP:CODIGO", "D1"}, {"DEP:NOMBRE", "Farmacia"}});
        store(DEPARTML, {{"DEP:CODIGO", "D2"}, {"DEP:NOMBRE", "Ferreteria"}});
        // Attribute 1 holds text and attribute 2 numbers; the brand and weight conditions of the
        // searches are built on these two.
        store(ATRIBUTOS, {{"ATR:CODIGO", "D1"},
                          {"ATR:ID", "1"},
                          {"ATR:ETIQUETA", "Marca"},
                          {"ATR:TIPO", "A"},
                          {"ATR:BUSQUEDAS", "1"}});
        store(ATRIBUTOS, {{"ATR:CODIGO", "D1"},
                          {"ATR:ID", "2"},
                          {"ATR:ETIQUETA", "Peso"},
                          {"ATR:TIPO", "N"},
                          {"ATR:BUSQUEDAS", "1"}});
        // With ATR:BUSQUEDAS at 0 this attribute must be missing from the lists of searchable
        // attributes checked below.
        store(ATRIBUTOS, {{"ATR:CODIGO", "D1"}, {"ATR:ID", "3"}, {"ATR:ETIQUETA", "Oculto"}, {"ATR:BUSQUEDAS", "0"}});
        // Acabado is first by label but last by department and id, so its place in a list tells
        // which order the list uses.
        store(ATRIBUTOS, {{"ATR:CODIGO", "D2"}, {"ATR:ID", "4"}, {"ATR:ETIQUETA", "Acabado"}, {"ATR:BUSQUEDAS", "1"}});
        // The weight is stored as text with a thousands separator. The assisted search needs
        // "1,234*" to find it, while the advanced one finds it with "1234*".
        product("P1", "D1", "0", {{"1", "abbott"}, {"2", "1,234.50"}});
        product("P2", "D1", "0", {{"1", "AB Labs"}, {"2", "15"}});
        product("P3", "D1", "1", {{"1", "Abeja"}});                 // a service
        product("P4", "D2", "0", {{"1", "Abril"}, {"4", "mate"}});  // moved to another department
        product("P5", "D1", "0", {{"2", "25"}});                    // no brand
    }
    // Stores one product and one row for each of its values, given as attribute id and text. The
    // code doubles as the description.
    void product(const char* code, const char* dep, const char* tipinv,
                 std::initializer_list<std::pair<const char*, const char*>> values) {
        // TIPINV "1" marks a service. The searches ending in _inv leave such a product out, and so
        // does the search of every attribute.
        store(INVENTML, {{"INV:CODPRO", code}, {"INV:CODIGO", dep}, {"INV:TIPINV", tipinv}, {"INV:DESCRIP1", code}});
        for (const auto& [id, v] : values)
            store(ATRIBUTOSXPRODUCTO, {{"PCA:CODPRO", code}, {"PCA:ID", id}, {"PCA:VALOR", v}});
    }
};

TEST_F(Attributes, ValueTablesAreKeptAndATableWithValuesIsNotDeleted) {
    // An empty HTA means that no table is selected when the window opens, which is what makes the
    // first ?Insert end in a message.
    HTA.clear();
    ScriptDriver d;
    d.inspect([](const Screen& s) { EXPECT_TRUE(s.control("?Browse:1").rows.empty()); })
        .accept("?Insert")
        .answer(rt::BUTTON_OK)  // no table yet
        .accept("?BuscaTabla")
        .expectWindow("SelectTabHeader")
        .accept("?Insert")
        .expectWindow("UpdateTabHeader")
        .accept("?OK")
        .answer(rt::BUTTON_OK)  // no code
        .type("?HTA:CODORGH", "COL")
        .accept("?OK")
        .answer(rt::BUTTON_OK)  // no description
        .type("?HTA:DESCRIP", "Colores")
        .accept("?OK")
        .expectWindow("SelectTabHeader")
        .accept("?Select")
        .expectWindow("TablasAtributos")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?HTA:DESCRIP"), "Colores"); })
        .accept("?Insert")
        .type("?DTA:CODORGD", "R")
        .type("?DTA:DESCRIP", "Rojo")
        .accept("?OK")
        .type("?DTA:CODORGD", "V")
        .type("?DTA:DESCRIP", "Verde")
        .accept("?OK")
        .type("?DTA:CODORGD", "A")
        .type("?DTA:DESCRIP", "Azul")
        .accept("?OK")
        .accept("?Cancel")
        .inspect([](const Screen& s) {
            // The values were typed as R, V, A and are listed as A, R, V: by code, not by
            // insertion.
            EXPECT_EQ(column(s.control("?Browse:1")), (std::vector<std::string>{"A", "R", "V"}));
        })
        .accept("?Change")
        .inspect([](const Screen& s) { EXPECT_FALSE(s.control("?DTA:CODORGD").enabled); })
        .press(key::SHIFT_TAB)  // in the description: leaves
        .expectWindow("TablasAtributos")
        .accept("?Close");
    // The whole script above is played inside this call, which returns once the last step has
    // closed the window.
    TablasAtributos();
    ASSERT_TRUE(d.ok()) << d.account();
    // One message for each answer(BUTTON_OK) in the script, in the order in which the checks
    // stopped the user.
    EXPECT_EQ(texts(d), (std::vector<std::string>{"No ha seleccionado la tabla.", "No ha indicado el código.",
                                                  "No ha indicado la descripción."}));
    // The script typed only the value's own code. Finding V under COL shows that the form took the
    // table code from the selected table.
    ASSERT_TRUE(fetch(TABDETALLE, DTA.KEYDTA01, {{"DTA:CODORGH", "COL"}, {"DTA:CODORGD", "V"}}));
    EXPECT_EQ(DTA.DESCRIP.get(), "Verde");

    // The table keeps its values; a value takes the products' values with it.
    store(ATRIBUTOSXPRODUCTO, {{"PCA:CODPRO", "P1"}, {"PCA:ID", "9"}, {"PCA:CODORGH", "COL"}, {"PCA:CODORGD", "A"}});
    // The Yes confirms the delete and the OK closes the refusal. COL still has its three values at
    // this point, so the table must remain.
    ScriptDriver t;
    t.accept("?Delete").answer(rt::BUTTON_YES).answer(rt::BUTTON_OK).accept("?Close");
    SelectTabHeader();
    ASSERT_TRUE(t.ok()) << t.account();
    EXPECT_EQ(count(TABHEADER), 1);
    // A is the first row by code, so ?Delete takes it without a choice. One Yes is enough here,
    // with no refusal after it.
    ScriptDriver v;
    v.accept("?Delete").answer(rt::BUTTON_YES).accept("?Close");  // Azul
    TablasAtributos();
    ASSERT_TRUE(v.ok()) << v.account();
    // Three values less Azul leave two. The product row that pointed to COL and A goes with it, so
    // that count drops from one to zero.
    EXPECT_EQ(count(TABDETALLE), 2);
    EXPECT_EQ(count(ATRIBUTOSXPRODUCTO), 0);
}

// The keys of the value tables: F2 on the values is "Busca &Tabla"; in both
// forms Esc, Up and Shift+Tab leave from the first field that takes typing
// (the description when changing) and step back elsewhere, Down goes on.
TEST_F(Attributes, EveryValueTableKeyIsWalked) {
    // One table with one value gives the change forms a record to open and makes the final counts
    // easy to check.
    store(TABHEADER, {{"HTA:CODORGH", "COL"}, {"HTA:DESCRIP", "Colores"}});
    store(TABDETALLE, {{"DTA:CODORGH", "COL"}, {"DTA:CODORGD", "R"}, {"DTA:DESCRIP", "Rojo"}});
    using Procedure = void (*)();
    // One case: a window opened for a request, a field that gets the focus, a key, and what must
    // follow. A request of 0 opens a list.
    struct Row {
        Procedure window;
        int request;
        const char* field;
        int key;
        const char* to;  // the focus; "" closes; "=Procedure" opens that window
        // The field that gets an "X" before the key is pressed; nullptr types nothing. Typed data
        // also means that ?Cancel will ask a question.
        const char* filled = nullptr;
    };
    const Row rows[] = {
        {TablasAtributos, 0, "?Browse:1", key::F2, "=SelectTabHeader"},
        {UpdateTabHeader, InsertRecord, "?HTA:CODORGH", key::ESC, ""},
        {UpdateTabHeader, InsertRecord, "?HTA:CODORGH", key::UP, ""},
        {UpdateTabHeader, InsertRecord, "?HTA:CODORGH", key::SHIFT_TAB, ""},
        {UpdateTabHeader, InsertRecord, "?HTA:CODORGH", key::DOWN, "?HTA:DESCRIP", "?HTA:CODORGH"},
        {UpdateTabHeader, InsertRecord, "?HTA:DESCRIP", key::ESC, "?HTA:CODORGH", "?HTA:CODORGH"},
        {UpdateTabHeader, ChangeRecord, "?HTA:DESCRIP", key::ESC, ""},
        {UpdateTabDetalle, InsertRecord, "?DTA:CODORGD", key::ESC, ""},
        {UpdateTabDetalle, InsertRecord, "?DTA:DESCRIP", key::UP, "?DTA:CODORGD", "?DTA:CODORGD"},
        {UpdateTabDetalle, ChangeRecord, "?DTA:DESCRIP", key::SHIFT_TAB, ""},
        {UpdateTabDetalle, ChangeRecord, "?DTA:DESCRIP", key::UP, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.field) + " " + ui::keyName(r.key) + (r.request == ChangeRecord ? " change" : ""));
        // The change forms work on the record in the buffer, and the window of the previous row
        // may have left something else there, so both records are loaded again for each row.
        ASSERT_TRUE(fetch(TABHEADER, HTA.KEYHTA01, {{"HTA:CODORGH", "COL"}}));
        ASSERT_TRUE(fetch(TABDETALLE, DTA.KEYDTA01, {{"DTA:CODORGH", "COL"}, {"DTA:CODORGD", "R"}}));
        const std::string to = r.to;
        ScriptDriver d;
        if (r.filled) d.type(r.filled, "X");
        d.focus(r.field).press(r.key);
        if (!to.empty() && to[0] == '=') {
            // Two windows are open here, so the first ?Close leaves the table selection and the
            // second the value list under it.
            d.expectWindow(to.substr(1)).accept("?Close").accept("?Close");
        } else if (!to.empty()) {
            // The key only moved the focus, so the script still has to leave the form. For Down on
            // ?HTA:CODORGH that is: type X, land on ?HTA:DESCRIP, ?Cancel, then Yes because X
            // would be lost.
            d.inspect([&](const Screen& s) { EXPECT_EQ(s.focusName(), to); }).accept("?Cancel");
            if (r.filled) d.answer(rt::BUTTON_YES);
        }
        // Set right before the call, since this is how the form learns whether it adds or changes.
        GlobalRequest = r.request;
        r.window();
        ASSERT_TRUE(d.ok()) << d.account();
    }
    // Still one row in each table: none of the walks stored its "X".
    EXPECT_EQ(count(TABHEADER), 1);
    EXPECT_EQ(count(TABDETALLE), 1);
}

TEST_F(Attributes, AssistedSearchMatchesOneAttributeWithinTheDepartment) {
    catalogue();
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         // Searchable labels by label: Acabado, Marca, Peso.
         EXPECT_EQ(s.control("?ADC:DESCRIP").items, (std::vector<std::string>{"Acabado", "Marca", "Peso"}));
     })
        .choose("?ADC:DESCRIP", 2)
        .type("?LOC:ARG", "ab*")
        .press(key::TAB)
        .inspect([](const Screen& s) {
            // "ab*" ignores case and takes abbott, AB Labs and Abeja. P4's Abril would match too,
            // but Marca belongs to D1 and P4 is now in D2.
            EXPECT_EQ(column(s.control("?Browse:1")), (std::vector<std::string>{"P1", "P2", "P3"}));
        })
        .choose("?ADC:DESCRIP", 3)
        .type("?LOC:ARG", "?5")
        .press(key::TAB)
        .inspect([](const Screen& s) {
            // The question mark stands for one character, so 15 and 25 match while 1,234.50 does
            // not.
            EXPECT_EQ(column(s.control("?Browse:1")), (std::vector<std::string>{"P2", "P5"}));
        })
        .type("?LOC:ARG", "1234*")  // stored with its separators
        .press(key::TAB)
        .inspect([](const Screen& s) { EXPECT_TRUE(s.control("?Browse:1").rows.empty()); })
        .type("?LOC:ARG", "1,234*")
        .press(key::TAB)
        .accept("?Select");
    // P1 is the only weight that fits "1,234*", so ?Select needs no choice of row.
    EXPECT_EQ(AsiSearch(), "P1");
    ASSERT_TRUE(d.ok()) << d.account();
    // Besides returning the code, the search leaves the product itself in the INV buffer.
    EXPECT_EQ(INV.CODPRO.get(), "P1");

    ScriptDriver i;
    i.choose("?ADC:DESCRIP", 2)
        .inspect([](const Screen& s) {
            // Nothing is typed, so the brand values are not narrowed: P1 and P2 remain, P3 is a
            // service, P4 is in another department and P5 has no brand.
            EXPECT_EQ(column(s.control("?Browse:1")), (std::vector<std::string>{"P1", "P2"}));  // no service
        })
        .accept("?Close");
    EXPECT_EQ(AsiSearch_inv(), "");
    ASSERT_TRUE(i.ok()) << i.account();

    ScriptDriver a;
    a.type("?LOC:ARG", "*a*")
        .press(key::TAB)
        .inspect([](const Screen& s) {
            const auto& l = s.control("?Browse:1");
            // "*a*" is tried on the attributes of each product's own department. P4 is found by
            // "mate" in Acabado; its Abril belongs to an attribute of D1 and gives no row. P3 is a
            // service.
            EXPECT_EQ(column(l), (std::vector<std::string>{"P1", "P2", "P4"}));
            // Column 2 names the attribute that matched, as rows of different attributes share
            // this list.
            EXPECT_EQ(column(l, 2), (std::vector<std::string>{"Marca", "Marca", "Acabado"}));
        })
        .accept("?Close");
    EXPECT_EQ(AllAtrSearch(), "");
    ASSERT_TRUE(a.ok()) << a.account();
}

// One key pressed on one control of a search; `to` is where the focus goes,
// "" when the key closes the window.
struct FocusRow {
    std::string (*search)();
    const char* field;
    int key;
    const char* to;
};

// Opens the search anew for each row, so no case depends on the focus left by another. If a row's
// script fails, ASSERT_TRUE returns from this helper and the remaining rows are not run.
void walkFocusRows(const std::vector<FocusRow>& rows) {
    for (const FocusRow& r : rows) {
        SCOPED_TRACE(std::string(r.field) + " " + ui::keyName(r.key));
        const std::string to = r.to;
        ScriptDriver d;
        d.focus(r.field).press(r.key);
        // When the key should close the window, nothing follows it in the script; otherwise the
        // focus is checked and the window closed. The lambda holds `to` by reference, which is
        // valid because the search runs within the same iteration.
        if (!to.empty()) d.inspect([&](const Screen& s) { EXPECT_EQ(s.focusName(), to); }).close();
        // Both ways out, by the key or by close(), choose no product, so the result is empty for
        // each row.
        EXPECT_EQ(r.search(), "");
        ASSERT_TRUE(d.ok()) << d.account();
    }
}

// The assisted search's keys: on the value Up and Esc go back to the
// attribute (in the search of every attribute they stay), Down and Tab
// search and go to the list; on the list Esc goes back to the value and Tab
// leaves it; on the attribute Up and Down choose within it.
TEST_F(Attributes, EveryAssistedSearchKeyIsWalked) {
    catalogue();
    walkFocusRows({
        {AsiSearch, "?LOC:ARG", key::UP, "?ADC:DESCRIP"},
        {AsiSearch, "?LOC:ARG", key::ESC, "?ADC:DESCRIP"},
        {AsiSearch, "?LOC:ARG", key::SHIFT_TAB, "?ADC:DESCRIP"},
        {AsiSearch, "?LOC:ARG", key::DOWN, "?Browse:1"},
        {AsiSearch, "?LOC:ARG", key::TAB, "?Browse:1"},
        {AsiSearch, "?Browse:1", key::ESC, "?LOC:ARG"},
        {AsiSearch, "?Browse:1", key::TAB, "?Select"},
        {AsiSearch, "?ADC:DESCRIP", key::DOWN, "?ADC:DESCRIP"},
        {AsiSearch_inv, "?LOC:ARG", key::ESC, "?ADC:DESCRIP"},
        {AsiSearch_inv, "?Browse:1", key::ESC, "?LOC:ARG"},
        {AllAtrSearch, "?LOC:ARG", key::SHIFT_TAB, "?LOC:ARG"},
        {AllAtrSearch, "?LOC:ARG", key::TAB, "?Browse:1"},
        {AllAtrSearch, "?Browse:1", key::ESC, "?LOC:ARG"},
    });
}

// The advanced search's keys: on the lists Esc goes back a control and Tab
// on; in the department Down searches its attributes and Esc keeps its own
// meaning (it leaves); on the buttons Up and Esc go back and Down on.
TEST_F(Attributes, EveryAdvancedSearchKeyIsWalked) {
    catalogue();
    walkFocusRows({
        {AdvSearch, "?LOC:ARG01", key::DOWN, "?Browse:1"},
        {AdvSearch, "?LOC:ARG01", key::ESC, ""},
        {AdvSearch, "?Browse:1", key::ESC, "?LOC:ARG01"},
        {AdvSearch, "?Browse:1", key::TAB, "?Todos"},
        {AdvSearch, "?Todos", key::UP, "?Browse:1"},
        {AdvSearch, "?Todos", key::ESC, "?Browse:1"},
        {AdvSearch, "?Todos", key::DOWN, "?Buscar"},  // "&Modificar" waits for a listed attribute
        {AdvSearch, "?Resultado", key::ESC, "?Buscar"},
        {AdvSearch_inv, "?Browse:1", key::ESC, "?LOC:ARG01"},
        {AdvSearch_inv, "?Select", key::UP, "?Resultado"},
    });
}

TEST_F(Attributes, AdvancedSearchJoinsTheConditionsInAWorkFileOfItsOwn) {
    catalogue();
    // The work file under the name of this call.
    auto workFileThere = [] {
        // A record file object of its own, so that opening and closing it leaves alone the one the
        // search is using. The open is shared because the probe also runs while the window is up;
        // 0 means the file was there.
        data::OwnedRecordFile own(TEMPATRIBUTOS.def());
        const bool there = own.file.open(data::MODE_SHARED) == 0;
        own.file.close();
        return there;
    };
    ScriptDriver d;
    d.inspect([&](const Screen& s) {
         // Checked from inside the running window; the same probe after the call must fail.
         EXPECT_TRUE(workFileThere());
         EXPECT_TRUE(s.shown("?LOC:ARG01"));
         EXPECT_TRUE(s.control("?Browse:1").rows.empty());  // no department chosen yet
     })
        .type("?LOC:ARG01", "*")
        .press(key::TAB)
        .inspect([](const Screen& s) {
            // "*" takes both departments. The order is by department and id, unlike the assisted
            // search, which lists Acabado first by label.
            EXPECT_EQ(column(s.control("?Browse:1")), (std::vector<std::string>{"Marca", "Peso", "Acabado"}));
        })
        .accept("?Buscar")
        .inspect([](const Screen& s) {
            // With no condition set, products of both departments come out. P3 is absent because
            // AdvSearch_inv leaves services out.
            EXPECT_EQ(column(s.control("?Resultado")), (std::vector<std::string>{"P1", "P2", "P4", "P5"}));
        })
        .type("?LOC:ARG01", "Farm*")
        .press(key::TAB)
        .inspect([](const Screen& s) {
            // "Farm*" fits Farmacia but not Ferreteria, so Acabado of D2 drops out.
            EXPECT_EQ(column(s.control("?Browse:1")), (std::vector<std::string>{"Marca", "Peso"}));
        })
        .focus("?Browse:1")
        .press(key::ENTER)
        .type("?EIP:CAX:BUSQUEDA", "AB*")
        .press(key::ENTER)
        .press(key::ESC)
        .choose("?Browse:1", 2)
        .accept("?Change")
        .type("?EIP:CAX:BUSQUEDA", "1234*")
        .press(key::ENTER)  // the last row: the edit ends
        .accept("?Buscar")
        .inspect([](const Screen& s) {
            // P5 has no brand; its weight fails. P2's weight fails.
            EXPECT_EQ(column(s.control("?Resultado")), std::vector<std::string>{"P1"});
        })
        .accept("?Todos")
        .accept("?Buscar")
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s.control("?Resultado")), (std::vector<std::string>{"P1", "P2", "P5"}));
        })
        .choose("?Resultado", 2)
        .accept("?Select");
    // The script chose the second of P1, P2, P5.
    EXPECT_EQ(AdvSearch_inv(), "P2");
    ASSERT_TRUE(d.ok()) << d.account();
    // The name is still set after the call, although the file it stood for is gone.
    EXPECT_NE(DCT.ATRIBUTOSTMP.str().find(".TPS"), std::string::npos);
    EXPECT_FALSE(workFileThere());
}

TEST_F(Attributes, WithoutACaptionForTheFirstLevelEveryAttributeIsOffered) {
    catalogue();
    // Must be blank before the window opens. The department field is then hidden, and the
    // attributes are listed at once instead of after a department is typed.
    DCT.NOMCAT1 = "";
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_FALSE(s.shown("?LOC:ARG01"));
         EXPECT_EQ(column(s.control("?Browse:1")), (std::vector<std::string>{"Marca", "Peso", "Acabado"}));
     })
        .accept("?Buscar")
        .inspect([](const Screen& s) {
            // P3 is included here: this is AdvSearch, which keeps services, and no department or
            // condition narrows the result.
            EXPECT_EQ(column(s.control("?Resultado")), (std::vector<std::string>{"P1", "P2", "P3", "P4", "P5"}));
        })
        .accept("?Close");
    EXPECT_EQ(AdvSearch(), "");
    ASSERT_TRUE(d.ok()) << d.account();
}

}  // namespace
}  // namespace clinora::core::testing::product_info
