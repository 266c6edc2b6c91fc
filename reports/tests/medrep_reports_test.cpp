// The medical-services reports run end to end with the shipped definitions:
// the medical report and the prescription the clinical history prints, the
// appointments, the fee scales and a speciality's questionnaire.
#include <gtest/gtest.h>

#include <QPrinter>

#include <filesystem>
#include <fstream>

#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/citas.hpp"
#include "core/dictionary/medical/serbanamnesis.hpp"
#include "core/dictionary/medical/serbaremosa.hpp"
#include "core/dictionary/medical/serbaremosb.hpp"
#include "core/dictionary/medical/serbaremosc.hpp"
#include "core/dictionary/medical/serbclinico.hpp"
#include "core/dictionary/medical/serbnivel1.hpp"
#include "core/dictionary/medical/serespecialidad.hpp"
#include "core/dictionary/medical/serhistorias.hpp"
#include "core/dictionary/medical/serhrecipes.hpp"
#include "core/dictionary/medical/serhrecipesd.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/dictionary/medical/temprecipes.hpp"
#include "platform/rt/date.hpp"
#include "reports/dialogs/report_globals.hpp"
#include "reports/medical_reports/medical_reports.hpp"
#include "reports/tests/salesrep_fixture.hpp"

namespace clinora::reports {
namespace {

using core::DCT;
using core::GLO;

// Fixture for the medical tests. SetUp stores the patient P100 and the specialist M01, and the
// tests' own records name them by code, so a printed name shows that the report joined the files.
// prescriptionLine and workRows stand at the two ends of FillPrescriptionLines: one writes what it
// reads, the other reads what it wrote.
class MedicalReports : public testing::SalesReportStation {
protected:
    void SetUp() override {
        SalesReportStation::SetUp();
        addParty(1, "P100", "Carlos Rangel");
        add(core::SERVIDORES, [] {
            core::SVD.CODSER = "M01";
            core::SVD.NOMBRE = "Dra. Elena Sosa";
            core::SVD.ESPECIALIDAD_ME = "Cardiología";
            core::SVD.REGCOLEGIO = "MPPS 4455";
        });
    }
    // Stores one line of the prescription `control`. The id goes to CONTROLUNICOREC and is
    // different for each line a test adds, also across prescriptions.
    void prescriptionLine(int id, const std::string& control, const std::string& medicine,
                          const std::string& indications) {
        add(core::SERHRECIPESD, [&] {
            auto& D = core::SERHRD;
            D.CONTROLCHIS = control;
            D.CONTROLUNICOREC = id;
            D.MEDICAMENTO = medicine;
            D.INDICACIONES = indications;
        });
    }
    // The work file's rows as "medicine|indications".
    std::vector<std::string> workRows() {
        std::vector<std::string> rows;
        data::RecordFile& f = core::TEMPRECIPES.file();
        EXPECT_EQ(f.openOrCreate(), 0);
        // The key is taken from the buffer, so clearing it first makes the walk start at the
        // lowest key instead of at whatever record was handled last.
        core::TEMPRECIPES.buffer().clear();
        // If the position cannot be set, the result is empty and the caller's comparison fails.
        // Each row also gets its CONTROL_REC and a colon in front, as in "5:Ibuprofeno 400 mg|",
        // so the comparison covers the numbering too.
        if (f.setKeyFrom(core::TEMR.KEYTEMR01) == 0)
            while (f.next() == 0)
                rows.push_back(std::to_string(int(core::TEMR.CONTROL_REC)) + ":" + core::TEMR.MEDICAMENTO_REC.get() +
                               "|" + core::TEMR.DOSIFICACION_REC.get());
        f.close();
        return rows;
    }
};

std::string repeat(char c, std::size_t n) { return std::string(n, c); }

// Each text is cut every 61 characters, and a line takes as many rows as its longer text needs;
// the shorter column stays empty in the remaining ones. Row numbers run on from one prescription
// line to the next.
TEST_F(MedicalReports, PrescriptionLinesAreCutIntoPrintedRows) {
    const std::string medicine = repeat('m', 61) + repeat('n', 39);  // 100 characters
    // 61 + 61 + 61 + 17 = 200 characters give four pieces, while the medicine's 100 give two, so
    // rows 3 and 4 carry indications only.
    const std::string indications = repeat('a', 61) + repeat('b', 61) + repeat('c', 61) + repeat('d', 17);
    prescriptionLine(1, "R-1", medicine, indications);
    // 17 + 60 + 1 = 78 characters: the first piece is the name with 44 blanks after it, the second
    // the other 16 blanks and the x. Leading blanks of a piece are kept.
    prescriptionLine(2, "R-1", "Ibuprofeno 400 mg" + repeat(' ', 60) + "x", "");  // a blank piece between
    prescriptionLine(3, "R-2", "De otra receta", "No se imprime");
    // FillPrescriptionLines is called directly here, without a report run around it, so the test
    // opens and closes its two files itself.
    for (const char* f : {"SERHRECIPESD", "TEMPRECIPES"}) core::access(f)->Open();
    // Four rows of the first line and two of the second; the line of R-2 adds none.
    EXPECT_EQ(FillPrescriptionLines("R-1"), 6);
    for (const char* f : {"SERHRECIPESD", "TEMPRECIPES"}) core::access(f)->Close();
    const std::vector<std::string> expected = {
        "1:" + repeat('m', 61) + "|" + repeat('a', 61),
        "2:" + repeat('n', 39) + "|" + repeat('b', 61),
        "3:|" + repeat('c', 61),
        "4:|" + repeat('d', 17),
        "5:Ibuprofeno 400 mg|",  // the work file's texts keep no trailing blanks
        "6:" + repeat(' ', 16) + "x|",
    };
    EXPECT_EQ(workRows(), expected);
}

TEST_F(MedicalReports, PrescriptionPrintsTheChosenOneWithPatientAndSpecialist) {
    // The header ties the report together: CONTROLCHIS leads to the lines, CODIGO to the patient
    // and CODSER to the specialist, whose REGCOLEGIO prints as "Reg. MPPS 4455".
    add(core::SERHRECIPES, [] {
        auto& H = core::SERHRC;
        H.CONTROLCHIS = "R-1";
        H.CODIGO = "P100";
        H.CODSER = "M01";
        H.FECHAHISTORIA = rt::date(3, 4, 2027);
        H.ESPECIALIDAD_ME = "Cardiología";
    });
    prescriptionLine(1, "R-1", "Atenolol 50 mg", "Una tableta diaria");
    prescriptionLine(2, "R-2", "Otro", "Otro");
    // The report takes the prescription to print from this global, so it has to be set before the
    // run.
    GLO.CONTROL = "R-1";
    RunOutcome out;
    const auto rows = run(kPrescriptionFormat, &RunFormatoRecipes, &out);
    const std::string all = joined(rows);
    EXPECT_EQ(out.rows, 1u);
    EXPECT_TRUE(hasRow(rows, {"Paciente:", "Carlos Rangel", "(P100)"})) << all;
    EXPECT_TRUE(hasRow(rows, {"Especialista:", "Dra. Elena Sosa", "Cardiología"})) << all;
    EXPECT_TRUE(hasRow(rows, {"Atenolol 50 mg", "Una tableta diaria"})) << all;
    EXPECT_TRUE(hasRow(rows, {"Reg. MPPS 4455"})) << all;
    // R-2 has "Otro" in both of its texts, so one search covers the two columns.
    EXPECT_EQ(all.find("Otro"), std::string::npos) << all;
}

TEST_F(MedicalReports, MedicalReportPrintsTheNumberedOne) {
    // The two reports differ only in number and diagnosis, which makes the diagnosis the mark of
    // the one that was printed.
    for (auto [number, diagnosis] : {std::pair{1, "Hipertensión leve"}, std::pair{2, "Arritmia sinusal"}})
        add(core::SERHISTORIAS, [&] {
            auto& S = core::SHIS;
            S.NROHISTORIA = number;
            S.CODIGO = "P100";
            S.CODSER = "M01";
            S.FECHAHISTORIA = rt::date(3, 4, 2027);
            S.DIAGNOSTICO = diagnosis;
            S.OBSERVACION1 = "Control en un mes.";
        });
    // Chooses the second report, so a run that simply took the first record would fail.
    DCT.NROHISTORIA = 2;
    RunOutcome out;
    const auto rows = run(kMedicalReportFormat, &RunFormatosInforme, &out);
    const std::string all = joined(rows);
    EXPECT_EQ(out.rows, 1u);
    EXPECT_TRUE(hasRow(rows, {"Diagnóstico:", "Arritmia sinusal"})) << all;
    EXPECT_TRUE(hasRow(rows, {"Control en un mes."})) << all;
    EXPECT_TRUE(hasRow(rows, {"Paciente:", "Carlos Rangel"})) << all;
    EXPECT_EQ(all.find("Hipertensión"), std::string::npos) << all;
}

// Each case is a whole ini file with the values expected from it. A preset counts as found only
// with the section [facturas15] and a port that is not empty; without the port the device name is
// still returned. A missing PRN_Copy gives 0 copies, and an unknown bin such as 99 gives no paper
// source.
TEST_F(MedicalReports, MedicalReportPrinterPreset) {
    struct Case {
        const char* ini;
        bool found;
        const char* printer;
        int copies, tray;  // the paper source the print job gets; -1 none
    } cases[] = {
        {"[facturas15]\nPRN_Device=Epson FX\nPRN_Port=LPT1\nPRN_Copy=0\n", true, "Epson FX", 0, -1},
        {"[facturas15]\nPRN_Device=Epson FX\nPRN_Port=LPT2\nPRN_Copy=3\nPRN_PaperBin=2\n", true, "Epson FX", 3,
         int(QPrinter::Lower)},
        {"[facturas15]\nPRN_Device=Epson FX\nPRN_Port=LPT2\nPRN_PaperBin=4\n", true, "Epson FX", 0,
         int(QPrinter::Manual)},
        {"[facturas15]\nPRN_Device=Epson FX\nPRN_Port=LPT2\nPRN_PaperBin=15\n", true, "Epson FX", 0,
         int(QPrinter::FormSource)},
        {"[facturas15]\nPRN_Device=Epson FX\nPRN_Port=LPT2\nPRN_PaperBin=99\n", true, "Epson FX", 0, -1},
        {"[facturas15]\nPRN_Device=Epson FX\nPRN_Port=\n", false, "Epson FX", 0, -1},  // no port: nothing set
        {"[otra]\nPRN_Device=Epson FX\n", false, "", 0, -1},
    };
    for (const Case& c : cases) {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the preset is read. Opening it also truncates the file, so nothing remains of the
        // previous case.
        std::ofstream(program + "/Halvane.ini") << c.ini;
        const FormatPrinter p = medicalReportPrinter();
        EXPECT_EQ(p.found, c.found) << c.ini;
        EXPECT_EQ(p.printer, c.printer) << c.ini;
        EXPECT_EQ(p.copies, c.copies) << c.ini;
        // A zero paper means that no bin was set and is not passed to qtPaperSource; the case then
        // expects -1.
        EXPECT_EQ(p.paper ? qtPaperSource(p.paper) : -1, c.tray) << c.ini;
    }
    // With the file gone the preset has to come back as not found, the same as with a missing
    // section.
    std::filesystem::remove(program + "/Halvane.ini");
    EXPECT_FALSE(medicalReportPrinter().found);
}

TEST_F(MedicalReports, AppointmentsWithTheirPatientServiceAndSpecialist) {
    struct Appointment {
        int id;
        const char* patient;
        int state;
    };
    // P999 has no party record, which makes the second appointment the one with the blank name.
    // State 2 prints as "Confirmada" and 0 as "Pendiente".
    for (const Appointment a : {Appointment{1, "P100", 2}, Appointment{2, "P999", 0}})
        add(core::CITAS, [&] {
            auto& C = core::CIT;
            C.CONTROLUNICOCITA = a.id;
            // The arguments are month, day, year: this is the 10th of March, printed as
            // 10/03/2027.
            C.FECHA = rt::date(3, 10, 2027);
            C.HORA = rt::time(9 + a.id, 30);
            C.CODIGO = a.patient;
            C.CODPRO = "P003";
            C.CODSER = "M01";
            C.SITCITA = a.state;
        });
    RunOutcome out;
    const auto rows = run(
        "Citas.rpt", [] { return RunMedicalReport("Citas"); }, &out);
    const std::string all = joined(rows);
    EXPECT_EQ(out.rows, 2u);
    EXPECT_TRUE(hasRow(rows, {"Especialista:", "M01", "Dra. Elena Sosa"})) << all;
    EXPECT_TRUE(hasRow(rows, {"10/03/2027", "Carlos Rangel", "Consulta general", "Confirmada"})) << all;
    // A patient without a record still has its appointment, with a blank name.
    EXPECT_TRUE(hasRow(rows, {"10/03/2027", "Consulta general", "Pendiente"})) << all;
    EXPECT_TRUE(hasRow(rows, {"Total registros:", "2"})) << all;
}

TEST_F(MedicalReports, FeeScalesWithTheirClassificationAndTotals) {
    add(core::SERBNIVEL1, [] {
        core::SERBN1.CODIGO = "01";
        core::SERBN1.NOMBRE = "Consultas";
    });
    add(core::SERBAREMOSA, [] { core::BARA.NOMBREBAREMO = "Seguro Horizonte"; });
    // Department 09 gets no SERBNIVEL1 record, so its product has to be listed without a
    // classification rather than dropped from the scale.
    for (auto [dept, product, price] : {std::tuple{"01", "P003", 35.0}, std::tuple{"09", "P001", 4.5}}) {
        add(core::SERBAREMOSB, [&] {
            core::BARB.NOMBREBAREMO = "Seguro Horizonte";
            core::BARB.CODIGO = dept;
        });
        add(core::SERBAREMOSC, [&] {
            auto& C = core::BARC;
            C.NOMBREBAREMO = "Seguro Horizonte";
            C.CODIGO = dept;
            C.CODPRO = product;
            // Kept with two decimals, so 4.5 prints as 4.50.
            C.PRECIO1 = rt::Value(rt::Decimal::fromDouble(price, 2));
        });
    }
    const auto rows = run("Baremos.rpt", [] { return RunMedicalReport("Baremos"); });
    const std::string all = joined(rows);
    EXPECT_TRUE(hasRow(rows, {"Baremo: Seguro Horizonte"})) << all;
    EXPECT_TRUE(hasRow(rows, {"P003", "Consulta general", "Consultas", "35.00"})) << all;
    EXPECT_TRUE(hasRow(rows, {"P001", "Gasas estériles", "4.50"})) << all;  // no first-level name
    EXPECT_TRUE(hasRow(rows, {"Total registros:", "2"})) << all;
}

TEST_F(MedicalReports, QuestionnaireOfTheChosenSpeciality) {
    for (const char* s : {"Cardiología", "Pediatría"})
        add(core::SERESPECIALIDAD, [&] { core::SESP.ESPECIALIDAD_ME = s; });
    // The chest pain question is stored before the family history one, the reverse of their order
    // by text, so the order checked below cannot come from the order of entry.
    for (auto [speciality, question] :
         {std::pair{"Cardiología", "¿Dolor torácico?"}, std::pair{"Cardiología", "¿Antecedentes familiares?"},
          std::pair{"Pediatría", "¿Vacunas al día?"}})
        add(core::SERBANAMNESIS, [&] {
            core::SERBA.ESPECIALIDAD_ME = speciality;
            core::SERBA.DESCRIP1 = question;
            core::SERBA.TIPODATOEVALUAR = "Si/No";
        });
    add(core::SERBCLINICO, [] {
        core::SERBC.ESPECIALIDAD_ME = "Cardiología";
        core::SERBC.DESCRIP1 = "Tensión arterial";
        core::SERBC.TIPOSISTEMA = "Cardiovascular-Linfatico";
    });
    report::FRB.ReportFileName = "Cuestionario.rpt";
    const std::string txt = root + "/cuestionario.txt";
    ui::testing::ScriptDriver d;
    // The whole script is queued before the run, because the windows open inside RunMedicalReport.
    // The steps follow their order: the report options, the choice of the speciality, then the
    // name of the output file.
    d.accept("?Target3").accept("?OK").choose("?List", 1).accept("?Select").answerFile(txt);
    RunOutcome out = RunMedicalReport("Cuestionario");
    // Checked before the document is read: if a window did not follow the script, its account
    // explains more than the text comparisons would.
    ASSERT_TRUE(d.ok()) << d.account();
    const std::string all = report::documentText(out.document);
    // Two anamnesis questions and one line of the clinical course; the Pediatría question is not
    // counted.
    EXPECT_EQ(out.rows, 3u) << all;
    EXPECT_EQ(reportGlobals().Especialidad, "Cardiología");
    // The anamnesis questions in the order of their text, then the clinical course.
    const std::size_t first = all.find("¿Antecedentes familiares?"), second = all.find("¿Dolor torácico?"),
                      course = all.find("Tensión arterial");
    // find returns npos, the largest value, when a text is missing, so the first position is
    // asserted before the order is compared.
    ASSERT_NE(first, std::string::npos) << all;
    EXPECT_LT(first, second);
    EXPECT_LT(second, course);
    EXPECT_NE(all.find("Anamnesis  -  Cardiología"), std::string::npos) << all;
    EXPECT_NE(all.find("NA"), std::string::npos) << all;
    EXPECT_EQ(all.find("Vacunas"), std::string::npos) << all;
}

}  // namespace
}  // namespace clinora::reports
