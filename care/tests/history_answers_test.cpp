// The anamnesis and clinical-examination answers: the question chosen from
// the speciality's base, the answer control of its kind, the values a
// selection accepts, and the questions each level of user is offered.
#include "care/history/history.hpp"
#include "care/tests/history_fixture.hpp"
#include "core/dictionary/medical/hcmdiagnosticos.hpp"
#include "core/dictionary/medical/serbanamnesis.hpp"
#include "core/dictionary/medical/serbclinico.hpp"
#include "core/dictionary/medical/serbdtabla.hpp"
#include "core/dictionary/medical/serhanamnesis.hpp"
#include "core/dictionary/medical/serhclinico.hpp"
#include "core/dictionary/medical/serhhistoria.hpp"

namespace clinora::care {
namespace {

using namespace testing;
using namespace core;

// Sets up a small question base in which each entry has a purpose: four PEDIATRIA questions of
// different kinds and levels, one question of another speciality that must stay out of the lists,
// and table values placed so that a value valid in one table is wrong in another.
class Answers : public HistoryStation {
protected:
    void SetUp() override {
        HistoryStation::SetUp();
        question("Alergias", "Observacion", "", "Basico");
        question("Fiebre", "Si/No", "", "Intermedio");
        // These two questions differ in the letter case of their table name, which is what
        // ASelectionAcceptsOnlyAValueOfItsOwnTable relies on.
        question("Impresion previa", "Seleccion", "DIAGNOSTICOS", "Especialista");
        question("Color de piel", "Seleccion", "diagnosticos", "Basico");
        // A decoy: its level is Basico like others, so only the speciality can keep it out of a
        // list.
        put(SERBANAMNESIS, [] {
            SERBA.DESCRIP1 = "Fracturas";
            SERBA.ESPECIALIDAD_ME = "TRAUMATOLOGIA";
            SERBA.PUBLICOPRIV = "Basico";
            SERBA.TIPODATOEVALUAR = "Observacion";
        });
        put(HCMDIAGNOSTICOS, [] { DIAG.DIAGNOSTICO = "Asma"; });
        put(SERBDTABLA, [] {
            SERBD.NOMTABLA = "diagnosticos";
            SERBD.DETTABLA = "Morena";
        });
        // "Gripe" belongs to OTRA and is neither a diagnosis nor a value of "diagnosticos", so it
        // serves as a wrong answer for both selection questions.
        put(SERBDTABLA, [] {
            SERBD.NOMTABLA = "OTRA";
            SERBD.DETTABLA = "Gripe";
        });
        // The clinical record in this buffer supplies the context of the tests: answers are later
        // looked up under its "AT1", and the lists offer the questions of its PEDIATRIA.
        SERHH.clear();
        SERHH.CONTROLCHIS = "AT1";
        SERHH.CODIGO = "000123";
        SERHH.ESPECIALIDAD_ME = "PEDIATRIA";
    }
    static void question(const char* text, const char* kind, const char* table, const char* level) {
        put(SERBANAMNESIS, [&] {
            SERBA.DESCRIP1 = text;
            SERBA.ESPECIALIDAD_ME = "PEDIATRIA";
            SERBA.PUBLICOPRIV = level;
            SERBA.TIPODATOEVALUAR = kind;
            SERBA.NOMTABLA = table;
        });
    }
    // The stored answer to `text`.
    static bool answer(const std::string& text) {
        // Looks the answer up by visit and question, and on success leaves it loaded in SERHA,
        // where the tests read its fields. The buffer is cleared first so that the key holds only
        // the two values set here.
        SERHANAMNESIS.access().Open();
        SERHA.clear();
        SERHA.CONTROLCHIS = "AT1";
        SERHA.DESCRIP1 = text;
        return SERHANAMNESIS.file().get(SERHA.KEYSERHA01) == 0;
    }
};

// Inserts an answer through the lookup list, then changes it. Row 3 of the sorted list is
// "Fiebre", a Si/No question, so the radio buttons must appear while the observation and the table
// stay hidden.
TEST_F(Answers, AQuestionChosenInTheListShowsItsKindsControlAndTheAnswerIsStored) {
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.value("?Action"), "Agregando");
         EXPECT_FALSE(s.shown("?LOC:SINO"));
         EXPECT_FALSE(s.shown("?LOC:OBSERVACION"));
     })
        .accept("?LookupDESCRIP1")
        .expectWindow("Selecc_Anamnesis_Base")
        .inspect([](const Screen& s) {
            // The speciality's questions only, in text order.
            EXPECT_EQ(column(s, "?List", 0), (Strings{"Alergias", "Color de piel", "Fiebre", "Impresion previa"}));
        })
        .choose("?List", 3)
        .accept("?Select")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?DESCRIP1"), "Fiebre");
            EXPECT_TRUE(s.shown("?LOC:SINO"));
            EXPECT_FALSE(s.shown("?LOC:OBSERVACION"));
            EXPECT_FALSE(s.shown("?NOMTABLA"));
        })
        .accept("?LOC:SINO:Radio1")
        .accept("?OK");
    ASSERT_TRUE(run(d, Historia_Anamnasis, ui::InsertRecord));
    // An assertion and not an expectation, since the lines after it read the record that answer()
    // loaded.
    ASSERT_TRUE(answer("Fiebre"));
    EXPECT_EQ(SERHA.VALOR_RESULTADO.get(), "Si");
    // The script never enters the level or the kind; both must have been copied from the chosen
    // question.
    EXPECT_EQ(SERHA.PUBLICOPRIV.get(), "Intermedio");
    EXPECT_EQ(SERHA.TIPODATOEVALUAR.get(), "Si/No");

    // Changing it shows the stored answer; a second answer to the same question is kept too.
    ScriptDriver d2;
    // No question is chosen this time: the change starts from the record that answer() left in
    // SERHA, so the form must open on "Si".
    d2.inspect([](const Screen& s) {
          EXPECT_EQ(s.value("?LOC:SINO"), "Si");
          EXPECT_EQ(s.value("?Action"), "Modificando");
      })
        .accept("?LOC:SINO:Radio2")
        .accept("?OK");
    ASSERT_TRUE(run(d2, Historia_Anamnasis, ui::ChangeRecord));
    ASSERT_TRUE(answer("Fiebre"));
    EXPECT_EQ(SERHA.VALOR_RESULTADO.get(), "No");
}

