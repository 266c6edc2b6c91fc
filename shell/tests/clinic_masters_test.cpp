// The clinic's master tables: lists that follow the row above them, the
// reserved diagnoses table, cascades and restrictions, the question forms and
// the supplier behind each referring third party.
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/entidadgeo1.hpp"
#include "core/dictionary/files/entidadgeo2.hpp"
#include "core/dictionary/files/entidadgeo3.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/medical/hcmdiagnosticos.hpp"
#include "core/dictionary/medical/hcmdirectorio.hpp"
#include "core/dictionary/medical/serbanamnesis.hpp"
#include "core/dictionary/medical/serbclinico.hpp"
#include "core/dictionary/medical/serbdtabla.hpp"
#include "core/dictionary/medical/serbfarmacologico.hpp"
#include "core/dictionary/medical/serbhtabla.hpp"
#include "core/dictionary/medical/serblaboratorios.hpp"
#include "core/dictionary/medical/serbmedicamentos.hpp"
#include "core/dictionary/medical/serbprincipioact.hpp"
#include "core/dictionary/medical/serespecialidad.hpp"
#include "core/tests/party_forms_fixture.hpp"
#include "platform/rt/date.hpp"
#include "shell/src/clinic/exports.hpp"
#include "shell/src/clinic/masters.hpp"

namespace clinora::shell {
namespace {

using namespace core;
using namespace core::testing;

// The fixture adds no state of its own. Its helpers are static and work through the global record
// buffers (SERBH, SERBD and the others), so a store or a read leaves those buffers changed for
// whatever runs next, and some tests below depend on what is left there.
class Masters : public WindowStation {
protected:
    // Stores the header row and then one value row for each string, repeating the table's name in
    // each value because that name is what ties it to its header. An empty list gives a table that
    // exists but has no values.
    static void table(const std::string& name, std::initializer_list<const char*> values) {
        put(SERBHTABLA, [&] { SERBH.NOMTABLA = name; });
        for (const char* v : values)
            put(SERBDTABLA, [&] {
                SERBD.NOMTABLA = name;
                SERBD.DETTABLA = v;
            });
    }
    // Every record of a file, as `text` renders each one.
    static Strings all(const FileHandle& f, const std::function<std::string()>& text) {
        Strings out;
        // An EXPECT here records a failed open without leaving the function, so the loop still
        // runs and the Close below still pairs with this Open.
        EXPECT_EQ(f.access().Open(), data::Level::Benign);
        data::RecordFile& file = f.file();
        // Reads through key 0, so the lists the tests expect are in that key's order and not in
        // the order of storing: "TALLAS/M", typed after "TALLAS/S", comes out ahead of it.
        file.setKey(0);
        while (file.next() == 0) out.push_back(text());
        // Each successful next() has loaded the record into the file's global buffer, which is
        // where `text` reads it from. The caller must therefore not count on that buffer keeping
        // what it held before the call.
        f.access().Close();
        return out;
    }
    static Strings values() {
        // One "table/value" string for each value row, so a value left under an old table name
        // shows up as a wrong prefix.
        return all(SERBDTABLA, [] { return SERBD.NOMTABLA.get() + "/" + SERBD.DETTABLA.get(); });
    }
};

// Walks both lists of one window through insert, a reserved row, a refused delete and a rename.
// The script is only queued here and plays when run() opens the window, which is why the checks of
// a screen sit in lambdas.
TEST_F(Masters, TheValueListFollowsItsTableAndTheDiagnosesTableStaysAsItIs) {
    // The reserved table gets no values on purpose: the rule that a table with values cannot go
    // does not apply to it, so its staying put below comes from its being reserved.
    table(DiagnosesTable, {});
    table("COLORES", {"Azul", "Rojo"});
    table("TALLAS", {"S"});
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         // Tables list by name, so the rows are 1 COLORES, 2 the diagnoses table and 3 TALLAS. The
         // numbers given to choose() count from one in this order. The first row starts
         // highlighted, so the second list opens on the values of COLORES.
         EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"COLORES", DiagnosesTable, "TALLAS"}));
         EXPECT_EQ(column(s, "?Browse:2", 0), (Strings{"Azul", "Rojo"}));
     })
        .choose("?Browse:1", 3)
        .inspect([](const Screen& s) { EXPECT_EQ(column(s, "?Browse:2", 0), (Strings{"S"})); })
        // A new value belongs to the highlighted table.
        .accept("?Insert:2")
        .expectWindow("DTablas_Frm")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?SERBD:NOMTABLA"), "TALLAS"); })
        .type("?SERBD:DETTABLA", "M")
        .accept("?OK")
        .expectWindow("HTablas_Brw")
        .inspect([](const Screen& s) {
            // M was stored after S but lists before it, and the list is still on TALLAS after the
            // form closes.
            EXPECT_EQ(column(s, "?Browse:2", 0), (Strings{"M", "S"}));
        })
        // The diagnoses' stand-in: neither changed nor deleted, and nothing asked.
        .choose("?Browse:1", 2)
        .accept("?Change")
        .accept("?Delete")
        .expectWindow("HTablas_Brw")
        // nor by the keys and the double click that stand for the buttons
        .focus("?Browse:1")
        .press(key::DEL)
        .choose("?Browse:1", 2, true)
        .expectWindow("HTablas_Brw")
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?Browse:1"); })
        // A table with values cannot go.
        .choose("?Browse:1", 1)
        .accept("?Delete")
        .answer(rt::BUTTON_YES)
        .answer(rt::BUTTON_OK)
        // A new name carries its values along.
        .accept("?Change")
        .expectWindow("HTablas_Frm")
        .type("?SERBH:NOMTABLA", "TONOS")
        .accept("?OK")
        .expectWindow("HTablas_Brw")
        .accept("?Close");
    ASSERT_TRUE(run(d, HTablas_Brw));
    // The exact count also covers the reserved row: had Change, Delete, the DEL key or the double
    // click on it asked anything, there would be more than two. It is an ASSERT because the next
    // line reads the second message.
    ASSERT_EQ(d.messages().size(), 2u);  // the delete's question and its refusal
    // The refusal names the file that holds the dependent rows.
    EXPECT_NE(d.messages()[1].text.find("SERBDTabla"), std::string::npos) << d.messages()[1].text;
    // The form changed only the header from COLORES to TONOS, so Azul and Rojo under TONOS show
    // that the rename reached the value rows. Nothing is left under COLORES.
    EXPECT_EQ(values(), (Strings{"TALLAS/M", "TALLAS/S", "TONOS/Azul", "TONOS/Rojo"}));
    // The same three tables as at the start, one of them renamed: the refused delete removed no
    // header, and the reserved one is untouched.
    EXPECT_EQ(all(SERBHTABLA, [] { return SERBH.NOMTABLA.get(); }), (Strings{DiagnosesTable, "TALLAS", "TONOS"}));
}

