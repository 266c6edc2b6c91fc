// The patient form: a new patient's starting values, the code checks, the
// checks of "&Aceptar" and what is saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include "care/patients/patients.hpp"
#include "core/dictionary/files/entidadgeo1.hpp"
#include "core/dictionary/files/entidadgeo2.hpp"
#include "core/dictionary/files/entidadgeo3.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/tests/party_forms_fixture.hpp"

namespace clinora::care {
namespace {

using namespace core;
using namespace core::testing;

class PatientForm : public WindowStation {
protected:
    void SetUp() override {
        WindowStation::SetUp();
        putPlaceholderRegions();
        for (auto [tipreg, code] : {std::pair{1, "P1"}, {0, "S1"}})
            put(PROCLIML, [&] {
                PRO.TIPREG = tipreg;
                PRO.CODIGO = code;
                PRO.NOMBRE = "Existente";
            });
        DCT.ACTCREDITO = 1;
        DCT.VALDIASVENC = 30;
        GLO.CODIGO = "";
    }
    void TearDown() override {
        DCT.ACTCREDITO = 0;
        DCT.VALDIASVENC = 0;
        WindowStation::TearDown();
    }
    static void fillRequired(ScriptDriver& d, const std::string& name) {
        d.type("?PRO:NOMBRE", name).type("?PRO:DIRECC1", "Calle 1").type("?PRO:NUMTEL", "0212-555");
    }
    static bool stored(const std::string& code) {
        return fetch(PROCLIML, PRO.KEYPRO01, [&] {
            PRO.TIPREG = 1;
            PRO.CODIGO = code;
        });
    }
};

TEST_F(PatientForm, ANewPatientTakesTheHandedCodeAndIsSavedWithTheCompanysSalesperson) {
    GLO.CODIGO = "V-55";
    ScriptDriver d;
    d.inspect([](const Screen& s) {
        EXPECT_EQ(s.control("?Action").text, "Incluyendo Cliente - Paciente");
        EXPECT_EQ(s.value("?PRO:CODIGO"), "V-55");
        EXPECT_EQ(s.value("?PRO:RIF"), "V-55");
        EXPECT_EQ(s.value("?PRO:NOMBREEGEO1"), " SELECCIONE");
        EXPECT_TRUE(s.shown("?PRO:LIMITECRE"));
    });
    fillRequired(d, "Ana Pérez");
    d.accept("?OK");
    ASSERT_TRUE(run(d, Clientes_DEREZO_Frm, ui::InsertRecord));
    EXPECT_EQ(ui::GlobalResponse, ui::RequestCompleted);
    EXPECT_EQ(GLO.CODIGO.str(), "V-55");
    ASSERT_TRUE(stored("V-55"));
    EXPECT_EQ(PRO.NOMBRE.get(), "Ana Pérez");
    EXPECT_EQ(PRO.CODVEN.get(), "01");
    EXPECT_EQ(PRO.CODZON.get(), "01");
    EXPECT_EQ(PRO.SEXO.get(), "Masculino");
    EXPECT_EQ(PRO.PERCREDITO, 1);
    EXPECT_EQ(PRO.DIASCRE, 30);
}

// Esc walks back a field at a time (past the look-up buttons), also after a
// region's pick list, and leaves the form only from the code, as "&Salir"
// does; both ask first once something was typed, so what was typed is not
// dropped by one stray key. A patient untouched since it opened (the code
// handed in is the form's own) closes at once.
TEST_F(PatientForm, EscStepsBackAndLeavesOnlyFromTheCode) {
    GLO.CODIGO = "V-56";
    ScriptDriver d;
    d.type("?PRO:NOMBRE", "Ana Pérez")
        .press(ui::key::ESC)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?PRO:NOMBREBAREMO");  // the fee scale, not its look-up button
            EXPECT_EQ(s.value("?PRO:NOMBRE"), "Ana Pérez");
        })
        .focus("?PRO:NOMBREEGEO1")
        .press(ui::key::F2)  // the countries' pick list
        .expectWindow("SelectRegion1_Brw")
        .accept("?Close")
        .expectWindow("Clientes_DEREZO_Frm")
        .press(ui::key::ESC)
        .inspect([](const Screen& s) { EXPECT_NE(s.focusName(), "?PRO:NOMBREEGEO1"); })
        .focus("?PRO:CODIGO")
        .press(ui::key::ESC)
        .answer(rt::BUTTON_NO)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?PRO:NOMBRE"), "Ana Pérez"); })
        .accept("?Cancel")  // "&Salir"
        .answer(rt::BUTTON_YES);
    ASSERT_TRUE(run(d, Clientes_DEREZO_Frm, ui::InsertRecord));
    EXPECT_EQ(ui::GlobalResponse, ui::RequestCancelled);
    EXPECT_FALSE(stored("V-56"));
    ASSERT_EQ(d.messages().size(), 2u);
    for (const auto& m : d.messages()) EXPECT_EQ(m.text, "¿Seguro que desea cancelar?");