TEST_F(Answers, ASelectionAcceptsOnlyAValueOfItsOwnTable) {
    // "DIAGNOSTICOS" is the diagnoses file; the same name in other letters is an ordinary table.
    ScriptDriver d;
    // "Gripe" is not a diagnosis, so leaving the entry opens the diagnoses list; closing that
    // without a choice must return the focus to the entry. "Asma" is a diagnosis and passes
    // without a window.
    d.type("?DESCRIP1", "Impresion previa")
        .press(key::TAB)
        .inspect([](const Screen& s) {
            EXPECT_TRUE(s.shown("?LOC:SELECCION"));
            EXPECT_EQ(s.value("?NOMTABLA"), "DIAGNOSTICOS");
        })
        .type("?LOC:SELECCION", "Gripe")
        .press(key::TAB)
        .expectWindow("Select_Detalle_Diagnostico")
        .accept("?Close")
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?LOC:SELECCION"); })
        .type("?LOC:SELECCION", "Asma")
        .press(key::TAB)
        .accept("?OK");
    ASSERT_TRUE(run(d, Historia_Anamnasis, ui::InsertRecord));
    ASSERT_TRUE(answer("Impresion previa"));
    EXPECT_EQ(SERHA.VALOR_RESULTADO.get(), "Asma");

    ScriptDriver d2;
    // "Asma" passed above but is refused here, because the lower-case name stands for rows of
    // SERBDTABLA. The list shows "Morena" alone, which proves that "Gripe" from OTRA is filtered
    // out, and accepting the only row fills the entry.
    d2.type("?DESCRIP1", "Color de piel")
        .press(key::TAB)
        .type("?LOC:SELECCION", "Asma")
        .press(key::TAB)
        .expectWindow("Select_Detalle_Tabla_Ana")
        .inspect([](const Screen& s) { EXPECT_EQ(column(s, "?List", 0), (Strings{"Morena"})); })
        .accept("?Select")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:SELECCION"), "Morena"); })
        .accept("?OK");
    ASSERT_TRUE(run(d2, Historia_Anamnasis, ui::InsertRecord));
    ASSERT_TRUE(answer("Color de piel"));
    EXPECT_EQ(SERHA.VALOR_RESULTADO.get(), "Morena");
}

