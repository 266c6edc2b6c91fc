// Departments, groups and lines: picking, batch insertion, the checks of the
// forms, and no delete of a value that a product carries.
#include <gtest/gtest.h>

#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/grupos.hpp"
#include "core/dictionary/files/lineas.hpp"
#include "core/products/info/info.hpp"
#include "core/tests/product_info_fixture.hpp"

namespace clinora::core::testing::product_info {
namespace {

// Drives the lists and forms of departments, groups and lines, the three values that classify a
// product. Each test queues a script on a ScriptDriver, calls the list or form, which plays it,
// and then checks the messages, the buffers and the stored rows. GlobalRequest tells a window what
// it is opened for and GlobalResponse how it ended, so the first is set just before a call and the
// second read right after. The record buffers are shared with the windows: a pick is returned in
// them, and a change form takes its record from them.
class Classification : public InfoStation {
protected:
    // Each of the three tables gets one value that P1 carries (ANALGESICOS, MARCA, D1) and one
    // that is free (VITAMINAS, GENERICOS, D2), so a refused and an allowed delete can be tried on
    // the same data.
    void SetUp() override {
        InfoStation::SetUp();
        store(GRUPOS, {{"GRU:GRUPOINV", "ANALGESICOS"}});
        store(GRUPOS, {{"GRU:GRUPOINV", "VITAMINAS"}});
        store(LINEAS, {{"LIN:LINEAINV", "GENERICOS"}});
        store(LINEAS, {{"LIN:LINEAINV", "MARCA"}});
        store(DEPARTML, {{"DEP:CODIGO", "D1"}, {"DEP:NOMBRE", "Farmacia"}});
        store(DEPARTML, {{"DEP:CODIGO", "D2"}, {"DEP:NOMBRE", "Consultas"}});
        store(INVENTML,
              {{"INV:CODPRO", "P1"}, {"INV:CODIGO", "D1"}, {"INV:GRUPOINV", "ANALGESICOS"}, {"INV:LINEAINV", "MARCA"}});
        // Storing P1 went through this buffer. It is emptied so that a later check can tell
        // whether a window loaded a product into it.
        INV.clear();
    }
    // Runs a list for a choice; the script must make one.
    static void pick(const ScriptDriver& d, void (*list)()) {
        // Has to precede the call, as the list offers a choice only when opened to select. A
        // failed ASSERT_TRUE returns from this helper, not from the calling test.
        GlobalRequest = SelectRecord;
        list();
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(GlobalResponse, RequestCompleted);
    }
};

TEST_F(Classification, AValueAProductCarriesIsNeverDeleted) {
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.state().props.title, "Grupo...");
         EXPECT_EQ(column(s.control("?Browse:1")), (std::vector<std::string>{"ANALGESICOS", "VITAMINAS"}));
     })
        .accept("?Delete")  // the highlighted ANALGESICOS
        .expectWindow("GruposUpd_FRM")
        .inspect([](const Screen& s) {
            // Deleting goes through the same form as adding and changing, with another title and
            // the field locked.
            EXPECT_EQ(s.state().props.title, "Eliminando Grupo");
            EXPECT_FALSE(s.control("?GRU:GRUPOINV").enabled);
        })
        .accept("?OK")
        .answer(rt::BUTTON_OK)
        .expectWindow("GruposUpd_Brw")
        .choose("?Browse:1", 2)
        .accept("?Delete")
        .accept("?OK")  // no question beyond the form
        .expectWindow("GruposUpd_Brw")
        .inspect(
            [](const Screen& s) { EXPECT_EQ(column(s.control("?Browse:1")), std::vector<std::string>{"ANALGESICOS"}); })
        .accept("?Close");
    GruposUpd_Brw();
    ASSERT_TRUE(d.ok()) << d.account();
    // Only the first delete gave a message. VITAMINAS, which no product carries, went with the
    // form's ?OK alone.
    EXPECT_EQ(texts(d),
              std::vector<std::string>{"El (la) Grupo seleccionado posee productos asociados no puede ser eliminado"});
    EXPECT_EQ(INV.CODPRO.get(), "");  // the product buffer is not used for the check

    ScriptDriver l;
    // The lines run the other way round: GENERICOS is highlighted first and goes, MARCA then takes
    // its place and is refused, which leaves one row of two.
    l.accept("?Delete")  // GENERICOS: no product
        .accept("?OK")
        .accept("?Delete")  // MARCA
        .inspect([](const Screen& s) { EXPECT_EQ(s.state().props.title, "Eliminando Linea..."); })
        .accept("?OK")
        .answer(rt::BUTTON_OK)
        .accept("?Close");
    LineasUpd_Brw();
    ASSERT_TRUE(l.ok()) << l.account();
    EXPECT_EQ(texts(l),
              std::vector<std::string>{"El (la) Linea seleccionado posee productos asociados no puede ser eliminado"});
    EXPECT_EQ(count(LINEAS), 1);

    ScriptDriver p;
    // No row is chosen, so ?Delete acts on D1, the first department.
    p.accept("?Delete").accept("?OK").answer(rt::BUTTON_OK).accept("?Close");  // D1 has P1
    SelDepartUpd();
    ASSERT_TRUE(p.ok()) << p.account();
    // The refusal left both departments in place.
    EXPECT_EQ(count(DEPARTML), 2);
}

