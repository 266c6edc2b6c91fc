// The fee-scale windows: the linked lists, the forms' rules and lookups, and
// the import of the level tables.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/grupos.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/medical/serbaremosa.hpp"
#include "core/dictionary/medical/serbaremosb.hpp"
#include "core/dictionary/medical/serbaremosc.hpp"
#include "core/dictionary/medical/serbnivel1.hpp"
#include "core/dictionary/medical/serbnivel2.hpp"
#include "core/dictionary/medical/serbnivel3.hpp"
#include "core/tests/party_forms_fixture.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/logic_thread.hpp"
#include "scales/scales.hpp"

namespace clinora::scales {
namespace {

using namespace core;
using namespace core::testing;
using Strings = std::vector<std::string>;

// Shared starting data. The scale PARTICULAR has the groups CON/GENERAL and CON/NOCHE, and GENERAL
// holds one item, C1 at 150.00; the scale SEGURO has no groups. The counts in the tests start from
// these 2 scales, 2 groups and 1 item, so a row added here changes them.
class Scales : public WindowStation {
protected:
    void SetUp() override {
        // The base fixture goes first, as the rows below are put into the station it sets up.
        WindowStation::SetUp();
        GLO.ENTER = 1;
        for (const char* name : {"PARTICULAR", "SEGURO"}) put(SERBAREMOSA, [&] { BARA.NOMBREBAREMO = name; });
        put(SERBNIVEL1, [] {
            SERBN1.CODIGO = "CON";
            SERBN1.NOMBRE = "Consultas";
        });
        put(SERBNIVEL2, [] { SERBN2.GRUPOINV = "GENERAL"; });
        put(SERBNIVEL3, [] { SERBN3.LINEAINV = "LINEA"; });
        // Both are of kind 1, services: the products-only tab stays empty until a test adds rows
        // of kind 0. Spelling out the first pair's type lets the second be a plain brace list.
        for (auto [code, name] : {std::pair{"C1", "Consulta general"}, {"C2", "Consulta control"}})
            put(INVENTML, [&] {
                INV.CODPRO = code;
                INV.DESCRIP1 = name;
                INV.TIPINV = 1;
            });
        // NOCHE gets no items, which gives the tests an empty group beside a filled one.
        for (const char* group : {"GENERAL", "NOCHE"}) put(SERBAREMOSB, [&] { group_(group); });
        put(SERBAREMOSC, [] {
            item("GENERAL", "C1");
            BARC.PRECIO1 = rt::Decimal::parse("150.00");
        });
    }
    // Fills the group buffer for PARTICULAR and CON; the caller varies level 2 only. It writes
    // nothing itself and is meant to run inside put.
    static void group_(const char* level2) {
        BARB.NOMBREBAREMO = "PARTICULAR";
        BARB.CODIGO = "CON";
        BARB.GRUPOINV = level2;
    }
    // Does not touch the price, so the caller sets it afterwards where it matters.
    static void item(const char* level2, const char* product) {
        BARC.NOMBREBAREMO = "PARTICULAR";
        BARC.CODIGO = "CON";
        BARC.GRUPOINV = level2;
        BARC.CODPRO = product;
    }
    // Columns count from 0: in the group list 0 is the level 1 name and 1 is level 2.
    static Strings rows(const Screen& s, const std::string& list, std::size_t col = 0) { return column(s, list, col); }
};

TEST_F(Scales, TheListsFollowTheSelectedScaleAndGroup) {
    // The script is only written down here; its steps and the checks in its lambdas take place
    // when run plays them against the window.
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(rows(s, "?Browse:1"), (Strings{"PARTICULAR", "SEGURO"}));
         // Both groups have level 1 CON, so this column shows the same name twice; the next check
         // tells the rows apart by level 2.
         EXPECT_EQ(rows(s, "?Browse:2"), (Strings{"Consultas", "Consultas"}));
         EXPECT_EQ(rows(s, "?Browse:2", 1), (Strings{"GENERAL", "NOCHE"}));
         EXPECT_EQ(rows(s, "?Browse:3"), (Strings{"Consulta general"}));
         EXPECT_EQ(s.value("?BARB:GRUPOINV"), "GENERAL");
     })
        .choose("?Browse:2", 2)
        .inspect([](const Screen& s) { EXPECT_TRUE(s.control("?Browse:3").rows.empty()); })
        .choose("?Browse:1", 2)
        .inspect([](const Screen& s) {
            // SEGURO has no groups, so the items must go too, not just the groups: the third list
            // may not keep those of the group selected before.
            EXPECT_TRUE(s.control("?Browse:2").rows.empty());
            EXPECT_TRUE(s.control("?Browse:3").rows.empty());
        })
        .choose("?Browse:1", 1)
        .inspect([](const Screen& s) { EXPECT_EQ(rows(s, "?Browse:3"), (Strings{"Consulta general"})); })
        .accept("?Close");
    // A script that did not play to its end stops the test here, before the checks that depend on
    // its outcome.
    ASSERT_TRUE(run(d, Baremos_Brw));
    EXPECT_EQ(ui::GlobalResponse, ui::RequestCompleted);
}

