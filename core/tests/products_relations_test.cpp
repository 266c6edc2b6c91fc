// Replacements and equivalences: the pair and its reverse, the lookup on an unknown code, change
// and delete, and the list's hand-back.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "core/dictionary/files/inventml.hpp"
#include "core/products/relations.hpp"
#include "core/tests/products_lookups_fixture.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::core {
namespace {

using ui::testing::ScriptDriver;
using ui::testing::Screen;
namespace key = ui::key;
using Pairs = std::vector<std::string>;

// Every test starts with products A, B and C and empty relation files, with A as the product whose
// list the browse shows.
class Relations : public testing::ProductStation {
protected:
    void SetUp() override {
        ProductStation::SetUp();
        product("A", "ANALGESICO");
        product("B", "BUSCAPINA");
        product("C", "CALMANTE");
        // The browses read the owning product from here. Setting it to B before a call shows B's
        // list instead.
        DCT.CODORG = "A";
    }
    std::set<std::string> indices(const FileHandle& h) {
        // The set folds equal values together, so two records sharing one index would give a size
        // of 1, not 2.
        std::set<std::string> s;
        h.file().set();
        while (h.file().next() == 0) s.insert(h.buffer().text("INDICE"));
        return s;
    }
};

TEST_F(Relations, AddingAnEquivalenceStoresBothDirections) {
    // The script is laid down first and is played when Equivalencias_Brw runs below, so its
    // expectations are checked during that call.
    ScriptDriver d;
    d.inspect([&](const Screen& s) { EXPECT_TRUE(column(s).empty()); })
        .accept("?Insert")
        .expectWindow("Update_Equivalencias")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?CODPRO"), "A");
            EXPECT_EQ(s.value("?Action"), "Agregando equivalencia");
        })
        .type("?Other", "B")
        .press(key::TAB)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?AIN:DESCRIP1"), "BUSCAPINA"); })
        .accept("?OK")
        .expectWindow("Equivalencias_Brw")
        .inspect([&](const Screen& s) { EXPECT_EQ(column(s), Pairs{"B"}); })
        .choose("?List", 1)
        .accept("?Select");
    // The request must be set before each browse call, because the list reads it to decide whether
    // it offers a choice or only a view.
    GlobalRequest = ui::SelectRecord;
    Equivalencias_Brw();
    EXPECT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(DCT.CODEQUIVALENCIA.str(), "B");
    // Only B was entered on A's form, so the second pair shows that the save wrote the reverse by
    // itself.
    EXPECT_EQ(pairs(PRODEQUIVALENCIAS, "CODEQUIVALENCIA"), (Pairs{"A>B", "B>A"}));
    EXPECT_EQ(indices(PRODEQUIVALENCIAS).size(), 2u);  // each record its own index

    // B's list now holds A.
    DCT.CODORG = "B";
    ScriptDriver b;
    b.inspect([&](const Screen& s) { EXPECT_EQ(column(s), Pairs{"A"}); }).close();
    GlobalRequest = ui::SelectRecord;
    Equivalencias_Brw();
    EXPECT_TRUE(b.ok()) << b.account();
    // The first run left B here, so an empty value shows that a list closed without a choice
    // clears the earlier answer.
    EXPECT_TRUE(DCT.CODEQUIVALENCIA.empty());
}

TEST_F(Relations, UnknownCodeOpensTheLookupAndACancelStopsTheSave) {
    // With this switch at 1 the lookup is the RAPIDA window. The fixture's 0 leads to
    // SeleccInventario_REM_EQU, as the key walk below expects.
    DCT.RAP_VENTAS = 1;
    ScriptDriver d;
    // ZZ is no seeded product, so Tab opens the lookup. Closing it returns to the entry with ZZ
    // still there, and the next Tab opens it again. Picking row 3 puts C in the entry, and only
    // then does OK save.
    d.accept("?Insert")
        .type("?Other", "ZZ")
        .press(key::TAB)
        .expectWindow("SeleccInventario_REM_EQU_RAPIDA")
        .close()
        .expectWindow("Update_reemplazos")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?Other");
            EXPECT_EQ(s.value("?Other"), "ZZ");
        })
        .press(key::TAB)
        .expectWindow("SeleccInventario_REM_EQU_RAPIDA")
        .choose("?List", 3, true)  // C, by code
        .expectWindow("Update_reemplazos")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?Other"), "C"); })
        .accept("?OK")
        .close();
    GlobalRequest = ui::SelectRecord;
    Reemplazos_Brw();
    EXPECT_TRUE(d.ok()) << d.account();
    // The exact list also proves that nothing was stored under ZZ.
    EXPECT_EQ(pairs(PRODREEMPLAZOS, "CODREEMPLAZO"), (Pairs{"A>C", "C>A"}));
}