TEST_F(Masters, AQuestionOfTheSelectionKindNamesATablePickedWhenTheTypedOneIsMissing) {
    // Pediatria sorts before SELECCIONE, so row 1, chosen below, is Pediatria although it is
    // stored second. The new question must then carry that speciality.
    put(SERESPECIALIDAD, [] { SESP.ESPECIALIDAD_ME = "SELECCIONE"; });
    put(SERESPECIALIDAD, [] { SESP.ESPECIALIDAD_ME = "Pediatria"; });
    // The one table a question can name here. The script types only "ALERG", which is no stored
    // name, so accepting the field opens the list of tables to pick from, and Select puts the full
    // name in the field.
    table("ALERGIAS", {"Polen"});
    ScriptDriver d;
    d.inspect([](const Screen& s) { EXPECT_TRUE(column(s, "?Browse:2", 0).empty()); })
        .choose("?Browse:1", 1)
        .accept("?Insert:2")
        .expectWindow("Update_Anamnesis")
        .inspect([](const Screen& s) {
            // The speciality comes from the highlighted row and the next two fields from the
            // form's defaults; nothing has been typed yet. The table's name stays hidden until the
            // question is of the selection kind, the third choice.
            EXPECT_EQ(s.value("?SERBA:ESPECIALIDAD_ME"), "Pediatria");
            EXPECT_EQ(s.value("?SERBA:TIPODATOEVALUAR"), "Observacion");
            EXPECT_EQ(s.value("?SERBA:PUBLICOPRIV"), "Basico");
            EXPECT_FALSE(s.shown("?SERBA:NOMTABLA"));
        })
        .type("?SERBA:DESCRIP1", "Alergias conocidas")
        .accept("?SERBA:TIPODATOEVALUAR:3")
        .inspect([](const Screen& s) { EXPECT_TRUE(s.shown("?SERBA:NOMTABLA")); })
        .type("?SERBA:NOMTABLA", "ALERG")
        .accept("?SERBA:NOMTABLA")
        .expectWindow("HTablas_Brw")
        .accept("?Select")
        .expectWindow("Update_Anamnesis")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?SERBA:NOMTABLA"), "ALERGIAS"); })
        .accept("?OK")
        .expectWindow("Especialidades_Brw")
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, "?Browse:2", 0), (Strings{"Alergias conocidas"}));
            // Column 2 shows the question's kind, which the script set by pressing the third
            // choice and not by typing.
            EXPECT_EQ(column(s, "?Browse:2", 2), (Strings{"Seleccion"}));
        })
        // Back to a yes/no question: the table goes.
        .accept("?Change:2")
        .accept("?SERBA:TIPODATOEVALUAR:2")
        .inspect([](const Screen& s) { EXPECT_FALSE(s.shown("?SERBA:NOMTABLA")); })
        .accept("?OK")
        .accept("?Close");
    ASSERT_TRUE(run(d, Especialidades_Brw));
    // Reads the stored record, since a hidden field could still hold its old text. In
    // "Pediatria/Si/No/" the middle slash belongs to the value "Si/No" and the last one is
    // followed by an empty table name: ALERGIAS was cleared when the kind went back to yes/no.
    EXPECT_EQ(all(SERBANAMNESIS,
                  [] {
                      return SERBA.ESPECIALIDAD_ME.get() + "/" + SERBA.TIPODATOEVALUAR.get() + "/" +
                             SERBA.NOMTABLA.get();
                  }),
              (Strings{"Pediatria/Si/No/"}));
}

// Specialities cascade in both directions: a rename rewrites the questions in both dependent files
// and a delete removes them, where a table with values refuses to be deleted.
TEST_F(Masters, ASpecialityTakesItsQuestionsAlongWhenRenamedOrDeleted) {
    put(SERESPECIALIDAD, [] { SESP.ESPECIALIDAD_ME = "Cardio"; });
    // Stored straight into the file, so the fields a form would prime, the speciality among them,
    // are filled in by hand.
    put(SERBANAMNESIS, [] {
        SERBA.DESCRIP1 = "Fuma";
        SERBA.ESPECIALIDAD_ME = "Cardio";
        SERBA.PUBLICOPRIV = "Basico";
        SERBA.TIPODATOEVALUAR = "Si/No";
    });
    // The pairs are chosen to sort in opposite ways: by text Colesterol comes before Soplo, by
    // system Cardiovascular-Linfatico comes before Laboratorio. The two tabs can then be told
    // apart by order alone.
    for (auto [text, system] : {std::pair{"Soplo", "Cardiovascular-Linfatico"}, {"Colesterol", "Laboratorio"}})
        put(SERBCLINICO, [&] {
            SERBC.DESCRIP1 = text;
            SERBC.TIPOSISTEMA = system;
            SERBC.ESPECIALIDAD_ME = "Cardio";
            SERBC.PUBLICOPRIV = "Basico";
            SERBC.TIPODATOEVALUAR = "Observacion";
        });
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(column(s, "?Browse:3", 1), (Strings{"Colesterol", "Soplo"}));
     })
        .chooseTab("?Tab3:2")
        .inspect([](const Screen& s) {
            // The second tab groups by system, so Soplo now leads. Both rows are still there, only
            // their order changes.
            EXPECT_EQ(column(s, "?Browse:3", 1), (Strings{"Soplo", "Colesterol"}));
        })
        .accept("?Change")
        .type("?SESP:ESPECIALIDAD_ME", "Cardiologia")
        .accept("?OK")
        .inspect([](const Screen& s) {
            // After the rename both lower lists must still find their rows. They would be empty if
            // the questions had kept "Cardio" while the highlighted row says "Cardiologia".
            EXPECT_EQ(column(s, "?Browse:2", 0), (Strings{"Fuma"}));
            EXPECT_EQ(column(s, "?Browse:3", 1).size(), 2u);
        })
        .accept("?Close");
    ASSERT_TRUE(run(d, Especialidades_Brw));
    // Two entries for two questions, both with the new name: the cascade reaches each dependent
    // record and not just the first.
    EXPECT_EQ(all(SERBCLINICO, [] { return SERBC.ESPECIALIDAD_ME.get(); }), (Strings{"Cardiologia", "Cardiologia"}));

    // A second run on the same data. The only speciality is highlighted on opening, so no row is
    // chosen, and one Yes is enough because no refusal follows.
    ScriptDriver del;
    del.accept("?Delete").answer(rt::BUTTON_YES).accept("?Close");
    ASSERT_TRUE(run(del, Especialidades_Brw));
    EXPECT_TRUE(all(SERESPECIALIDAD, [] { return SESP.ESPECIALIDAD_ME.get(); }).empty());
    EXPECT_TRUE(all(SERBANAMNESIS, [] { return SERBA.DESCRIP1.get(); }).empty());
    EXPECT_TRUE(all(SERBCLINICO, [] { return SERBC.DESCRIP1.get(); }).empty());
}

