// The pickers of parties, delivery notes, withholding concepts and regions:
// what they offer, what the search and the locators find, and what they
// hand back.
#include <gtest/gtest.h>

#include <functional>

#include "core/dictionary/files/conceptosret.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/entidadgeo1.hpp"
#include "core/dictionary/files/entidadgeo2.hpp"
#include "core/dictionary/files/entidadgeo3.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/tests/name_search_walk.hpp"
#include "core/tests/party_forms_fixture.hpp"
#include "core/tests/shared_fixture.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::core {
namespace {

using namespace testing;

// Seeds three parties with TIPREG 1, one more of that type under a code of ten dots, and one with
// TIPREG 0. The word "alfa" appears at the start, at the end and in different case, so a prefix
// search, a contains search and the split by type each give a different list.
class PartyPickers : public WindowStation {
protected:
    void SetUp() override {
        WindowStation::SetUp();
        // The first element spells out std::tuple because the element type of the braced list is
        // deduced from it; the bare braces after it are then converted to that tuple.
        for (auto [tipreg, code, name] : {std::tuple{1, "C1", "Zeta Ana"},
                                          {1, "C2", "alfa Bravo"},
                                          {1, "C3", "Beta Alfa"},
                                          {1, "..........", "Reservado"},
                                          {0, "P1", "Alfa Proveedor"}})
            put(PROCLIML, [&] {
                PRO.TIPREG = tipreg;
                PRO.CODIGO = code;
                PRO.NOMBRE = name;
            });
    }
    // A search typed into the box and taken with Enter.
    static void search(ScriptDriver& d, const std::string& text) {
        // These steps are only queued on the driver; they take effect when run or pick calls the
        // window procedure. The button comes first because the search box stays hidden until it is
        // pressed.
        d.accept("?Buscar").type("?GLO:CAMPOINFO", text).press(key::ENTER);
    }
};

TEST_F(PartyPickers, CustomersAreSearchedByNameAndTheChoiceComesBack) {
    GLO.TIPREG = 0;  // the picker's own register type rules
    GLO.CODIGO = "antes";
    ScriptDriver d;
    d.inspect([](const Screen& s) {
        // On opening the rows stand in code order. P1 is absent although GLO.TIPREG is 0, and so
        // is the party whose code is ten dots.
        EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"C1", "C2", "C3"}));
        EXPECT_FALSE(s.shown("?GLO:CAMPOINFO"));
    });
    search(d, "alf");
    d.inspect([](const Screen& s) {
        // "alf" is taken as a prefix, ignoring case: "alfa Bravo" fits and "Beta Alfa" does not.
        // "Alfa Proveedor" would fit too but has TIPREG 0.
        EXPECT_EQ(column(s, "?Browse:1", 1), (Strings{"alfa Bravo"}));
        EXPECT_FALSE(s.shown("?GLO:CAMPOINFO"));
        EXPECT_EQ(s.focusName(), "?Browse:1");
    });
    search(d, "*alfa");
    // A leading asterisk turns the prefix into a contains search, so "Beta Alfa" now fits as well.
    d.inspect([](const Screen& s) { EXPECT_EQ(column(s, "?Browse:1", 1), (Strings{"alfa Bravo", "Beta Alfa"})); });
    // Esc in the box leaves the search as it was.
    d.accept("?Buscar").type("?GLO:CAMPOINFO", "zzz").press(key::ESC);
    // Two rows are still the result of "*alfa"; had "zzz" been applied the list would be empty.
    // Row 2 is "Beta Alfa", code C3.
    d.inspect([](const Screen& s) { EXPECT_EQ(s.control("?Browse:1").rows.size(), 2u); })
        .choose("?Browse:1", 2)
        .accept("?Select");
    // pick gives -1 when the script fails, so this one check covers both the script and the
    // response of the window.
    ASSERT_EQ(pick(d, SelecClientes), ui::RequestCompleted);
    EXPECT_EQ(GLO.CODIGO.str(), "C3");
    EXPECT_EQ(PRO.NOMBRE.get(), "Beta Alfa");
    EXPECT_EQ(GLO.SELINFO.str().substr(0, 1), "C");
    // The pattern outlives the window in GLO.CAMPOINFO: "*alfa" was stored with a closing
    // asterisk, and the abandoned "zzz" left no trace.
    EXPECT_EQ(GLO.CAMPOINFO.str(), "*alfa*");
}

