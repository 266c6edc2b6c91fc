// The attention form: what a new attention starts with, the specialist
// that must exist, and the speciality the saved attention takes.
#include "care/history/history.hpp"
#include "care/tests/history_fixture.hpp"
#include "core/dictionary/medical/hcmdirectorio.hpp"
#include "core/dictionary/medical/serhhistoria.hpp"

namespace clinora::care {
namespace {

using namespace testing;
using namespace core;

class Attention : public HistoryStation {
protected:
    void SetUp() override {
        // Has to run first: it stores the patient that patientInBuffer fetches by key and asserts
        // to be there.
        HistoryStation::SetUp();
        intermediary();
        patientInBuffer();
    }
};

TEST_F(Attention, ANewAttentionIsPrimedAndTakesItsSpecialistsSpeciality) {
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.value("?Action"), "Agregando");
         EXPECT_EQ(s.value("?PRO:NOMBRE"), "Luis Perez");
         EXPECT_EQ(s.value("?SERHH:SEGUROPAR"), "Particular");
         EXPECT_EQ(s.value("?SERHH:TIPOCONSULTA"), "Consulta 1ra vez");
         EXPECT_EQ(s.value("?SERHH:SITCITA"), "0");
     })
        .type("?SERHH:CODSER", "M2")
        .type("?SERHH:MOTIVOCONSULTA", "Dolor de rodilla")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?SVD:ESPECIALIDAD_ME"), "TRAUMATOLOGIA"); })
        .accept("?OK");
    ASSERT_TRUE(run(d, Historia_Paciente_Frm, ui::InsertRecord));
    EXPECT_EQ(ui::GlobalResponse, ui::RequestCompleted);
    ASSERT_EQ(count(SERHHISTORIA), 1);
    // Loads the stored record into SERHH, so the checks below see what reached the file and not
    // what the form left in the buffer.
    ASSERT_TRUE(first(SERHHISTORIA));
    EXPECT_EQ(SERHH.CODIGO.get(), "000123");
    EXPECT_EQ(SERHH.FECHAHISTORIA.get(), kToday);
    EXPECT_EQ(SERHH.ESPECIALIDAD_ME.get(), "TRAUMATOLOGIA");
    EXPECT_EQ(SERHH.MOTIVOCONSULTA.get(), "Dolor de rodilla");
    EXPECT_FALSE(SERHH.CONTROLCHIS.get().empty());
    EXPECT_FALSE(SERHH.CONTROLUNICOCITAO.get().empty());
    EXPECT_NE(SERHH.CONTROLCHIS.get(), SERHH.CONTROLUNICOCITAO.get());
}

TEST_F(Attention, AnUnknownSpecialistOpensThePickerAndACancelKeepsTheFocus) {
    int runs = 0;
    // An empty code makes the picker cancel, and runs counts how often the form opens it.
    choosesSpecialist("", &runs);
    ScriptDriver d;
    d.type("?SERHH:CODSER", "NOHAY")
        .press(key::TAB)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?SERHH:CODSER"); })
        .close()
        .answer(rt::BUTTON_YES);  // what was typed goes
    ASSERT_TRUE(run(d, Historia_Paciente_Frm, ui::InsertRecord));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(count(SERHHISTORIA), 0);

    // A choice replaces the typed code.
    choosesSpecialist("M1");
    // The new picker got no counter, so runs stays at 1 from the first script.
    ScriptDriver d2;
    d2.type("?SERHH:CODSER", "NOHAY")
        .press(key::TAB)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?SERHH:CODSER"), "M1");
            EXPECT_EQ(s.value("?SVD:NOMBRE"), "Dra. Rojas");
        })
        .type("?SERHH:CODCLI", "7")
        .press(key::TAB)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?HDIR:DESCRIP"), "Seguros Sol"); })
        .accept("?OK");
    ASSERT_TRUE(run(d2, Historia_Paciente_Frm, ui::InsertRecord));
    ASSERT_TRUE(first(SERHHISTORIA));
    EXPECT_EQ(SERHH.CODSER.get(), "M1");
    EXPECT_EQ(SERHH.CODCLI.get(), 7);
    // The speciality follows the chosen M1, as the typed NOHAY has no record to take one from.
    EXPECT_EQ(SERHH.ESPECIALIDAD_ME.get(), "PEDIATRIA");
}

}  // namespace
}  // namespace clinora::care
