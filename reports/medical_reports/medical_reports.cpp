/*
 * Runs the medical-services reports, from a request for one document or listing to the call that
 * prints it. The print functions put the document's key and the format's path in globals; a run
 * function then describes the files, key order, bound names and hooks in a ReportSetup and hands
 * it to RunReportProcedure. The hooks leave related records in the shared record buffers, where
 * the definitions' expressions find them. The prescription and the questionnaire are printed from
 * work files that are emptied and refilled in each run, so the filling has to come before the rows
 * are read.
 */
#include "reports/medical_reports/medical_reports.hpp"

#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/citas.hpp"
#include "core/dictionary/medical/serbanamnesis.hpp"
#include "core/dictionary/medical/serbaremosa.hpp"
#include "core/dictionary/medical/serbaremosb.hpp"
#include "core/dictionary/medical/serbaremosc.hpp"
#include "core/dictionary/medical/serbclinico.hpp"
#include "core/dictionary/medical/serbnivel1.hpp"
#include "core/dictionary/medical/serhistorias.hpp"
#include "core/dictionary/medical/serhrecipes.hpp"
#include "core/dictionary/medical/serhrecipesd.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/dictionary/medical/tempcuestionario.hpp"
#include "core/dictionary/medical/temprecipes.hpp"
#include "core/shared/transaction.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/settings.hpp"
#include "platform/rt/text.hpp"
#include "reports/books/book_report.hpp"
#include "reports/dialogs/report_globals.hpp"
#include "reports/framework/dispatch.hpp"
#include "reports/framework/document_rows.hpp"
#include "reports/framework/names.hpp"
#include "reports/script/pick_lists.hpp"
#include "reports/script/script_variables.hpp"

