// stockmod's classification lists as the frame opens them: the level's
// caption, the departments by name with the search, the forms under their
// own names, and no delete of a value a product carries.
#include <gtest/gtest.h>

#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/grupos.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/lineas.hpp"
#include "core/tests/party_forms_fixture.hpp"
#include "stock/classification/classification.hpp"

namespace clinora::stock {
namespace {

using namespace core;
using namespace core::testing;

// Plays a user's session on the three classification lists and their forms, over a few records
// that SetUp stores before each test. A test first writes the whole script into a ScriptDriver:
// windows to expect, keys and text, answers to message boxes and checks on the screen. Only then
// does it call the list procedure, which runs the window through to its close, so the script has
// to be complete by that call. Afterwards ok() is asserted before any messages or record counts
// are compared.
class StockClassification : public WindowStation {
protected:
    void SetUp() override {
        WindowStation::SetUp();
        DCT.NOMCAT1 = "Departamento";
        DCT.NOMCAT2 = "Grupo";
        DCT.NOMCAT3 = "Linea";
        DCT.CAT1 = 1;
        // In code order the names run Farmacia, Consultas, Laboratorio, in name order Consultas
        // comes first, so a list sorted by code fails the test. Only the first pair spells out its
        // type; the other two are converted to it.
        for (auto [code, name] : {std::pair{"D1", "Farmacia"}, {"D2", "Consultas"}, {"D3", "Laboratorio"}})
            put(DEPARTML, [&] {
                DEP.CODIGO = code;
                DEP.NOMBRE = name;
            });
        put(GRUPOS, [] { GRU.GRUPOINV = "ANALGESICOS"; });
        // P1 ties department D1 and group ANALGESICOS to a product, which is why their deletes are
        // refused. D2 and D3 are carried by no product, and no line is stored here.
        put(INVENTML, [] {
            INV.CODPRO = "P1";
            INV.CODIGO = "D1";
            INV.GRUPOINV = "ANALGESICOS";
        });
    }
};

TEST_F(StockClassification, DepartmentsByNameWithTheSearchAndNoDeleteOfOneInUse) {
    ScriptDriver d;
    // The search has to leave Farmacia selected before ?Delete. Had it stayed on the first row,
    // Consultas, the delete would meet D2, which no product carries, and the expected refusal
    // would not come.
    d.expectWindow("Categoria1_Brw")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.state().props.title, "Nivel 1");
            EXPECT_EQ(s.control("?Caption").text, "Departamento");
            EXPECT_EQ(column(s, "?Browse:1", 1), (Strings{"Consultas", "Farmacia", "Laboratorio"}));
        })
        .type("?NOMBRE", "farm")
        .press(key::TAB)
        .accept("?Delete")
        .expectWindow("ArbolCategorias_FRM1")
        .inspect([](const Screen& s) { EXPECT_EQ(s.state().props.title, "Eliminando Departamento"); })
        .accept("?OK")
        .answer(rt::BUTTON_OK)
        .expectWindow("Categoria1_Brw")
        .accept("?Insert")
        .expectWindow("ArbolCategorias_FRM1")
        .type("?DEP:CODIGO", "D4")
        .press(key::TAB)
        .type("?DEP:NOMBRE", "Ortopedia")
        .accept("?OK")
        .expectWindow("ArbolCategorias_FRM1")  // stays open for the next one
        .accept("?Cancel")
        .expectWindow("Categoria1_Brw")
        .accept("?Close");
    Categoria1_Brw();
    ASSERT_TRUE(d.ok()) << d.account();
    Strings texts;
    for (const auto& m : d.messages()) texts.push_back(m.text);
    // The whole list is compared, so an extra message, say on adding D4, fails as surely as a
    // missing one.
    EXPECT_EQ(texts, (Strings{"El (la) Departamento seleccionado posee productos asociados no puede ser eliminado"}));
    // The refused delete leaves the three from SetUp and the insert adds D4: 3 + 1 = 4.
    EXPECT_EQ(count(DEPARTML), 4);
}

