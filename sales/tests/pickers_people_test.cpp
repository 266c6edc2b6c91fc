// The provider and salesperson of a line: the prompt's code, its look-up,
// the blank-code refusal, and the quick lists' search rules.
#include <gtest/gtest.h>

#include <functional>

#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "sales/pickers/support.hpp"
#include "sales/tests/pickers_fixture.hpp"

namespace clinora::sales {
namespace {

using namespace testing;

// A blank text searches for everything. With closed false, a text holding an asterisk is used as
// typed and one without gets an asterisk at its end: "*ana" stays, while "ana " loses its blank
// and becomes "ana*". With closed true the pattern ends in exactly one asterisk, whatever else it
// holds: "*ana" becomes "*ana*", "a*b" becomes "a*b*", and "**" shrinks to "*".
TEST(QuickListSearch, PatternsOfTheTwoLists) {
    struct Case {
        const char* typed;
        bool closed;
        const char* pattern;
    } cases[] = {
        {"", false, "*"},          {"  ", true, "*"},       {"ana ", false, "ana*"}, {"ana", true, "ana*"},
        {"*ana*", false, "*ana*"}, {"*ana", false, "*ana"}, {"*ana", true, "*ana*"}, {"a*b", false, "a*b"},
        {"a*b", true, "a*b*"},     {"*", true, "*"},        {"**", true, "*"},       {"ana*", true, "ana*"},
    };
    for (const Case& c : cases) EXPECT_EQ(searchPattern(c.typed, c.closed), c.pattern) << c.typed << " " << c.closed;
}

// The names hold "ana" or "beto" at different places (Ana Pérez, Mariana Díaz, Luis Ana), so the
// reach of a search pattern shows in the rows it leaves. V2 is stored before V1, so a list in code
// order can't be mistaken for one in order of storing. Changing a name here changes the row
// numbers the tests choose by.
class LinePeople : public SalesLineStation {
protected:
    void SetUp() override {
        SalesLineStation::SetUp();
        record(SERVIDORES, {{"CODSER", "S1"}, {"NOMBRE", "Ana Pérez"}, {"FOTO", "s1.jpg"}});
        record(SERVIDORES, {{"CODSER", "S2"}, {"NOMBRE", "Mariana Díaz"}, {"FOTO", "s2.jpg"}});
        record(SERVIDORES, {{"CODSER", "S3"}, {"NOMBRE", "Luis Ana"}});
        record(VENDEDORES, {{"CODVEN", "V2"}, {"NOMBRE", "Zoila Mora"}, {"FOTO", "v2.jpg"}});
        record(VENDEDORES, {{"CODVEN", "V1"}, {"NOMBRE", "Beto Ruiz"}});
        record(VENDEDORES, {{"CODVEN", "V3"}, {"NOMBRE", "Alba Beto"}});
        // The prompt shows the description held in the DET buffer, so no detail record needs to be
        // stored for it.
        DET.DESCRIP1 = "Consulta general";
    }
};

TEST_F(LinePeople, AnUnknownProviderCodeOpensTheListAndTheChoiceIsReturned) {
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.value("?DET:DESCRIP1"), "Consulta general");
         EXPECT_EQ(s.value("?Name"), "");
         EXPECT_EQ(s.control("?Image").image, "");
     })
        .type("?Code", "S9")
        .press(key::TAB)
        .expectWindow("SeleccionarServidor")
        .inspect([](const Screen& s) {
            // The list runs by name and not by code, so row 3, chosen below, is S2 and not S3.
            EXPECT_EQ(column(s, "?Browse:1", 1), (Strings{"Ana Pérez", "Luis Ana", "Mariana Díaz"}));
            EXPECT_EQ(s.control("?Image").image, "s1.jpg");
            // On a scale of 0 to 255, 90 % is 229.5; the fraction is dropped.
            EXPECT_EQ(s.state().props.alpha, 229);  // 90 % opaque over the line form
        })
        .choose("?Browse:1", 3)
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?Image").image, "s2.jpg"); })
        .accept("?Select")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?Code"), "S2");
            EXPECT_EQ(s.value("?Name"), "Mariana Díaz");
            EXPECT_EQ(s.control("?Image").image, "s2.jpg");
        })
        .accept("?OK");
    ASSERT_TRUE(run(d, PideServidor));
    EXPECT_EQ(SGLO.CODSER.str(), "S2");
    // After the provider prompt the upper end of the salesperson range stands at eleven Zs, the
    // same value a cancelled SeleccVendedores leaves.
    EXPECT_TRUE(GLO.CODVENHAS == std::string_view("ZZZZZZZZZZZ"));
}