namespace clinora::reports {

using core::DCT;
using core::GLO;

namespace {

// The key is taken from the shared buffer, so both parts are set before the read. TIPREG is fixed
// at 1, which limits the lookup to records of that kind.
void patient(const std::string& code) {
    core::PRO.TIPREG = 1;
    core::PRO.CODIGO = code;
    readOrClear(core::PROCLIML, core::PRO.KEYPRO01);
}
// Leaves the record in SVD, from which the signature block takes the name and the 'Reg.' number.
void specialist(const std::string& code) {
    core::SVD.CODSER = code;
    readOrClear(core::SERVIDORES, core::SVD.KEYSVD01);
}

void dateRangeNames(ReportNames& n) { n.value("Fechadesde", GLO.FECHADESDE).value("FechaHasta", GLO.FECHAHASTA); }

// The lambda keeps a reference to names and runs later, so names must outlive this call; that is
// why the callers pass function-local statics. pickLists is copied.
void useMedicalNames(ReportSetup& s, const ReportNames& names, bool pickLists = false) {
    s.bindNames = [&names, pickLists](rt::Bindings& b) {
        names.bind(b);
        if (!pickLists) return;
        // Each evaluation of the function in an expression calls the pick list again. The
        // questionnaire avoids that by going through callOnceBeforeRows.
        b.bindFunction("SeleccionarEspecialidad", 0, rt::ExprType::String,
                       [](std::span<const rt::Value>) { return rt::Value(Seleccionar_Especialidad_Brw()); });
    };
}

// The text's piece of `width` characters from `at` (0-based); empty past its end.
std::string piece(std::string_view text, std::size_t at, std::size_t width) {
    return std::string(rt::utf8Sub(text, at, width));
}

// The station's work file emptied record by record (it is open shared).
void emptyFile(const core::FileHandle& h, int key) {
    data::RecordFile& f = h.file();
    // The scan starts from the key values in the buffer, so clearing it first makes the scan begin
    // at the lowest key. It ends at the end of the file or at the first record that can't be
    // erased, and the caller isn't told which.
    h.buffer().clear();
    if (f.setKeyFrom(key) != 0) return;
    while (f.next() == 0)
        if (f.erase() != 0) break;
}

}  // namespace

// Reads the printer for the medical report from an ini file in the program folder. Copies and
// paper are filled in even when found is false, so found has to be checked before the rest is
// used.
FormatPrinter medicalReportPrinter() {
    const rt::Settings ini(rt::nativePath(clipped(GLO.RUTAPROG.str()) + "\\Halvane.ini"));
    FormatPrinter p;
    p.printer = clipped(ini.fetch("facturas15", "PRN_Device"));
    p.port = clipped(ini.fetch("facturas15", "PRN_Port"));
    p.copies = int(ini.fetchNumber("facturas15", "PRN_Copy"));
    p.paper = int(ini.fetchNumber("facturas15", "PRN_PaperBin"));
    // A device without its port sets nothing.
    p.found = !p.printer.empty() && !p.port.empty();
    return p;
}

// Cuts each prescription line into pieces of 61 characters and returns the number of rows written.
// A medicine of 100 characters with indications of 130 gives three rows: both texts in rows 1 and
// 2, and in row 3 an empty medicine beside the last 8 characters of the indications.
int FillPrescriptionLines(const std::string& control) {
    auto& TEMR = core::TEMR;
    auto& SERHRD = core::SERHRD;
    emptyFile(core::TEMPRECIPES, core::TEMR.KEYTEMR01);
    int rows = 0;
    data::RecordFile& lines = core::SERHRECIPESD.file();
    SERHRD.CONTROLCHIS = control;
    if (lines.setKeyFrom(SERHRD.KEYSERHRD01) != 0) return 0;
    // The key keeps the lines of one prescription together, so the first record with another
    // control ends the loop.
    while (lines.next() == 0 && SERHRD.CONTROLCHIS.get() == control) {
        const std::string medicine = SERHRD.MEDICAMENTO.get(), indications = SERHRD.INDICACIONES.get();
        // The starts are 0, 61, 122, 183 and 244, so a line gives at most five rows.
        for (std::size_t at = 0; at < 255; at += 61) {
            const std::string m = piece(medicine, at, 61), i = piece(indications, at, 61);
            // Skips the piece instead of leaving the loop, because text may follow a blank
            // stretch. A row is kept when just one of the two columns has text.
            if (rt::blank(m) && rt::blank(i)) continue;
            // The row number is one byte and the work file's key on it is unique.
            if (rows == 255) return rows;
            core::TEMPRECIPES.buffer().clear();
            // Numbers run from 1 to 255 across all the lines, not per line. RunFormatoRecipes
            // reads by the key on this number, which keeps the pieces in printing order.
            TEMR.CONTROL_REC = ++rows;
            TEMR.MEDICAMENTO_REC = rt::blank(m) ? std::string() : m;
            TEMR.DOSIFICACION_REC = rt::blank(i) ? std::string() : i;
            if (core::TEMPRECIPES.file().add() != 0) {
                core::tellFailedWrite("El récipe no quedó completo para imprimirlo.");
                // The failed row was already counted by the increment above: if the third add
                // fails, rows is 3 and 2 is returned.
                return rows - 1;
            }
        }
    }
    return rows;
}

// Copies the questions of one speciality from two files into one work file, so that a single
// listing can show them, and returns how many were stored. The speciality must match exactly; an
// empty one doesn't select every question.
int FillQuestionnaire(const std::string& speciality) {
    auto& TMPC = core::TMPC;
    GLO.MENSAJE = "Un momento por favor...";
    emptyFile(core::TEMPCUESTIONARIO, core::TMPC.KEYTMPC01);
    int items = 0;
    // kind is 1 for SERBANAMNESIS and 2 for SERBCLINICO, and the listing's CHOOSE turns it into
    // 'Anamnesis' or 'Curso clínico'. Changing the numbers here means changing that expression.
    auto add = [&](int kind, const std::string& sp, const std::string& text, const std::string& level,
                   const std::string& dataKind, const std::string& table, int fixed, const std::string& system) {
        core::TEMPCUESTIONARIO.buffer().clear();
        TMPC.ESPECIALIDAD_ME = sp;
        TMPC.TIPOPREGUNTA = kind;
        TMPC.DESCRIP1 = text;
        TMPC.PUBLICOPRIV = level;
        TMPC.TIPODATOEVALUAR = dataKind;
        TMPC.NOMTABLA = table;
        TMPC.DATOFIJO = fixed;
        TMPC.TIPOSISTEMA = system;
        // A row that can't be added is left out of the count and the filling goes on, whereas
        // FillPrescriptionLines stops at the first failure.
        if (core::TEMPCUESTIONARIO.file().add() == 0) ++items;
    };
    {
        auto& A = core::SERBA;
        data::RecordFile& f = core::SERBANAMNESIS.file();
        // Clear first, then set the speciality: the other key parts start at their lowest, and the
        // opposite order would wipe the speciality.
        core::SERBANAMNESIS.buffer().clear();
        A.ESPECIALIDAD_ME = speciality;
        if (f.setKeyFrom(A.KEYSERBA02) == 0)
            while (f.next() == 0 && A.ESPECIALIDAD_ME.get() == speciality)
                add(1, A.ESPECIALIDAD_ME.get(), A.DESCRIP1.get(), A.PUBLICOPRIV.get(), A.TIPODATOEVALUAR.get(),
                    A.NOMTABLA.get(), A.DATOFIJO, "NA");
    }
    {
        auto& C = core::SERBC;
        data::RecordFile& f = core::SERBCLINICO.file();
        core::SERBCLINICO.buffer().clear();
        C.ESPECIALIDAD_ME = speciality;
        if (f.setKeyFrom(C.KEYSERBC02) == 0)
            while (f.next() == 0 && C.ESPECIALIDAD_ME.get() == speciality)
                add(2, C.ESPECIALIDAD_ME.get(), C.DESCRIP1.get(), C.PUBLICOPRIV.get(), C.TIPODATOEVALUAR.get(),
                    C.NOMTABLA.get(), C.DATOFIJO, C.TIPOSISTEMA.get());
    }
    return items;
}

RunOutcome RunFormatosInforme() {
    static const ReportNames names = [] {
        ReportNames n;
        n.text("Nombre", scriptVars().NombreTercero).value("Nrohistoria", DCT.NROHISTORIA);
        return n;
    }();
    ReportSetup s;
    s.type = "Formatos_Informe";
    s.primary = "SERHISTORIAS";
    s.order = core::SERHISTORIAS_Buffer::KEYSHIS01;
    s.others = {"PARAMEML", "SERVIDORES", "PROCLIML"};
    useMedicalNames(s, names);
    s.printerPreset = &medicalReportPrinter;
    s.onOpen = companyIntoNomser;
    // The history holds just the codes of its specialist and patient, so the names shown in the
    // heading and signature are looked up again for each record.
    s.perRecord = [] {
        specialist(core::SHIS.CODSER.get());
        patient(core::SHIS.CODIGO.get());
    };
    return RunReportProcedure(s);
}

void FORMATOS_INFORME() { RunFormatosInforme(); }

RunOutcome RunFormatoRecipes() {
    static const ReportNames names = [] {
        ReportNames n;
        n.text("CONTROLRECIPE", GLO.CONTROL);
        return n;
    }();
    ReportSetup s;
    s.type = "Formato_Recipes";
    s.primary = "TEMPRECIPES";
    s.order = core::TEMPRECIPES_Buffer::KEYTEMR01;
    s.others = {"PARAMEML", "PROCLIML", "SERHRECIPES", "SERHRECIPESD", "SERVIDORES"};
    useMedicalNames(s, names);
    // One header serves all the rows, so it is read once here and not per record. It must come
    // before the specialist and the patient, whose codes are taken from it.
    s.onOpen = [] {
        const std::string control = GLO.CONTROL.str();
        core::SERHRC.CONTROLCHIS = control;
        readOrClear(core::SERHRECIPES, core::SERHRC.KEYSERHRC01);
        specialist(core::SERHRC.CODSER.get());
        patient(core::SERHRC.CODIGO.get());
        // The header's buffers stay as read while the lines fill the work file.
        data::Record header(core::SERHRECIPES.buffer().def());
        header.copyFrom(core::SERHRECIPES.buffer());
        FillPrescriptionLines(control);
        core::SERHRECIPES.buffer().copyFrom(header);
    };
    return RunReportProcedure(s);
}

void FORMATO_RECIPES() { RunFormatoRecipes(); }

// The type picks the files, order and lookups. A type other than the three handled here returns a
// default RunOutcome and runs nothing.
RunOutcome RunMedicalReport(const std::string& type) {
    ReportSetup s;
    s.type = type;
    s.others = {"PARAMEML"};
    static const ReportNames dates = [] {
        ReportNames n;
        dateRangeNames(n);
        return n;
    }();
    if (type == "Citas") {
        s.primary = "CITAS";
        s.order = core::CITAS_Buffer::KEYCIT01;
        s.others.insert(s.others.end(), {"PROCLIML", "INVENTML", "SERVIDORES"});
        useMedicalNames(s, dates);
        s.perRecord = [] {
            auto& CIT = core::CIT;
            patient(CIT.CODIGO.get());
            core::INV.CODPRO = CIT.CODPRO.get();
            readOrClear(core::INVENTML, core::INV.KEYINV01);
            specialist(CIT.CODSER.get());
        };
    } else if (type == "Baremos") {
        using C = core::SERBAREMOSC_Record::F;
        using B = core::SERBAREMOSB_Record::F;
        s.primary = "SERBAREMOSC";
        s.order = core::SERBAREMOSC_Buffer::KEYBARC01;
        // Each pair is a field of the first file and the field it must equal in the second.
        // SERBAREMOSC reaches SERBAREMOSB through four fields, and from there the category name in
        // SERBNIVEL1, so that last link depends on the one before it.
        s.joins = {{"SERBAREMOSC",
                    "INVENTML",
                    core::INVENTML_Buffer::KEYINV01,
                    {{fieldNo(C::CODPRO), fieldNo(core::INVENTML_Record::F::CODPRO)}}},
                   {"SERBAREMOSC",
                    "SERBAREMOSB",
                    core::SERBAREMOSB_Buffer::KEYBARB01,
                    {{fieldNo(C::NOMBREBAREMO), fieldNo(B::NOMBREBAREMO)},
                     {fieldNo(C::CODIGO), fieldNo(B::CODIGO)},
                     {fieldNo(C::GRUPOINV), fieldNo(B::GRUPOINV)},
                     {fieldNo(C::LINEAINV), fieldNo(B::LINEAINV)}}},
                   {"SERBAREMOSB",
                    "SERBNIVEL1",
                    core::SERBNIVEL1_Buffer::KEYSERBN101,
                    {{fieldNo(B::CODIGO), fieldNo(core::SERBNIVEL1_Record::F::CODIGO)}}},
                   {"SERBAREMOSB",
                    "SERBAREMOSA",
                    core::SERBAREMOSA_Buffer::KEYBARA01,
                    {{fieldNo(B::NOMBREBAREMO), fieldNo(core::SERBAREMOSA_Record::F::NOMBREBAREMO)}}}};
        useMedicalNames(s, dates, true);
    } else if (type == "Cuestionario") {
        static const ReportNames names = [] {
            ReportNames n;
            dateRangeNames(n);
            n.text("Especialidad", reportGlobals().Especialidad);
            return n;
        }();
        s.primary = "TEMPCUESTIONARIO";
        s.order = core::TEMPCUESTIONARIO_Buffer::KEYTMPC01;
        s.others.insert(s.others.end(), {"SERBANAMNESIS", "SERBCLINICO", "SERESPECIALIDAD"});
        useMedicalNames(s, names, true);
        // Drops the speciality chosen in an earlier run, so it can't carry over into this one.
        s.onOpen = [] { reportGlobals().Especialidad.clear(); };
        // The speciality is asked once, before the work file is filled and read.
        s.prepare = [](report::Definition& d) {
            // The choice is taken from reportGlobals().Especialidad, so the pick list's own result
            // is ignored. The function answers 0, the value that the shipped filter compares it
            // with.
            callOnceBeforeRows(d, {{"SeleccionarEspecialidad", [] {
                                        Seleccionar_Especialidad_Brw();
                                        return 0;
                                    }}});
            FillQuestionnaire(reportGlobals().Especialidad);
        };
    } else {
        return {};
    }
    return RunReportProcedure(s);
}

// These wrappers drop the RunOutcome, which gives them the plain signature used in the
// registration table below.
void CITAS() { RunMedicalReport("Citas"); }
void BAREMOS() { RunMedicalReport("Baremos"); }
void CUESTIONARIO() { RunMedicalReport("Cuestionario"); }

namespace {

// Has to run before the report procedure, which is called without a file name; the format's full
// path is passed through FRB.
void kitFor(const char* format) {
    report::FRB.ReportSearchPath = "";
    report::FRB.ReportFileName = clipped(GLO.RUTAREPORTES.str()) + "\\" + format;
    report::FRB.ReportEditAction = 0;
}

}  // namespace

// Number 0 means no history and prints nothing. The number stays in DCT.NROHISTORIA afterwards,
// since the filter reads it under its bound name during the run.
void PrintMedicalReport(std::int32_t number) {
    if (number == 0) return;
    DCT.NROHISTORIA = number;
    kitFor(kMedicalReportFormat);
    FORMATOS_INFORME();
}

void PrintPrescription(const std::string& control) {
    if (!rt::blank(control)) {
        GLO.CONTROL = control;
        kitFor(kPrescriptionFormat);
        FORMATO_RECIPES();
    }
    // Cleared only after the procedure has returned, because its onOpen hook reads the control
    // from here. A blank control prints nothing but still clears it.
    GLO.CONTROL = "";
}

namespace {

// The constant exists so that its initialiser registers the procedures by name at program start.
// The first two names equal the type in their setups, and the other three equal the type text
// their wrappers pass.
[[maybe_unused]] const bool medicalReportsRegistered = RegisterReportProcedures({
    {"Formatos_Informe", &FORMATOS_INFORME},
    {"Formato_Recipes", &FORMATO_RECIPES},
    {"Citas", &CITAS},
    {"Baremos", &BAREMOS},
    {"Cuestionario", &CUESTIONARIO},
});

}  // namespace

}  // namespace clinora::reports