TEST_F(Answers, EachLevelOfUserIsOfferedItsOwnQuestionsAndASpecialistAll) {
    struct Case {
        const char* level;
        Strings offered;
    };
    // The levels do not add up: Intermedio gets "Fiebre" but none of the Basico questions. Only
    // Especialista sees all four, and "Fracturas" appears for nobody because of its speciality.
    const Case cases[] = {{"Basico", {"Alergias", "Color de piel"}},
                          {"Intermedio", {"Fiebre"}},
                          {"Especialista", {"Alergias", "Color de piel", "Fiebre", "Impresion previa"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        user(c.level, 0, "");
        ScriptDriver d;
        d.inspect([&](const Screen& s) { EXPECT_EQ(column(s, "?List", 0), c.offered); }).accept("?Close");
        // The list is closed without a choice, so the picker must report a cancelled request.
        EXPECT_EQ(pick(d, Selecc_Anamnesis_Base), ui::RequestCancelled);
    }
}

// A letter pressed on the question list highlights the first question that
// begins with it; so on the clinical items and on the values of a table.
TEST_F(Answers, ALetterOnTheQuestionListGoesToTheFirstQuestionWithIt) {
    user("Especialista", 0, "");
    // Two items begin with P, so the letter must stop at "Peso" and not go on to "Pulso".
    for (const char* item : {"Peso", "Auscultacion", "Pulso"})
        put(SERBCLINICO, [&] {
            SERBC.DESCRIP1 = item;
            SERBC.ESPECIALIDAD_ME = "PEDIATRIA";
            SERBC.TIPOSISTEMA = "Otros";
            SERBC.PUBLICOPRIV = "Basico";
            SERBC.TIPODATOEVALUAR = "Observacion";
        });
    // "nariz" in small letters, past "Otitis" as stored: reached by its letter.
    for (const char* value : {"Asma", "Otitis", "Alergia", "nariz"})
        put(SERBDTABLA, [&] {
            SERBD.NOMTABLA = "OTRA";
            SERBD.DETTABLA = value;
        });
    // The two value lists take their table name from different buffers, SERHA for the anamnesis
    // and SERHC for the clinical side, so both are set.
    SERHA.NOMTABLA = "OTRA";
    SERHC.NOMTABLA = "OTRA";
    using P = void (*)();
    // Each row opens one list, presses one letter and names the text expected to be highlighted.
    // "Gripe" is not among the values added above; it comes from SetUp, in the same OTRA table.
    const struct {
        P list;
        char letter;
        const char* first;
    } rows[] = {
        {Selecc_Anamnesis_Base, 'F', "Fiebre"},    {Selecc_Anamnesis_Base, 'I', "Impresion previa"},
        {Selecc_Anamnesis_Base, 'A', "Alergias"},  {Selecc_Clinico_Base, 'P', "Peso"},
        {Select_Detalle_Tabla_Ana, 'O', "Otitis"}, {Select_Detalle_Tabla_Ana, 'G', "Gripe"},
        {Select_Detalle_Tabla_Cli, 'O', "Otitis"}, {Select_Detalle_Tabla_Ana, 'N', "nariz"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.first);
        ScriptDriver d;
        d.focus("?List").press(r.letter).inspect([&](const Screen& s) {
            const auto& list = s.control("?List");
            // Rows are counted from 1 and 0 means none is highlighted. Stopping here keeps the
            // subtraction below from wrapping round to a huge index; the assertion leaves only
            // this lambda, not the test.
            ASSERT_GT(list.selected, 0);
            EXPECT_EQ(list.rows.at(std::size_t(list.selected - 1)).at(0), r.first);
        });
        d.accept("?Close");
        EXPECT_EQ(pick(d, r.list), ui::RequestCancelled);
    }
}

// The diagnoses' list finds a diagnosis typed in small letters ("diab" is
// past "Dengue" as stored, where a search in capitals took it).
TEST_F(Answers, TheDiagnosesListFindsADiagnosisTypedInSmallLetters) {
    for (const char* name : {"Dengue", "Diabetes mellitus"}) put(HCMDIAGNOSTICOS, [&] { DIAG.DIAGNOSTICO = name; });
    ScriptDriver d;
    // Accepting the locator completes the search, so the highlight is checked before the window
    // closes.
    d.type("?Locator", "diab")
        .accept("?Locator")
        .inspect([](const Screen& s) { EXPECT_EQ(highlighted(s, "?List"), "Diabetes mellitus"); })
        .accept("?Close");
    EXPECT_EQ(pick(d, Select_Detalle_Diagnostico), ui::RequestCancelled);
}

TEST_F(Answers, TheClinicalSideCopiesTheBodySystem) {
    // The only clinical item in the base, so the script can accept the list without choosing a row
    // first.
    put(SERBCLINICO, [] {
        SERBC.DESCRIP1 = "Auscultacion";
        SERBC.ESPECIALIDAD_ME = "PEDIATRIA";
        SERBC.TIPOSISTEMA = "Respiratorio";
        SERBC.PUBLICOPRIV = "Basico";
        SERBC.TIPODATOEVALUAR = "Observacion";
    });
    ScriptDriver d;
    d.accept("?LookupDESCRIP1")
        .expectWindow("Selecc_Clinico_Base")
        .accept("?Select")
        .type("?LOC:OBSERVACION", "Murmullo vesicular normal")
        .accept("?OK");
    ASSERT_TRUE(run(d, Historia_Clinico, ui::InsertRecord));
    // The same lookup as answer(), written out for the clinical file: clear, set visit and
    // question, then read by key. The result must be 0 before the fields of SERHC mean anything.
    SERHCLINICO.access().Open();
    SERHC.clear();
    SERHC.CONTROLCHIS = "AT1";
    SERHC.DESCRIP1 = "Auscultacion";
    ASSERT_EQ(SERHCLINICO.file().get(SERHC.KEYSERHC01), 0);
    // The body system is never typed in the script, so "Respiratorio" can only have come from the
    // base item.
    EXPECT_EQ(SERHC.TIPOSISTEMA.get(), "Respiratorio");
    EXPECT_EQ(SERHC.VALOR_RESULTADO.get(), "Murmullo vesicular normal");
}

}  // namespace
}  // namespace clinora::care