// Two referring parties may share a tax id, but the supplier file gets one row for that id. The
// party's own form demands the id before it stores anything.
TEST_F(Masters, EachThirdPartyIsASupplierOnceUnderItsTaxId) {
    ScriptDriver d;
    d.accept("?Insert")
        .expectWindow("Terceros_referidores_Frm")
        .type("?HDIR:RIFCLI", "J-123")
        .type("?HDIR:DESCRIP", "Clinica Norte")
        .type("?HDIR:TELCLI", "555-1")
        .type("?HDIR:DIRCLI", "Av. 1")
        .accept("?OK")
        .expectWindow("Terceros_referidores_Brw")
        .accept("?Insert")
        .type("?HDIR:RIFCLI", "J-123")
        .type("?HDIR:DESCRIP", "Clinica Norte II")
        .accept("?OK")
        .accept("?Insert")
        .type("?HDIR:DESCRIP", "Sin documento")
        .accept("?OK")  // refused: the tax id is needed
        .expectWindow("Terceros_referidores_Frm")
        .accept("?Cancel")
        .answer(rt::BUTTON_YES)
        .inspect([](const Screen& s) {
            // The third party, typed without a tax id, is missing: OK left its form open, and
            // Cancel with Yes dropped what had been typed.
            EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"Clinica Norte", "Clinica Norte II"}));
        })
        .accept("?Close");
    ASSERT_TRUE(run(d, Terceros_referidores_Brw));
    // Codes run 1, 2 in the order of entry without being typed, and the party that was refused
    // left no record.
    EXPECT_EQ(all(HCMDIRECTORIO, [] { return std::to_string(HDIR.CODCLI) + " " + HDIR.DESCRIP.get(); }),
              (Strings{"1 Clinica Norte", "2 Clinica Norte II"}));
    // One supplier for two parties. Its name, address and phone are the first party's, so the
    // second insert under J-123 neither added a row nor wrote "Clinica Norte II" over the name.
    // The kind and the region were not typed in the form, and the space before SELECCIONE is part
    // of the stored text.
    EXPECT_EQ(all(PROCLIML,
                  [] {
                      return std::to_string(PRO.TIPREG) + "|" + PRO.CODIGO.get() + "|" + PRO.NOMBRE.get() + "|" +
                             PRO.DIRECC1.get() + "|" + PRO.NUMTEL.get() + "|" + PRO.TIPOPRO.get() + "|" +
                             PRO.NOMBREEGEO3.get();
                  }),
              (Strings{"0|J-123|Clinica Norte|Av. 1|555-1|Nacional| SELECCIONE"}));
}

TEST_F(Masters, RegionLevelsFollowTheirParentAndNewOnesArePrimedWithIt) {
    // Chile > Maule > Talca, and Peru alone: each level by its field labels.
    for (auto [file, parent, name] : {std::tuple{&ENTIDADGEO1, "", "NOMBREEGEO1=Chile"},
                                      {&ENTIDADGEO1, "", "NOMBREEGEO1=Peru"},
                                      {&ENTIDADGEO2, "NOMBREEGEO1=Chile", "NOMBREEGEO2=Maule"},
                                      {&ENTIDADGEO3, "NOMBREEGEO2=Maule", "NOMBREEGEO3=Talca"}})
        put(*file, [&, f = file] {
            // Each text is "FIELD=value", cut at the first equals sign. The top level passes an
            // empty parent, which has no equals sign and is skipped, so only its own name is set.
            // For Maule both halves apply: first the parent Chile, then its own name.
            for (std::string pair : {std::string(parent), std::string(name)})
                if (auto eq = pair.find('='); eq != std::string::npos)
                    f->buffer().setText(pair.substr(0, eq), pair.substr(eq + 1));
        });
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         // Chile is highlighted on opening and Maule below it, so the third list shows Talca
         // through two steps of following.
         EXPECT_EQ(column(s, "?Browse:2", 0), (Strings{"Maule"}));
         EXPECT_EQ(column(s, "?Browse:3", 0), (Strings{"Talca"}));
     })
        .choose("?Browse:1", 2)
        .inspect([](const Screen& s) {
            // Peru has no second level, and the third list must empty with it. Talca still showing
            // here would mean that list kept the row of the earlier parent.
            EXPECT_TRUE(column(s, "?Browse:2", 0).empty());
            EXPECT_TRUE(column(s, "?Browse:3", 0).empty());
        })
        .accept("?Insert:2")
        .expectWindow("Update_Regiones2")
        .type("?ENG2:NOMBREEGEO2", "Lima")
        .accept("?OK")
        .type("?ENG2:NOMBREEGEO2", "Cusco")
        .accept("?OK")
        .accept("?Cancel")
        .expectWindow("Regiones_Geograficas_Brw")
        .inspect([](const Screen& s) {
            // Lima and Cusco came from one opening of the form, which stays up after OK for the
            // next insert until Cancel. That Cancel needs no answer, as nothing was typed after
            // the last OK.
            EXPECT_EQ(column(s, "?Browse:2", 0), (Strings{"Cusco", "Lima"}));
        })
        // A parent with children stays.
        .choose("?Browse:1", 1)
        .accept("?Delete")
        .answer(rt::BUTTON_YES)
        .answer(rt::BUTTON_OK)
        .accept("?Close");
    ASSERT_TRUE(run(d, Regiones_Geograficas_Brw));
    // The script never typed a parent, so Peru in both new records comes from priming, and it was
    // primed again for the second insert.
    EXPECT_EQ(all(ENTIDADGEO2, [] { return ENG2.NOMBREEGEO1.get() + "/" + ENG2.NOMBREEGEO2.get(); }),
              (Strings{"Chile/Maule", "Peru/Cusco", "Peru/Lima"}));
    // Chile is still stored after the Yes to its delete: Maule hangs from it, and the second
    // answer only closes the refusal.
    EXPECT_EQ(all(ENTIDADGEO1, [] { return ENG1.NOMBREEGEO1.get(); }), (Strings{"Chile", "Peru"}));
}