TEST_F(Classification, GroupsAreAddedInARowAndRenamingLeavesTheProducts) {
    ScriptDriver d;
    // The form stays open after each ?OK and clears its field, so ANTIBIOTICOS and JARABES are
    // added in one visit. Esc then drops the third name.
    d.accept("?Insert")
        .inspect([](const Screen& s) { EXPECT_EQ(s.state().props.title, "Agregando Grupo"); })
        .accept("?OK")  // nothing typed
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?GRU:GRUPOINV"); })
        .type("?GRU:GRUPOINV", "ANTIBIOTICOS")
        .accept("?OK")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?GRU:GRUPOINV"), ""); })
        .type("?GRU:GRUPOINV", "JARABES")
        .accept("?OK")
        .type("?GRU:GRUPOINV", "NO GUARDAR")
        .press(key::ESC)  // leaves without saving and without a question
        .expectWindow("GruposUpd_Brw")
        .choose("?Browse:1", 1)
        .accept("?Change")
        .type("?GRU:GRUPOINV", "DOLOR")
        .accept("?OK")
        .accept("?Close");
    GruposUpd_Brw();
    ASSERT_TRUE(d.ok()) << d.account();
    // The empty code is the only thing that raised a message; leaving with NO GUARDAR typed raised
    // none.
    EXPECT_EQ(texts(d), std::vector<std::string>{"No ha indicado el código de Grupo"});
    EXPECT_TRUE(fetch(GRUPOS, GRU.KEYGRU01, {{"GRU:GRUPOINV", "JARABES"}}));
    EXPECT_TRUE(fetch(GRUPOS, GRU.KEYGRU01, {{"GRU:GRUPOINV", "DOLOR"}}));
    EXPECT_FALSE(fetch(GRUPOS, GRU.KEYGRU01, {{"GRU:GRUPOINV", "NO GUARDAR"}}));
    // The old name is gone, so the change renamed the row instead of adding DOLOR beside it. Row 1
    // was ANALGESICOS, the first by name.
    EXPECT_FALSE(fetch(GRUPOS, GRU.KEYGRU01, {{"GRU:GRUPOINV", "ANALGESICOS"}}));
    ASSERT_TRUE(fetch(INVENTML, INV.KEYINV01, {{"INV:CODPRO", "P1"}}));
    // A product keeps the group as text, and the rename does not reach into it: P1 still says
    // ANALGESICOS, which no longer exists as a group.
    EXPECT_EQ(INV.GRUPOINV.get(), "ANALGESICOS");
}

TEST_F(Classification, TheDepartmentFormChecksItsCodeAndDescription) {
    // Set before the form opens, which is expected to hide ?DEP:CONTADOR with this value.
    GLO.CODPROAU = 0;
    ScriptDriver d;
    // The checks fire on leaving a field, not only on ?OK: each Tab that goes past a missing or
    // duplicate value brings a message and the focus returns to the field at fault.
    d.inspect([](const Screen& s) { EXPECT_EQ(s.state().props.title, "Selección Departamento..."); })
        .accept("?Insert")
        .inspect([](const Screen& s) { EXPECT_FALSE(s.shown("?DEP:CONTADOR")); })
        .press(key::TAB)  // to the description with no code
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?DEP:CODIGO"); })
        .type("?DEP:CODIGO", "D2")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) {
            // D2 exists already, so the code is not just refused but emptied, ready for another.
            EXPECT_EQ(s.value("?DEP:CODIGO"), "");
            EXPECT_EQ(s.focusName(), "?DEP:CODIGO");
        })
        .type("?DEP:CODIGO", "D3")
        .press(key::TAB)
        .press(key::TAB)  // to the class with no description
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?DEP:NOMBRE"); })
        .type("?DEP:NOMBRE", "Laboratorio")
        .accept("?OK")
        .accept("?Cancel")
        .expectWindow("SelDepartUpd")
        .choose("?Browse:1", 3)
        .accept("?Select");
    // D3 sorts after D1 and D2, which makes it the third row chosen in the script.
    pick(d, SelDepartUpd);
    EXPECT_EQ(DEP.CODIGO.get(), "D3");
    EXPECT_EQ(DEP.NOMBRE.get(), "Laboratorio");
    // One message for each failed check, in the order of the script: no code, the duplicate D2, no
    // description.
    EXPECT_EQ(texts(d),
              (std::vector<std::string>{"No ha indicado el código de Departamento", "Código de Departamento ya existe.",
                                        "No ha indicado la descripción de Departamento"}));
}