TEST_F(Relations, ChangeAddsAReverseAndDeleteLeavesIt) {
    // Written directly to the file, so A>B starts without a B>A partner.
    add(PRODEQUIVALENCIAS, {{"CODPRO", "A"}, {"CODEQUIVALENCIA", "B"}, {"INDICE", "X1"}});
    ScriptDriver d;
    // Changing B to C turns A>B into A>C and adds C>A. Deleting A>C then empties A's list but does
    // not touch C>A, which is the one pair left at the end.
    d.choose("?List", 1)
        .accept("?Change")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?Action"), "Modificando equivalencia"); })
        .type("?Other", "C")
        .accept("?OK")
        .inspect([&](const Screen& s) { EXPECT_EQ(column(s), Pairs{"C"}); })
        .choose("?List", 1)
        .accept("?Delete")
        .answer(rt::BUTTON_YES)
        .inspect([&](const Screen& s) { EXPECT_TRUE(column(s).empty()); })
        .close();
    GlobalRequest = ui::SelectRecord;
    Equivalencias_Brw();
    EXPECT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(pairs(PRODEQUIVALENCIAS, "CODEQUIVALENCIA"), (Pairs{"C>A"}));
}

TEST_F(Relations, ViewOnlyListOffersNoForm) {
    ScriptDriver d;
    // In a view request the buttons that would open a form or hand back a code are hidden, leaving
    // Close as the way out.
    d.inspect([](const Screen& s) {
         EXPECT_FALSE(s.shown("?Insert"));
         EXPECT_FALSE(s.shown("?Select"));
     }).accept("?Close");
    GlobalRequest = ui::ViewRecord;
    Reemplazos_Brw();
    EXPECT_TRUE(d.ok()) << d.account();
    // Closing a view counts as completed even though no code was handed back.
    EXPECT_EQ(GlobalResponse, ui::RequestCompleted);
    EXPECT_TRUE(DCT.CODREEMPLAZO.empty());
}

// Every key of the replacement and equivalence lists and forms: Enter on the list
// chooses, Enter in an entry is Tab, F2 in "Reemplazo:" opens the lookup and
// Ctrl+H recalls the field of the record last entered.
TEST_F(Relations, EveryKeyRowIsWalked) {
    struct Row {
        const char* name;
        void (*procedure)();
        const char* list;
        const char* form;
        // A function rather than a string, because the global must be read after the procedure has
        // run, not when the table is built.
        std::function<std::string()> chosen;
    };
    const std::vector<Row> rows = {
        {"replacements", [] { Reemplazos_Brw(); }, "Reemplazos_Brw", "Update_reemplazos",
         [] { return DCT.CODREEMPLAZO.str(); }},
        {"equivalences", [] { Equivalencias_Brw(); }, "Equivalencias_Brw", "Update_Equivalencias",
         [] { return DCT.CODEQUIVALENCIA.str(); }},
    };
    // Both rows share one station, but each writes to its own relation file, so each list starts
    // empty.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ScriptDriver d;
        // The first insert takes B through F2 and saves it. The second recalls B with Ctrl+H and
        // is cancelled, with Yes answering the question that follows. Enter on the list's first
        // row then hands B back.
        d.accept("?Insert")
            .expectWindow(r.form)
            .focus("?Other")
            .press(key::F2)
            .expectWindow("SeleccInventario_REM_EQU")
            .choose("?List", 2, true)  // B, by code
            .expectWindow(r.form)
            .inspect([](const Screen& s) { EXPECT_EQ(s.value("?Other"), "B"); })
            .focus("?Other")
            .press(key::ENTER)
            .inspect([](const Screen& s) { EXPECT_NE(s.focusName(), "?Other"); })
            .accept("?OK")
            .expectWindow(r.list)
            .accept("?Insert")
            .expectWindow(r.form)
            .focus("?Other")
            .press(key::CTRL_H)
            .inspect([](const Screen& s) { EXPECT_EQ(s.value("?Other"), "B"); })
            .accept("?Cancel")
            .answer(rt::BUTTON_YES)
            .focus("?List")
            .choose("?List", 1)
            .press(key::ENTER);
        GlobalRequest = ui::SelectRecord;
        r.procedure();
        EXPECT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(GlobalResponse, ui::RequestCompleted);
        EXPECT_EQ(r.chosen(), "B");
    }
}

}  // namespace
}  // namespace clinora::core