TEST_F(Masters, AMedicineNamesListedNamesPickedWhenTypedWrongAndItsTabPrimesANewOne) {
    // Two laboratories, so that picking row 2, Roche, differs from just taking the row highlighted
    // on opening.
    put(SERBLABORATORIOS, [] { SERBL.NOM_LAB = "Bayer"; });
    put(SERBLABORATORIOS, [] { SERBL.NOM_LAB = "Roche"; });
    put(SERBPRINCIPIOACT, [] { SERBP.PRINCIPIOACTIVO = "Paracetamol"; });
    put(SERBFARMACOLOGICO, [] { SERBF.FARMACOLOGICO = "Analgesico"; });
    ScriptDriver d;
    // The tab's button picks the laboratory the list is narrowed to, and a medicine inserted from
    // there starts with that laboratory. "Paracetamol" matches a stored name and opens no picker;
    // "Anal" is not a whole name, so its picker opens.
    d.chooseTab("?Tab:2")
        .accept("?TabButton:2")
        .expectWindow("SelectSERBLaboratorios")
        .choose("?Browse:1", 2)
        .accept("?Select")
        .expectWindow("Medicamentos_V_Brw")
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?TabText:2").text, "Roche"); })
        .accept("?Insert")
        .expectWindow("Medicamentos_V_Form")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?SERBM:NOM_LAB"), "Roche"); })
        .type("?SERBM:PRINCIPIOACTIVO", "Paracetamol")
        .accept("?SERBM:PRINCIPIOACTIVO")
        .type("?SERBM:FARMACOLOGICO", "Anal")
        .accept("?SERBM:FARMACOLOGICO")
        .expectWindow("SelectSERBFarmacologico")
        .accept("?Select")
        .expectWindow("Medicamentos_V_Form")
        .type("?SERBM:MEDICAMENTO", "Tempra")
        .type("?SERBM:INDICACIONES", "Fiebre")
        .accept("?OK")
        .expectWindow("Medicamentos_V_Brw")
        .inspect([](const Screen& s) { EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"Tempra"})); })
        // A name left out of its list cannot be stored.
        .accept("?Insert")
        .type("?SERBM:NOM_LAB", "Nadie")
        .accept("?SERBM:NOM_LAB")
        .expectWindow("SelectSERBLaboratorios")
        .accept("?Close")
        .expectWindow("Medicamentos_V_Form")
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?SERBM:NOM_LAB"); })
        .accept("?Cancel")
        .answer(rt::BUTTON_YES)
        .accept("?Close");
    ASSERT_TRUE(run(d, Medicamentos_V_Brw));
    // A single record: the picked "Analgesico" replaced the typed "Anal", and the second insert,
    // cancelled with the unlisted laboratory "Nadie", stored nothing.
    EXPECT_EQ(all(SERBMEDICAMENTOS,
                  [] {
                      return SERBM.NOM_LAB.get() + "|" + SERBM.PRINCIPIOACTIVO.get() + "|" + SERBM.FARMACOLOGICO.get() +
                             "|" + SERBM.MEDICAMENTO.get() + "|" + SERBM.INDICACIONES.get();
                  }),
              (Strings{"Roche|Paracetamol|Analgesico|Tempra|Fiebre"}));

    // A laboratory a medicine names keeps it from going.
    ScriptDriver labs;
    // Row 2 is Roche, the laboratory Tempra names. The first answer confirms the delete and the
    // second closes the refusal.
    labs.choose("?Browse:1", 2).accept("?Delete").answer(rt::BUTTON_YES).answer(rt::BUTTON_OK).accept("?Close");
    ASSERT_TRUE(run(labs, SelectSERBLaboratorios));
    EXPECT_EQ(all(SERBLABORATORIOS, [] { return SERBL.NOM_LAB.get(); }), (Strings{"Bayer", "Roche"}));
}