// The keys of the three forms: in the group and line forms Esc, Up and
// Shift+Tab leave from any field; in the department form they leave from the
// code, and from the description only when changing (adding, they go back to
// the code). Down goes on. Leaving stores nothing and asks nothing.
TEST_F(Classification, EveryFormKeyIsWalked) {
    using Procedure = void (*)();
    // One key on one field of a form. Each row opens the form anew, so the rows do not depend on
    // one another.
    struct Row {
        Procedure form;
        int request;
        const char* field;
        int key;
        const char* to;                // the focus; "" closes the form
        const char* filled = nullptr;  // the code typed first, as the checks on the way want
    };
    // The rows that reach ?DEP:NOMBRE while adding type a code first, because leaving an empty
    // code would stop at the check. When changing, the code comes from the loaded record.
    const Row rows[] = {
        {GruposUpd_FRM, InsertRecord, "?GRU:GRUPOINV", key::ESC, ""},
        {GruposUpd_FRM, InsertRecord, "?GRU:GRUPOINV", key::UP, ""},
        {GruposUpd_FRM, ChangeRecord, "?GRU:GRUPOINV", key::SHIFT_TAB, ""},
        {GruposUpd_FRM, InsertRecord, "?GRU:GRUPOINV", key::DOWN, "?OK", "?GRU:GRUPOINV"},
        {GruposUpd_FRM, InsertRecord, "?OK", key::ESC, "", "?GRU:GRUPOINV"},
        {LineasUpd_FRM, InsertRecord, "?LIN:LINEAINV", key::ESC, ""},
        {LineasUpd_FRM, ChangeRecord, "?LIN:LINEAINV", key::UP, ""},
        {ArbolCategorias_FRM2, InsertRecord, "?DEP:CODIGO", key::ESC, ""},
        {ArbolCategorias_FRM2, InsertRecord, "?DEP:CODIGO", key::UP, ""},
        {ArbolCategorias_FRM2, InsertRecord, "?DEP:CODIGO", key::SHIFT_TAB, ""},
        {ArbolCategorias_FRM2, InsertRecord, "?DEP:CODIGO", key::DOWN, "?DEP:NOMBRE", "?DEP:CODIGO"},
        {ArbolCategorias_FRM2, InsertRecord, "?DEP:NOMBRE", key::ESC, "?DEP:CODIGO", "?DEP:CODIGO"},
        {ArbolCategorias_FRM2, InsertRecord, "?DEP:NOMBRE", key::UP, "?DEP:CODIGO", "?DEP:CODIGO"},
        {ArbolCategorias_FRM2, InsertRecord, "?DEP:NOMBRE", key::SHIFT_TAB, "?DEP:CODIGO", "?DEP:CODIGO"},
        {ArbolCategorias_FRM2, ChangeRecord, "?DEP:NOMBRE", key::ESC, ""},
        {ArbolCategorias_FRM2, ChangeRecord, "?DEP:NOMBRE", key::UP, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.field) + " " + ui::keyName(r.key) + (r.request == ChangeRecord ? " change" : ""));
        // The records that the change rows open. They are loaded again for each row because an
        // insert form before it may have altered the buffers.
        ASSERT_TRUE(fetch(GRUPOS, GRU.KEYGRU01, {{"GRU:GRUPOINV", "VITAMINAS"}}));
        ASSERT_TRUE(fetch(LINEAS, LIN.KEYLIN01, {{"LIN:LINEAINV", "MARCA"}}));
        ASSERT_TRUE(fetch(DEPARTML, DEP.KEYDEP01, {{"DEP:CODIGO", "D2"}}));
        const std::string to = r.to;
        ScriptDriver d;
        // D9 is not among the stored departments, so it also passes the duplicate check on the way
        // to the next field.
        if (r.filled) d.type(r.filled, "D9");
        d.focus(r.field).press(r.key);
        // If the key was to close the form, the script ends with it and any question would be left
        // unanswered. That covers Esc on ?OK, where D9 has been typed and still nothing is asked.
        if (!to.empty()) d.inspect([&](const Screen& s) { EXPECT_EQ(s.focusName(), to); }).accept("?Cancel");
        // "&Cancelar" asks before typed data goes (the keys above never do).
        if (!to.empty() && r.filled) d.answer(rt::BUTTON_YES);
        GlobalRequest = r.request;
        r.form();
        ASSERT_TRUE(d.ok()) << d.account();
        // Closing by key and closing by ?Cancel must look the same to the caller.
        EXPECT_EQ(GlobalResponse, RequestCancelled);
    }
    // D9 was typed in six of the rows and stored by none.
    EXPECT_EQ(count(GRUPOS), 2);
    EXPECT_EQ(count(DEPARTML), 2);
}