TEST_F(Scales, ThePatientsOfTheSelectedScaleAreListed) {
    ScriptDriver d;
    d.choose("?Browse:1", 2)
        .accept("?VerUsuarios")
        .expectWindow("Ver_Usuarios_baremo")
        .accept("?Close")
        .expectWindow("Baremos_Brw")
        .accept("?Close");
    ASSERT_TRUE(run(d, Baremos_Brw));
    // Read after both windows have closed: the scale chosen in the list is still in the buffer.
    EXPECT_EQ(BARA.NOMBREBAREMO.get(), "SEGURO");
    EXPECT_EQ(GLO.TIPREG, 1);
}

TEST_F(Scales, AScaleWithGroupsAndAGroupWithItemsStay) {
    ScriptDriver d;
    // Each deletion brings two messages: the question, answered Yes, and then the refusal, closed
    // with OK. PARTICULAR is refused for its groups and GENERAL for its item.
    d.accept("?Delete:1")
        .answer(rt::BUTTON_YES)
        .answer(rt::BUTTON_OK)
        .accept("?Delete:2")
        .answer(rt::BUTTON_YES)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) {
            EXPECT_EQ(rows(s, "?Browse:1"), (Strings{"PARTICULAR", "SEGURO"}));
            EXPECT_EQ(rows(s, "?Browse:2", 1), (Strings{"GENERAL", "NOCHE"}));
        })
        .accept("?Close");
    ASSERT_TRUE(run(d, Baremos_Brw));
    // The files are counted as well as the lists, since a list could show rows that are already
    // gone.
    EXPECT_EQ(count(SERBAREMOSA), 2);
    EXPECT_EQ(count(SERBAREMOSB), 2);
}

TEST_F(Scales, OpenedToLookTheListsOfferNoChange) {
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         // One button of each kind, each on a different list, so all three lists are covered.
         for (const char* b : {"?Insert:1", "?Change:2", "?Delete:3"}) EXPECT_FALSE(s.control(b).enabled) << b;
     }).accept("?Close");
    ASSERT_TRUE(run(d, Baremos_Brw, ui::ViewRecord));
    EXPECT_EQ(count(SERBAREMOSC), 1);
}

TEST_F(Scales, AProductIsPricedOnceInAScaleAndANewItemPrints) {
    ScriptDriver d;
    // Starts from the empty group NOCHE. C1 is priced in GENERAL, so adding it here shows that a
    // product may occur once in the scale, not once in each group.
    d.choose("?Browse:2", 2)
        .accept("?Insert:3")
        .expectWindow("UpdateSERBaremosC")
        .inspect([](const Screen& s) {
            // The print mark is set before anything is typed; the saved item is checked for it at
            // the end.
            EXPECT_EQ(s.value("?BARC:SEIMPRIME"), "1");
            EXPECT_EQ(s.control("?Heading").text, "Agregando contenido baremo");
        })
        .type("?BARC:CODPRO", "C1")
        .accept("?BARC:CODPRO")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?INV:DESCRIP1"), "Consulta general"); })
        .type("?BARC:PRECIO1", "99")
        .accept("?OK")
        .answer(rt::BUTTON_OK)
        .expectWindow("UpdateSERBaremosC")
        .type("?BARC:CODPRO", "C2")
        .accept("?OK")
        .expectWindow("Baremos_Brw")
        .inspect([](const Screen& s) { EXPECT_EQ(rows(s, "?Browse:3"), (Strings{"Consulta control"})); })
        .accept("?Change:3")
        .inspect([](const Screen& s) {
            // On a change the product is fixed, so both ways of choosing it are shut and the focus
            // starts on the price.
            EXPECT_FALSE(s.control("?BARC:CODPRO").enabled);
            EXPECT_FALSE(s.control("?LookupProducto").enabled) << "the product is chosen again through it";
            EXPECT_EQ(s.focusName(), "?BARC:PRECIO1");
        })
        .accept("?Cancel")
        .accept("?Close");
    ASSERT_TRUE(run(d, Baremos_Brw));
    // The item of the fixture plus C2; the refused C1 left no row.
    EXPECT_EQ(count(SERBAREMOSC), 2);
    // Looked up by scale and product without a group, so the group found in the record is a real
    // result and not something the lookup put there.
    ASSERT_TRUE(fetch(SERBAREMOSC, BARC.KEYBARC02, [] {
        BARC.NOMBREBAREMO = "PARTICULAR";
        BARC.CODPRO = "C2";
    }));
    EXPECT_EQ(BARC.GRUPOINV.get(), "NOCHE");
    // The 99 was typed before the refusal and never again: the form that came back had kept it.
    EXPECT_EQ(BARC.PRECIO1.get(), rt::Decimal::parse("99"));
    EXPECT_EQ(BARC.SEIMPRIME, 1);
}