    ScriptDriver untouched;
    untouched.focus("?PRO:CODIGO").press(ui::key::ESC);
    ASSERT_TRUE(run(untouched, Clientes_DEREZO_Frm, ui::InsertRecord));
    EXPECT_EQ(ui::GlobalResponse, ui::RequestCancelled);
    EXPECT_TRUE(untouched.messages().empty());
}

TEST_F(PatientForm, ACustomersCodeIsRefusedButASuppliersIsNot) {
    ScriptDriver d;
    d.type("?PRO:CODIGO", "P1")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?PRO:CODIGO"), "");
            EXPECT_EQ(s.focusName(), "?PRO:CODIGO");
        })
        .type("?PRO:CODIGO", "..........")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .type("?PRO:CODIGO", "S1")
        .press(key::TAB)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?PRO:RIF"), "S1");
            // A click into the proposal selects it, so the tax id typed replaces it.
            EXPECT_TRUE(s.control("?PRO:RIF").selectWhole);
        });
    fillRequired(d, "?Moroso");
    d.accept("?OK");
    ASSERT_TRUE(run(d, Clientes_DEREZO_Frm, ui::InsertRecord));
    ASSERT_EQ(d.messages().size(), 2u);
    EXPECT_EQ(d.messages()[0].text, "Este código ya existe");
    EXPECT_EQ(d.messages()[1].text, "Este código es erróneo");
    ASSERT_TRUE(stored("S1"));
    EXPECT_EQ(PRO.PERCREDITO, 0);  // a name starting with "?" gets no credit
    EXPECT_EQ(PRO.DIASCRE, 0);
}

TEST_F(PatientForm, AcceptingChecksTheRequiredDataInOrderAndAMissingRegionPairEmptiesTheLowerLevel) {
    ScriptDriver d;
    d.type("?PRO:CODIGO", "N1").press(key::TAB).type("?PRO:NOMBRE", "Nuevo").accept("?OK").answer(rt::BUTTON_OK);
    d.inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?PRO:DIRECC1"); })
        .type("?PRO:DIRECC1", "Calle")
        .type("?PRO:RIF", "")
        .accept("?OK")
        .answer(rt::BUTTON_OK)
        .type("?PRO:RIF", "N1")
        .accept("?OK")
        .answer(rt::BUTTON_OK)
        .type("?PRO:NUMTEL", "555");
    // A level-3 region whose pair is not stored.
    put(ENTIDADGEO3, [] {
        ENG3.NOMBREEGEO2 = "Otro";
        ENG3.NOMBREEGEO3 = "Lejana";
    });
    d.type("?PRO:NOMBREEGEO3", "Lejana")
        .accept("?OK")
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?PRO:NOMBREEGEO3"), "");
            EXPECT_EQ(s.focusName(), "?PRO:NOMBREEGEO3");
        })
        .accept("?Cancel")
        .answer(rt::BUTTON_YES);
    ASSERT_TRUE(run(d, Clientes_DEREZO_Frm, ui::InsertRecord));
    Strings texts;
    for (const auto& m : d.messages()) texts.push_back(m.text);
    EXPECT_EQ(texts,
              (Strings{"Indique la dirección del cliente", "Indique el RIF del cliente", "Indique el numero telefonico",
                       "Región 3: \"Lejana\" no pertenece a \"SELECCIONE\".|Elija uno de la lista.",
                       "¿Seguro que desea cancelar?"}));
    EXPECT_FALSE(stored("N1"));
}

// Read from the program folder however long it is (a name of 125
// characters cut it short, and the answer was looked for elsewhere).
TEST_F(PatientForm, ThePhotoProgramsAnswerNamesThePhoto) {
    const std::string longFolder = program + "/" + std::string(150, 'p');
    std::filesystem::create_directories(longFolder);
    GLO.RUTAFOTOS = "/fotos";
    for (auto [folder, answer, photo] : {std::tuple{program, "SinFoto", "/fotos\\NoFoto.bmp"},
                                         {program, "Listo", "/fotos\\CP1.bmp"},
                                         {longFolder, "Listo", "/fotos\\CP1.bmp"}}) {
        SCOPED_TRACE(folder + " " + answer);
        GLO.RUTAPROG = folder;
        const std::string snapcam = folder + "/snapcam";
        std::ofstream(snapcam) << "#!/bin/sh\necho " << answer << " > \"$(dirname \"$0\")/NewFoto.txt\"\n";
        std::filesystem::permissions(snapcam, std::filesystem::perms::owner_all);
        ASSERT_TRUE(fetch(PROCLIML, PRO.KEYPRO01, [] {
            PRO.TIPREG = 1;
            PRO.CODIGO = "P1";
        }));
        ScriptDriver d;
        d.accept("?TomarFoto").accept("?Cancel");
        ASSERT_TRUE(run(d, Clientes_DEREZO_Frm, ui::ChangeRecord));
        EXPECT_EQ(PRO.FOTO.get(), photo);
    }
}

