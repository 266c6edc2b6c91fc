// The patient, specialist and salesperson lists: what they offer and hand back.
#include <gtest/gtest.h>

#include "care/patients/patients.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/medical/serespecialidad.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/tests/party_forms_fixture.hpp"

namespace clinora::care {
namespace {

using namespace core;
using namespace core::testing;

// Each test stores its own records before it opens a window, so no test depends on what another
// one left.
class CarePickers : public WindowStation {};

// Of the four records stored, two are offered: "S1" has TIPREG 0, and ".........." is left out
// although its TIPREG is 1 like a patient's.
TEST_F(CarePickers, ThePatientPickerOffersPatientsOnlyAndHandsTheChoiceBack) {
    for (auto [tipreg, code, name] :
         {std::tuple{1, "P1", "Zoe"}, {1, "..........", "Empresa"}, {0, "S1", "Alfa"}, {1, "P2", "Ana"}})
        put(PROCLIML, [&] {
            PRO.TIPREG = tipreg;
            PRO.CODIGO = code;
            PRO.NOMBRE = name;
        });
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         // Stored as Zoe then Ana but listed as Ana then Zoe, so the first tab goes by name and
         // not by order of entry.
         EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"Ana", "Zoe"}));
     })
        .chooseTab("?Tab:3")
        .inspect([](const Screen& s) {
            // This tab goes by code, so row 2 is "P2" (Ana). By name, row 2 would be Zoe, "P1":
            // the choice below therefore also proves that the row is taken from the order on
            // screen.
            EXPECT_EQ(column(s, "?Browse:1", 2), (Strings{"P1", "P2"}));
        })
        .choose("?Browse:1", 2)
        .accept("?Select");
    ASSERT_EQ(pick(d, SelectProCliML_SER), ui::RequestCompleted);
    // The picker hands the choice back in the PRO record buffer, not as a return value.
    EXPECT_EQ(PRO.CODIGO.get(), "P2");
    ScriptDriver closed;
    closed.accept("?Close");
    EXPECT_EQ(pick(closed, SelectProCliML_SER), ui::RequestCancelled);
}

// Up, Down and Esc in the name search hide it and go back to the list, the
// list as it was; Enter searches.
TEST_F(CarePickers, EachKeyOfThePatientSearchGoesWhereItShould) {
    for (auto [code, name] : {std::pair{"P1", "Zoe"}, {"P2", "Ana"}})
        put(PROCLIML, [&] {
            PRO.TIPREG = 1;
            PRO.CODIGO = code;
            PRO.NOMBRE = name;
        });
    struct Row {
        int key;
        Strings listed;
    };
    // With "z" typed, the first three keys must leave both names listed. Enter narrows the list to
    // "Zoe", which a small "z" finds.
    const Row rows[] = {
        {key::UP, {"Ana", "Zoe"}}, {key::DOWN, {"Ana", "Zoe"}}, {key::ESC, {"Ana", "Zoe"}}, {key::ENTER, {"Zoe"}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(ui::keyName(r.key));
        ScriptDriver d;
        d.accept("?Buscar")
            .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?GLO:CAMPOINFO"); })
            .type("?GLO:CAMPOINFO", "z")
            .press(r.key)
            .inspect([&r](const Screen& s) {
                EXPECT_EQ(s.focusName(), "?Browse:1");
                EXPECT_FALSE(s.shown("?GLO:CAMPOINFO"));
                EXPECT_EQ(column(s, "?Browse:1", 0), r.listed);
            })
            .accept("?Close");
        // Closing counts as cancelled even after Enter, because Enter in the search entry only
        // filters and chooses nobody.
        EXPECT_EQ(pick(d, SelectProCliML_SER), ui::RequestCancelled);
    }
}

// The codes run against the names on purpose: Alvarez is "02", Mora "03" and Zapata "01", so an
// order by code would fail the first check.
TEST_F(CarePickers, SpecialistsStayInNameOrderAndTheSpecialtyTabListsTheHighlightedSpecialty) {
    for (auto spec : {"Cardiología", "Pediatría"}) put(SERESPECIALIDAD, [&] { SESP.ESPECIALIDAD_ME = spec; });
    for (auto [code, name, spec] :
         {std::tuple{"01", "Zapata", "Pediatría"}, {"02", "Alvarez", "Cardiología"}, {"03", "Mora", "Pediatría"}})
        put(SERVIDORES, [&] {
            SVD.CODSER = code;
            SVD.NOMBRE = name;
            SVD.ESPECIALIDAD_ME = spec;
        });
    ScriptDriver d;
    d.chooseTab("?Tab:2")
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"02", "03", "01"}));
        })
        .chooseTab("?Tab:3")
        .accept("?Extra")
        .inspect([](const Screen& s) { EXPECT_FALSE(s.shown("?Select")); })  // not run to select
        .choose("?Browse:1", 2)
        .accept("?Close")
        .inspect([](const Screen& s) {
            // Row 2 of the specialties was "Pediatría", left highlighted when that list closed.
            // Alvarez, of "Cardiología", drops out and the other two keep their name order, which
            // makes row 1 Mora, "03".
            EXPECT_EQ(column(s, "?Browse:1", 1), (Strings{"Mora", "Zapata"}));
        })
        .choose("?Browse:1", 1)
        .accept("?Select");
    ASSERT_EQ(pick(d, SelectServidores_SER), ui::RequestCompleted);
    EXPECT_EQ(SVD.CODSER.get(), "03");
}

TEST_F(CarePickers, TheCompanysSalespersonIsNeverDeleted) {
    for (auto [code, name] : {std::pair{"01", "Empresa"}, {"02", "Vendedor"}})
        put(VENDEDORES, [&] {
            VEN.CODVEN = code;
            VEN.NOMBRE = name;
        });
    ScriptDriver d;
    // The refusal has only an OK to answer, while deleting "02" asks for a Yes. The answers must
    // follow that order.
    d.choose("?Browse:1", 1)  // "Empresa"
        .accept("?Delete")
        .answer(rt::BUTTON_OK)
        .choose("?Browse:1", 2)
        .accept("?Delete")
        .answer(rt::BUTTON_YES)
        .accept("?Close");
    ASSERT_TRUE(run(d, Vendedores_SER_Brw));
    // One message is the refusal for "01", the other the question before "02" is deleted. One
    // record is then left, and the fetch shows that it is "01".
    ASSERT_EQ(d.messages().size(), 2u);
    EXPECT_EQ(d.messages()[0].text, "Registro de uso restringido, no puede ser eliminado");
    EXPECT_EQ(count(VENDEDORES), 1);
    EXPECT_TRUE(fetch(VENDEDORES, VEN.KEYVEN01, [] { VEN.CODVEN = "01"; }));
}

}  // namespace
}  // namespace clinora::care
