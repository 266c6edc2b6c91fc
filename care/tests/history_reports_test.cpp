// Medical reports: one number sequence for every patient, a cancelled new
// report that gives its number back, the specialist that must exist and
// the diagnosis that may be empty.
#include "care/history/history.hpp"
#include "care/tests/history_fixture.hpp"
#include "core/dictionary/medical/hcmdiagnosticos.hpp"
#include "core/dictionary/medical/serhistorias.hpp"

namespace clinora::care {
namespace {

using namespace testing;
using namespace core;

class Reports : public HistoryStation {
protected:
    void SetUp() override {
        HistoryStation::SetUp();
        put(HCMDIAGNOSTICOS, [] { DIAG.DIAGNOSTICO = "Asma"; });
        patientInBuffer();
    }
    static std::vector<std::int32_t> numbers() {
        std::vector<std::int32_t> out;
        SERHISTORIAS.access().Open();
        SERHISTORIAS.file().setKey(SHIS.KEYSHIS01);
        while (SERHISTORIAS.file().next() == 0) out.push_back(SHIS.NROHISTORIA.get());
        return out;
    }
};

TEST_F(Reports, ACancelledReportGivesItsNumberBackAndTheNextTakesIt) {
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.value("?Action"), "Agregando informe");
         EXPECT_EQ(s.value("?PRO:NOMBRE"), "Luis Perez");
     }).accept("?Cancel");
    ASSERT_TRUE(run(d, Historia_Informes_Frm, ui::InsertRecord));
    EXPECT_EQ(ui::GlobalResponse, ui::RequestCancelled);
    EXPECT_TRUE(numbers().empty());

    ScriptDriver d2;
    d2.type("?SHIS:CODSER", "M1")
        .press(key::TAB)
        .accept("?CopyName")
        .type("?SHIS:OBSERVACION1", "Paciente estable.")
        .accept("?OK");
    ASSERT_TRUE(run(d2, Historia_Informes_Frm, ui::InsertRecord));
    ASSERT_EQ(numbers(), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(SHIS.CODIGO.get(), "000123");
    EXPECT_EQ(SHIS.FECHAHISTORIA.get(), kToday);
    EXPECT_EQ(SHIS.NOMBRETERCERO.get(), "Luis Perez");
    EXPECT_EQ(SHIS.DIAGNOSTICO.get(), "");  // an empty diagnosis asks for nothing
    EXPECT_EQ(SHIS.OBSERVACION1.get(), "Paciente estable.");
}

TEST_F(Reports, AReportIsSavedOnlyWithAnExistingSpecialistAndAKnownDiagnosis) {
    int runs = 0;
    choosesSpecialist("", &runs);
    ScriptDriver d;
    d.type("?SHIS:DIAGNOSTICO", "Gripe")
        .press(key::TAB)
        .expectWindow("Select_Detalle_Diagnostico")
        .accept("?Select")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?SHIS:DIAGNOSTICO"), "Asma"); })
        .accept("?OK")  // no specialist: the picker runs and is cancelled
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?SHIS:CODSER"); })
        .close()
        .answer(rt::BUTTON_YES);  // what was typed goes
    ASSERT_TRUE(run(d, Historia_Informes_Frm, ui::InsertRecord));
    EXPECT_GE(runs, 1);
    EXPECT_TRUE(numbers().empty());
}

}  // namespace
}  // namespace clinora::care
