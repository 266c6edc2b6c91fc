// Prescriptions: numbered as numbers when the insert starts, lines dropped
// from the vademecums and the groups, and a new prescription left by its
// close box taking its lines with it.
#include <fstream>

#include "care/history/history.hpp"
#include "care/tests/history_fixture.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/medical/serbmedicamentos.hpp"
#include "core/dictionary/medical/serhrecipes.hpp"
#include "core/dictionary/medical/serhrecipesd.hpp"
#include "platform/ui/testing/refusal.hpp"

namespace clinora::care {
namespace {

using namespace testing;
using namespace core;

// Drives the prescription form by script and counts what it leaves in two files, SERHRECIPES for
// the prescription and SERHRECIPESD for its lines. Lines come from rows dragged out of the source
// tabs or from the detail form behind the insert button. The tests then leave the form by
// accepting, by the close box or by moving the focus to cancel, and the two counts show whether
// prescription and lines were kept or dropped together. The set-up provides one row to drag from
// each source, the patient in PRO and specialist M1 in SVD.
class Prescriptions : public HistoryStation {
protected:
    void SetUp() override {
        HistoryStation::SetUp();
        // Grupo3 names the group of the product stored below, so the third group tab has exactly
        // that row to drag.
        writeSuite("RutaDatos=" + datos + "\nGrupo3=ANALGES\n");
        put(SERBMEDICAMENTOS, [] {
            SERBM.MEDICAMENTO = "Ibuprofeno 400";
            SERBM.DOSIFICACION = "1 cada 8 horas";
        });
        put(INVENTML, [] {
            INV.CODPRO = "P1";
            INV.DESCRIP1 = "Acetaminofen";
            INV.GRUPOINV = "ANALGES";
        });
        patientInBuffer();
        // Only the code is set after the clear, so the name the form shows must come from the
        // record of M1.
        SVD.clear();
        SVD.CODSER = "M1";
    }
    // Counts the lines of the whole file, whichever prescription they belong to.
    static int lines() { return count(SERHRECIPESD); }
};

TEST_F(Prescriptions, DroppedRowsBecomeLinesAndAcceptingKeepsThem) {
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.value("?SERHRC:CODSER"), "M1");
         EXPECT_EQ(s.value("?SVD:NOMBRE"), "Dra. Rojas");
         EXPECT_EQ(s.control("?Groups:3").text, "ANALGES");
         // No Grupo4 is set, so the tab falls back to its numbered caption.
         EXPECT_EQ(s.control("?Groups:4").text, "Grupo 4");
     })
        .chooseTab("?Sources:3")
        .drag("?GeneralList", 1, "?LinesList")
        .drag("?GeneralList", 1, "?LinesList")
        .chooseTab("?Sources:4")
        .chooseTab("?Groups:3")
        .drag("?GroupsList", 1, "?LinesList")
        .inspect([](const Screen& s) {
            // Dropping the same row twice gives two lines, not one. A vademecum row joins medicine
            // and dosage, "Ibuprofeno 400" and "1 cada 8 horas", while the inventory product
            // leaves the indications empty.
            EXPECT_EQ(column(s, "?LinesList", 1),
                      (Strings{"Ibuprofeno 400: 1 cada 8 horas", "Ibuprofeno 400: 1 cada 8 horas", ""}));
        })
        .accept("?OK");
    ASSERT_TRUE(run(d, Historia_Recipes, ui::InsertRecord));
    EXPECT_EQ(ui::GlobalResponse, ui::RequestCompleted);
    ASSERT_TRUE(first(SERHRECIPES));
    EXPECT_EQ(SERHRC.CONTROLCHIS.get(), "1");
    EXPECT_EQ(SERHRC.CODIGO.get(), "000123");
    EXPECT_EQ(SERHRC.CODSER.get(), "M1");
    EXPECT_EQ(SERHRC.FECHAHISTORIA.get(), kToday);
    EXPECT_EQ(lines(), 3);
}