TEST_F(PartyPickers, EveryPickerWalksItsSearchKeys) {
    // No seeded name contains "zzz", so as a search text it matches no party of either type.
    walkNameSearch("SelecClientes", SelecClientes, "?Browse:1", "zzz");
    walkNameSearch("SelecProveedores", SelecProveedores, "?Browse:1", "zzz");
    walkNameSearch("SelecClientesGYM", SelecClientesGYM, "?Browse:1", "zzz");
    // The gym's code locator: Enter locates and moves on; the picker stays.
    ScriptDriver d;
    d.type("?PRO:CODIGO", "C3")
        .press(key::ENTER)
        .inspect([](const Screen& s) {
            EXPECT_NE(s.focusName(), "?PRO:CODIGO");
            const auto& l = s.control("?Browse:1");
            // The highlighted row counts from 1 and 0 means none. Without this stop, 0 - 1 cast to
            // size_t would become a huge index in the next check.
            ASSERT_GT(l.selected, 0);
            EXPECT_EQ(l.rows.at(std::size_t(l.selected - 1)).at(0), "C3");
        })
        .accept("?Close");
    // Locating C3 is not choosing it: closing the window afterwards still answers as cancelled.
    EXPECT_EQ(pick(d, SelecClientesGYM), ui::RequestCancelled);
}

TEST_F(PartyPickers, AnEmptySearchListsEveryPartyOfTheKindByNameButNeverTheReservedOne) {
    struct Case {
        const char* typed;
        const char* pattern;
    };
    // How typed text becomes a pattern: trailing blanks go, an asterisk is added unless one
    // already ends the text, and a double one shrinks to one. So "be " gives "be*", "Be*" stays as
    // it is, and the empty text gives "*". Letter case is kept.
    for (const Case& c : {Case{"", "*"}, Case{"**", "*"}, Case{"*", "*"}, Case{"Be*", "Be*"}, Case{"be ", "be*"}}) {
        SCOPED_TRACE(c.typed);
        ScriptDriver d;
        search(d, c.typed);
        d.accept("?Close");
        ASSERT_TRUE(run(d, SelecClientes, ui::SelectRecord));
        EXPECT_EQ(GLO.CAMPOINFO.str(), c.pattern);
    }
    ScriptDriver d;
    search(d, "");
    d.inspect([](const Screen& s) {
         // After a search the rows are ordered by name, no longer by code, and without regard to
         // case: in plain byte order "alfa Bravo" would come last, after "Zeta Ana".
         EXPECT_EQ(column(s, "?Browse:1", 1), (Strings{"alfa Bravo", "Beta Alfa", "Zeta Ana"}));
     }).accept("?Close");
    // Set before pick runs the queued script, so that the check below can tell that closing leaves
    // the code alone.
    GLO.CODIGO = "antes";
    ASSERT_EQ(pick(d, SelecClientes), ui::RequestCancelled);
    EXPECT_EQ(GLO.CODIGO.str(), "antes");
}

TEST_F(PartyPickers, SuppliersAndMembersShowTheirOwnKind) {
    // The opposite type to the one this picker lists; P1 must still be the single row.
    GLO.TIPREG = 1;
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.state().props.title, "Proveedores");
         EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"P1"}));
         EXPECT_EQ(s.control("?Browse:1").columns.at(1), "Descripción");
     }).accept("?Select");
    ASSERT_TRUE(run(d, SelecProveedores, ui::SelectRecord));
    EXPECT_EQ(GLO.CODIGO.str(), "P1");

    ScriptDriver gym;
    gym.inspect([](const Screen& s) {
           EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"C1", "C2", "C3"}));
       })
        .type("?PRO:CODIGO", "C2")
        .accept("?PRO:CODIGO")
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?Browse:1").selected, 2); })
        .accept("?Select");
    ASSERT_TRUE(run(gym, SelecClientesGYM, ui::SelectRecord));
    EXPECT_EQ(GLO.CODIGO.str(), "C2");
}