// Each key of the form pressed on a field: where the focus goes, the pick
// list it opens, or the form closing. Esc walks back past the look-up buttons
// as Enter goes on past them; Up and Shift+Tab step to the previous control,
// Down to the next, as Tab does. The code (an insert's: a change's is fixed)
// leaves the form.
TEST_F(PatientForm, EveryKeyOfTheFormGoesWhereItShould) {
    const int change = ui::ChangeRecord, insert = ui::InsertRecord;
    const struct {
        int request;
        const char* field;
        int key;
        const char* to;  // a control, a window to open, or "" to close
    } rows[] = {
        {change, "?PRO:NOMBRE", key::ESC, "?PRO:NOMBREBAREMO"},
        {change, "?PRO:NOMBRE", key::UP, "?LookBaremo"},
        {change, "?PRO:NOMBRE", key::SHIFT_TAB, "?LookBaremo"},
        {change, "?PRO:NOMBRE", key::DOWN, "?PRO:FECHANAC"},
        {change, "?PRO:NOMBRE", key::ENTER, "?PRO:FECHANAC"},
        {change, "?PRO:NOMBREBAREMO", key::DOWN, "?LookBaremo"},
        {change, "?PRO:NOMBREBAREMO", key::ENTER, "?PRO:NOMBRE"},
        {change, "?PRO:NOMBREEGEO1", key::F2, "SelectRegion1_Brw"},
        {change, "?PRO:NOMBREEGEO2", key::F2, "Selectregion2_Brw"},
        {change, "?PRO:NOMBREEGEO3", key::F2, "SelectRegion3_Brw"},
        {change, "?Cancel", key::ENTER, ""},
        {insert, "?PRO:CODIGO", key::DOWN, "?PRO:NOMBREBAREMO"},
        {insert, "?PRO:CODIGO", key::ENTER, "?PRO:NOMBREBAREMO"},
        {insert, "?PRO:CODIGO", key::ESC, ""},
        {insert, "?PRO:CODIGO", key::UP, ""},
        {insert, "?PRO:CODIGO", key::SHIFT_TAB, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.field) + " " + ui::keyName(r.key));
        ASSERT_TRUE(fetch(PROCLIML, PRO.KEYPRO01, [] {
            PRO.TIPREG = 1;
            PRO.CODIGO = "P1";
        }));
        const std::string to = r.to;
        ScriptDriver d;
        d.focus(r.field).press(r.key);
        if (to.rfind("Select", 0) == 0)
            d.expectWindow(to).accept("?Close").expectWindow("Clientes_DEREZO_Frm");
        else if (!to.empty())
            d.inspect([&](const Screen& s) { EXPECT_EQ(s.focusName(), to); });
        if (!to.empty()) d.accept("?Cancel");
        ASSERT_TRUE(run(d, Clientes_DEREZO_Frm, r.request));
        EXPECT_EQ(ui::GlobalResponse, ui::RequestCancelled);
        EXPECT_TRUE(d.messages().empty());
    }
}

// Ctrl+H in a field brings back what that field held in the patient saved
// last with the form.
TEST_F(PatientForm, CtrlHBringsBackTheLastSavedPatientsValue) {
    ScriptDriver first;
    first.type("?PRO:CODIGO", "H1").press(key::TAB);
    fillRequired(first, "Primera");
    first.accept("?OK");
    ASSERT_TRUE(run(first, Clientes_DEREZO_Frm, ui::InsertRecord));
    ScriptDriver d;
    d.type("?PRO:CODIGO", "H2")
        .press(key::TAB)
        .focus("?PRO:DIRECC1")
        .press(key::ctrl('H'))
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?PRO:DIRECC1"), "Calle 1"); })
        .accept("?Cancel")
        .answer(rt::BUTTON_YES);
    ASSERT_TRUE(run(d, Clientes_DEREZO_Frm, ui::InsertRecord));
}

}  // namespace
}  // namespace clinora::care