TEST_F(Prescriptions, ANewPrescriptionClosedByItsBoxGoesWithItsLines) {
    ScriptDriver d;
    d.chooseTab("?Sources:3").drag("?GeneralList", 1, "?LinesList").close();
    ASSERT_TRUE(run(d, Historia_Recipes, ui::InsertRecord));
    EXPECT_EQ(count(SERHRECIPES), 0);
    // A line is stored as soon as it is dropped, so zero here means that closing the form removed
    // it again.
    EXPECT_EQ(lines(), 0);
}

// The focus reaching "&Cancelar" of a new prescription with lines stores it
// with them, as "&Aceptar" would; without lines it stores nothing.
TEST_F(Prescriptions, TheFocusOnCancelKeepsANewPrescriptionWithLines) {
    for (const bool withLine : {true, false}) {
        SCOPED_TRACE(withLine ? "a line" : "no line");
        // Taken anew on each pass, because the first pass leaves its prescription and line behind:
        // the second starts from 1 and 1 and must end there.
        const int stored = count(SERHRECIPES), kept = lines();
        ScriptDriver d;
        if (withLine) d.chooseTab("?Sources:3").drag("?GeneralList", 1, "?LinesList");
        d.focus("?Cancel");
        // With a line the focus alone ends the form, so nothing more is scripted; without one the
        // form stays open until the button is pressed.
        if (!withLine) d.accept("?Cancel");
        ASSERT_TRUE(run(d, Historia_Recipes, ui::InsertRecord));
        EXPECT_EQ(ui::GlobalResponse, withLine ? ui::RequestCompleted : ui::RequestCancelled);
        EXPECT_EQ(count(SERHRECIPES), stored + (withLine ? 1 : 0));
        EXPECT_EQ(lines(), kept + (withLine ? 1 : 0));
    }
}

// A dropped row the store refuses is told and leaves no line.
TEST_F(Prescriptions, ARefusedDroppedLineIsToldAndLeavesNone) {
    // Refuses additions to the lines' file only, so the message has to come from the drop itself.
    ui::test::Refusal refusal(SERHRECIPESD.file(), {data::fileop::Add});
    ScriptDriver d;
    d.chooseTab("?Sources:3")
        .drag("?GeneralList", 1, "?LinesList")
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_TRUE(s.control("?LinesList").rows.empty()); })
        .close();
    ASSERT_TRUE(run(d, Historia_Recipes, ui::InsertRecord));
    ASSERT_EQ(d.messages().size(), 1u);
    // A match at position 0 checks just the start of the message and leaves the error detail after
    // it free.
    EXPECT_EQ(d.messages()[0].text.rfind("La línea del récipe no se guardó. Error: ", 0), 0u) << d.messages()[0].text;
    EXPECT_EQ(lines(), 0);
}

TEST_F(Prescriptions, ALineTypedByHandStartsItsIndicationsWithTheMedicine) {
    ScriptDriver d;
    d.accept("?Insert")
        .expectWindow("Detalle_Historia_Recipes_Frm")
        .type("?SERHRD:MEDICAMENTO", "Amoxicilina")
        .press(key::TAB)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?SERHRD:INDICACIONES"), "Amoxicilina: "); })
        .type("?SERHRD:INDICACIONES", "Amoxicilina: 500 mg")
        .accept("?OK")
        .accept("?Insert")
        .type("?SERHRD:MEDICAMENTO", "Otro")
        .accept("?OK")
        .inspect([](const Screen& s) {
            // Column 0 holds the medicine and column 1, checked in the first test, the
            // indications.
            EXPECT_EQ(column(s, "?LinesList", 0), (Strings{"Amoxicilina", "Otro"}));
        })
        .choose("?LinesList", 2)
        .accept("?Delete")  // at once, without a question
        .inspect([](const Screen& s) { EXPECT_EQ(column(s, "?LinesList", 0), (Strings{"Amoxicilina"})); })
        .accept("?OK");
    ASSERT_TRUE(run(d, Historia_Recipes, ui::InsertRecord));
    EXPECT_EQ(count(SERHRECIPES), 1);
    // Of the two typed lines "Otro" was deleted before accepting, so only "Amoxicilina" is stored.
    EXPECT_EQ(lines(), 1);
}

}  // namespace
}  // namespace clinora::care