class DeliveryNotes : public WindowStation {
protected:
    // N2 is stored before N1, so a list that shows 0001 first proves the ordering by number. For
    // register type 0, N3 drops out as returned and N4 as belonging to type 1.
    void SetUp() override {
        WindowStation::SetUp();
        note("N2", 0, "0002", 0);
        note("N1", 0, "0001", 0);
        note("N3", 0, "0003", 1);  // returned
        note("N4", 1, "0004", 0);  // a customer's
        auto line = [](const char* stamp, int qty, int returned, int component, int lineReturned) {
            put(DETMOVML, [&] {
                DET.CONTROL = "N1";
                DET.FECHORA = stamp;
                DET.CODPRO = std::string("P") + stamp;
                DET.CANTIDAD = rt::Decimal(qty);
                DET.CANTIDADDEV = rt::Decimal(returned);
                DET.COMPONENTE = component;
                DET.DEVUELTA = lineReturned;
            });
        };
        line("1", 5, 2, 0, 0);
        line("2", 1, 0, 1, 0);
        line("3", 1, 1, 0, 1);
    }
    void note(const char* control, int tipreg, const char* number, int returned) {
        put(CPDOCUML, [&] {
            CPD.CONTROL = control;
            CPD.TIPREG = tipreg;
            CPD.TIPTRAN = "N/E";
            CPD.NUMREF = number;
            CPD.DEVUELTA = returned;
        });
    }
};

// Enter in the number moves on as Tab does (after the number is sought);
// Enter on the notes chooses the highlighted one, as "S&eleccionar" does,
// and on the lines nothing.
TEST_F(DeliveryNotes, EnterMovesOnAndChoosesFromTheNotes) {
    GLO.TIPREG = 0;
    ScriptDriver d;
    d.type("?ACP:NUMREF", "0002")
        .press(key::ENTER)
        .inspect([](const Screen& s) {
            EXPECT_NE(s.focusName(), "?ACP:NUMREF");
            // Number 0002 is the second row of the notes, and this highlight is what the last
            // Enter of the script chooses.
            EXPECT_EQ(s.control("?Browse:1").selected, 2);
        })
        // On the lines "S&eleccionar" is off: Enter chooses nothing.
        .focus("?Browse:2")
        .press(key::ENTER)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?Browse:2"); })
        .focus("?Browse:1")
        .press(key::ENTER);
    ASSERT_TRUE(run(d, SeleccNotaEntrega, ui::SelectRecord));
    // The choice hands back the note's CONTROL, "N2", not the number "0002" that was typed.
    EXPECT_EQ(GLO.NUMNE.str(), "N2");
}

TEST_F(DeliveryNotes, OpenNotesOfTheRegisterTypeWithTheirOpenLines) {
    GLO.TIPREG = 0;
    GLO.NUMNE = "antes";
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(column(s, "?Browse:1", 1), (Strings{"0001", "0002"}));
         EXPECT_EQ(column(s, "?Browse:2", 0), (Strings{"P1"}));
         // The balance is the quantity less what came back: 5 - 2, shown with two decimals.
         EXPECT_EQ(column(s, "?Browse:2", 2), (Strings{"3.00"}));
         EXPECT_EQ(s.control("?Browse:2").columns,
                   (Strings{"Código", "Descripción", "Saldo", "Precio Unit.", "Cantidad", "CANTIDADDEV", "CANTIDADFAC",
                            "DEVUELTA", "FECHORA"}));
     })
        .type("?ACP:NUMREF", "0004")
        .accept("?ACP:NUMREF")
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) {
            // 0004 is stored under register type 1, so for type 0 it counts as not existing. Once
            // the message is answered, the entry is emptied and the highlight is on the first
            // note.
            EXPECT_EQ(s.focusName(), "?Browse:1");
            EXPECT_EQ(s.value("?ACP:NUMREF"), "");
            EXPECT_EQ(s.control("?Browse:1").selected, 1);
        })
        // A returned note is in the file: no message, the nearest listed note.
        .type("?ACP:NUMREF", "0003")
        .accept("?ACP:NUMREF")
        .choose("?Browse:1", 2)
        .inspect([](const Screen& s) { EXPECT_TRUE(s.control("?Browse:2").rows.empty()); })
        .choose("?Browse:1", 1)
        .focus("?Browse:2")
        .inspect([](const Screen& s) { EXPECT_FALSE(s.control("?Select").enabled); })
        .focus("?Browse:1")
        .inspect([](const Screen& s) { EXPECT_TRUE(s.control("?Select").enabled); })
        .accept("?Select");
    ASSERT_TRUE(run(d, SeleccNotaEntrega, ui::SelectRecord));
    // Two numbers were sought but one message is expected: 0004 raised it and 0003 did not. The
    // check also guards the index used below.
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, "Número del documento no existe");
    EXPECT_EQ(d.messages()[0].title, "Mensaje de advertencia");
    EXPECT_EQ(d.messages()[0].icon, rt::Icon::Information);
    EXPECT_EQ(GLO.NUMNE.str(), "N1");

    ScriptDriver leave;
    leave.accept("?Close");
    ASSERT_EQ(pick(leave, SeleccNotaEntrega), ui::RequestCancelled);
    // Leaving this picker empties GLO.NUMNE, which still held "N1" from the run above. The
    // customer picker, by contrast, keeps the old code when cancelled.
    EXPECT_EQ(GLO.NUMNE.str(), "");
}