TEST_F(Scales, AnUnknownProductCodeOpensTheProductListAndTheChoiceFillsIt) {
    // The form takes its scale and group from this buffer. Opened from the main window the lists
    // fill it; opened alone, the test has to.
    BARB.NOMBREBAREMO = "PARTICULAR";
    BARB.CODIGO = "CON";
    BARB.GRUPOINV = "NOCHE";
    ScriptDriver d;
    d.type("?BARC:CODPRO", "ZZ")
        .accept("?BARC:CODPRO")
        .expectWindow("Seleccionar_Productos_Servicios")
        .inspect([](const Screen& s) { EXPECT_TRUE(s.shown("?Select")); })
        .accept("?Close")
        .expectWindow("UpdateSERBaremosC")
        .inspect([](const Screen& s) {
            // Closing the list without a choice leaves the unknown code in place with the focus on
            // it, ready to be corrected.
            EXPECT_EQ(s.focusName(), "?BARC:CODPRO");
            EXPECT_EQ(s.value("?BARC:CODPRO"), "ZZ");
        })
        .accept("?LookupProducto")
        .expectWindow("Seleccionar_Productos_Servicios")
        .chooseTab("?Tab:4")
        .choose("?Browse:1", 2)
        .accept("?Select")
        .expectWindow("UpdateSERBaremosC")
        .inspect([](const Screen& s) {
            // Tab 4 lists the services, C1 and then C2, so its second row is C2; the description
            // comes along with the code.
            EXPECT_EQ(s.value("?BARC:CODPRO"), "C2");
            EXPECT_EQ(s.value("?INV:DESCRIP1"), "Consulta control");
        })
        .accept("?OK");
    ASSERT_TRUE(run(d, UpdateSERBaremosC, ui::InsertRecord));
    EXPECT_EQ(ui::GlobalResponse, ui::RequestCompleted);
    // The item is saved although no price was typed.
    EXPECT_EQ(count(SERBAREMOSC), 2);
    ASSERT_TRUE(fetch(SERBAREMOSC, BARC.KEYBARC02, [] {
        BARC.NOMBREBAREMO = "PARTICULAR";
        BARC.CODPRO = "C2";
    }));
    // The group comes from the buffer filled at the start, as the form was opened without its
    // list.
    EXPECT_EQ(BARC.GRUPOINV.get(), "NOCHE");
}