// The lists' keys act through their buttons: Insert, Ctrl+Enter and Delete
// open the form for that request, the right button offers the same, and
// Enter picks when the list was opened to pick.
TEST_F(Classification, EveryListsKeysActThroughItsButtons) {
    using Procedure = void (*)();
    // The window name is kept beside the procedure because the script checks for it when the form
    // closes and the list returns.
    const struct {
        Procedure list;
        const char* name;
        const char* form;
    } lists[] = {{SelDepartUpd, "SelDepartUpd", "ArbolCategorias_FRM2"},
                 {GruposUpd_Brw, "GruposUpd_Brw", "GruposUpd_FRM"},
                 {LineasUpd_Brw, "LineasUpd_Brw", "LineasUpd_FRM"}};
    // The three requests come twice, once by key and once by the right-button menu, whose items 1
    // to 3 stand for add, change and delete.
    const struct {
        int key;
        const char* popup;  // the item chosen after a right click; nullptr the key itself
        const char* title;  // of the form, before the level's caption
    } gestures[] = {{key::INSERT, nullptr, "Agregando "},
                    {key::ctrl(key::ENTER), nullptr, "Modificando "},
                    {key::DEL, nullptr, "Eliminando "},
                    {key::MOUSE_RIGHT, "?Popup:1", "Agregando "},
                    {key::MOUSE_RIGHT, "?Popup:2", "Modificando "},
                    {key::MOUSE_RIGHT, "?Popup:3", "Eliminando "}};
    // Six gestures on each of three lists, each in a fresh window, followed by one Enter for each
    // list.
    for (const auto& l : lists) {
        for (const auto& g : gestures) {
            SCOPED_TRACE(std::string(l.name) + " " + ui::keyName(g.key) + (g.popup ? g.popup : ""));
            ScriptDriver d;
            d.focus("?Browse:1").press(g.key);
            if (g.popup) d.accept(g.popup);
            // rfind with position 0 can match only at the start, so a result of 0 means that the
            // title begins with the expected word, as "Agregando Grupo" does with "Agregando ".
            // The rest of the title differs from list to list.
            d.expectWindow(l.form)
                .inspect([&g](const Screen& s) { EXPECT_EQ(s.state().props.title.rfind(g.title, 0), 0u); })
                .accept("?Cancel")
                .expectWindow(l.name)
                .accept("?Close");
            l.list();
            ASSERT_TRUE(d.ok()) << d.account();
        }
        SCOPED_TRACE(std::string(l.name) + " Enter");
        ScriptDriver d;
        d.focus("?Browse:1").press(key::ENTER);
        // pick() opens the list to select and demands a completed answer, so Enter alone has to
        // make the choice.
        pick(d, l.list);
    }
    // The delete forms were opened and then cancelled, so no row may be missing.
    EXPECT_EQ(count(GRUPOS), 2);
    EXPECT_EQ(count(DEPARTML), 2);
}

TEST_F(Classification, WithoutTheFirstLevelTheDepartmentFormDoesNotOpen) {
    // Has to be set before the list runs, since the form is refused while the list is open.
    DCT.CAT1 = 0;
    ScriptDriver d;
    // The window expected right after ?Insert is the list itself.
    d.accept("?Insert").expectWindow("SelDepartUpd").accept("?Close");
    SelDepartUpd();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(count(DEPARTML), 2);
    // The record of opened windows holds the list alone, so the form was not even opened and
    // closed again.
    EXPECT_EQ(d.windowsOpened(), std::vector<std::string>{"SelDepartUpd"});
}

TEST_F(Classification, APickOpensOnTheCallersValue) {
    // The rest of the buffer is emptied, so the list has only the line name to go by. MARCA is the
    // second row after GENERICOS; a list that simply opened at the top would fail the check.
    LIN.clear();
    LIN.LINEAINV = "MARCA";
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_TRUE(s.shown("?Select"));
         const auto& l = s.control("?Browse:1");
         // `selected` counts from 1 and `rows` from 0, hence the subtraction: MARCA is selected as
         // 2 and read at index 1.
         EXPECT_EQ(l.rows.at(std::size_t(l.selected - 1)).at(0), "MARCA");
     }).accept("?Select");
    // ?Select is pressed without moving, so the value the caller came with is the one that comes
    // back.
    pick(d, LineasUpd_Brw);
    EXPECT_EQ(LIN.LINEAINV.get(), "MARCA");
}

}  // namespace
}  // namespace clinora::core::testing::product_info