class Concepts : public WindowStation {};

TEST_F(Concepts, AnEmptyFileGetsTheStandardConceptsOnce) {
    // The first pass opens on an empty file and fills it; the second finds records there and must
    // add none, so the count stays 21 instead of doubling.
    for (int pass = 0; pass < 2; ++pass) {
        ScriptDriver d;
        d.inspect([](const Screen& s) {
             EXPECT_EQ(column(s, "?Browse:1", 1).at(0), "1");
             // Code 10 stands in the second row; the later steps of this test rely on that
             // position for its icon and for the choice.
             EXPECT_EQ(column(s, "?Browse:1", 1).at(1), "10");
             EXPECT_EQ(s.control("?Browse:1").rowStyles.at(0).icon, "MarkNo.ico");
         }).accept("?Close");
        ASSERT_TRUE(run(d, SeleccConceptosRet));
        EXPECT_EQ(storedRecords(CONCEPTOSRET), 21);
    }
    // An automatic concept shows its mark; the choice is in the buffer.
    CONCEPTOSRET.access().Open();
    RET.CODRET = "10";
    // Fetch brings the whole stored record into the buffer, so the put below rewrites it with
    // AUTOMATIZAR alone changed.
    ASSERT_EQ(CONCEPTOSRET.access().Fetch(RET.KEYRET01), data::Level::Benign);
    RET.AUTOMATIZAR = 1;
    ASSERT_EQ(CONCEPTOSRET.file().put(), 0);
    ScriptDriver d;
    d.inspect([](const Screen& s) { EXPECT_EQ(s.control("?Browse:1").rowStyles.at(1).icon, "MarkYes.ico"); })
        .choose("?Browse:1", 2)
        .accept("?Select");
    ASSERT_EQ(pick(d, SeleccConceptosRet), ui::RequestCompleted);
    // This picker's result is read from the record buffer itself; no GLO field is involved.
    EXPECT_EQ(RET.CODRET.get(), "10");
    EXPECT_EQ(RET.NOMBRE.get(), "Premios pagados a propietarios de animales");
}

class Regions : public WindowStation {
protected:
    void SetUp() override {
        WindowStation::SetUp();
        DCT.NOMDETDIR1 = "País:";
        DCT.NOMDETDIR2 = "Estado:";
        for (const char* c : {"Colombia", "Venezuela"}) put(ENTIDADGEO1, [&] { ENG1.NOMBREEGEO1 = c; });
        // Carabobo exists under both countries, so the region name alone does not identify a
        // record and the country has to be part of the match.
        for (auto [c, s] : {std::pair{"Venezuela", "Carabobo"}, {"Colombia", "Carabobo"}, {"Colombia", "Antioquia"}})
            put(ENTIDADGEO2, [&] {
                ENG2.NOMBREEGEO1 = c;
                ENG2.NOMBREEGEO2 = s;
            });
    }
};