// The pick list of the items: its four tabs in their order, products and
// services apart, the one locator typed in small letters in each order,
// and a heading's sort given up when the tab changes.
TEST_F(Scales, TheProductListHasItsFourOrdersAndLocatesInAnyCase) {
    // The departments are set against the codes: P1 has MED and P2 has CUR, so the department
    // order P2, P1 differs from both the code order and the name order, and each tab's order can
    // be told apart.
    for (auto [code, department, name] : {std::tuple{"P1", "MED", "algodón"}, {"P2", "CUR", "Gasas"}})
        put(INVENTML, [&] {
            INV.CODPRO = code;
            INV.CODIGO = department;
            INV.DESCRIP1 = name;
            INV.DESCRIP2 = "estéril";
            INV.TIPINV = 0;
        });
    // Column 4 is the code, which names a row without doubt in whatever order it stands.
    const auto codes = [](const Screen& s) { return column(s, "?Browse:1", 4); };
    const auto highlighted = [](const Screen& s) {
        const auto& list = s.control("?Browse:1");
        // The selection counts from 1 and 0 means no row, which gives an empty string here instead
        // of an index below the first row.
        return list.selected ? list.rows.at(std::size_t(list.selected - 1)).at(4) : std::string();
    };
    ScriptDriver d;
    d.inspect([&](const Screen& s) {
         Strings tabs;
         for (const auto& c : s.state().controls)
             if (c.type == ui::ControlType::Tab) tabs.push_back(c.text);
         EXPECT_EQ(tabs,
                   (Strings{"&1) Por descripción", "&2) Por código", "&3) Solo productos", "&4) Solo servicios"}));
         EXPECT_EQ(s.state().props.title, "Productos y servicios");
         EXPECT_EQ(s.control("?Browse:1").columns, (Strings{"", "Nombre", "", "", "Código"}));
         EXPECT_EQ(s.control("?Prompt:Locator").text, "Localizar:");
         EXPECT_EQ(s.control("?Locator").tip, "Ingrese la descripción 1 del producto");
         EXPECT_EQ(s.control("?Locator").statusText, "Descripcion1");
         EXPECT_FALSE(s.shown("?Select"));  // only looked at
         // By description without regard to case: algodón, Consulta control, Consulta general,
         // Gasas. Compared as stored, the small "a" would come last.
         EXPECT_EQ(codes(s), (Strings{"P1", "C2", "C1", "P2"}));
         // Row by row with the codes above: P1 and P2 have a second description, C2 and C1 have
         // none.
         EXPECT_EQ(column(s, "?Browse:1", 2), (Strings{"estéril", "", "", "estéril"}));
         Strings icons;
         for (const auto& st : s.control("?Browse:1").rowStyles) icons.push_back(st.icon);
         // The same row order again: the icon marks the services C2 and C1 in the middle.
         EXPECT_EQ(icons, (Strings{"", "Servicio.ico", "Servicio.ico", ""}));
     })
        .type("?Locator", "gas")
        .accept("?Locator")
        .inspect([&](const Screen& s) { EXPECT_EQ(highlighted(s), "P2"); })
        .chooseTab("?Tab:2")
        .inspect([&](const Screen& s) {
            EXPECT_EQ(codes(s), (Strings{"C1", "C2", "P1", "P2"}));
        })
        .type("?Locator", "p1")
        .accept("?Locator")
        .inspect([&](const Screen& s) { EXPECT_EQ(highlighted(s), "P1"); })
        .chooseTab("?Tab:3")
        .inspect([&](const Screen& s) {
            // Products alone, by department: CUR (P2) before MED (P1). That is why "med" typed
            // next lands on P1.
            EXPECT_EQ(codes(s), (Strings{"P2", "P1"}));
        })
        .type("?Locator", "med")
        .accept("?Locator")
        .inspect([&](const Screen& s) { EXPECT_EQ(highlighted(s), "P1"); })
        .clickHeader("?Browse:1", 2)  // by name: the products in that order
        .inspect([&](const Screen& s) {
            // The heading turns the order round to algodón, Gasas, and the services still stay
            // out.
            EXPECT_EQ(codes(s), (Strings{"P1", "P2"}));
        })
        .chooseTab("?Tab:4")
        .inspect([&](const Screen& s) {
            EXPECT_EQ(codes(s), (Strings{"C1", "C2"}));
        })
        .chooseTab("?Tab:3")
        .inspect([&](const Screen& s) {
            // Back in department order: the sort from the heading did not survive the change of
            // tab.
            EXPECT_EQ(codes(s), (Strings{"P2", "P1"}));
        })
        .accept("?Close");
    ASSERT_TRUE(run(d, Seleccionar_Productos_Servicios));
    EXPECT_EQ(ui::GlobalResponse, ui::RequestCompleted);
}

TEST_F(Scales, AGroupNeedsALevel1CodeAndUnknownLevelsAreLookedUp) {
    // The group form reads its scale from this buffer, which the scale list would otherwise have
    // filled.
    BARA.NOMBREBAREMO = "SEGURO";
    ScriptDriver d;
    // First an unknown level 2 opens its list, and closing that keeps the text. Then level 2 is
    // emptied and the save tried with no level 1 code, which opens the level 1 list; its first
    // row, CON, is picked.
    d.inspect([](const Screen& s) { EXPECT_EQ(s.value("?BARA:NOMBREBAREMO"), "SEGURO"); })
        .type("?BARB:GRUPOINV", "OTRO")
        .accept("?BARB:GRUPOINV")
        .expectWindow("Baremo_Nivel2_Brw")
        .inspect([](const Screen& s) { EXPECT_TRUE(s.shown("?Select")); })
        .accept("?Close")
        .expectWindow("UpdateSERBaremosB")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?BARB:GRUPOINV");
            EXPECT_EQ(s.value("?BARB:GRUPOINV"), "OTRO");
        })
        .type("?BARB:GRUPOINV", "")
        .accept("?OK")
        .expectWindow("Baremo_Nivel1_Brw")
        .accept("?Select");  // the chosen code goes in and the save goes on
    ASSERT_TRUE(run(d, UpdateSERBaremosB, ui::InsertRecord));
    EXPECT_EQ(ui::GlobalResponse, ui::RequestCompleted);
    // CON was never typed: it can be in the saved group only through the pick list.
    ASSERT_TRUE(fetch(SERBAREMOSB, BARB.KEYBARB01, [] {
        BARB.NOMBREBAREMO = "SEGURO";
        BARB.CODIGO = "CON";
    }));
}