TEST_F(Masters, SalesRowsShowCreditsNegatedAndLeaveOutWhatTheBookDoesNot) {
    const std::int32_t day = rt::date(5, 10, 2026);
    // The fields of a document that decide whether and how it appears in the sales rows. Names and
    // rates common to all of them are set in the loop.
    struct Doc {
        std::int32_t date;
        const char* kind;
        int reg, type;
        const char *numref, *numdoc;
        long fiscal;
        double total, withheld;
    };
    // Four of these eight must not appear, each for a reason of its own: the kind N/CxRETIMP, the
    // document type 3, the record type 0, and a date one day past the range.
    for (const Doc& d : {Doc{day, "FAC", 1, 0, "F-1", "", 0, 50, 0},
                         {day, "FAC", 1, 0, "F-2", "", 1234, 60, 0},
                         {day, "N/CxFAC", 1, 0, "F-1", "NC-1", 77, 100, 8},
                         {day, "DEVxFAC", 1, 0, "DV-1", "F-2", 0, 20, 3},  // a return's own number in NUMREF
                         {day, "N/CxRETIMP", 1, 0, "F-1", "NR-1", 0, 5, 0},
                         {day, "FAC", 1, 3, "F-3", "", 0, 9, 0},
                         {day, "FAC", 0, 0, "C-1", "", 0, 9, 0},
                         {day + 1, "FAC", 1, 0, "F-4", "", 0, 9, 0}})
        put(CPDOCUML, [&] {
            CPD.FECEMIS = d.date;
            CPD.TIPTRAN = d.kind;
            CPD.TIPREG = d.reg;
            CPD.TIPODOC = d.type;
            CPD.NUMREF = d.numref;
            CPD.NUMDOC = d.numdoc;
            CPD.COM_FISCAL = d.fiscal;
            CPD.MONTOTOT = rt::Decimal::fromDouble(d.total, 2);
            CPD.MONTORETIMP = rt::Decimal::fromDouble(d.withheld, 2);
            CPD.PORIMP = rt::Decimal::fromDouble(16, 2);
        });
    // The same day as both ends still returns that day's documents, so the range includes its
    // limits.
    const auto rows = SalesRows(day, day);
    // Joins the columns under test into one string: six text cells, then three numbers cut to
    // whole ones, which loses nothing with the whole amounts used here.
    auto cells = [](const std::vector<SalesCell>& r) {
        std::string out;
        for (int c : {0, 6, 7, 8, 9, 10}) out += r[std::size_t(c)].text + "|";
        for (int c : {11, 14, 16}) out += std::to_string(int(r[std::size_t(c)].number)) + "|";
        return out;
    };
    Strings shown;
    // How the cells come about: an invoice with fiscal number 1234 shows it padded to ten digits,
    // one without shows its NUMREF, "F-1". N/CxFAC takes its own number from NUMDOC and the
    // invoice from NUMREF; DEVxFAC takes them the other way round. The N/CxFAC amount is its total
    // plus the tax withheld, 100 + 8, shown as -108, while the return of 20 with 3 withheld stays
    // at -20.
    for (const auto& r : rows) shown.push_back(cells(r));
    // Kinds in key order: DEVxFAC, FAC, N/CxFAC; a credit's amounts are negated, its rate is a rate.
    EXPECT_EQ(shown, (Strings{"1|0000000000||DV-1|02|F-2|-20|16|-3|", "2|F-1|||01||50|16|0|",
                              "3|0000001234|||01||60|16|0|", "4|0000000077||NC-1|02|F-1|-108|16|-8|"}));

    const std::string path = (std::filesystem::path(program) / "ventas.xlsx").string();
    ASSERT_TRUE(WriteSalesWorkbook(path, day, day));
    // Checks only that a file with something in it was written; the cells themselves were checked
    // through SalesRows above.
    EXPECT_GT(std::filesystem::file_size(path), 0u);
}

// Insert on each master list opens its form, as "&Agregar" does; Delete
// with nothing to delete opens nothing.
// Each name picker of the medicines takes its row by a double click, by Enter
// on the list and by "&Seleccionar".
TEST_F(Masters, EachGestureOfTheNamePickersTakesTheRow) {
    put(SERBLABORATORIOS, [] { SERBL.NOM_LAB = "Bayer"; });
    put(SERBLABORATORIOS, [] { SERBL.NOM_LAB = "Roche"; });
    put(SERBPRINCIPIOACT, [] { SERBP.PRINCIPIOACTIVO = "Ibuprofeno"; });
    put(SERBPRINCIPIOACT, [] { SERBP.PRINCIPIOACTIVO = "Paracetamol"; });
    put(SERBFARMACOLOGICO, [] { SERBF.FARMACOLOGICO = "Analgesico"; });
    put(SERBFARMACOLOGICO, [] { SERBF.FARMACOLOGICO = "Antibiotico"; });
    // For each picker, the function that opens it, a reader of the buffer it fills, and the name
    // on row 2 in key order. Row 2 is used because row 1 is highlighted anyway and would not show
    // that the gesture took the row it was made on.
    const struct {
        void (*picker)();
        std::string (*chosen)();
        const char* second;
    } pickers[] = {
        {SelectSERBLaboratorios, [] { return std::string(rt::clip(SERBL.NOM_LAB.get())); }, "Roche"},
        {SelectSERBPrincipioAct, [] { return std::string(rt::clip(SERBP.PRINCIPIOACTIVO.get())); }, "Paracetamol"},
        {SelectSERBFarmacologico, [] { return std::string(rt::clip(SERBF.FARMACOLOGICO.get())); }, "Antibiotico"},
    };
    // The lambdas capture nothing, so they convert to plain function pointers. Each one only adds
    // its steps to the script it is given.
    const struct {
        const char* gesture;
        void (*act)(ScriptDriver&);
    } gestures[] = {
        {"a double click", [](ScriptDriver& d) { d.choose("?Browse:1", 2, true); }},
        {"Enter", [](ScriptDriver& d) { d.choose("?Browse:1", 2).focus("?Browse:1").press(key::ENTER); }},
        {"S&eleccionar", [](ScriptDriver& d) { d.choose("?Browse:1", 2).accept("?Select"); }},
    };
    for (const auto& p : pickers)
        for (const auto& g : gestures) {
            SCOPED_TRACE(std::string(p.second) + " " + g.gesture);
            ScriptDriver d;
            g.act(d);
            // The completed response tells a row taken from a picker merely closed, and the line
            // after it checks which row was left in the buffer.
            EXPECT_EQ(pick(d, p.picker), ui::RequestCompleted);
            EXPECT_EQ(p.chosen(), p.second);
        }
}