TEST_F(Regions, EachLevelListsTheChildrenOfTheParentInItsBuffer) {
    // The buffer is the picker's input: it lists the regions of the country found here. SetUp last
    // used it to store Venezuela, so the country has to be set before the run.
    ENG1.NOMBREEGEO1 = "Colombia";
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         // The tab text joins the two captions with " de ", colons included.
         EXPECT_EQ(s.control("?Tab:1").text, "Estado: de País:");
         EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"Antioquia", "Carabobo"}));
     })
        .choose("?Browse:1", 2)
        .accept("?Select");
    ASSERT_EQ(pick(d, Selectregion2_Brw), ui::RequestCompleted);
    EXPECT_EQ(ENG2.NOMBREEGEO2.get(), "Carabobo");
    EXPECT_EQ(ENG2.NOMBREEGEO1.get(), "Colombia");

    // Not a stored country, so it has no regions: the list is empty and the select button is off,
    // which leaves closing as the way out tried here.
    ENG1.NOMBREEGEO1 = "Perú";
    ScriptDriver none;
    none.inspect([](const Screen& s) {
            EXPECT_TRUE(s.control("?Browse:1").rows.empty());
            EXPECT_FALSE(s.control("?Select").enabled);
        })
        .accept("?Close");
    ASSERT_EQ(pick(none, Selectregion2_Brw), ui::RequestCancelled);

    ScriptDriver first;
    // The letter moves from Colombia, the first row, to Venezuela.
    first.press('V').accept("?Select");
    ASSERT_TRUE(run(first, SelectRegion1_Brw, ui::SelectRecord));
    EXPECT_EQ(ENG1.NOMBREEGEO1.get(), "Venezuela");
}

// The region pickers' keys at every level: the re-mappings of a calling form are
// cancelled on opening (Down moves on the list, Esc leaves), and a letter
// typed on the list moves to the next name beginning with it.
TEST_F(Regions, EveryLevelTakesItsKeys) {
    // Valencia is stored before Guacara but listed after it, so at this level too the second row
    // is the one Down and the letter must reach.
    put(ENTIDADGEO3, [] {
        ENG3.NOMBREEGEO2 = "Carabobo";
        ENG3.NOMBREEGEO3 = "Valencia";
    });
    put(ENTIDADGEO3, [] {
        ENG3.NOMBREEGEO2 = "Carabobo";
        ENG3.NOMBREEGEO3 = "Guacara";
    });
    // One row for each level. Down from the first name and the typed letter both have to end on
    // `second`, and `chosen` reads the buffer after the window has closed.
    struct Row {
        void (*procedure)();
        const char* letter;
        std::function<std::string()> chosen;
        const char* second;  // the name Down reaches from the first
    };
    const std::vector<Row> rows = {
        {SelectRegion1_Brw, "V", [] { return ENG1.NOMBREEGEO1.get(); }, "Venezuela"},
        {Selectregion2_Brw, "C", [] { return ENG2.NOMBREEGEO2.get(); }, "Carabobo"},
        {SelectRegion3_Brw, "V", [] { return ENG3.NOMBREEGEO3.get(); }, "Valencia"},
    };
    for (const Row& r : rows) {
        // The parents are set again in each round because a choice overwrites them: the first
        // level leaves Venezuela, which has one region, and Down would then have no second row to
        // reach.
        ENG1.NOMBREEGEO1 = "Colombia";
        ENG2.NOMBREEGEO2 = "Carabobo";
        SCOPED_TRACE(r.second);
        // Stands for a calling form that has re-mapped its keys. If the aliases outlived the
        // opening, Down would act as Tab, leave the list and let the first row be chosen.
        ui::setKeyAlias(key::DOWN, key::TAB);
        ui::setKeyAlias(key::ESC, key::SHIFT_TAB);
        ScriptDriver down;
        down.focus("?Browse:1").press(key::DOWN).accept("?Select");
        ASSERT_TRUE(run(down, r.procedure, ui::SelectRecord));
        EXPECT_EQ(r.chosen(), r.second);

        ScriptDriver typed;
        typed.press(r.letter[0]).accept("?Select");
        ASSERT_TRUE(run(typed, r.procedure, ui::SelectRecord));
        EXPECT_EQ(r.chosen(), r.second);

        // The windows run above have already cancelled the aliases, so Esc is re-mapped afresh;
        // otherwise the check below would prove nothing about it.
        ui::setKeyAlias(key::ESC, key::SHIFT_TAB);
        ScriptDriver esc;
        esc.press(key::ESC);
        ASSERT_EQ(pick(esc, r.procedure), ui::RequestCancelled);
    }
    // Aliases are set outside any window or driver, so they are dropped here to keep them from
    // reaching the next test.
    ui::clearKeyAliases();
}

}  // namespace
}  // namespace clinora::core