TEST_F(StockClassification, GroupsAndLinesKeepTheirOwnFormNames) {
    ScriptDriver g;
    // ANALGESICOS is the only group, so ?Delete needs no row chosen first.
    g.expectWindow("Grupos_Brw")
        .inspect([](const Screen& s) { EXPECT_EQ(s.state().props.title, "Nivel 2"); })
        .accept("?Delete")
        .expectWindow("Grupos_FRM")
        .accept("?OK")
        .answer(rt::BUTTON_OK)
        .expectWindow("Grupos_Brw")
        .accept("?Close");
    Grupos_Brw();
    ASSERT_TRUE(g.ok()) << g.account();
    EXPECT_EQ(count(GRUPOS), 1);
    ScriptDriver l;
    // After ?OK the form is still open, empty for another line, so ?Cancel closes it with no
    // question to answer.
    l.expectWindow("Lineas_Brw")
        .accept("?Insert")
        .expectWindow("Lineas_FRM")
        .inspect([](const Screen& s) { EXPECT_EQ(s.state().props.title, "Agregando Linea..."); })
        .type("?LIN:LINEAINV", "GENERICOS")
        .accept("?OK")
        .accept("?Cancel")
        .expectWindow("Lineas_Brw")
        .accept("?Close");
    Lineas_Brw();
    ASSERT_TRUE(l.ok()) << l.account();
    EXPECT_EQ(count(LINEAS), 1);
}

// The forms' back keys: in a department's code they close the form, in its
// name they close it when changing and go back to the code when adding; in
// the group and line forms they close it from any field.
TEST_F(StockClassification, TheFormsBackKeysCloseOrStepBackByFieldAndRequest) {
    // Each row is run with Esc, Up and Shift+Tab in turn, 6 x 3 = 18 sessions over the same
    // records, so the three keys must behave alike in a given field.
    const struct {
        void (*list)();
        const char* listName;
        const char* button;
        const char* form;
        const char* field;
        const char* to;  // empty: back at the list
    } rows[] = {
        {Categoria1_Brw, "Categoria1_Brw", "?Insert", "ArbolCategorias_FRM1", "?DEP:CODIGO", ""},
        {Categoria1_Brw, "Categoria1_Brw", "?Insert", "ArbolCategorias_FRM1", "?DEP:NOMBRE", "?DEP:CODIGO"},
        {Categoria1_Brw, "Categoria1_Brw", "?Change", "ArbolCategorias_FRM1", "?DEP:NOMBRE", ""},
        {Grupos_Brw, "Grupos_Brw", "?Insert", "Grupos_FRM", "?GRU:GRUPOINV", ""},
        {Grupos_Brw, "Grupos_Brw", "?Change", "Grupos_FRM", "?GRU:GRUPOINV", ""},
        {Lineas_Brw, "Lineas_Brw", "?Insert", "Lineas_FRM", "?LIN:LINEAINV", ""},
    };
    for (const auto& r : rows) {
        for (int k : {key::ESC, key::UP, key::SHIFT_TAB}) {
            SCOPED_TRACE(std::string(r.form) + " " + r.button + " " + r.field + " " + ui::keyName(k));
            ScriptDriver d;
            d.expectWindow(r.listName).accept(r.button).expectWindow(r.form);
            // A new department's name wants its code first; leaving it typed asks.
            const bool typed = std::string(r.button) == "?Insert" && std::string(r.field) == "?DEP:NOMBRE";
            if (typed) d.type("?DEP:CODIGO", "D9").press(key::TAB);
            d.focus(r.field).press(k);
            // The first character tells an empty target from a named one. With a target the form
            // is still open and has to be cancelled; without one the key itself has closed it and
            // the list comes next. The lambda may hold r by reference because r.list() runs it
            // within this same pass.
            if (*r.to) d.inspect([&r](const Screen& s) { EXPECT_EQ(s.focusName(), r.to); }).accept("?Cancel");
            // Has to follow the ?Cancel queued just above, which raises the question. The rows
            // that typed nothing close unasked, and an answer queued for them would find no
            // message.
            if (typed) d.answer(rt::BUTTON_YES);  // "¿Seguro que desea cancelar?"
            d.expectWindow(r.listName).accept("?Close");
            r.list();
            ASSERT_TRUE(d.ok()) << d.account();
        }
    }
}