// Enter in the code does what "Aceptar" does: a known code is taken, an
// unknown one is chosen from the list first; the salesperson's prompt alike.
TEST_F(LinePeople, EnterInTheCodeAcceptsThePrompt) {
    {
        ScriptDriver d;
        // S3 is on file, so no list is expected between the key and the end of the prompt.
        d.type("?Code", "S3").press(key::ENTER);
        ASSERT_TRUE(run(d, PideServidor));
        EXPECT_EQ(ui::GlobalResponse, ui::RequestCompleted);
        EXPECT_EQ(SGLO.CODSER.str(), "S3");
    }
    {
        ScriptDriver d;
        // No "?OK" follows the choice in the script: the acceptance begun by Enter goes on once
        // the list has returned a code. Row 1 by name is Ana Pérez, hence S1.
        d.type("?Code", "S9")
            .press(key::ENTER)
            .expectWindow("SeleccionarServidor")
            .choose("?Browse:1", 1)
            .accept("?Select");
        ASSERT_TRUE(run(d, PideServidor));
        EXPECT_EQ(ui::GlobalResponse, ui::RequestCompleted);
        EXPECT_EQ(SGLO.CODSER.str(), "S1");
    }
    {
        ScriptDriver d;
        d.type("?Code", "V3").press(key::ENTER);
        ASSERT_TRUE(run(d, PideVendedor));
        EXPECT_EQ(ui::GlobalResponse, ui::RequestCompleted);
        EXPECT_EQ(SGLO.CODVENDEDOR.str(), "V3");
    }
}

// The prompts' and quick lists' keys, one row each: F2 in a prompt's code
// opens its list; in a list F2 opens the search, Esc and Shift+Tab leave it.
TEST_F(LinePeople, EachKeyOfThePromptsAndTheirListsGoesWhereItShould) {
    // One run of a prompt: F2 opens its list, then the key is pressed there. The focus tells the
    // two outcomes apart, since a list that stays open must still be closed by the script before
    // the prompt comes back.
    struct Row {
        void (*prompt)();
        const char* list;
        int key;            // pressed on the list, after F2 opened it
        const char* focus;  // on the list after the key; null: the list closed
    };
    std::vector<Row> rows;
    using Prompt = void (*)();
    // The first pair spells out its type because the element type of the braced list is deduced
    // from it; the second is then converted to the same type.
    for (auto [prompt, list] :
         {std::pair<Prompt, const char*>{PideServidor, "SeleccionarServidor"}, {PideVendedor, "SeleccVendedoresDet"}}) {
        rows.push_back({prompt, list, key::F2, "?GLO:CAMPOINFO"});
        rows.push_back({prompt, list, key::ESC, nullptr});
        rows.push_back({prompt, list, key::SHIFT_TAB, nullptr});
    }
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.list) + " " + ui::keyName(r.key));
        ScriptDriver d;
        // The focus is put on the rows before the key, so the key is tried from the list itself
        // and not from whichever control the window opens on.
        d.focus("?Code").press(key::F2).expectWindow(r.list).focus("?Browse:1").press(r.key);
        if (r.focus) d.inspect([&r](const Screen& s) { EXPECT_EQ(s.focusName(), r.focus); }).close();
        // Both outcomes end back in the prompt, which has to be closed for the run to finish.
        d.expectWindow(r.prompt == PideServidor ? "PideServidor" : "PideVendedor").close();
        ASSERT_TRUE(run(d, r.prompt));
    }
}

