// The keys of the clinical-history forms: F2 in a code field runs its pick
// list, Enter goes on or breaks the line of a text, Ctrl+H brings back what
// the form saved last.
#include "care/history/history.hpp"
#include "care/tests/history_fixture.hpp"
#include "core/dictionary/medical/hcmdiagnosticos.hpp"
#include "core/dictionary/medical/hcmdirectorio.hpp"
#include "core/dictionary/medical/serbanamnesis.hpp"
#include "core/dictionary/medical/serhanamnesis.hpp"
#include "core/dictionary/medical/serhaudio.hpp"
#include "core/dictionary/medical/serhhistoria.hpp"
#include "platform/rt/date.hpp"

namespace clinora::care {
namespace {

using namespace testing;
using namespace core;

class HistoryKeys : public HistoryStation {
protected:
    void SetUp() override {
        HistoryStation::SetUp();
        intermediary();
        put(HCMDIAGNOSTICOS, [] { DIAG.DIAGNOSTICO = "Asma"; });
        patientInBuffer();
        SVD.clear();
        SVD.CODSER = "M1";
        history::pacienteHistoria() = "000123";
        put(SERBANAMNESIS, [] {
            SERBA.DESCRIP1 = "Alergias";
            SERBA.ESPECIALIDAD_ME = "PEDIATRIA";
            SERBA.PUBLICOPRIV = "Basico";
            SERBA.TIPODATOEVALUAR = "Observacion";
        });
        for (auto [question, table] : {std::pair{"Color", "COLORES"}, {"Sabor", "SABORES"}})
            put(SERBANAMNESIS, [&] {
                SERBA.DESCRIP1 = question;
                SERBA.ESPECIALIDAD_ME = "PEDIATRIA";
                SERBA.PUBLICOPRIV = "Basico";
                SERBA.TIPODATOEVALUAR = "Seleccion";
                SERBA.NOMTABLA = table;
            });
    }
    // The attention an answer belongs to, in its buffer.
    static void attentionInBuffer() {
        SERHH.clear();
        SERHH.CONTROLCHIS = "AT1";
        SERHH.CODIGO = "000123";
        SERHH.ESPECIALIDAD_ME = "PEDIATRIA";
    }
};

// A key pressed on a field of a new record of a form: the pick list it runs
// (a window, or one of the clinic pickers counted), or where the focus goes
// and what the field then holds.
TEST_F(HistoryKeys, EveryKeyOfTheFormsGoesWhereItShould) {
    using P = void (*)();
    const struct {
        P form;
        const char* field;
        int key;
        const char* picker;  // "specialist", "intermediary", a window, or none
        const char* focus = nullptr;
        const char* value = nullptr;
        const char* question = nullptr;  // typed first, to show the controls of its kind
    } rows[] = {
        {Historia_Paciente_Frm, "?SERHH:CODSER", key::F2, "specialist"},
        {Historia_Paciente_Frm, "?SERHH:CODCLI", key::F2, "intermediary"},
        {Historia_Paciente_Frm, "?SERHH:MOTIVOCONSULTA", key::ENTER, "", "?SERHH:MOTIVOCONSULTA", "Fiebre\n"},
        {Historia_Informes_Frm, "?SHIS:DIAGNOSTICO", key::F2, "Select_Detalle_Diagnostico"},
        {Historia_Informes_Frm, "?SHIS:CODSER", key::F2, "specialist"},
        {Historia_Informes_Frm, "?SHIS:OBSERVACION1", key::ENTER, "", "?SHIS:OBSERVACION1", "Fiebre\n"},
        {Historia_Informes_Frm, "?SHIS:NOMBRETERCERO", key::ENTER, "", "?SHIS:OBSERVACION1"},  // past the copy button
        {Historia_Recipes, "?SERHRC:CODSER", key::F2, "specialist"},
        {Historia_Audio_Frm, "?SERHU:COMENTARIO_A_V", key::ENTER, "", "?SERHU:COMENTARIO_A_V", "Fiebre\n"},
        {Historia_Anamnasis, "?DESCRIP1", key::ENTER, "", "?OK"},  // moves on, past the lookup, storing nothing
        {Historia_Anamnasis, "?LookupDESCRIP1", key::ENTER, "Selecc_Anamnesis_Base"},  // a button is pressed
        {Historia_Anamnasis, "?LOC:OBSERVACION", key::ENTER, "", "?LOC:OBSERVACION", "Fiebre\n", "Alergias"},
        {Historia_Anamnasis, "?LOC:SELECCION", key::ENTER, "", "?OK", nullptr, "Color"},
        {Historia_Anamnasis, "?LOC:SINO:Radio1", key::ENTER, "", "?LOC:SINO:Radio2", nullptr, "Fiebre"},
    };
    put(SERBANAMNESIS, [] {
        SERBA.DESCRIP1 = "Fiebre";
        SERBA.ESPECIALIDAD_ME = "PEDIATRIA";
        SERBA.PUBLICOPRIV = "Basico";
        SERBA.TIPODATOEVALUAR = "Si/No";
    });
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.field) + " " + ui::keyName(r.key));
        int specialists = 0, intermediaries = 0;
        choosesSpecialist("M2", &specialists);
        history::clinicPickers().intermediary = [&] {
            ++intermediaries;
            return int(ui::GlobalResponse = ui::RequestCancelled);
        };
        const std::string picker = r.picker;
        ScriptDriver d;
        if (r.question) d.type("?DESCRIP1", r.question).accept("?DESCRIP1");
        if (r.value)
            d.type(r.field, "Fiebre");
        else
            d.focus(r.field);
        d.press(r.key);
        if (picker.rfind("Selec", 0) == 0) d.expectWindow(picker).accept("?Close");
        d.inspect([&](const Screen& s) {
            if (r.focus) {
                EXPECT_EQ(s.focusName(), r.focus);
            }
            if (r.value) {
                EXPECT_EQ(s.value(r.field), r.value);
            }
            if (picker == "specialist") {
                EXPECT_EQ(s.value(r.field), "M2");
            }
        });
        d.close();
        if (r.value || r.question || picker == "specialist") d.answer(rt::BUTTON_YES);  // what was typed or chosen goes
        ASSERT_TRUE(run(d, r.form, ui::InsertRecord));
        EXPECT_EQ(specialists, picker == "specialist" ? 1 : 0);
        EXPECT_EQ(intermediaries, picker == "intermediary" ? 1 : 0);
        EXPECT_EQ(count(SERHANAMNESIS), 0);  // no key stores an answer
    }
}

