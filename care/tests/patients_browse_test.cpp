// The patients list: the company's party and the first zone, the name
// search per tab, the delete guard, the history guard and the code change.
#include <gtest/gtest.h>

#include "care/patients/patients.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/entidadgeo1.hpp"
#include "core/dictionary/files/entidadgeo2.hpp"
#include "core/dictionary/files/entidadgeo3.hpp"
#include "core/dictionary/files/hisnotas.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/zonas.hpp"
#include "core/dictionary/medical/serbaremosa.hpp"
#include "core/tests/party_forms_fixture.hpp"

namespace clinora::care {
namespace {

using namespace core;
using namespace core::testing;

// Three patients and one supplier, chosen so that each order and filter gives a different list. By
// name they run P2, P3, P1, and by fiscal id P3, P1, P2. Every name contains "Ana" but only one
// patient's starts with it.
class PatientsBrowse : public WindowStation {
protected:
    void SetUp() override {
        WindowStation::SetUp();
        // The company's name, which the list gives to the party it adds on opening.
        put(PARAMEML, [] {
            PAR.CONTROL = 1;
            PAR.NOMBRE = "Clínica Central";
        });
        for (auto [tipreg, code, name, rif, scale] : {std::tuple{1, "P1", "Zoe Ana", "V-1", "A"},
                                                      {1, "P2", "ana Lopez", "V-3", ""},
                                                      {1, "P3", "Bruno Ana", "J-2", "A"},
                                                      {0, "S1", "Ana Proveedora", "J-9", ""}})
            put(PROCLIML, [&] {
                PRO.TIPREG = tipreg;
                PRO.CODIGO = code;
                PRO.NOMBRE = name;
                PRO.RIF = rif;
                PRO.NOMBREBAREMO = scale;
            });
        GLO.CODUSER = "ANA";
    }
    // Adds one search to the script. The search button comes first because the text field is
    // hidden outside a search, and Enter applies the text to the tab then chosen.
    static void search(ScriptDriver& d, const std::string& text) {
        d.accept("?Buscar").type("?GLO:CAMPOINFO", text).press(key::ENTER);
    }
    static Strings names(const Screen& s) { return column(s, "?Browse:1", 0); }
};

TEST_F(PatientsBrowse, OpeningAddsTheCompanysPartyAndAZoneButListsOnlyPatients) {
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         // The order ignores case, since "ana Lopez" comes before "Bruno Ana". The supplier is
         // left out, and so is the company's party added on this opening, even though it is stored
         // with the patients' TIPREG of 1.
         EXPECT_EQ(names(s), (Strings{"ana Lopez", "Bruno Ana", "Zoe Ana"}));
         EXPECT_FALSE(s.shown("?CambiarCodigo"));
         EXPECT_FALSE(s.shown("?Historia"));
     }).accept("?Close");
    ASSERT_TRUE(run(d, Clientes_DEREZO_Brw));
    EXPECT_EQ(ui::GlobalResponse, ui::RequestCancelled);
    // The added party has a code of ten dots. It takes salesman and zone defaults of its own, so
    // the test reads it back by key instead of looking for it in the list.
    ASSERT_TRUE(fetch(PROCLIML, PRO.KEYPRO01, [] {
        PRO.TIPREG = 1;
        PRO.CODIGO = "..........";
    }));
    EXPECT_EQ(PRO.NOMBRE.get(), "Clínica Central");
    EXPECT_EQ(PRO.CODVEN.get(), "01");
    EXPECT_EQ(PRO.TIPOCLI.get(), "Contribuyente");
    ASSERT_TRUE(fetch(ZONAS, ZON.KEYZON01, [] { ZON.CODZON = "01"; }));
    EXPECT_EQ(ZON.NOMBRE.get(), "Unica");
    // A second opening adds neither again.
    ScriptDriver again;
    again.accept("?Close");
    ASSERT_TRUE(run(again, Clientes_DEREZO_Brw));
    // The four parties of SetUp and the company's one.
    EXPECT_EQ(count(PROCLIML), 5);
    EXPECT_EQ(count(ZONAS), 1);
}

