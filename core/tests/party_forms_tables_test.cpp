// The code-table lists and their forms: the reserved return type, repeated
// insertion, what a change may touch, duplicates, the selection.
#include <gtest/gtest.h>

#include "core/dictionary/files/operaciones.hpp"
#include "core/dictionary/files/tiposcomercio.hpp"
#include "core/dictionary/files/tiposdevolucion.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/tests/party_forms_fixture.hpp"

namespace clinora::core {
namespace {

using namespace testing;

// Seeds the return types and drives three code-table lists and their forms with scripted input. A
// test queues keys, typing and checks on a ScriptDriver, then hands it to run() or pick(), which
// open the list and play the script. The inspect steps look at the live screen; afterwards the
// tests read the tables back. The record buffers DEV, TIPC and OPE are shared between the windows,
// put() and fetch(), so a buffer holds whatever was loaded last.
class CodeTables : public WindowStation {
protected:
    // SINFACTURA is the reserved row and A1 the ordinary one. A list of return types therefore
    // opens with A1 as its only visible row, and several tests rely on that when they press a
    // button without choosing a row.
    void SetUp() override {
        WindowStation::SetUp();
        // Only the first element names std::pair. It fixes the element type as a pair of const
        // char*, and the second brace list converts to it.
        for (auto [code, name] : {std::pair{"SINFACTURA", "Devolucion sin factura"}, {"A1", "Averiado"}})
            put(TIPOSDEVOLUCION, [&] {
                DEV.CODDEV = code;
                DEV.NOMBRE = name;
            });
    }
    // Loads the record with this code into DEV and returns its name, so a call replaces what DEV
    // held before.
    static std::string returnName(const char* code) {
        fetch(TIPOSDEVOLUCION, DEV.KEYDEV01, [&] { DEV.CODDEV = code; });
        return DEV.NOMBRE.get();
    }
};

TEST_F(CodeTables, ReturnTypesAreAddedInARowAndTheReservedOneIsNeverShown) {
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         // Two rows are stored, one is listed: SINFACTURA stays hidden, also after the locator is
         // given the start of its code.
         EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"A1"}));
         // run() opens the list for upkeep; the pick() test further down expects this same button
         // to be shown.
         EXPECT_FALSE(s.shown("?Select"));
     })
        .type("?Locator", "SIN")
        .accept("?Locator")
        .inspect([](const Screen& s) { EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"A1"})); })
        .accept("?Insert")
        .expectWindow("Update_TiposDevolución")
        .type("?DEV:CODDEV", "B1")
        .type("?DEV:NOMBRE", "Vencido")
        .accept("?OK")
        .inspect([](const Screen& s) {
            // An empty code with the focus on it means B1 was saved and the form went on to a new
            // record instead of closing.
            EXPECT_EQ(s.value("?DEV:CODDEV"), "");
            EXPECT_EQ(s.focusName(), "?DEV:CODDEV");
        })
        .type("?DEV:CODDEV", "B2")
        .focus("?DEV:NOMBRE")
        .press(key::ctrl('H'))
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?DEV:NOMBRE"), "Vencido"); })  // the last saved
        .type("?DEV:NOMBRE", "Roto")
        .accept("?OK")
        .accept("?Cancel")
        .inspect([](const Screen& s) {
            // The codes are in order, so row 2, chosen next, is B1. The form was left with ?Cancel
            // and no question, as nothing had been typed since B2 was saved.
            EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"A1", "B1", "B2"}));
        })
        // A change keeps the code.
        .choose("?Browse:1", 2)
        .accept("?Change")
        .inspect([](const Screen& s) {
            // With the code locked, the focus starts on the name, the one field a change may
            // touch.
            EXPECT_FALSE(s.control("?DEV:CODDEV").enabled);
            EXPECT_EQ(s.focusName(), "?DEV:NOMBRE");
        })
        .type("?DEV:NOMBRE", "Caducado")
        .accept("?OK")
        .press(key::ESC);
    ASSERT_TRUE(run(d, TiposDevolucion_Brw));
    // B1 has the changed name, while B2 and the reserved row show that the change went to no other
    // record.
    EXPECT_EQ(returnName("B1"), "Caducado");
    EXPECT_EQ(returnName("B2"), "Roto");
    EXPECT_EQ(returnName("SINFACTURA"), "Devolucion sin factura");
}

TEST_F(CodeTables, TheReturnTypeLocatorTellsItsFieldOnTheStatusLine) {
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.control("?Locator").tip, "Código");
         EXPECT_EQ(s.control("?Locator").statusText, "Código");
     }).press(key::ESC);
    ASSERT_TRUE(run(d, TiposDevolucion_Brw));
}

// Esc and Shift+Tab on the return types close their list; the other two
// lists close by their button only, and Shift+Tab there walks back.
TEST_F(CodeTables, OnlyTheReturnTypeListClosesOnItsKeys) {
    using Procedure = void (*)();
    // Three lists by two keys make six combinations; the two Esc cases of the lists marked false
    // are skipped, which leaves four runs.
    for (const auto& [list, closes] : {std::pair<Procedure, bool>{TiposDevolucion_Brw, true},
                                       {TiposComercio_Brw, false},
                                       {Tipos_Operaciones, false}})
        for (const int k : {key::ESC, key::SHIFT_TAB}) {
            if (!closes && k == key::ESC) continue;  // Esc closes every window
            SCOPED_TRACE(ui::keyName(k));
            ScriptDriver d;
            d.focus("?Browse:1").press(k);
            // A list that stays open must have moved the focus off the browse, and the script then
            // has to close it. For a list that closes, the key is the last step and must end the
            // window by itself.
            if (!closes) d.inspect([](const Screen& s) { EXPECT_NE(s.focusName(), "?Browse:1"); }).close();
            ASSERT_TRUE(run(d, list));
        }
}