TEST_F(LinePeople, EscBlanksTheProviderAndAcceptingABlankCodeIsRefused) {
    // A code already set when the prompt opens is looked up at once, so its name is there before a
    // key is pressed.
    SGLO.CODSER = "S1";
    ScriptDriver d;
    d.inspect([](const Screen& s) { EXPECT_EQ(s.value("?Name"), "Ana Pérez"); })
        .focus("?Code")
        .press(key::ESC)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?Code"), ""); })
        .accept("?OK")
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?Code"); })
        // A cancelled look-up keeps the code as typed and the focus on it.
        .type("?Code", "S7")
        .press(key::TAB)
        .expectWindow("SeleccionarServidor")
        .accept("?Close")
        .inspect([](const Screen& s) {
            // The window keeps a code that isn't on file after the cancel, so typing S3 over it is
            // what lets the final acceptance through.
            EXPECT_EQ(s.value("?Code"), "S7");
            EXPECT_EQ(s.focusName(), "?Code");
        })
        .type("?Code", "S3")
        .press(key::TAB)
        .accept("?OK");
    ASSERT_TRUE(run(d, PideServidor));
    // One message for the whole run: the blank code was refused with it, while the cancelled
    // look-up and the last acceptance gave none.
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, "No ha indicado el servidor, del servicio.");
    EXPECT_EQ(d.messages()[0].title, "Mensaje de Advertencia");
    EXPECT_EQ(SGLO.CODSER.str(), "S3");
}

TEST_F(LinePeople, TheProviderSearchFiltersNamesWithoutRegardToCase) {
    ScriptDriver d;
    d.focus("?Browse:1")
        .press(key::F2)
        .type("?GLO:CAMPOINFO", "ana")
        .press(key::ENTER)
        .inspect([](const Screen& s) {
            // "ana" is searched as "ana*", so a name must begin with it: Mariana Díaz and Luis Ana
            // drop out, and the capital in Ana Pérez doesn't matter.
            EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"S1"}));
            EXPECT_FALSE(s.shown("?GLO:CAMPOINFO"));
        })
        .accept("?Buscar")
        .type("?GLO:CAMPOINFO", "*ana*")
        .press(key::ENTER)
        .inspect([](const Screen& s) {
            // With an asterisk on both sides the three names match, and they come in name order:
            // Ana, Luis, Mariana.
            EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"S1", "S3", "S2"}));
        })
        .accept("?Buscar")
        .type("?GLO:CAMPOINFO", "*ana")
        .press(key::ENTER)
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"S3"}));
        })  // used as typed: ends in "ana"
        .accept("?Buscar")
        .type("?GLO:CAMPOINFO", "")
        .press(key::ENTER)
        .inspect([](const Screen& s) { EXPECT_EQ(column(s, "?Browse:1", 0).size(), 3u); })
        .press(key::ESC);
    // Esc on the rows leaves the list as cancelled, even after searches have changed what it
    // shows.
    EXPECT_EQ(pick(d, SeleccionarServidor), int(ui::RequestCancelled));
}

TEST_F(LinePeople, ACancelledSalespersonListLeavesTheCodeBlankAndAcceptingRefuses) {
    // The salesperson's prompt opens on a known code, and cancelling the list opened by its
    // "?Lookup" button blanks that code. The provider's prompt above keeps the typed code when its
    // list, opened by Tab, is cancelled.
    SGLO.CODVENDEDOR = "V2";
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.value("?Name"), "Zoila Mora");
         EXPECT_EQ(s.control("?Image").image, "v2.jpg");
     })
        .accept("?Lookup")
        .expectWindow("SeleccVendedoresDet")
        .inspect([](const Screen& s) {
            // Before a search the list runs by code, though V2 was stored first.
            EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"V1", "V2", "V3"}));
        })
        .accept("?Close")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?Code"), ""); })
        .accept("?OK")
        .answer(rt::BUTTON_OK)
        .focus("?Code")
        .press(key::F2)
        .expectWindow("SeleccVendedoresDet")
        .accept("?Buscar")
        .type("?GLO:CAMPOINFO", "*beto")
        .press(key::ENTER)
        // After a search the list is in name order.
        .inspect([](const Screen& s) {
            // This list closes the pattern: "*beto" becomes "*beto*" and finds Beto Ruiz as well
            // as Alba Beto. Used as typed, as the provider's list does, it would leave V3 alone.
            // By name Alba comes before Beto, so row 2 is V1.
            EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"V3", "V1"}));
        })
        .choose("?Browse:1", 2)
        .accept("?Select")
        .accept("?OK");
    ASSERT_TRUE(run(d, PideVendedor));
    // The second acceptance carries a code, so the refusal of the blank one remains the single
    // message.
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, "No ha indicado el vendedor.");
    EXPECT_EQ(SGLO.CODVENDEDOR.str(), "V1");
    EXPECT_EQ(AVE.NOMBRE.get(), "Beto Ruiz");  // the callers copy the name from the buffer
}

