// The medical, health-plan and specialty files through their managers:
// numbering, rules with their messages, initial values, cascades and
// restrictions, and the helpers of the clinical history.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <fstream>
#include <set>
#include <thread>
#include <tuple>

#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/medical/acdmaterias.hpp"
#include "core/dictionary/medical/acdseccionesd21.hpp"
#include "core/dictionary/medical/cajeros.hpp"
#include "core/dictionary/medical/citas.hpp"
#include "core/dictionary/medical/clases.hpp"
#include "core/dictionary/medical/hcmatenciones.hpp"
#include "core/dictionary/medical/hcmcabeceraplan.hpp"
#include "core/dictionary/medical/hcmcontratos.hpp"
#include "core/dictionary/medical/hcmcontratosaf.hpp"
#include "core/dictionary/medical/hcmcontratosco.hpp"
#include "core/dictionary/medical/hcmdetalleplan.hpp"
#include "core/dictionary/medical/hcmdirectorio.hpp"
#include "core/dictionary/medical/hcmrangoplan.hpp"
#include "core/dictionary/medical/proclimlclases.hpp"
#include "core/dictionary/medical/serbanamnesis.hpp"
#include "core/dictionary/medical/serbaremosa.hpp"
#include "core/dictionary/medical/serbaremosb.hpp"
#include "core/dictionary/medical/serbaremosc.hpp"
#include "core/dictionary/medical/serbclinico.hpp"
#include "core/dictionary/medical/serespecialidad.hpp"
#include "core/dictionary/medical/serhanamnesis.hpp"
#include "core/dictionary/medical/serhaudio.hpp"
#include "core/dictionary/medical/serhclinico.hpp"
#include "core/dictionary/medical/serhhistoria.hpp"
#include "core/dictionary/medical/serhistorias.hpp"
#include "core/dictionary/medical/serhrecipes.hpp"
#include "core/dictionary/medical/serhrecipesd.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/medical/cashier.hpp"
#include "core/medical/history.hpp"
#include "core/medical/numbering.hpp"
#include "core/tests/fixture.hpp"

namespace clinora::core {
namespace {

using data::Level;

// The labels under which the files are looked up, aliases included. A label added or taken out
// here changes the count that the first test expects.
const char* const kMedicalFiles[] = {"HCMCABECERAPLAN",  "HCMDETALLEPLAN",   "HCMRANGOPLAN",      "HCMEDADESPLAN",
                                     "HCMFACTORES",      "HCMCPRESUPUESTOS", "AHCAB1ALIAS",       "AHDET1ALIAS",
                                     "ACMRANGOSALIAS",   "AHEDA1ALIAS",      "HCMCONTRATOS",      "HCMCONTRATOSAF",
                                     "HCMCONTRATOSCO",   "HCMPARENTESCOS",   "HCMATENCIONES",     "TEMPCOBERTURAS",
                                     "HCONALIAS",        "HCAF1ALIAS",       "ATEN1ALIAS",        "ATEN2ALIAS",
                                     "HCMDIRECTORIO",    "HCMDIAGNOSTICOS",  "ACDCURSOS",         "ACDDURACIONES",
                                     "ACDMATERIAS",      "ACDSECCIONESH",    "ACDSECCIONESD1",    "ACDSECCIONESD2",
                                     "ACDSECCIONESD21",  "SERHHISTORIA",     "SERHHALIAS",        "SERHANAMNESIS",
                                     "SERHCLINICO",      "SERHAUDIO",        "SERHISTORIAS",      "SERBANAMNESIS",
                                     "SERBCLINICO",      "SERBHTABLA",       "SERBDTABLA",        "TEMPCUESTIONARIO",
                                     "SERBLABORATORIOS", "SERBPRINCIPIOACT", "SERBFARMACOLOGICO", "SERBMEDICAMENTOS",
                                     "SERMMEDICAMENTOS", "SERESPECIALIDAD",  "SERVIDORES",        "ALIASSERVIDORES",
                                     "SERHRECIPES",      "SERHRECIPESD",     "TEMPRECIPES",       "CITAS",
                                     "CITALIAS",         "CALENDARIO",       "CAJEROS",           "SERBAREMOSA",
                                     "SERBAREMOSB",      "SERBAREMOSC",      "SERBNIVEL1",        "SERBNIVEL2",
                                     "SERBNIVEL3",       "GYMHCLASES",       "GYMDCLASES",        "CLASES",
                                     "PROCLIMLCLASES",   "ACLASES",          "APROCLIMLCLASES",   "VEHMARCAS",
                                     "VEHVERSION",       "VEHICULOS",        "VEHODCH",           "VEHODCD",
                                     "VARAGENDA",        "VARDIRECTORIO"};

// Each test starts with a suite file pointing to its own data folder. Files are opened through
// their relation managers, which open the related files too: a test that opens SERBAREMOSA can
// write to SERBAREMOSB and SERBAREMOSC without opening them.
class Medical : public testing::Station {
protected:
    // The suite file must be written before load() reads it, and the academic names are set after
    // load().
    void SetUp() override {
        Station::SetUp();
        writeSuite("RutaDatos=" + datos + "\n");
        ASSERT_EQ(load(), LoadResult::Ready);
        // The academic files have no name in this edition; the tests give them one.
        DCT.ACDMATERIAS = datos + "\\ACDMATER.TPS";
        DCT.ACDSECCIONESH = datos + "\\ACDSECH.TPS";
        DCT.ACDSECCIONESD1 = datos + "\\ACDSECD1.TPS";
        DCT.ACDSECCIONESD2 = datos + "\\ACDSECD2.TPS";
        DCT.ACDSECCIONESD21 = datos + "\\ACDSECD21.TPS";
        DCT.ACDCURSOS = datos + "\\ACDCURSO.TPS";
        DCT.ACDDURACIONES = datos + "\\ACDDURAC.TPS";
    }
    // Closes what open() recorded while the station is still up; the base class ends last.
    void TearDown() override {
        for (const auto* f : opened) f->relate().Close();
        opened.clear();
        Station::TearDown();
    }
    // A file is recorded only after it has opened, so teardown closes nothing that failed. The
    // assertion leaves this helper, not the test that called it.
    void open(const FileHandle& f) {
        ASSERT_EQ(f.relate().Open(), Level::Benign) << f.def().label;
        opened.push_back(&f);
    }
    // The message the last refusal showed, and its text.
    int shown() const { return sink.asked.empty() ? 0 : data::errorStatus().lastNumber; }
    // Like shown(), this looks at the messages asked since the test last cleared sink.asked. Clear
    // it before the step under test, or an earlier refusal is taken for the new one.
    std::string lastText() const { return sink.asked.empty() ? "" : sink.asked.back().text; }