TEST_F(CodeTables, ADuplicateCodeIsRefusedAndTheFormStaysOnTheRow) {
    ScriptDriver d;
    d.accept("?Insert")
        .type("?DEV:CODDEV", "A1")
        .type("?DEV:NOMBRE", "Otro")
        .accept("?OK")
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?DEV:CODDEV"), "A1"); })
        .accept("?Cancel")
        .answer(rt::BUTTON_YES)  // "¿Seguro que desea cancelar?"
        .accept("?Close");
    ASSERT_TRUE(run(d, TiposDevolucion_Brw));
    // The duplicate notice comes first and the cancel question second. The size is asserted before
    // the index is used.
    ASSERT_EQ(d.messages().size(), 2u);
    EXPECT_NE(d.messages()[0].text.find("Este registro ya existe"), std::string::npos) << d.messages()[0].text;
    // The stored name is still Averiado, so the refused insert did not write "Otro" over it.
    EXPECT_EQ(returnName("A1"), "Averiado");
}

TEST_F(CodeTables, ASelectedReturnTypeComesBackAndLeavingAnswersCancelled) {
    ScriptDriver d;
    d.inspect([](const Screen& s) { EXPECT_TRUE(s.shown("?Select")); }).accept("?Select");
    // No row is chosen in the script: A1 is the only visible one, so ?Select takes it.
    ASSERT_EQ(pick(d, TiposDevolucion_Brw), ui::RequestCompleted);
    EXPECT_EQ(DEV.CODDEV.get(), "A1");

    ScriptDriver leave;
    leave.accept("?Close");
    ASSERT_EQ(pick(leave, TiposDevolucion_Brw), ui::RequestCancelled);
}

TEST_F(CodeTables, ACommerceTypeStartsUncheckedAndItsFormClosesAfterTheInsert) {
    ScriptDriver d;
    // Unlike the return types, the next window after ?OK is the list. The unchecked box reads "0"
    // in the form but an empty cell in the list, and "1" there once it is checked.
    d.accept("?Insert")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?TIPC:TIPODESCRIP"), "0"); })
        .type("?TIPC:TIPOCOMERCIO", "Farmacia")
        .accept("?OK")
        .expectWindow("TiposComercio_Brw")
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?Browse:1").rows.at(0).at(1), ""); })
        .accept("?Change")
        .accept("?TIPC:TIPODESCRIP")
        .accept("?OK")
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?Browse:1").rows.at(0).at(1), "1"); })
        .accept("?Close");
    ASSERT_TRUE(run(d, TiposComercio_Brw));

    // Its headings do not sort; the operation types' do, and keep the choice.
    put(TIPOSCOMERCIO, [] { TIPC.TIPOCOMERCIO = "Clínica"; });
    // Contado comes before Crédito both alphabetically and by insertion, so a list that shows
    // Crédito first can only be sorted descending.
    put(OPERACIONES, [] { OPE.OPERACIONES = "Contado"; });
    put(OPERACIONES, [] { OPE.OPERACIONES = "Crédito"; });
    ScriptDriver commerce;
    // Two clicks would turn a sortable column descending. Clínica still before Farmacia shows that
    // the clicks changed nothing.
    commerce.clickHeader("?Browse:1", 1)
        .clickHeader("?Browse:1", 1)
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"Clínica", "Farmacia"}));
        })
        .accept("?Close");
    ASSERT_TRUE(run(commerce, TiposComercio_Brw));
    // The first pass clicks the heading twice, the second does not click at all. Both expect
    // Crédito first, so the second pass shows that the order outlives the window.
    for (int pass = 0; pass < 2; ++pass) {
        ScriptDriver ops;
        if (pass == 0) ops.clickHeader("?Browse:1", 1).clickHeader("?Browse:1", 1);
        ops.inspect([](const Screen& s) {
               EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"Crédito", "Contado"}));
           })
            .accept("?Close");
        ASSERT_TRUE(run(ops, Tipos_Operaciones));
    }
    ASSERT_TRUE(fetch(TIPOSCOMERCIO, TIPC.KEYTIPC01, [] { TIPC.TIPOCOMERCIO = "Farmacia"; }));
    EXPECT_EQ(TIPC.TIPODESCRIP, 1);
}

TEST_F(CodeTables, AnOperationTypeCannotBeChanged) {
    put(OPERACIONES, [] { OPE.OPERACIONES = "Contado"; });
    ScriptDriver d;
    d.accept("?Change")
        .inspect([](const Screen& s) {
            // The code is the field under test and it is locked, so the focus goes straight to
            // ?OK.
            EXPECT_FALSE(s.control("?OPE:OPERACIONES").enabled);
            EXPECT_EQ(s.focusName(), "?OK");
        })
        .accept("?OK")
        .accept("?Close");
    ASSERT_TRUE(run(d, Tipos_Operaciones));
    // Accepting the form neither added a row nor altered the key, which is still found below.
    EXPECT_EQ(count(OPERACIONES), 1);
    EXPECT_TRUE(fetch(OPERACIONES, OPE.KEYOPER01, [] { OPE.OPERACIONES = "Contado"; }));
}

}  // namespace
}  // namespace clinora::core