TEST_F(LinePeople, TheSalespersonListLocatesByCode) {
    ScriptDriver d;
    // The locator finds V3 from a small "v3"; in code order that is row 3.
    d.type("?Locator", "v3")
        .press(key::TAB)
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?Browse:1").selected, 3); })
        .accept("?Select");
    EXPECT_EQ(pick(d, SeleccVendedoresDet), int(ui::RequestCompleted));
    EXPECT_EQ(SGLO.CODVENDEDOR.str(), "V3");
}

// A name typed in small letters finds it though another is in capitals
// between them as stored ("LUIS" < "LUZ CLARA" < "Luis Ana").
TEST_F(LinePeople, TheProviderListLocatesANameTypedInSmallLetters) {
    // Adds the name in capitals that sorts between "LUIS" and "Luis Ana" when capitals come before
    // small letters.
    record(SERVIDORES, {{"CODSER", "S4"}, {"NOMBRE", "LUZ CLARA"}});
    ScriptDriver d;
    d.type("?Locator", "luis")
        .press(key::TAB)
        .inspect([](const Screen& s) { EXPECT_EQ(highlighted(s, "?Browse:1", 1), "Luis Ana"); })
        .accept("?Select");
    EXPECT_EQ(pick(d, SeleccionarServidor), int(ui::RequestCompleted));
    EXPECT_EQ(SGLO.CODSER.str(), "S3");
}

TEST_F(LinePeople, TheCustomerFormsSalespersonListHandsBackTheCodeAsARange) {
    // Cancelled: no first code and the whole range.
    {
        // A code left from before shows that a cancel overwrites the global and doesn't merely
        // leave it alone.
        GLO.CODVENDES = "V9";
        ScriptDriver d;
        d.expectWindow("SeleccVendedores").press(key::ESC);
        EXPECT_EQ(pick(d, SeleccVendedores), int(ui::RequestCancelled));
        EXPECT_EQ(GLO.CODVENDES.str(), "");
        EXPECT_EQ(GLO.CODVENHAS.str(), "ZZZZZZZZZZZ");
    }
    ScriptDriver d;
    d.inspect([](const Screen& s) { EXPECT_EQ(s.state().props.title, "Vendedores"); })
        .accept("?Buscar")
        .type("?GLO:CAMPOINFO", "BETO")
        .press(key::ENTER)
        .inspect([](const Screen& s) { EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"V1"})); })
        .accept("?Select");
    EXPECT_EQ(pick(d, SeleccVendedores), int(ui::RequestCompleted));
    EXPECT_EQ(GLO.CODVENDES.str(), "V1");
    // A choice sets both ends of the range to the same code, so the range covers that salesperson
    // alone; the cancel above left it open from blank to the Zs. The search "BETO" begins the
    // name, so Alba Beto isn't among the rows.
    EXPECT_EQ(GLO.CODVENHAS.str(), "V1");
    EXPECT_EQ(VEN.NOMBRE.get(), "Beto Ruiz");
}

// Enter chooses as "&Seleccionar" does: on the row moved to in the list, and
// after a code typed in the locator.
TEST_F(LinePeople, EnterInTheSalespersonListChoosesTheRowShown) {
    // Three ways to stand on row 3 of the list in code order, which is V3: chosen outright,
    // reached by Down from row 2, or found by the locator. Enter then has the same result in each.
    struct Case {
        const char* how;
        std::function<void(ScriptDriver&)> steps;
    } cases[] = {
        {"row", [](ScriptDriver& d) { d.choose("?Browse:1", 3).press(key::ENTER); }},
        {"arrow", [](ScriptDriver& d) { d.choose("?Browse:1", 2).press(key::DOWN).press(key::ENTER); }},
        {"locator", [](ScriptDriver& d) { d.type("?Locator", "v3").press(key::ENTER); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Cleared before each way, so that a V3 left by the one before can't make the next one
        // pass.
        GLO.CODVENDES = "";
        ScriptDriver d;
        c.steps(d);
        EXPECT_EQ(pick(d, SeleccVendedores), int(ui::RequestCompleted));
        EXPECT_EQ(GLO.CODVENDES.str(), "V3");
    }
}

}  // namespace
}  // namespace clinora::sales