// Names stored in mixed case, found typed in small letters: each list's
// "&Localizar:" entry, or a letter pressed on a list that steps.
TEST_F(Masters, EachListFindsANameTypedInSmallLetters) {
    for (const char* d : {"Asma", "Dengue", "Diabetes mellitus"}) put(HCMDIAGNOSTICOS, [&] { DIAG.DIAGNOSTICO = d; });
    for (const char* t : {"Alergias", "colores", "Dolor"}) table(t, {});
    for (const char* e : {"Cardiología", "pediatría"}) put(SERESPECIALIDAD, [&] { SESP.ESPECIALIDAD_ME = e; });
    // Ignoring case, "ibuprofeno" sorts before the longer "IBUPROFENO RETARD", so "ibu" must stop
    // at the short one. In plain byte order the one in capitals would come first.
    for (const char* m : {"Aspirina", "ibuprofeno", "IBUPROFENO RETARD", "Tempra"})
        put(SERBMEDICAMENTOS, [&] { SERBM.MEDICAMENTO = m; });
    // "PF" < "PHARMA" < "Pfizer" as stored: a search in capitals took it.
    for (const char* l : {"Bayer", "PHARMA NOVA", "Pfizer"}) put(SERBLABORATORIOS, [&] { SERBL.NOM_LAB = l; });
    // The same trap as with the laboratories: byte order puts PARCHE before Paracetamol, so a
    // search for "PARA" in capitals would stop at PARCHE. ANTIACIDO plays that part for "analg"
    // below.
    for (const char* p : {"PARCHE", "Paracetamol"}) put(SERBPRINCIPIOACT, [&] { SERBP.PRINCIPIOACTIVO = p; });
    for (const char* f : {"ANTIACIDO", "Analgésico"}) put(SERBFARMACOLOGICO, [&] { SERBF.FARMACOLOGICO = f; });
    const struct {
        void (*list)();
        int request;
        const char* typed;  // in the entry; one letter: pressed on the list
        const char* expected;
    } rows[] = {
        {Diagnosticos_Brw, 0, "diab", "Diabetes mellitus"},
        {HTablas_Brw, 0, "C", "colores"},
        {Especialidades_Brw, 0, "P", "pediatría"},
        {Medicamentos_V_Brw, 0, "ibu", "ibuprofeno"},
        {SelectSERBLaboratorios, ui::SelectRecord, "pf", "Pfizer"},
        {SelectSERBPrincipioAct, ui::SelectRecord, "para", "Paracetamol"},
        {SelectSERBFarmacologico, ui::SelectRecord, "analg", "Analgésico"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        ScriptDriver d;
        // Lists without a locator entry step by the letter pressed, so the length of `typed`
        // decides which way the search is made.
        if (std::string(r.typed).size() == 1)
            d.focus("?Browse:1").press(r.typed[0]);
        else
            d.type("?Locator", r.typed).accept("?Locator");
        // The highlight is read while the list is open, before Close. The request passed to run
        // matters too: the pickers are opened to select, the other lists with 0.
        d.inspect([&r](const Screen& s) { EXPECT_EQ(highlighted(s, "?Browse:1"), r.expected); }).accept("?Close");
        ASSERT_TRUE(run(d, r.list, r.request));
    }
}

// A name that differs from a stored one only in capitals or accents is
// refused by its form with the duplicate-key message; nothing is stored.
TEST_F(Masters, EachFormRefusesANameThatDiffersOnlyInCapitals) {
    put(SERBLABORATORIOS, [] { SERBL.NOM_LAB = "Pfizer"; });
    put(SERBPRINCIPIOACT, [] { SERBP.PRINCIPIOACTIVO = "Paracetamol"; });
    put(SERBFARMACOLOGICO, [] { SERBF.FARMACOLOGICO = "Analgésico"; });
    table("Colores", {"Azul"});
    put(SERESPECIALIDAD, [] { SESP.ESPECIALIDAD_ME = "Pediatria"; });
    // Each typed name collides with the one stored above by capitals, by accents or by both:
    // "ANALGESICO" against "Analgésico", "PEDIATRÍA" against "Pediatria".
    const struct {
        void (*form)();
        const char* window;
        const char* field;
        const char* typed;
        const FileHandle* file;
    } rows[] = {
        {Laboratorios_V_Form, "Laboratorios_V_Form", "?SERBL:NOM_LAB", "PFIZER", &SERBLABORATORIOS},
        {PrincipioAct_V_Form, "PrincipioAct_V_Form", "?SERBP:PRINCIPIOACTIVO", "paracetamol", &SERBPRINCIPIOACT},
        {Farmacologico_V_Form, "Farmacologico_V_Form", "?SERBF:FARMACOLOGICO", "ANALGESICO", &SERBFARMACOLOGICO},
        {HTablas_Frm, "HTablas_Frm", "?SERBH:NOMTABLA", "COLORES", &SERBHTABLA},
        {DTablas_Frm, "DTablas_Frm", "?SERBD:DETTABLA", "AZUL", &SERBDTABLA},
        {Especialidad_FRM, "Especialidad_FRM", "?SESP:ESPECIALIDAD_ME", "PEDIATRÍA", &SERESPECIALIDAD},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        // Set again on each pass because the run for HTablas_Frm types into this same buffer. The
        // value form needs "Colores" here, or "AZUL" would be a new value of another table and no
        // duplicate.
        SERBH.NOMTABLA = "Colores";  // the table a new value is of
        // The records are only counted, so the text of each is left empty.
        const std::size_t before = all(*r.file, [] { return std::string(); }).size();
        ScriptDriver d;
        d.type(r.field, r.typed)
            .accept("?OK")
            .answer(rt::BUTTON_OK)
            .expectWindow(r.window)
            .accept("?Cancel")
            .answer(rt::BUTTON_YES);
        ASSERT_TRUE(run(d, r.form, ui::InsertRecord));
        // Stops here when no message came, since the next line reads the first one.
        ASSERT_FALSE(d.messages().empty());
        EXPECT_NE(d.messages()[0].text.find("Este registro ya existe"), std::string::npos) << d.messages()[0].text;
        EXPECT_EQ(all(*r.file, [] { return std::string(); }).size(), before);
    }
}

// The medicine's form takes "bayer" for the laboratory "Bayer": no picker.
// The name found keeps the letters typed, and the medicine is still that
// laboratory's: listed under it, renamed with it.
TEST_F(Masters, AMedicinesLaboratoryTypedInSmallLettersIsTheStoredOne) {
    put(SERBLABORATORIOS, [] { SERBL.NOM_LAB = "Bayer"; });
    put(SERBPRINCIPIOACT, [] { SERBP.PRINCIPIOACTIVO = "Paracetamol"; });
    put(SERBFARMACOLOGICO, [] { SERBF.FARMACOLOGICO = "Analgesico"; });
    ScriptDriver d;
    // Opens the medicine's form directly, without its list. Each name is accepted right after it
    // is typed, as that is when a missing name would open its picker.
    d.type("?SERBM:NOM_LAB", "bayer")
        .accept("?SERBM:NOM_LAB")
        .expectWindow("Medicamentos_V_Form")
        .type("?SERBM:PRINCIPIOACTIVO", "PARACETAMOL")
        .accept("?SERBM:PRINCIPIOACTIVO")
        .type("?SERBM:FARMACOLOGICO", "analgésico")
        .accept("?SERBM:FARMACOLOGICO")
        .expectWindow("Medicamentos_V_Form")
        .type("?SERBM:MEDICAMENTO", "Aspirina")
        .accept("?OK");
    ASSERT_TRUE(run(d, Medicamentos_V_Form, ui::InsertRecord));
    // The form is the only window opened, so all three names were found despite their different
    // capitals and accents.
    EXPECT_EQ(d.windowsOpened(), (std::vector<std::string>{"Medicamentos_V_Form"}));
    // Kept as a function because the file is read twice, before and after the laboratory is
    // renamed.
    const auto medicines = [] {
        return all(SERBMEDICAMENTOS, [] {
            return SERBM.NOM_LAB.get() + "|" + SERBM.PRINCIPIOACTIVO.get() + "|" + SERBM.FARMACOLOGICO.get() + "|" +
                   SERBM.MEDICAMENTO.get();
        });
    };
    EXPECT_EQ(medicines(), (Strings{"bayer|PARACETAMOL|analgésico|Aspirina"}));

    // The tab is set to the stored "Bayer" while the medicine holds "bayer", so the medicine is
    // listed only if the narrowing ignores case.
    ScriptDriver tab;
    tab.chooseTab("?Tab:2")
        .accept("?TabButton:2")
        .expectWindow("SelectSERBLaboratorios")
        .accept("?Select")
        .expectWindow("Medicamentos_V_Brw")
        .inspect([](const Screen& s) { EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"Aspirina"})); })
        .accept("?Close");
    ASSERT_TRUE(run(tab, Medicamentos_V_Brw));
    ScriptDriver rename;
    rename.accept("?Change")
        .expectWindow("Laboratorios_V_Form")
        .type("?SERBL:NOM_LAB", "Bayer AG")
        .accept("?OK")
        .expectWindow("SelectSERBLaboratorios")
        .accept("?Close");
    ASSERT_TRUE(run(rename, SelectSERBLaboratorios));
    // The rename finds the medicine through "bayer" and writes the new name as typed in the
    // laboratory's form; the other two names keep the letters they had.
    EXPECT_EQ(medicines(), (Strings{"Bayer AG|PARACETAMOL|analgésico|Aspirina"}));
}