TEST_F(Scales, CtrlHBringsBackTheLastSavedLevelAndAViewWritesNothing) {
    BARA.NOMBREBAREMO = "SEGURO";
    ScriptDriver first;
    // Saves a group first, so that the history key has an earlier value to bring back.
    first.type("?BARB:CODIGO", "CON").type("?BARB:GRUPOINV", "GENERAL").accept("?OK");
    ASSERT_TRUE(run(first, UpdateSERBaremosB, ui::InsertRecord));
    ScriptDriver again;
    // A new form on a new record: GENERAL appears though nothing was typed into it.
    again.focus("?BARB:GRUPOINV")
        .press(key::CTRL_H)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?BARB:GRUPOINV"), "GENERAL"); })
        .accept("?Cancel")
        .answer(rt::BUTTON_YES);  // the level the history key put back is typed data
    ASSERT_TRUE(run(again, UpdateSERBaremosB, ui::InsertRecord));
    EXPECT_EQ(ui::GlobalResponse, ui::RequestCancelled);
    // The fixture's 2 groups and the one saved by the first script; the cancelled form added none.
    EXPECT_EQ(count(SERBAREMOSB), 3);

    // A view works on the record in the buffer, so the item is loaded before the form opens.
    ASSERT_TRUE(fetch(SERBAREMOSC, BARC.KEYBARC02, [] {
        BARC.NOMBREBAREMO = "PARTICULAR";
        BARC.CODPRO = "C1";
    }));
    ScriptDriver look;
    look.inspect([](const Screen& s) {
            EXPECT_EQ(s.control("?Heading").text, "View Record");
            EXPECT_FALSE(s.control("?LookupProducto").enabled);
            EXPECT_FALSE(s.control("?BARC:PRECIO1").enabled);
        })
        .accept("?OK");
    ASSERT_TRUE(run(look, UpdateSERBaremosC, ui::ViewRecord));
    // Fetched again after OK, so that the price checked comes from the file and not from what the
    // form left in the buffer.
    ASSERT_TRUE(fetch(SERBAREMOSC, BARC.KEYBARC02, [] {
        BARC.NOMBREBAREMO = "PARTICULAR";
        BARC.CODPRO = "C1";
    }));
    EXPECT_EQ(BARC.PRECIO1.get(), rt::Decimal::parse("150"));
}