// A plain text matches the start of the name, whatever its case: "ana" finds only "ana Lopez". A
// leading star matches anywhere, so "*ana" finds all three. Each tab keeps its own filter: after
// "b" on the third tab, the second still shows the result of "ana".
TEST_F(PatientsBrowse, ASearchFiltersTheTabItWasTypedOnAndSortsItByName) {
    ScriptDriver d;
    d.chooseTab("?Tab:2").inspect([](const Screen& s) {
        EXPECT_EQ(names(s), (Strings{"Bruno Ana", "Zoe Ana", "ana Lopez"}));  // by fiscal id
    });
    search(d, "ana");
    d.inspect([](const Screen& s) {
         EXPECT_EQ(names(s), (Strings{"ana Lopez"}));
         EXPECT_FALSE(s.shown("?GLO:CAMPOINFO"));
     })
        .chooseTab("?Tab:3")
        .inspect([](const Screen& s) { EXPECT_EQ(names(s).size(), 3u); });  // unfiltered
    search(d, "*ana");
    d.inspect([](const Screen& s) { EXPECT_EQ(names(s), (Strings{"ana Lopez", "Bruno Ana", "Zoe Ana"})); });
    search(d, "b");  // replaces the tab's earlier search
    d.inspect([](const Screen& s) { EXPECT_EQ(names(s), (Strings{"Bruno Ana"})); })
        .chooseTab("?Tab:2")
        .inspect([](const Screen& s) { EXPECT_EQ(names(s), (Strings{"ana Lopez"})); })
        .accept("?Close");
    ASSERT_TRUE(run(d, Clientes_DEREZO_Brw));
    // The star that makes it a search by beginning is added to the typed text and stays in the
    // shared field.
    EXPECT_EQ(GLO.CAMPOINFO.str(), "b*");
}

TEST_F(PatientsBrowse, APatientWithDocumentsIsNotDeletedAndOneWithoutGoesAlone) {
    // A document blocks the deletion of P2, while the note of P3 below does not.
    put(CPDOCUML, [] {
        CPD.CONTROL = "D1";
        CPD.TIPREG = 1;
        CPD.CODIGO = "P2";
    });
    put(HISNOTAS, [] {
        HNO.TIPREG = 1;
        HNO.CODIGO = "P3";
    });
    ScriptDriver d;
    // Rows are by name: 1 is "ana Lopez" (P2) and 2 is "Bruno Ana" (P3). The refusal has only an
    // OK to answer; the second deletion is a question that starts on No.
    d.choose("?Browse:1", 1)
        .accept("?Delete")
        .answer(rt::BUTTON_OK)
        .choose("?Browse:1", 2)
        .accept("?Delete")
        .answer(rt::BUTTON_YES)
        .inspect([](const Screen& s) {
            EXPECT_EQ(names(s), (Strings{"ana Lopez", "Zoe Ana"}));
        })
        .accept("?Close");
    ASSERT_TRUE(run(d, Clientes_DEREZO_Brw));
    ASSERT_EQ(d.messages().size(), 2u);
    EXPECT_EQ(d.messages()[0].text, "El cliente seleccionado posee movimientos, no puede ser eliminado.");
    EXPECT_EQ(d.messages()[1].text, "Desea Ud. eliminar a :Bruno Ana");
    EXPECT_EQ(d.messages()[1].defaultButton, rt::BUTTON_NO);
    EXPECT_EQ(count(HISNOTAS), 1);  // the deleted patient's note stays
}

TEST_F(PatientsBrowse, TheHistoryIsRefusedToCompaniesAndTheCodeChangeIsForItsUserOnly) {
    // The opening test, run as ANA, finds both buttons hidden. Here the user has a record with the
    // history right and is the one to whom the code change is offered.
    put(SECUSUML, [] {
        SEC.CODUSER = "QOLT";
        SEC.SERHISTORIAS = 1;
    });
    GLO.CODUSER = "QOLT";
    // The fiscal id J-2 marks a company, so the history is refused for that row. The same row then
    // serves for the code change: first a code already taken, then leaving the dialog, and last a
    // free code, confirmed with Yes.
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_TRUE(s.shown("?CambiarCodigo"));
         EXPECT_TRUE(s.shown("?Historia"));
     })
        .choose("?Browse:1", 2)  // Bruno Ana, J-2
        .accept("?Historia")
        .answer(rt::BUTTON_OK)
        // A code another customer has is refused; leaving the dialog changes nothing.
        .accept("?CambiarCodigo")
        .type("?GLO:NUEVOCODIGOCLI", "P1")
        .accept("?Aceptar")
        .answer(rt::BUTTON_OK)
        .accept("?Salir")
        .answer(rt::BUTTON_OK)
        .accept("?CambiarCodigo")
        .type("?GLO:NUEVOCODIGOCLI", "N7")
        .accept("?Aceptar")
        .answer(rt::BUTTON_YES)
        .inspect([](const Screen& s) { EXPECT_EQ(column(s, "?Browse:1", 2)[1], "N7"); })
        .accept("?Close");
    ASSERT_TRUE(run(d, Clientes_DEREZO_Brw));
    // The messages are compared as one list, which fixes their order and number too: leaving the
    // dialog gives its own notice, and only the accepted change asks for confirmation.
    Strings texts;
    for (const auto& m : d.messages()) texts.push_back(m.text);
    EXPECT_EQ(texts,
              (Strings{"Acceso negado, los documentos fiscales de empresas no poseen historia medica.",
                       "El código indicado, ya existe, intentelo con otro.", "No se indicó el nuevo código cliente.",
                       "Esta seguro de cambiar el código de cliente P3 por N7"}));
    EXPECT_EQ(count(PROCLIML, [] { return PRO.CODIGO.get() == "N7"; }), 1);
}