// Leaving a form with something typed, by Esc or "&Cancelar", asks first:
// No keeps the form with the typing, Yes leaves with nothing stored.
TEST_F(Masters, EachFormAsksBeforeWhatWasTypedGoes) {
    put(SERESPECIALIDAD, [] { SESP.ESPECIALIDAD_ME = "Pediatria"; });
    // The rows that differ only in `byEsc` check both ways out of the same form; the question must
    // not depend on which one is used.
    const struct {
        void (*form)();
        const char* window;
        const char* field;
        bool byEsc;  // else "&Cancelar"
        const FileHandle* file;
    } rows[] = {
        {Especialidad_FRM, "Especialidad_FRM", "?SESP:ESPECIALIDAD_ME", true, &SERESPECIALIDAD},
        {Especialidad_FRM, "Especialidad_FRM", "?SESP:ESPECIALIDAD_ME", false, &SERESPECIALIDAD},
        {Update_Anamnesis, "Update_Anamnesis", "?SERBA:DESCRIP1", true, &SERBANAMNESIS},
        {Update_Clinico, "Update_Clinico", "?SERBC:DESCRIP1", false, &SERBCLINICO},
        {Terceros_referidores_Frm, "Terceros_referidores_Frm", "?HDIR:DESCRIP", true, &HCMDIRECTORIO},
        {Terceros_referidores_Frm, "Terceros_referidores_Frm", "?HDIR:DESCRIP", false, &HCMDIRECTORIO},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.window) + (r.byEsc ? " Esc" : " Cancelar"));
        const std::size_t before = all(*r.file, [] { return std::string(); }).size();
        ScriptDriver d;
        d.type(r.field, "Nuevo");
        // Only the first attempt to leave varies. It is answered No, so the form must still be up
        // with "Nuevo" in the field; the second attempt is Cancel for every row and is answered
        // Yes.
        r.byEsc ? d.press(key::ESC) : d.accept("?Cancel");
        d.answer(rt::BUTTON_NO)
            .expectWindow(r.window)
            .inspect([&r](const Screen& s) { EXPECT_EQ(s.value(r.field), "Nuevo"); })
            .accept("?Cancel")
            .answer(rt::BUTTON_YES);
        ASSERT_TRUE(run(d, r.form, ui::InsertRecord));
        // One question for each attempt: having answered No once does not silence the second.
        ASSERT_EQ(d.messages().size(), 2u);
        EXPECT_EQ(d.messages()[0].title, "Se perderán los cambios!");
        EXPECT_EQ(all(*r.file, [] { return std::string(); }).size(), before);  // nothing stored
    }
}