// The keys of the fee-scale windows. On each of the three linked lists and
// the level lists Insert, Ctrl+Enter and Delete act as its buttons (a delete asked and
// answered No); a letter goes to the first row that begins with it. In the
// forms Enter goes on as Tab does, past a look-up button, except in the scale's
// own form, which takes no Enter of its own; a change starts on the field it
// may change.
TEST_F(Scales, EveryKeyOfTheScaleWindowsDoesWhatItShould) {
    using P = void (*)();
    // Each list with the form its buttons open. The main window stands here three times, once for
    // each of its lists.
    const struct {
        P window;
        const char* list;
        const char* form;
    } lists[] = {
        {Baremos_Brw, "?Browse:1", "Baremos_Frm"},
        {Baremos_Brw, "?Browse:2", "UpdateSERBaremosB"},
        {Baremos_Brw, "?Browse:3", "UpdateSERBaremosC"},
        {Baremo_Nivel1_Brw, "?Browse:1", "Update_Bremo_Nivel1"},
        {Baremo_Nivel2_Brw, "?Browse:1", "Update_Baremo_Nivel2"},
        {Baremo_Nivel3_Brw, "?Browse:1", "Update_Baremo_Nivel3"},
    };
    // Six lists by three keys make 18 runs, each in a window opened afresh; the trace names the
    // form and the key of a failing one.
    for (const auto& l : lists)
        for (const int k : {key::INSERT, key::ctrl(key::ENTER), key::DEL}) {
            SCOPED_TRACE(std::string(l.form) + " " + ui::keyName(k));
            ScriptDriver d;
            // A row is selected first, since change and delete need one to act on.
            d.choose(l.list, 1).press(k);
            if (k == key::DEL)
                d.answer(rt::BUTTON_NO);
            else
                d.expectWindow(l.form).accept("?Cancel");
            d.accept("?Close");
            ASSERT_TRUE(run(d, l.window));
            // Delete brings its one question; Insert and Ctrl+Enter bring none, so cancelling an
            // untouched form must not ask either.
            EXPECT_EQ(d.messages().size(), k == key::DEL ? 1u : 0u);
        }
    ScriptDriver letter;
    letter.focus("?Browse:1")
        .press('S')
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?Browse:1").selected, 2); })
        .accept("?Close");
    ASSERT_TRUE(run(letter, Baremos_Brw));

    // What Enter leads to in each form. Rows with a null field press no key and check where the
    // focus starts; the row with a null focus expects Enter to save and close the form.
    const struct {
        P form;
        int request;
        const char* field;            // null: as the window opens
        const char* focus;            // null: the form closed, completed
        const char* typed = nullptr;  // in the field first
    } rows[] = {
        {UpdateSERBaremosB, ui::InsertRecord, "?BARB:CODIGO", "?BARB:GRUPOINV"},
        {UpdateSERBaremosC, ui::ChangeRecord, nullptr, "?BARC:PRECIO1"},
        {Update_Bremo_Nivel1, ui::ChangeRecord, nullptr, "?SERBN1:NOMBRE"},
        {Update_Bremo_Nivel1, ui::InsertRecord, "?SERBN1:CODIGO", "?SERBN1:NOMBRE"},
        {Baremos_Frm, ui::InsertRecord, "?BARA:NOMBREBAREMO", nullptr, "NUEVO"},
        // A form's one field left open goes on to "&Aceptar", not through it.
        {Update_Bremo_Nivel1, ui::ChangeRecord, "?SERBN1:NOMBRE", "?OK"},
        {Update_Baremo_Nivel2, ui::InsertRecord, "?SERBN2:GRUPOINV", "?OK", "NUEVO"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.field ? r.field : "opening");
        // Loaded anew for each row, because the forms of the rows before share these buffers and
        // may have changed them. The change requests work on exactly these records.
        ASSERT_TRUE(fetch(SERBAREMOSC, BARC.KEYBARC02, [] {
            BARC.NOMBREBAREMO = "PARTICULAR";
            BARC.CODPRO = "C1";
        }));
        ASSERT_TRUE(fetch(SERBNIVEL1, SERBN1.KEYSERBN101, [] { SERBN1.CODIGO = "CON"; }));
        // Counted for each row, not once: the NUEVO scale saved by one row stays in the file for
        // the rows after it.
        const int scales = count(SERBAREMOSA), level2 = count(SERBNIVEL2);
        ScriptDriver d;
        if (r.typed) d.type(r.field, r.typed);
        if (r.field) d.focus(r.field).press(key::ENTER);
        // Without an expected focus the form has already closed itself, so there is nothing left
        // to inspect or cancel.
        if (r.focus) d.inspect([&](const Screen& s) { EXPECT_EQ(s.focusName(), r.focus); }).accept("?Cancel");
        // Cancelling with typed data asks first, and Yes drops it; rows that typed nothing get no
        // question, and an answer would be left over.
        if (r.focus && r.typed) d.answer(rt::BUTTON_YES);  // what was typed goes
        ASSERT_TRUE(run(d, r.form, r.request));
        EXPECT_EQ(ui::GlobalResponse, r.focus ? ui::RequestCancelled : ui::RequestCompleted);
        // One more scale only where the form closed by Enter; cancelled rows leave the count as it
        // was.
        EXPECT_EQ(count(SERBAREMOSA), scales + (r.focus ? 0 : 1));
        // NUEVO was typed into the level 2 form, but Enter stopped at the button, so it was not
        // stored.
        EXPECT_EQ(count(SERBNIVEL2), level2);
    }
}

// Names stored in small letters (an older station's, an import's) are
// reached by their letter like any other, though a name in capitals stands
// between them as stored ("M" < "PARTICULAR" < "mixto").
TEST_F(Scales, ALetterOnTheListsReachesANameInSmallLetters) {
    put(SERBAREMOSA, [] { BARA.NOMBREBAREMO = "mixto"; });
    put(SERBNIVEL2, [] { SERBN2.GRUPOINV = "especial"; });
    // Both begin with T, so the letter must land on the first of them in an order without regard
    // to case: tarde before TURNO.
    for (const char* line : {"TURNO", "tarde"}) put(SERBNIVEL3, [&] { SERBN3.LINEAINV = line; });
    const struct {
        void (*window)();
        int key;
        const char* expected;
    } rows[] = {
        {Baremos_Brw, 'M', "mixto"},
        {Baremo_Nivel2_Brw, 'E', "especial"},
        {Baremo_Nivel3_Brw, 'T', "tarde"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.expected);
        ScriptDriver d;
        d.focus("?Browse:1")
            .press(r.key)
            .inspect([&r](const Screen& s) { EXPECT_EQ(highlighted(s, "?Browse:1"), r.expected); })
            .accept("?Close");
        ASSERT_TRUE(run(d, r.window));
    }
}