TEST_F(PatientsBrowse, AddingStartsWithoutAHandedCodeAndChangingKeepsTheCode) {
    put(ENTIDADGEO1, [] { ENG1.NOMBREEGEO1 = " SELECCIONE"; });
    put(ENTIDADGEO2, [] { ENG2.NOMBREEGEO1 = ENG2.NOMBREEGEO2 = " SELECCIONE"; });
    put(ENTIDADGEO3, [] { ENG3.NOMBREEGEO2 = ENG3.NOMBREEGEO3 = " SELECCIONE"; });
    // A code left by another window must not reach the new patient's form, which has to open with
    // an empty code.
    GLO.CODIGO = "left over";
    ScriptDriver d;
    // "Aaron" sorts before the other names, so the new patient is row 1 and can be chosen for the
    // change without a search.
    d.accept("?Insert")
        .expectWindow("Clientes_DEREZO_Frm")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?PRO:CODIGO"), ""); })
        .type("?PRO:CODIGO", "P0")
        .press(key::TAB)
        .type("?PRO:NOMBRE", "Aaron")
        .type("?PRO:DIRECC1", "Calle")
        .type("?PRO:NUMTEL", "555")
        .accept("?OK")
        .expectWindow("Clientes_DEREZO_Brw")
        .inspect([](const Screen& s) { EXPECT_EQ(names(s).front(), "Aaron"); })
        .choose("?Browse:1", 1)
        .accept("?Change")
        .expectWindow("Clientes_DEREZO_Frm")
        .inspect([](const Screen& s) {
            EXPECT_FALSE(s.control("?PRO:CODIGO").enabled);
            EXPECT_EQ(s.control("?Action").text, "Modificando Cliente - Paciente");
        })
        .type("?PRO:NOMBRE", "Aaron B")
        .accept("?OK")
        .expectWindow("Clientes_DEREZO_Brw")
        .inspect([](const Screen& s) { EXPECT_EQ(names(s).front(), "Aaron B"); })
        .accept("?Close");
    ASSERT_TRUE(run(d, Clientes_DEREZO_Brw));
    // Code and new name are checked on one record, so the change must have updated the patient
    // that was added, not stored a second one.
    EXPECT_EQ(count(PROCLIML, [] { return PRO.CODIGO.get() == "P0" && PRO.NOMBRE.get() == "Aaron B"; }), 1);
}

TEST_F(PatientsBrowse, TheFeeScaleListShowsThePatientsOfTheScaleOnly) {
    // The window takes the scale from the BARA buffer. The table is opened and the buffer filled
    // by hand, with no record stored, and the Close at the end pairs with this Open.
    SERBAREMOSA.access().Open();
    BARA.NOMBREBAREMO = "A";
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(names(s), (Strings{"Bruno Ana", "Zoe Ana"}));
         EXPECT_EQ(s.value("?BARA:NOMBREBAREMO"), "A");
         // Here the button must not exist in the window at all, unlike the patients list, where it
         // exists but is hidden.
         EXPECT_FALSE(has(s, "?CambiarCodigo"));
     }).accept("?Close");
    ASSERT_TRUE(run(d, Ver_Usuarios_baremo));
    SERBAREMOSA.access().Close();
}

}  // namespace
}  // namespace clinora::care
