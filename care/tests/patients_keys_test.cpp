// The keys of the patient lists: F2 and the search button open the name
// search, its four keys close it again onto the list, Enter on the list
// chooses in the picker.
#include <gtest/gtest.h>

#include <string>

#include "care/patients/patients.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/medical/hcmdirectorio.hpp"
#include "core/dictionary/medical/serbaremosa.hpp"
#include "core/dictionary/medical/serespecialidad.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/tests/party_forms_fixture.hpp"

namespace clinora::care {
namespace {

using namespace core;
using namespace core::testing;

class PatientListKeys : public WindowStation {
protected:
    void SetUp() override {
        WindowStation::SetUp();
        for (auto [code, name] : {std::pair{"P1", "Zoe Ana"}, {"P2", "Bruno"}})
            put(PROCLIML, [&] {
                PRO.TIPREG = 1;
                PRO.CODIGO = code;
                PRO.NOMBRE = name;
                PRO.NOMBREBAREMO = "A";
            });
        BARA.clear();
        BARA.NOMBREBAREMO = "A";
        GLO.CAMPOINFO = "";
    }
};

// A key pressed on a control of a list window: where the focus goes, whether
// the search entry shows, and the names the list then shows (empty: all).
struct ListKey {
    void (*procedure)();
    const char* title;
    const char* field;
    int key;
    const char* focus;
    bool searchShown;
    const char* only = "";
};

TEST_F(PatientListKeys, EveryListKeyOpensOrClosesTheSearchWhereItShould) {
    using P = void (*)();
    const char* const entry = "?GLO:CAMPOINFO";
    const char* const list = "?Browse:1";
    const struct {
        P procedure;
        const char* title;
        const char* opener;  // the button that opens the search
    } lists[] = {{P(Clientes_DEREZO_Brw), "patients", "?Buscar"},
                 {P(Ver_Usuarios_baremo), "patients of a scale", "?Buscar"},
                 {P(SelectProCliML_SER), "patient picker", "?Buscar"}};
    for (const auto& l : lists) {
        const bool browse = l.procedure != P(SelectProCliML_SER);
        std::vector<ListKey> rows = {
            {l.procedure, l.title, entry, key::ENTER, list, false, "Zoe Ana"},
            {l.procedure, l.title, entry, key::UP, list, false},
            {l.procedure, l.title, entry, key::DOWN, list, false},
            {l.procedure, l.title, entry, key::ESC, list, false},
        };
        if (browse) {  // F2 anywhere in the window opens the search
            rows.push_back({l.procedure, l.title, list, key::F2, entry, true});
            rows.push_back({l.procedure, l.title, "?Insert", key::F2, entry, true});
            rows.push_back({l.procedure, l.title, "?Close", key::F2, entry, true});
            rows.push_back({l.procedure, l.title, entry, key::F2, entry, true});  // stays, unsearched
        }
        for (const ListKey& r : rows) {
            SCOPED_TRACE(std::string(r.title) + ": " + r.field + " " + ui::keyName(r.key));
            ScriptDriver d;
            if (std::string(r.field) == entry)
                d.accept(l.opener)
                    .inspect([&](const Screen& s) {
                        EXPECT_TRUE(s.shown(entry));
                        EXPECT_EQ(s.focusName(), entry);
                    })
                    .type(entry, "zo");
            else
                d.focus(r.field);
            d.press(r.key).inspect([&](const Screen& s) {
                EXPECT_EQ(s.focusName(), r.focus);
                EXPECT_EQ(s.shown(entry), r.searchShown);
                const Strings names = column(s, list, 0);
                if (*r.only)
                    EXPECT_EQ(names, Strings{r.only});
                else
                    EXPECT_EQ(names.size(), 2u);
            });
            d.accept("?Close");
            ASSERT_TRUE(run(d, r.procedure, browse ? 0 : ui::SelectRecord));
        }
    }
}

// Enter on a picker's list chooses the highlighted row; choosing a
// tab of the patients list puts the focus on the list.
TEST_F(PatientListKeys, EnterOnThePickersListChoosesAndATabGivesTheListTheFocus) {
    put(SERVIDORES, [] {
        SVD.CODSER = "M1";
        SVD.NOMBRE = "Dra. Rojas";
    });
    put(SERVIDORES, [] {  // before "Dra. Rojas" in the name key, which folds case
        SVD.CODSER = "M2";
        SVD.NOMBRE = "de la Rosa";
    });
    put(SERESPECIALIDAD, [] { SESP.ESPECIALIDAD_ME = "Pediatría"; });
    put(HCMDIRECTORIO, [] {
        HDIR.CODCLI = 7;
        HDIR.DESCRIP = "Seguros Caribe";
    });
    put(SERBAREMOSA, [] { BARA.NOMBREBAREMO = "SEGURO"; });
    // Names that a search in capitals on letters as stored would land on
    // ("SEG" < "SERVISALUD" < "Seguros Caribe"), or never reach.
    put(HCMDIRECTORIO, [] {
        HDIR.CODCLI = 8;
        HDIR.DESCRIP = "SERVISALUD";
    });
    put(SERESPECIALIDAD, [] { SESP.ESPECIALIDAD_ME = "cardiología"; });
    for (const char* scale : {"SOCIAL", "seguro escolar"}) put(SERBAREMOSA, [&] { BARA.NOMBREBAREMO = scale; });
    const struct {
        void (*picker)();
        int row;
        std::string (*chosen)();
        const char* expected;
        const char* located = nullptr;       // typed in the name locator instead of a row chosen
        const char* locator = "?Locator:1";  // none: the first letter pressed on the list
    } pickers[] = {
        {SelectProCliML_SER, 2, [] { return std::string(PRO.CODIGO.get()); }, "P1"},
        {SelectServidores_SER, 1, [] { return std::string(SVD.CODSER.get()); }, "M2"},
        {SelectServidores_SER, 0, [] { return std::string(SVD.CODSER.get()); }, "M2", "DE"},  // any case
        {SelectServidores_SER, 0, [] { return std::string(SVD.CODSER.get()); }, "M1", "dr"},
        {SelectSEREspecialidad, 2, [] { return std::string(SESP.ESPECIALIDAD_ME.get()); }, "Pediatría"},
        {SeleccIntermediario, 1, [] { return std::string(HDIR.DESCRIP.get()); }, "Seguros Caribe"},
        {Seleccionar_Baremo_Brw, 1, [] { return std::string(BARA.NOMBREBAREMO.get()); }, "SEGURO"},
        {SeleccIntermediario, 0, [] { return std::string(HDIR.DESCRIP.get()); }, "Seguros Caribe", "seg", "?Locator:2"},
        {SelectSEREspecialidad, 0, [] { return std::string(SESP.ESPECIALIDAD_ME.get()); }, "cardiología", "C", nullptr},
        {Seleccionar_Baremo_Brw, 0, [] { return std::string(BARA.NOMBREBAREMO.get()); }, "seguro escolar", "seguro e",
         "?Locator"},
    };
    for (const auto& p : pickers) {
        SCOPED_TRACE(p.expected);
        ScriptDriver d;
        if (p.located && !p.locator)
            d.focus("?Browse:1").press(p.located[0]);
        else if (p.located)
            d.type(p.locator, p.located).accept(p.locator).focus("?Browse:1");
        else
            d.choose("?Browse:1", p.row);
        d.press(key::ENTER);
        ASSERT_EQ(pick(d, p.picker), ui::RequestCompleted);
        EXPECT_EQ(p.chosen(), p.expected);
    }

    ScriptDriver tabs;
    tabs.focus("?Insert")
        .chooseTab("?Tab:3")
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?Browse:1"); })
        .accept("?Close");
    ASSERT_TRUE(run(tabs, Clientes_DEREZO_Brw));
}

}  // namespace
}  // namespace clinora::care