// Each tab of the level 1 list is an order of the one list: the list stays
// in view on both, takes its letters by the tab's column and picks from it.
TEST_F(Scales, TheLevel1ListIsInViewOnEachOfItsTabs) {
    // Chosen so that the two orders differ: by code AAA, CON, LAB; by name Consultas, laboratorio,
    // Zona. The row that is first by code is last by name.
    for (auto [code, name] : {std::pair{"AAA", "Zona"}, {"LAB", "laboratorio"}})
        put(SERBNIVEL1, [&] {
            SERBN1.CODIGO = code;
            SERBN1.NOMBRE = name;
        });
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_TRUE(s.shown("?Browse:1"));
         EXPECT_EQ(rows(s, "?Browse:1"), (Strings{"AAA", "CON", "LAB"}));
     })
        .chooseTab("?Tab:2")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.control("?Tab:2").text, "&2) Por Nombre");
            EXPECT_TRUE(s.shown("?Browse:1"));
            EXPECT_TRUE(s.shown("?Select"));
            // The small "l" sorts between C and Z, so this order ignores case.
            EXPECT_EQ(rows(s, "?Browse:1", 1), (Strings{"Consultas", "laboratorio", "Zona"}));
        })
        .focus("?Browse:1")
        .press('L')
        .inspect([](const Screen& s) { EXPECT_EQ(highlighted(s, "?Browse:1", 1), "laboratorio"); })
        .chooseTab("?Tab:1")
        .inspect([](const Screen& s) { EXPECT_TRUE(s.shown("?Browse:1")); })
        .chooseTab("?Tab:2")
        .focus("?Browse:1")
        .press('Z')
        .inspect([](const Screen& s) { EXPECT_EQ(highlighted(s, "?Browse:1", 1), "Zona"); })
        .accept("?Select");
    EXPECT_EQ(pick(d, Baremo_Nivel1_Brw), ui::RequestCompleted);
    // The code of Zona: picking on the second tab leaves the highlighted row in the buffer, not
    // the first row by code.
    EXPECT_EQ(SERBN1.CODIGO.get(), "AAA");
}

TEST_F(Scales, ImportAddsOnlyTheMissingRowsWithTheirFirst60Characters) {
    // Ten characters over the 60 that a level 1 name takes.
    const std::string longName(70, 'X');
    // CON already exists as "Consultas". Its different name here would show up below if the import
    // rewrote rows that are present.
    put(DEPARTML, [] {
        DEP.CODIGO = "CON";
        DEP.NOMBRE = "Otro nombre";
    });
    put(DEPARTML, [&] {
        DEP.CODIGO = "LAB";
        DEP.NOMBRE = longName;
    });
    DCT.NOMCAT1 = "Departamento";
    // The first pass adds LAB and the second finds nothing to add; both must end with 2 rows.
    for (int pass = 0; pass < 2; ++pass) {
        ScriptDriver d;
        d.accept("?Import").answer(rt::BUTTON_YES).accept("?Close");
        ASSERT_TRUE(run(d, Baremo_Nivel1_Brw));
        // The one message is the question. A refused duplicate therefore raises no warning of a
        // failed import, even in the second pass, where both rows are refused.
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].text, "Desea importar los datos desde la tabla de: Departamento");
        EXPECT_EQ(count(SERBNIVEL1), 2);
    }
    ASSERT_TRUE(fetch(SERBNIVEL1, SERBN1.KEYSERBN101, [] { SERBN1.CODIGO = "CON"; }));
    EXPECT_EQ(SERBN1.NOMBRE.get(), "Consultas");
    ASSERT_TRUE(fetch(SERBNIVEL1, SERBN1.KEYSERBN101, [] { SERBN1.CODIGO = "LAB"; }));
    EXPECT_EQ(SERBN1.NOMBRE.get(), std::string(60, 'X'));
}

TEST_F(Scales, ALevel2RowCannotBeChanged) {
    ScriptDriver d;
    d.accept("?Change")
        .inspect([](const Screen& s) { EXPECT_FALSE(s.control("?SERBN2:GRUPOINV").enabled); })
        .accept("?OK")
        .expectWindow("Baremo_Nivel2_Brw")
        .inspect([](const Screen& s) {
            // The list was run for maintenance and not to pick, so it offers no selection button.
            EXPECT_FALSE(s.shown("?Select"));
            EXPECT_EQ(rows(s, "?Browse:1"), (Strings{"GENERAL"}));
        })
        .accept("?Close");
    ASSERT_TRUE(run(d, Baremo_Nivel2_Brw));
}