// Ctrl+H in a field of a form brings back what that field held in the last
// record the form saved.
TEST_F(Masters, CtrlHBringsBackWhatEachFormSavedLast) {
    put(SERESPECIALIDAD, [] { SESP.ESPECIALIDAD_ME = "Pediatria"; });
    const struct {
        void (*form)();
        const char* field;
        const char* saved;
        // Only the third party's row sets this, as its form refuses to save without a tax id. The
        // default lets the other rows leave it out.
        const char* alsoRequired = nullptr;  // typed with it
    } rows[] = {
        // The questions' forms first: they are primed with the speciality
        // in the buffer ("Pediatria"), which the speciality's own form clears.
        {Update_Anamnesis, "?SERBA:DESCRIP1", "Fuma"},
        {Update_Clinico, "?SERBC:DESCRIP1", "Soplo"},
        {Especialidad_FRM, "?SESP:ESPECIALIDAD_ME", "Cardiologia"},
        {Terceros_referidores_Frm, "?HDIR:DESCRIP", "Clinica Norte", "?HDIR:RIFCLI"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.field);
        // Two separate runs of the same form: the first saves the value and closes, the second
        // recalls it, so what Ctrl+H brings back has to outlive the window.
        ScriptDriver first;
        if (r.alsoRequired) first.type(r.alsoRequired, "J-1");
        first.type(r.field, r.saved).accept("?OK");
        ASSERT_TRUE(run(first, r.form, ui::InsertRecord));
        ScriptDriver d;
        // The field is first seen empty, which shows that the value comes from the key and not
        // from priming. Once recalled it counts as a change, so Cancel asks and is answered Yes.
        d.focus(r.field)
            .inspect([&r](const Screen& s) { EXPECT_EQ(s.value(r.field), ""); })
            .press(key::ctrl('H'))
            .inspect([&r](const Screen& s) { EXPECT_EQ(s.value(r.field), r.saved); })
            .accept("?Cancel")
            .answer(rt::BUTTON_YES);
        ASSERT_TRUE(run(d, r.form, ui::InsertRecord));
    }
}

TEST_F(Masters, InsertOnEachListOpensItsFormAndDeleteOnAnEmptyOneNothing) {
    struct Row {
        void (*list)();
        const char* window;
        const char* form;
    };
    // Nothing is stored in this test, so every list opens empty and DEL has no row to act on.
    const Row rows[] = {
        {Diagnosticos_Brw, "Diagnosticos_Brw", "UpdateDiagnosticos"},
        {HTablas_Brw, "HTablas_Brw", "HTablas_Frm"},
        {Especialidades_Brw, "Especialidades_Brw", "Especialidad_FRM"},
        {Terceros_referidores_Brw, "Terceros_referidores_Brw", "Terceros_referidores_Frm"},
        {Regiones_Geograficas_Brw, "Regiones_Geograficas_Brw", "Update_Regiones1"},
        {Medicamentos_V_Brw, "Medicamentos_V_Brw", "Medicamentos_V_Form"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.window);
        ScriptDriver d;
        // The form is closed with nothing typed, so no question needs an answer. After DEL the
        // focus must still be on the list.
        d.focus("?Browse:1")
            .press(key::INSERT)
            .expectWindow(r.form)
            .close()
            .expectWindow(r.window)
            .press(key::DEL)
            .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?Browse:1"); })
            .accept("?Close");
        ASSERT_TRUE(run(d, r.list));
        // The exact list of windows shows that DEL opened no second form.
        EXPECT_EQ(d.windowsOpened(), (std::vector<std::string>{r.window, r.form}));
    }
}

// The lists' own headings: the title, and the specialities' second heading.
TEST_F(Masters, TheListsCarryTheirOwnHeadings) {
    const struct {
        void (*list)();
        const char* title;
        const char* second;  // the text under it, or none
    } rows[] = {
        {Especialidades_Brw, "Mantenimiento especialidades", "Configurador de historia medica por especialidad"},
        {Medicamentos_V_Brw, "Vademecum General", nullptr},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.title);
        ScriptDriver d;
        d.inspect([&](const Screen& s) {
             EXPECT_EQ(s.state().props.title, r.title);
             // Only the specialities' list has a text under its title; for the medicines' list
             // there is nothing further to check.
             if (r.second) {
                 EXPECT_EQ(s.control("?Heading:1").text, r.second);
             }
         }).accept("?Close");
        ASSERT_TRUE(run(d, r.list));
    }
}

TEST_F(Masters, TheDiagnosesListAndItsFormAreBothHeadedDiagnosticos) {
    ScriptDriver d;
    // One check used for both windows, so the list and its form cannot drift apart in their title.
    const auto headed = [](const Screen& s) { EXPECT_EQ(s.state().props.title, "Diagnósticos"); };
    d.inspect(headed)
        .focus("?Browse:1")
        .press(key::INSERT)
        .expectWindow("UpdateDiagnosticos")
        .inspect(headed)
        .close()
        .accept("?Close");
    ASSERT_TRUE(run(d, Diagnosticos_Brw));
    EXPECT_EQ(d.windowsOpened(), (std::vector<std::string>{"Diagnosticos_Brw", "UpdateDiagnosticos"}));
}

// On a row of the tables or of the medicines a double click opens the form
// to change it and Delete deletes it through the form, whose delete asks
// first; No keeps the row.
TEST_F(Masters, ADoubleClickAndDeleteOnARowActAsTheirButtons) {
    // COLORES has a value and could not be deleted anyway, but the answer No comes first, so that
    // refusal is never reached.
    table("COLORES", {"Azul"});
    put(SERBMEDICAMENTOS, [] { SERBM.MEDICAMENTO = "Aspirina"; });
    const struct {
        void (*list)();
        const char* window;
        const char* form;
    } lists[] = {{HTablas_Brw, "HTablas_Brw", "HTablas_Frm"},
                 {Medicamentos_V_Brw, "Medicamentos_V_Brw", "Medicamentos_V_Form"}};
    for (const auto& l : lists)
        for (const bool twice : {true, false}) {
            SCOPED_TRACE(std::string(l.window) + (twice ? " double click" : " Delete"));
            ScriptDriver d;
            if (twice)
                d.choose("?Browse:1", 1, true).expectWindow(l.form).close();
            else
                d.choose("?Browse:1", 1).press(key::DEL).answer(rt::BUTTON_NO);
            // Both ways end back on the list with its one row: closing the form changes nothing,
            // and No keeps the record.
            d.expectWindow(l.window)
                .inspect([](const Screen& s) { EXPECT_EQ(s.control("?Browse:1").rows.size(), 1u); })
                .accept("?Close");
            ASSERT_TRUE(run(d, l.list));
            if (twice) {
                EXPECT_EQ(d.windowsOpened(), (std::vector<std::string>{l.window, l.form}));
            } else {
                // Exactly one message, the question itself. It is an ASSERT because the text is
                // read from the first entry.
                ASSERT_EQ(d.messages().size(), 1u);
                EXPECT_EQ(d.messages()[0].text, "¿Seguro que desea eliminar el registro?");
            }
        }
}

}  // namespace
}  // namespace clinora::shell