    // Not owned. A file opened twice stands here twice and is closed twice, so opens and closes
    // stay in balance.
    std::vector<const FileHandle*> opened;
};

// Finds each file by its label alone, as declaration and as relation manager, and closes it before
// the next, so that no label profits from files a former one left open.
TEST_F(Medical, EveryFileIsDeclaredAndOpensWithItsRelatedFiles) {
    int count = 0;
    for (const char* label : kMedicalFiles) {
        SCOPED_TRACE(label);
        const FileDecl* d = findFile(label);
        ASSERT_NE(d, nullptr);
        ++count;
        data::RelationManager* rm = relate(label);
        ASSERT_NE(rm, nullptr);
        EXPECT_EQ(rm->Open(), Level::Benign);
        rm->Close();
    }
    // The number of labels in kMedicalFiles; the loop counts a label only once its declaration is
    // found.
    EXPECT_EQ(count, 74);
    // Aliases share their base's physical file and layout.
    EXPECT_EQ(findFile("CITALIAS")->def.fields.size(), 14u);
    // Fixed numbers: a field added to the appointments or the providers must be counted here as
    // well.
    EXPECT_EQ(findFile("ALIASSERVIDORES")->def.fields.size(), 24u);
}

// PrimeRecord puts the next number in the buffer and Insert saves the record under it. The loop
// runs three times to show that the number moves on from the records already there.
TEST_F(Medical, AutoNumberedKeysCountFromOneAcrossTheFile) {
    open(HCMDIRECTORIO);
    data::FileManager& dir = HCMDIRECTORIO.access();
    for (int expected = 1; expected <= 3; ++expected) {
        ASSERT_EQ(dir.PrimeRecord(), Level::Benign);
        EXPECT_EQ(HDIR.CODCLI.get(), expected);
        EXPECT_EQ(HDIR.PUBLICO.get(), 0);
        HDIR.DESCRIP = "Clinica";  // the same name every time: the name key admits duplicates
        ASSERT_EQ(dir.Insert(), Level::Benign);
    }
    // Range numbers run across every plan.
    open(HCMRANGOPLAN);
    data::FileManager& ranges = HCMRANGOPLAN.access();
    // The plan changes between the two records. Numbers counted per plan would give 1 and 1; one
    // count for the file gives 1 and 2.
    for (const char* plan : {"P1", "P2"}) {
        ASSERT_EQ(ranges.PrimeRecord(), Level::Benign);
        RANG.CODPLAN = plan;
        ASSERT_EQ(ranges.Insert(), Level::Benign);
    }
    EXPECT_EQ(RANG.RANGO.get(), 2);
}

// Control numbers are stored as text but must count as numbers. controlNumber does the reading:
// spaces around and zeros in front are accepted, and -1 stands for a text that is no whole number,
// such as "A1" or "1.5".
TEST_F(Medical, PrescriptionControlsAreNumberedAsNumbers) {
    struct Case {
        const char* text;
        std::int64_t value;
    };
    const Case cases[] = {{"10", 10}, {" 9 ", 9}, {"007", 7}, {"", -1}, {"A1", -1}, {"1.5", -1}};
    for (const auto& c : cases) EXPECT_EQ(medical::controlNumber(c.text), c.value) << c.text;

    open(SERHRECIPES);
    // Ten records are the fewest that tell the two orders apart. Up to "9" text and number agree
    // on the highest; with "10" stored, text order still puts "9" on top and would give 10 once
    // more.
    for (int i = 1; i <= 10; ++i) {
        ASSERT_EQ(medical::primePrescription(), Level::Benign);
        EXPECT_EQ(SERHRC.CONTROLCHIS.get(), std::to_string(i));
        SERHRC.CODIGO = "P1";
        // Update and not Insert: priming has already added the record that holds the number, and
        // this fills it in.
        ASSERT_EQ(SERHRECIPES.access().Update(), Level::Benign);
    }
    ASSERT_EQ(medical::primePrescription(), Level::Benign);
    EXPECT_EQ(SERHRC.CONTROLCHIS.get(), "11");  // not "10" again: "9" is the highest text
    // Cancelling takes the primed eleventh record out again, so the ten saved ones are left.
    ASSERT_EQ(medical::cancelPrescription(), Level::Benign);
    EXPECT_EQ(SERHRECIPES.file().records(), 10);
}

// A number primed on one station is held by its record at once: another
// station priming before the first has saved gets the next one.
TEST_F(Medical, ANumberHeldByOneStationIsNotGivenToAnother) {
    // Shared by both threads without a lock, which holds only because each thread is joined before
    // the next one starts.
    std::vector<std::string> got;
    auto station = [&] {
        // Declared before the files are opened, so that it lasts until they are closed again.
        DataThread thread;
        HCMDIRECTORIO.relate().Open();
        SERHRECIPES.relate().Open();
        for (int i = 0; i < 3; ++i) {
            // None of these prescriptions is updated after priming. The number still moves on at
            // each turn, because the primed record itself counts as taken.
            ASSERT_EQ(medical::primePrescription(), Level::Benign);
            got.push_back("R" + SERHRC.CONTROLCHIS.get());
            ASSERT_EQ(HCMDIRECTORIO.access().PrimeRecord(), Level::Benign);
            got.push_back("D" + std::to_string(HDIR.CODCLI.get()));
            EXPECT_EQ(HCMDIRECTORIO.access().Insert(), Level::Benign);
        }
        // The last prescription is left primed, not saved, when the station stops.
        SERHRECIPES.relate().Close();
        HCMDIRECTORIO.relate().Close();
    };
    for (int s = 0; s < 2; ++s) std::thread(station).join();
    // The second station goes on at R4 and D4. R3 was primed and never saved, yet it is not given
    // out again.
    const std::vector<std::string> expected = {"R1", "D1", "R2", "D2", "R3", "D3", "R4", "D4", "R5", "D5", "R6", "D6"};
    EXPECT_EQ(got, expected);
}

// Primed attentions have no key yet: one station's must not block the next,
// while two attentions with one key still collide.
TEST_F(Medical, AttentionsPrimedOnTwoStationsAtOnceBothGetANumber) {
    std::vector<int> got;
    auto station = [&] {
        DataThread thread;
        ASSERT_EQ(HCMATENCIONES.relate().Open(), Level::Benign);
        ASSERT_EQ(HCMATENCIONES.access().PrimeRecord(), Level::Benign);
        got.push_back(ATEN.NROATENCION.get());
        // Left primed, as a station that stopped in the middle.
    };
    // The stations run one after the other, but the first leaves its primed record in the file.
    // The second therefore meets it just as if both were at work, and gets 2.
    for (int s = 0; s < 2; ++s) std::thread(station).join();
    EXPECT_EQ(got, (std::vector<int>{1, 2}));
    // A collision between the two records without a key would have shown a message here.
    EXPECT_TRUE(sink.asked.empty());
    open(HCMATENCIONES);
    ATEN.NROATENCION = 3;
    ATEN.CLAVEATENCION = "K1";
    ASSERT_EQ(HCMATENCIONES.file().add(), 0);
    // Only the number changes and the buffer keeps "K1", so the duplicate can come from the
    // attention's key alone.
    ATEN.NROATENCION = 4;
    EXPECT_EQ(HCMATENCIONES.file().add(), data::ERR_DUPLICATE);
}

// Priming fills both the number and the initial values, so everything is read from the buffer
// before any insert.
TEST_F(Medical, NewRecordsStartWithTheirInitialValues) {
    open(HCMCONTRATOS);
    open(HCMCONTRATOSAF);
    open(CITAS);
    ASSERT_EQ(HCMCONTRATOS.access().PrimeRecord(), Level::Benign);
    EXPECT_EQ(HCON.NROCONTRATO.get(), 1);
    EXPECT_EQ(HCON.TIPOCONTRATO.get(), "Familiar");
    EXPECT_EQ(HCON.TIPODEPAGO.get(), "Contado");
    EXPECT_EQ(HCON.SITUACION.get(), "Activo");
    EXPECT_EQ(HCON.MESFAC.get(), 1);
    EXPECT_EQ(HCON.FCUOTAS.get(), 0);
    // Gives up the primed record. Without it the record that holds the number would stay in the
    // file, which the last check of this test looks for in CITAS.
    HCMCONTRATOS.access().CancelAutoInc();
    ASSERT_EQ(HCMCONTRATOSAF.access().PrimeRecord(), Level::Benign);
    EXPECT_EQ(HCAF.TIPOAFILIADO.get(), 1);
    EXPECT_EQ(HCAF.SEXO.get(), "M");
    HCMCONTRATOSAF.access().CancelAutoInc();
    ASSERT_EQ(CITAS.access().PrimeRecord(), Level::Benign);
    EXPECT_EQ(CIT.CONTROLUNICOCITA.get(), 1);
    EXPECT_EQ(CIT.SITCITA.get(), 0);
    EXPECT_EQ(CIT.TIPOCONSULTA.get(), "Consulta 1ra vez");
    EXPECT_EQ(CIT.SEGUROPAR.get(), "Seguro");
    CITAS.access().CancelAutoInc();
    EXPECT_EQ(CITAS.file().records(), 0);
}

TEST_F(Medical, FieldRulesRefuseAtTheirBoundsWithTheirMessages) {
    // The files whose fields are checked. The files their rules look into, such as
    // SERESPECIALIDAD, CLASES and PROCLIML, open along with them as related files.
    for (const FileHandle* f : {&HCMDETALLEPLAN, &SERVIDORES, &CITAS, &PROCLIMLCLASES, &SERBANAMNESIS, &HCMCONTRATOSAF,
                                &ACDSECCIONESD21, &SERHHISTORIA, &SERHISTORIAS})
        open(*f);
    // The lookups accept only what is stored here: PEDIATRIA and Oro pass below, while CARDIOLOGIA
    // and Plata are refused because no record has them.
    SESP.ESPECIALIDAD_ME = "PEDIATRIA";
    ASSERT_EQ(SERESPECIALIDAD.file().add(), 0);
    CLA.NOMBREPLAN = "Oro";
    ASSERT_EQ(CLASES.file().add(), 0);
    // A supplier, a patient and a supplier: the appointment's check looks by code alone,
    // the histories' only among customers and patients.
    for (auto [tipreg, code] : {std::pair{0, "S1"}, std::pair{1, "P1"}, std::pair{0, "P2"}}) {
        // Cleared each time so that no record carries over a field of the one before.
        PROCLIML.buffer().clear();
        PRO.TIPREG = tipreg;
        PRO.CODIGO = code;
        ASSERT_EQ(PROCLIML.file().add(), 0);
    }
    struct Case {
        const FileHandle* file;
        const char* field;
        const char* value;
        int message;            // 0: accepted
        const char* shownText;  // part of the message shown
    };
    // Message 16 is a value not found in another file, 17 one outside a list, 18 one outside a
    // range. Bounds are tried on both sides: 100 passes and 100.01 does not. Lists mind the letter
    // case, so "seguro" is refused where "Seguro" is a choice. The list in the message may show
    // other texts than are stored: SEXO takes "F" although the message offers 'Femenino'.
    const Case cases[] = {
        {&HCMDETALLEPLAN, "TIPOCONSUMO", "1", 0, ""},
        {&HCMDETALLEPLAN, "TIPOCONSUMO", "0", 17, "Tipo Consumo debe estar en la lista: 'Por Monto','Por Veces'."},
        {&HCMDETALLEPLAN, "TIPOCONSUMO", "3", 17, "'Por Monto','Por Veces'"},
        {&SERVIDORES, "PORCOMISION", "100", 0, ""},
        {&SERVIDORES, "PORCOMISION", "0", 0, ""},
        {&SERVIDORES, "PORCOMISION", "100.01", 18, "Porcentaje de Comision debe estar entre 0 .. 100"},
        {&SERVIDORES, "PORVENBAJO", "-0.01", 18, "Porcentaje de Venta bajo el mínimio"},
        {&SERVIDORES, "PORVENP1", "999", 0, ""},
        {&CITAS, "SITCITA", "2", 0, ""},
        {&CITAS, "SITCITA", "3", 17, "'0 Pendiente','1 Finalizada','2 Confirmada'"},
        {&CITAS, "SEGUROPAR", "seguro", 17, "Seguro o particular"},
        {&CITAS, "SEGUROPAR", "", 17, "'Seguro','Particular'"},
        {&CITAS, "TIPOCONSULTA", "Rev. estudio", 0, ""},
        {&CITAS, "CODSER", "NADIE", 16, "Código  Servidor debe hallarse en el archivo Servidores."},
        {&CITAS, "CODIGO", "P1", 0, ""},
        {&CITAS, "CODIGO", "S1", 0, ""},  // by code alone: a supplier's code passes here
        {&CITAS, "CODIGO", "NADIE", 16, "Código del Paciente debe hallarse en el archivo ProCliML."},
        {&SERHHISTORIA, "CODIGO", "P1", 0, ""},
        {&SERHHISTORIA, "CODIGO", "P2", 16, "Código del Cliente o Paciente"},
        {&SERHISTORIAS, "CODIGO", "S1", 16, "Código del Paciente"},
        {&PROCLIMLCLASES, "FORMAPAGOCUOTA", "mensual", 17, "'Diario','Semanal'"},
        {&PROCLIMLCLASES, "NOMBREPLAN", "Oro", 0, ""},
        {&PROCLIMLCLASES, "NOMBREPLAN", "Plata", 16, "Nombre de la clase o plan debe hallarse en el archivo Clases."},
        {&SERBANAMNESIS, "PUBLICOPRIV", "basico", 17, "Detalle (Basico, Intermedio, Especialista)"},
        {&SERBANAMNESIS, "ESPECIALIDAD_ME", "PEDIATRIA", 0, ""},
        {&SERBANAMNESIS, "ESPECIALIDAD_ME", "CARDIOLOGIA", 16, "SEREspecialidad"},
        {&HCMCONTRATOSAF, "SEXO", "Masculino", 17, "'Masculino','Femenino'"},
        {&HCMCONTRATOSAF, "SEXO", "F", 0, ""},
        {&ACDSECCIONESD21, "NOTAFINAL", "NA", 17, "'Aprobado','Aplazado','No Asistio','Sin Informacion'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file->def().label + ":" + c.field + "=" + c.value);
        // Without this an accepted value would still show the number of the refusal before it.
        sink.asked.clear();
        int no = c.file->def().fieldNumber(c.field);
        c.file->buffer().setText(no, c.value);
        // Checks this one field and saves nothing, so bad values that earlier rows left in other
        // fields of the buffer do not disturb it.
        Level level = c.file->access().ValidateField(no);
        EXPECT_EQ(level == Level::Benign, c.message == 0);
        EXPECT_EQ(shown(), c.message);
        // The text is searched for a part, so a row need not repeat the whole message.
        if (c.message) {
            EXPECT_NE(lastText().find(c.shownText), std::string::npos) << lastText();
        }
    }
}

// A history entry with answers, media, a report and a prescription.
class History : public Medical {
protected:
    // The questions and the answers are not named here; they open as files related to these.
    void SetUp() override {
        Medical::SetUp();
        for (const FileHandle* f : {&SERHHISTORIA, &SERESPECIALIDAD, &SERVIDORES, &SERHRECIPES, &SERHAUDIO}) open(*f);
    }
    // Adds straight to the file, past the manager's rules, so no patient PAC1 has to exist.
    // `origin` must differ between the entries of a test, since the file has a unique key on it.
    void entry(const char* control, const char* speciality, const char* origin) {
        SERHH.clear();
        SERHH.CONTROLCHIS = control;
        SERHH.CODIGO = "PAC1";
        SERHH.ESPECIALIDAD_ME = speciality;
        SERHH.CONTROLUNICOCITAO = origin;
        ASSERT_EQ(SERHHISTORIA.file().add(), 0);
    }
    // Serves both questionnaires, SERBANAMNESIS and SERBCLINICO. Their buffers are of different
    // types, so the fields are found by the names the two have in common.
    void question(const FileHandle& base, const char* speciality, const char* text, int fixed) {
        base.buffer().clear();
        base.buffer().setText(base.def().fieldNumber("ESPECIALIDAD_ME"), speciality);
        base.buffer().setText(base.def().fieldNumber("DESCRIP1"), text);
        base.buffer().setText(base.def().fieldNumber("PUBLICOPRIV"), "Basico");
        base.buffer().setText(base.def().fieldNumber("DATOFIJO"), std::to_string(fixed));
        ASSERT_EQ(base.file().add(), 0);
    }
};

// Two entries of one patient get the same answers, and one entry is deleted. Whatever is left must
// belong to the other entry or to the patient.
TEST_F(History, DeletingAnEntryDeletesItsAnswersOnly) {
    entry("C1", "PEDIATRIA", "1");
    entry("C2", "PEDIATRIA", "2");
    question(SERBANAMNESIS, "PEDIATRIA", "Alergias", 1);
    question(SERBCLINICO, "PEDIATRIA", "Peso", 1);
    SERHH.CONTROLCHIS = "C2";
    // loadFixedQuestions works for the entry in the buffer, so the entry is read first. Both
    // entries get two answers, one in each answer file.
    ASSERT_EQ(SERHHISTORIA.file().get(SERHH.KEYSERHH01), 0);
    ASSERT_EQ(medical::loadFixedQuestions(), 2);
    SERHH.CONTROLCHIS = "C1";
    ASSERT_EQ(SERHHISTORIA.file().get(SERHH.KEYSERHH01), 0);
    ASSERT_EQ(medical::loadFixedQuestions(), 2);
    // Media are filed here under the patient and name no entry, so the record must outlive the
    // deletion.
    SERHU.CODIGO = "PAC1";
    ASSERT_EQ(SERHAUDIO.file().add(), 0);

    ASSERT_EQ(SERHHISTORIA.relate().Delete(false), Level::Benign);
    // One of two is left in each answer file: those of C2 stay and those of C1 go.
    EXPECT_EQ(SERHANAMNESIS.file().records(), 1);
    EXPECT_EQ(SERHCLINICO.file().records(), 1);
    EXPECT_EQ(SERHAUDIO.file().records(), 1);
    EXPECT_EQ(SERHHISTORIA.file().records(), 1);
}

TEST_F(History, FixedQuestionsLoadOnceAndOnlyTheEntrysSpeciality) {
    entry("C1", "PEDIATRIA", "1");
    question(SERBANAMNESIS, "PEDIATRIA", "Alergias", 1);
    question(SERBANAMNESIS, "PEDIATRIA", "Vacunas", 2);  // any value but 0 is fixed
    question(SERBANAMNESIS, "PEDIATRIA", "Otros datos", 0);
    question(SERBANAMNESIS, "TRAUMATOLOGIA", "Fracturas", 1);
    question(SERBCLINICO, "PEDIATRIA", "Talla", 1);
    SERBC.TIPOSISTEMA = "Respiratorio";
    SERBC.DESCRIP1 = "Auscultacion";
    ASSERT_EQ(SERBCLINICO.file().add(), 0);  // PEDIATRIA, fixed, as the buffer stood

    SERHH.CONTROLCHIS = "C1";
    ASSERT_EQ(SERHHISTORIA.file().get(SERHH.KEYSERHH01), 0);
    // The four are Alergias and Vacunas from one questionnaire, Talla and Auscultacion from the
    // other. "Otros datos" stays out because its DATOFIJO is 0, and Fracturas because it belongs
    // to another speciality.
    EXPECT_EQ(medical::loadFixedQuestions(), 4);
    EXPECT_EQ(medical::loadFixedQuestions(), 0);  // a second load adds nothing
    EXPECT_EQ(SERHANAMNESIS.file().records(), 2);
    EXPECT_EQ(SERHCLINICO.file().records(), 2);
    // Read back by entry and question, to see that the answer took the question's system and level
    // along while its result is still to be filled in.
    SERHC.CONTROLCHIS = "C1";
    SERHC.DESCRIP1 = "Auscultacion";
    ASSERT_EQ(SERHCLINICO.file().get(SERHC.KEYSERHC01), 0);
    EXPECT_EQ(SERHC.TIPOSISTEMA.get(), "Respiratorio");
    EXPECT_EQ(SERHC.PUBLICOPRIV.get(), "Basico");
    EXPECT_EQ(SERHC.VALOR_RESULTADO.get(), "");
}

// One entry per appointment: a second for the same number is refused by the
// key (the appointment form frees a number taken again first); entries
// opened by hand each hold a control number of their own there.
TEST_F(History, ASecondEntryOfOneAppointmentIsRefusedByItsKey) {
    entry("C1", "PEDIATRIA", "7");
    // Written out instead of calling entry(), which asserts that the add succeeds.
    SERHH.clear();
    SERHH.CONTROLCHIS = "C2";
    SERHH.CODIGO = "PAC1";
    SERHH.CONTROLUNICOCITAO = "7";
    EXPECT_EQ(SERHHISTORIA.file().add(), data::ERR_DUPLICATE);
    entry("C3", "PEDIATRIA", "4611609000000001C1");
    entry("C4", "PEDIATRIA", "4611609000000002C1");
    // C1, C3 and C4: the refused C2 left nothing behind.
    EXPECT_EQ(SERHHISTORIA.file().records(), 3);
}

// Goes through the three relations of a speciality in turn: a rename passes on to the questions, a
// deletion takes the questions along, and an entry that names the speciality forbids its deletion.
TEST_F(History, ASpecialityCarriesItsQuestionsAndIsKeptByItsEntries) {
    SESP.ESPECIALIDAD_ME = "PEDIATRIA";
    ASSERT_EQ(SERESPECIALIDAD.file().add(), 0);
    SESP.ESPECIALIDAD_ME = "GERIATRIA";
    ASSERT_EQ(SERESPECIALIDAD.file().add(), 0);
    question(SERBANAMNESIS, "PEDIATRIA", "Alergias", 0);
    question(SERBCLINICO, "PEDIATRIA", "Peso", 0);
    question(SERBANAMNESIS, "GERIATRIA", "Caidas", 0);
    entry("C1", "PEDIATRIA", "1");

    // Renamed: the questions follow, the history keeps its name.
    SESP.ESPECIALIDAD_ME = "PEDIATRIA";
    // The old record is read before the name changes, so that the update knows which questions
    // belonged to the old name.
    ASSERT_EQ(SERESPECIALIDAD.file().get(SESP.KEYSESP01), 0);
    SESP.ESPECIALIDAD_ME = "PEDIATRIA GENERAL";
    ASSERT_EQ(SERESPECIALIDAD.relate().Update(), Level::Benign);
    SERBA.DESCRIP1 = "Alergias";
    ASSERT_EQ(SERBANAMNESIS.file().get(SERBA.KEYSERB01), 0);
    EXPECT_EQ(SERBA.ESPECIALIDAD_ME.get(), "PEDIATRIA GENERAL");
    SERBC.DESCRIP1 = "Peso";
    ASSERT_EQ(SERBCLINICO.file().get(SERBC.KEYSERBC00), 0);
    EXPECT_EQ(SERBC.ESPECIALIDAD_ME.get(), "PEDIATRIA GENERAL");

    // A speciality that no entry names takes its questionnaire with it.
    SESP.ESPECIALIDAD_ME = "GERIATRIA";
    ASSERT_EQ(SERESPECIALIDAD.file().get(SESP.KEYSESP01), 0);
    ASSERT_EQ(SERESPECIALIDAD.relate().Delete(false), Level::Benign);
    // Alergias is left, now under its new name; Caidas went with GERIATRIA.
    EXPECT_EQ(SERBANAMNESIS.file().records(), 1);

    // One that an entry names is kept, and so is everything under it.
    SERHH.CONTROLCHIS = "C1";
    ASSERT_EQ(SERHHISTORIA.file().get(SERHH.KEYSERHH01), 0);
    // The rename did not reach the entry, which still says PEDIATRIA. It must name the speciality
    // as it is now called, or nothing would hold back the deletion.
    SERHH.ESPECIALIDAD_ME = "PEDIATRIA GENERAL";
    ASSERT_EQ(SERHHISTORIA.file().put(), 0);
    SESP.ESPECIALIDAD_ME = "PEDIATRIA GENERAL";
    ASSERT_EQ(SERESPECIALIDAD.file().get(SESP.KEYSESP01), 0);
    sink.asked.clear();
    EXPECT_NE(SERESPECIALIDAD.relate().Delete(false), Level::Benign);
    // The number shown when related records forbid a deletion; a forbidden change of key shows 34,
    // as the scales test expects.
    EXPECT_EQ(shown(), 33);
    EXPECT_EQ(SERESPECIALIDAD.file().records(), 1);
    // The questions would go along with an allowed deletion, so a refused one must leave them all
    // in place.
    EXPECT_EQ(SERBANAMNESIS.file().records(), 1);
    EXPECT_EQ(SERBCLINICO.file().records(), 1);
}

TEST_F(History, AProviderWithAnEntryIsKept) {
    SVD.CODSER = "MED1";
    ASSERT_EQ(SERVIDORES.file().add(), 0);
    // entry() sets no provider, and the provider is what this test is about.
    SERHH.clear();
    SERHH.CONTROLCHIS = "C1";
    SERHH.CODSER = "MED1";
    SERHH.CONTROLUNICOCITAO = "C1";
    ASSERT_EQ(SERHHISTORIA.file().add(), 0);
    // The buffer is given the key again and the record read, because Delete works on the current
    // record.
    SVD.CODSER = "MED1";
    ASSERT_EQ(SERVIDORES.file().get(SVD.KEYSVD01), 0);
    EXPECT_NE(SERVIDORES.relate().Delete(false), Level::Benign);
    EXPECT_EQ(SERVIDORES.file().records(), 1);
}

TEST_F(Medical, APrescriptionTakesItsLinesAlong) {
    open(SERHRECIPES);
    // The buffers are reached through their file handles and cast to their record types; the local
    // SERHRC hides the one the other tests use.
    auto& SERHRC = static_cast<SERHRECIPES_Buffer&>(SERHRECIPES.buffer());
    auto& SERHRD = static_cast<SERHRECIPESD_Buffer&>(SERHRECIPESD.buffer());
    for (const char* c : {"1", "2"}) {
        SERHRC.CONTROLCHIS = c;
        ASSERT_EQ(SERHRECIPES.file().add(), 0);
    }
    for (const char* line : {"L1", "L2", "L3"}) {
        // L1 and L2 go to prescription 1 and L3 to prescription 2, so deleting the first must
        // leave one line.
        SERHRD.CONTROLCHIS = std::string(line) == "L3" ? "2" : "1";
        SERHRD.CONTROLUNICOREC = line;
        SERHRD.MEDICAMENTO = "Ibuprofeno";  // the same medicine twice in one prescription
        ASSERT_EQ(SERHRECIPESD.file().add(), 0);
    }
    SERHRC.CONTROLCHIS = "1";
    ASSERT_EQ(SERHRECIPES.file().get(SERHRC.KEYSERHRC01), 0);
    ASSERT_EQ(SERHRECIPES.relate().Delete(false), Level::Benign);
    EXPECT_EQ(SERHRECIPESD.file().records(), 1);
    EXPECT_EQ(SERHRECIPES.file().records(), 1);
}

// Every test here starts with one scale, GENERAL, with the single group D1.
class Scales : public Medical {
protected:
    void SetUp() override {
        Medical::SetUp();
        open(SERBAREMOSA);
        BARA.NOMBREBAREMO = "GENERAL";
        ASSERT_EQ(SERBAREMOSA.file().add(), 0);
        group("GENERAL", "D1");
    }
    // Groups are added straight to the file; scale and group code together find one again.
    void group(const char* scale, const char* dept) {
        BARB.clear();
        BARB.NOMBREBAREMO = scale;
        BARB.CODIGO = dept;
        ASSERT_EQ(SERBAREMOSB.file().add(), 0);
    }
    // Reads GENERAL first, so it works only as long as the scale still has that name. It returns a
    // level, so it has to use EXPECT: a failing ASSERT returns nothing and compiles only in void
    // functions.
    Level rename(const char* to) {
        BARA.NOMBREBAREMO = "GENERAL";
        EXPECT_EQ(SERBAREMOSA.file().get(BARA.KEYBARA01), 0);
        BARA.NOMBREBAREMO = to;
        return SERBAREMOSA.relate().Update();
    }
};

TEST_F(Scales, ARenamedScaleKeepsItsGroups) {
    group("GENERAL", "D2");
    ASSERT_EQ(rename("PREFERENCIAL"), Level::Benign);
    // The second group is found under the new name, and the count of 2 shows that the groups were
    // moved and not copied.
    BARB.clear();
    BARB.NOMBREBAREMO = "PREFERENCIAL";
    BARB.CODIGO = "D2";
    EXPECT_EQ(SERBAREMOSB.file().get(BARB.KEYBARB01), 0);
    EXPECT_EQ(SERBAREMOSB.file().records(), 2);
}

// A price hangs on the scale, so neither the rename nor the deletion may pass, though the group
// alone would have allowed the rename.
TEST_F(Scales, AScaleWithPricesIsNeitherRenamedNorDeleted) {
    BARC.NOMBREBAREMO = "GENERAL";
    BARC.CODIGO = "D1";
    BARC.CODPRO = "CONSULTA";
    ASSERT_EQ(SERBAREMOSC.file().add(), 0);
    sink.asked.clear();
    EXPECT_NE(rename("PREFERENCIAL"), Level::Benign);
    EXPECT_EQ(shown(), 34);
    // rename() wrote the new name into the buffer, so the old one is set again before the record
    // is read.
    BARA.NOMBREBAREMO = "GENERAL";
    EXPECT_EQ(SERBAREMOSA.file().get(BARA.KEYBARA01), 0);
    EXPECT_NE(SERBAREMOSA.relate().Delete(false), Level::Benign);
    // The same product twice in one scale, in another group, is refused.
    BARC.CODIGO = "D2";
    EXPECT_NE(SERBAREMOSC.file().add(), 0);
    // After three refusals each of the files still has the one record it started with.
    EXPECT_EQ(SERBAREMOSA.file().records(), 1);
    EXPECT_EQ(SERBAREMOSB.file().records(), 1);
    EXPECT_EQ(SERBAREMOSC.file().records(), 1);
}

// Contract 12 has the affiliates 1 and 2, and affiliate 3 belongs to contract 13, for which no
// record is stored. Each affiliate has one coverage, so three levels hang together: contract,
// affiliates, coverages.
class Contracts : public Medical {
protected:
    void SetUp() override {
        Medical::SetUp();
        open(HCMCONTRATOS);
        open(HCMCONTRATOSAF);
        HCON.CODIGO = "CLI1";
        HCON.NROCONTRATO = 12;
        ASSERT_EQ(HCMCONTRATOS.file().add(), 0);
        // The contract's number is given as text here and as a number in the contract's own
        // record; 12 and "12" have to match for the deletion to find the affiliates.
        affiliate(1, "12", "V1");
        affiliate(2, "12", "V2");
        affiliate(3, "13", "V3");
        for (int control : {1, 2, 3}) {
            AFCO.CONTROLAFILIADO = control;
            AFCO.CODCOBERTURA = 1;
            ASSERT_EQ(HCMCONTRATOSCO.file().add(), 0);
        }
    }
    void affiliate(int control, const char* contract, const char* id) {
        HCAF.clear();
        HCAF.CONTROLAFILIADO = control;
        HCAF.NROCONTRATO = contract;
        HCAF.CEDULAAFI = id;
        ASSERT_EQ(HCMCONTRATOSAF.file().add(), 0);
    }
    // Reads the contract before deleting it, and uses EXPECT because it returns a level.
    Level deleteContract() {
        HCON.CODIGO = "CLI1";
        HCON.NROCONTRATO = 12;
        EXPECT_EQ(HCMCONTRATOS.file().get(HCON.KEYHCON01), 0);
        return HCMCONTRATOS.relate().Delete(false);
    }
};

TEST_F(Contracts, DeletingAContractDeletesItsAffiliatesAndTheirCoverages) {
    ASSERT_EQ(deleteContract(), Level::Benign);
    EXPECT_EQ(HCMCONTRATOS.file().records(), 0);
    EXPECT_EQ(HCMCONTRATOSAF.file().records(), 1);  // the one of contract 13
    // Coverages are two steps away from the contract: those of affiliates 1 and 2 go with their
    // affiliates, and that of affiliate 3 stays.
    EXPECT_EQ(HCMCONTRATOSCO.file().records(), 1);
}

TEST_F(Contracts, AnAttentionOfOneAffiliateKeepsTheWholeContract) {
    ATEN.NROATENCION = 1;
    // The attention is tied to affiliate 2 by the id V2; it names no contract.
    ATEN.CEDULAAFI = "V2";
    ATEN.CLAVEATENCION = "K1";
    ASSERT_EQ(HCMATENCIONES.file().add(), 0);
    sink.asked.clear();
    EXPECT_NE(deleteContract(), Level::Benign);
    EXPECT_EQ(shown(), 33);
    EXPECT_EQ(HCMCONTRATOS.file().records(), 1);
    // Affiliate 1 has no attention and could be deleted by itself. It must stay too, for the
    // obstacle below affiliate 2 stops the deletion as a whole.
    EXPECT_EQ(HCMCONTRATOSAF.file().records(), 3);
    EXPECT_EQ(HCMCONTRATOSCO.file().records(), 3);
    // The attention key is unique.
    ATEN.NROATENCION = 2;
    EXPECT_NE(HCMATENCIONES.file().add(), 0);
}

// The coverage is looked up together with the affiliate in the buffer, so both are set before the
// one field is checked. Pair 2/2 fails because affiliate 2 has only coverage 1; 9/1 fails although
// coverage 1 exists, because affiliate 9 does not have it.
TEST_F(Contracts, AnAttentionsCoverageMustBeOneOfItsAffiliatesCoverages) {
    int no = HCMATENCIONES.def().fieldNumber("CODCOBERTURA");
    for (auto [affiliate, coverage, ok] :
         {std::tuple{1, 1, true}, std::tuple{2, 1, true}, std::tuple{2, 2, false}, std::tuple{9, 1, false}}) {
        SCOPED_TRACE(std::to_string(affiliate) + "/" + std::to_string(coverage));
        sink.asked.clear();
        ATEN.CONTROLAFILIADO = affiliate;
        ATEN.CODCOBERTURA = coverage;
        EXPECT_EQ(HCMATENCIONES.access().ValidateField(no) == Level::Benign, ok);
        if (!ok) {
            EXPECT_EQ(shown(), 16);
            EXPECT_NE(lastText().find("Codigo Cobertura afectada debe hallarse en el archivo HCMContratosCO"),
                      std::string::npos)
                << lastText();
        }
    }
}

// Needs no station or files, since the functions compare plain texts. The levels are no simple
// ladder: "Especialista" is offered all three, but "Intermedio" only its own and not "Basico".
TEST(HistoryLevels, AUserIsOfferedTheQuestionsOfHisLevel) {
    struct Case {
        const char* user;
        const char* question;
        bool offered;
    };
    const Case cases[] = {
        {"Especialista", "Basico", true}, {"Especialista", "Intermedio", true}, {"Especialista", "Especialista", true},
        {"Intermedio", "Basico", false},  {"Intermedio", "Intermedio", true},   {"Intermedio", "Especialista", false},
        {"Basico", "Basico", true},       {"Basico", "Intermedio", false},      {"", "Basico", true},
        {"", "Intermedio", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(medical::levelOffered(c.user, c.question), c.offered) << c.user << "/" << c.question;
    }
    EXPECT_EQ(medical::historyLevelBounds("Especialista").low, "");
    // The upper end sorts after each of the three level names, so together with the low end this
    // range takes them all.
    EXPECT_EQ(medical::historyLevelBounds("Especialista").high, "ZZZZZZZZZZZZ");
    EXPECT_EQ(medical::historyLevelBounds("Intermedio").low, "Intermedio");
}

// Works on the cashier's buffer alone: setCashierPassword leaves the hash in CLAVECAJ and
// cashierPasswordMatches checks against that field. No file is opened.
TEST(Cashiers, ThePasswordIsStoredAsAHashAndChecked) {
    DataThread thread;
    ASSERT_TRUE(medical::setCashierPassword("clave123"));
    std::string stored = CCA.CLAVECAJ.get();
    EXPECT_EQ(stored.find("clave123"), std::string::npos);
    EXPECT_TRUE(medical::cashierPasswordMatches("clave123"));
    EXPECT_FALSE(medical::cashierPasswordMatches("clave124"));
    EXPECT_FALSE(medical::cashierPasswordMatches(""));
    // The field now holds the very text that is typed next. It must still be refused, since the
    // stored value has to be a hash.
    CCA.CLAVECAJ = "clave123";  // an old clear text never matches
    EXPECT_FALSE(medical::cashierPasswordMatches("clave123"));
}

}  // namespace
}  // namespace clinora::core