// The scale's name and the levels' codes and names go in capitals however
// they are typed (a level 1 name keeps its case), and a code typed in small
// letters still finds its level.
TEST_F(Scales, NamesAndCodesAreStoredInCapitals) {
    // One form with what is typed into it, the file it saves to and a test on that file's buffer
    // that recognises the stored row.
    struct Row {
        void (*form)();
        std::vector<std::pair<const char*, const char*>> typed;
        const FileHandle* file;
        std::function<bool()> stored;
    };
    const Row rows[] = {
        {Baremos_Frm,
         {{"?BARA:NOMBREBAREMO", "nuevo"}},
         &SERBAREMOSA,
         [] { return rt::clip(BARA.NOMBREBAREMO.get()) == "NUEVO"; }},
        {Update_Bremo_Nivel1,
         {{"?SERBN1:CODIGO", "lab"}, {"?SERBN1:NOMBRE", "Laboratorio"}},
         &SERBNIVEL1,
         [] { return rt::clip(SERBN1.CODIGO.get()) == "LAB" && rt::clip(SERBN1.NOMBRE.get()) == "Laboratorio"; }},
        {Update_Baremo_Nivel2,
         {{"?SERBN2:GRUPOINV", "noche"}},
         &SERBNIVEL2,
         [] { return rt::clip(SERBN2.GRUPOINV.get()) == "NOCHE"; }},
        {Update_Baremo_Nivel3,
         {{"?SERBN3:LINEAINV", "tarde"}},
         &SERBNIVEL3,
         [] { return rt::clip(SERBN3.LINEAINV.get()) == "TARDE"; }},
        {UpdateSERBaremosB,
         {{"?BARB:CODIGO", "con"}},
         &SERBAREMOSB,
         [] { return rt::clip(BARB.CODIGO.get()) == "CON" && rt::clip(BARB.GRUPOINV.get()).empty(); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed.front().first);
        ScriptDriver d;
        // Each entry is accepted on its own before OK, so the form gets to treat the text as it
        // does when a user leaves the field.
        for (const auto& [entry, text] : r.typed) d.type(entry, text).accept(entry);
        d.accept("?OK");
        ASSERT_TRUE(run(d, r.form, ui::InsertRecord));
        EXPECT_EQ(ui::GlobalResponse, ui::RequestCompleted);
        // Exactly one match: the row is there in capitals, and no fixture row fits the same test.
        EXPECT_EQ(count(*r.file, r.stored), 1);
    }
}

// The status line's message of each entry that gives one.
TEST_F(Scales, TheEntriesTellTheStatusLineWhatTheyHold) {
    const struct {
        void (*form)();
        const char* control;
        const char* status;
    } rows[] = {
        {Baremos_Frm, "?BARA:NOMBREBAREMO", "Nombre del baremo"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.control);
        ScriptDriver d;
        d.inspect([&r](const Screen& s) { EXPECT_EQ(s.control(r.control).statusText, r.status); }).accept("?Cancel");
        ASSERT_TRUE(run(d, r.form, ui::InsertRecord));
    }
}

// A level list opened first on this thread and then on another one, while
// this one lives on with its own buffers, shows the other thread's rows.
TEST_F(Scales, ALevelListOpenedOnAnotherThreadShowsItsRows) {
    // A second row in each level file, so the lists compared below have more than the fixture's
    // single row.
    put(SERBNIVEL1, [] {
        SERBN1.CODIGO = "LAB";
        SERBN1.NOMBRE = "Laboratorio";
    });
    put(SERBNIVEL2, [] { SERBN2.GRUPOINV = "NOCHE"; });
    put(SERBNIVEL3, [] { SERBN3.LINEAINV = "OTRA"; });
    const struct {
        void (*list)();
        const char* name;
        // The column compared: the name is the second one at level 1 and the only one at levels 2
        // and 3.
        std::size_t column;
        Strings rows;
    } lists[] = {
        {Baremo_Nivel1_Brw, "Baremo_Nivel1_Brw", 1, {"Consultas", "Laboratorio"}},
        {Baremo_Nivel2_Brw, "Baremo_Nivel2_Brw", 0, {"GENERAL", "NOCHE"}},
        {Baremo_Nivel3_Brw, "Baremo_Nivel3_Brw", 0, {"LINEA", "OTRA"}},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.name);
        // Opened and closed here first, so that anything a list kept from this thread would be in
        // place when the other one opens it.
        ScriptDriver here;
        here.accept("?Close");
        ASSERT_TRUE(run(here, l.list));
        ScriptDriver there;
        // The script is written on this thread but played by the window that opens on the other
        // one.
        there.inspect([&](const Screen& s) { EXPECT_EQ(rows(s, "?Browse:1", l.column), l.rows); }).accept("?Close");
        ui::LogicThread other;
        other.start(l.list);
        // Waits for the other thread to end before the script's result is read.
        other.join();
        // The list is started directly and not through run, so the script has to be asked whether
        // it played to the end.
        EXPECT_TRUE(there.ok()) << there.account();
    }
}

}  // namespace
}  // namespace clinora::scales