// Forwards the forms walk as Tab does: Down and Enter move on (past the
// hidden counter), Enter on "&Aceptar" saves the entry.
TEST_F(StockClassification, DownAndEnterMoveOnAndEnterOnTheButtonSaves) {
    // "N9" is saved once in DEPARTML, by the fifth row, and once in GRUPOS, by the seventh. Each
    // is the last row for its form, so no row types a code its file already holds; keep that in
    // mind when adding or reordering rows.
    const struct {
        void (*list)();
        const char* listName;
        const char* form;
        const char* typed;  // the key field, typed first
        const char* from;
        int key;
        const char* to;  // empty: saved, the form ready for the next
    } rows[] = {
        {Categoria1_Brw, "Categoria1_Brw", "ArbolCategorias_FRM1", "?DEP:CODIGO", "?DEP:CODIGO", key::DOWN,
         "?DEP:NOMBRE"},
        {Categoria1_Brw, "Categoria1_Brw", "ArbolCategorias_FRM1", "?DEP:CODIGO", "?DEP:CODIGO", key::ENTER,
         "?DEP:NOMBRE"},
        {Categoria1_Brw, "Categoria1_Brw", "ArbolCategorias_FRM1", "?DEP:CODIGO", "?DEP:NOMBRE", key::DOWN,
         "?DEP:CLASE"},
        {Categoria1_Brw, "Categoria1_Brw", "ArbolCategorias_FRM1", "?DEP:CODIGO", "?DEP:CLASE", key::ENTER, "?OK"},
        {Categoria1_Brw, "Categoria1_Brw", "ArbolCategorias_FRM1", "?DEP:CODIGO", "?OK", key::ENTER, ""},
        {Grupos_Brw, "Grupos_Brw", "Grupos_FRM", "?GRU:GRUPOINV", "?GRU:GRUPOINV", key::DOWN, "?OK"},
        {Grupos_Brw, "Grupos_Brw", "Grupos_FRM", "?GRU:GRUPOINV", "?OK", key::ENTER, ""},
        {Lineas_Brw, "Lineas_Brw", "Lineas_FRM", "?LIN:LINEAINV", "?LIN:LINEAINV", key::ENTER, "?OK"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.form) + " " + r.from + " " + ui::keyName(r.key));
        // Taken anew for each row, since the saving rows leave their record behind for the next
        // ones.
        const int before = count(DEPARTML) + count(GRUPOS) + count(LINEAS);
        ScriptDriver d;
        d.expectWindow(r.listName).accept("?Insert").expectWindow(r.form).type(r.typed, "N9");
        if (std::string(r.form) == "ArbolCategorias_FRM1") d.type("?DEP:NOMBRE", "Nueva");
        // The focus is set after all typing, so the key is pressed in the field under test and not
        // in the one typed last.
        d.focus(r.from).press(r.key);
        // With a target the entry is still unsaved, so ?Cancel asks and is answered yes. Without
        // one it has been saved and the key field is blank again, so ?Cancel closes the form
        // unasked.
        if (*r.to)
            d.inspect([&r](const Screen& s) { EXPECT_EQ(s.focusName(), r.to); })
                .accept("?Cancel")
                .answer(rt::BUTTON_YES);  // "¿Seguro que desea cancelar?"
        else
            d.expectWindow(r.form)
                .inspect([&r](const Screen& s) { EXPECT_EQ(rt::clip(s.value(r.typed)), ""); })
                .accept("?Cancel");
        d.expectWindow(r.listName).accept("?Close");
        r.list();
        ASSERT_TRUE(d.ok()) << d.account();
        // The sum over the three files shows a record wherever it lands. The fifth row starts at 3
        // + 1 + 0 = 4 and must end at 5; a cancelled row must leave the sum as it was.
        EXPECT_EQ(count(DEPARTML) + count(GRUPOS) + count(LINEAS), before + (*r.to ? 0 : 1));
    }
}

}  // namespace
}  // namespace clinora::stock