// Each form's calendar button opens the calendar under its own caption, and
// the day chosen there is the form's date.
TEST_F(HistoryKeys, EachFormsCalendarHasItsOwnCaption) {
    using P = void (*)();
    const struct {
        P form;
        const char* field;
        const char* caption;
    } rows[] = {
        {Historia_Paciente_Frm, "?SERHH:FECHAHISTORIA", "Seleccione el dia"},
        {Historia_Audio_Frm, "?SERHU:FECHAHISTORIA", "Seleccione dia"},
        {Historia_Recipes, "?SERHRC:FECHAHISTORIA", "Seleccione dia"},
    };
    const std::int32_t day = rt::date(3, 15, 2024);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.caption);
        ScriptDriver d;
        d.accept("?Calendar").answerDate(day).inspect([&](const Screen& s) {
            EXPECT_EQ(s.value(r.field), "15/03/2024");
        });
        d.close();
        ASSERT_TRUE(run(d, r.form, ui::InsertRecord));
        EXPECT_EQ(d.dateTitles(), std::vector<std::string>{r.caption});
    }
}

// Ctrl+H in a field of a new record brings back what that field held in the
// record saved last through the same form.
TEST_F(HistoryKeys, CtrlHBringsBackTheLastSavedValueOfTheField) {
    using P = void (*)();
    const struct {
        P form;
        const char* field;
        const char* required;  // a field the save needs, with its value
        const char* requiredValue;
        const char* typed = "Control anual";  // what the first record saves in the field
        const char* chosen = nullptr;         // a choice: the radio taken, and the one Ctrl+H is pressed on
        const char* pressedOn = nullptr;
        const char* question = nullptr;  // typed first, with the one of the second record
        const char* laterQuestion = nullptr;
    } rows[] = {
        {Historia_Paciente_Frm, "?SERHH:CONTROLCHIS", "?SERHH:CODSER", "M1", "AT-9"},
        {Historia_Paciente_Frm, "?SERHH:SEGUROPAR", "?SERHH:CODSER", "M1", "Seguro", "?SERHH:SEGUROPAR:Radio1",
         "?SERHH:SEGUROPAR:Radio2"},
        {Historia_Paciente_Frm, "?SERHH:TIPOCONSULTA", "?SERHH:CODSER", "M1", "Estudio", "?SERHH:TIPOCONSULTA:Radio3",
         "?SERHH:TIPOCONSULTA:Radio1"},
        {Historia_Paciente_Frm, "?SERHH:SITCITA", "?SERHH:CODSER", "M1", "2", "?SERHH:SITCITA:Radio3",
         "?SERHH:SITCITA:Radio1"},
        {Historia_Paciente_Frm, "?SERHH:MOTIVOCONSULTA", "?SERHH:CODSER", "M1"},
        {Historia_Paciente_Frm, "?SERHH:FECHAHISTORIA", "?SERHH:CODSER", "M1", "01/02/2024"},
        {Historia_Paciente_Frm, "?SERHH:CODSER", nullptr, nullptr, "M2"},
        {Historia_Paciente_Frm, "?SERHH:CODCLI", "?SERHH:CODSER", "M1", "7"},
        {Historia_Imagen_Frm, "?SERHU:COMENTARIO_A_V", nullptr, nullptr},
        {Historia_Imagen_Frm, "?SERHU:FECHAHISTORIA", nullptr, nullptr, "01/02/2024"},
        {Historia_Imagen_Frm, "?SERHU:HORA", nullptr, nullptr, "10:30:00"},
        {Historia_Informes_Frm, "?SHIS:NOMBRETERCERO", "?SHIS:CODSER", "M1"},
        {Historia_Informes_Frm, "?SHIS:FECHAHISTORIA", "?SHIS:CODSER", "M1", "01/02/2024"},
        {Historia_Informes_Frm, "?SHIS:CODSER", nullptr, nullptr, "M2"},
        {Historia_Informes_Frm, "?SHIS:DIAGNOSTICO", "?SHIS:CODSER", "M1", "Asma"},
        {Historia_Informes_Frm, "?SHIS:OBSERVACION1", "?SHIS:CODSER", "M1"},
        {Historia_Recipes, "?SERHRC:FECHAHISTORIA", nullptr, nullptr, "01/02/2024"},
        {Historia_Recipes, "?SERHRC:CODSER", nullptr, nullptr, "M2"},
        {Historia_Anamnasis, "?DESCRIP1", nullptr, nullptr, "Alergias"},
        {Historia_Anamnasis, "?NOMTABLA", nullptr, nullptr, "COLORES", nullptr, nullptr, "Color", "Sabor"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.field);
        attentionInBuffer();
        ScriptDriver first;
        if (r.question) first.type("?DESCRIP1", r.question).accept("?DESCRIP1");
        if (r.required) first.type(r.required, r.requiredValue);
        if (r.chosen)
            first.accept(r.chosen);
        else
            first.type(r.field, r.typed);
        first.accept("?OK");
        ASSERT_TRUE(run(first, r.form, ui::InsertRecord));
        ASSERT_EQ(ui::GlobalResponse, ui::RequestCompleted);
        SVD.clear();
        SVD.CODSER = "M1";  // the specialist a new record starts with
        ScriptDriver d;
        if (r.laterQuestion) d.type("?DESCRIP1", r.laterQuestion).accept("?DESCRIP1");
        d.focus(r.pressedOn ? r.pressedOn : r.field)
            .inspect([&](const Screen& s) { EXPECT_NE(s.value(r.field), r.typed); })
            .press(key::ctrl('H'))
            .inspect([&](const Screen& s) { EXPECT_EQ(s.value(r.field), r.typed); })
            .accept("?Cancel")
            .answer(rt::BUTTON_YES);
        ASSERT_TRUE(run(d, r.form, ui::InsertRecord));
    }
}

}  // namespace
}  // namespace clinora::care
