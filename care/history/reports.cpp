// The form of one medical report of a patient.
#include "care/history/common.hpp"
#include "care/history/history.hpp"
#include "care/history/history_form.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/medical/hcmdiagnosticos.hpp"
#include "core/dictionary/medical/serhistorias.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/text.hpp"

namespace clinora::care {

using namespace core;
using namespace history;

namespace {

using HistoryF = SERHISTORIAS_Record::F;

// Gives the pick list the shape that LookupInto and CheckOrPick expect, a function returning the
// response. GlobalResponse is read at once, before another window can change it.
int diagnosisList() {
    Select_Detalle_Diagnostico();
    return ui::GlobalResponse;
}

// Edits one SERHISTORIAS record through the buffer SHIS. Three others serve it: PRO for the
// patient, SVD for the specialist and DIAG as the working buffer of the diagnosis lookup. Reset
// refreshes the first two from the codes in SHIS, and TakeAccepted holds the checks on diagnosis
// and specialist.
class ReportForm : public HistoryForm {
public:
    int diagnosis, diagnosisLookup, copyName;

    ReportForm()
        : HistoryForm("Historia_Informes_Frm", SERHISTORIAS.access(), &SERHISTORIAS.relate(), "Agregando informe",
                      "Modificando informe") {
        ui::Window& w = window;
        w.props().title = "Informe médico";
        const int sheet = w.sheet("?Sheet");
        const int tab = w.tab("?Tab:1", "&1) Detalle del informe", sheet);
        AddPatient("Historia:", tab);
        w.prompt("?Prompt:NROHISTORIA", "Nro.Tran:", tab).hidden();
        int number = w.entry("?SHIS:NROHISTORIA", "@n06b", tab)
                         .use(ui::bindField(SHIS, HistoryF::NROHISTORIA))
                         .tip("Numero de Atencion")
                         .hidden();
        BindField(number, HistoryF::NROHISTORIA);
        w.prompt("?Prompt:FECHAHISTORIA", "Fecha:", tab);
        int date = w.entry("?SHIS:FECHAHISTORIA", "@d06b", tab)
                       .use(ui::bindField(SHIS, HistoryF::FECHAHISTORIA))
                       .tip("Fecha de historia");
        BindField(date, HistoryF::FECHAHISTORIA);  // no calendar on this form
        w.prompt("?Prompt:DIAGNOSTICO", "Impresión Diagnostica:", tab);
        diagnosis = w.entry("?SHIS:DIAGNOSTICO", "@s80", tab)
                        .use(ui::bindField(SHIS, HistoryF::DIAGNOSTICO))
                        .tip("Dianostico")
                        .alert(ui::key::F2);
        RegisterHistory(diagnosis);
        diagnosisLookup = w.button("?LookupDIAGNOSTICO", "", tab).image("buscar.ico");
        // Ties the entry to its lookup button; F2 is alerted on the entry above.
        LookupKey(diagnosis, diagnosisLookup);
        AddSpecialist(SHIS, HistoryF::CODSER, "?SHIS:CODSER", tab);
        w.string("?SVD:NOMBRE", tab).picture("@s40").use(shows([] { return SVD.NOMBRE.get(); }));
        w.prompt("?Prompt:NOMBRETERCERO", "Dirigido a:", tab);
        int addressee = w.entry("?SHIS:NOMBRETERCERO", "@s120", tab)
                            .use(ui::bindField(SHIS, HistoryF::NOMBRETERCERO))
                            .tip("Nombre del tercero");
        BindField(addressee, HistoryF::NOMBRETERCERO);
        copyName = w.button("?CopyName", "", tab).image("copiar.ico").tip("Copiar nombre paciente");
        w.prompt("?Prompt:OBSERVACION1", "Informe:", tab);
        int text =
            w.text("?SHIS:OBSERVACION1", tab).use(ui::bindField(SHIS, HistoryF::OBSERVACION1)).tip("Observación");
        BindField(text, HistoryF::OBSERVACION1);
        OkControl = w.button("?OK", "&Aceptar").isDefault();
        CancelControl = w.button("?Cancel", "&Cancelar");
    }

    void PrimeFields() override {
        // A new report takes today's date and the patient in PRO, who must therefore be loaded
        // before the form opens. Later the direction turns round: Reset reads PRO from the code
        // stored here.
        SHIS.FECHAHISTORIA = rt::today();
        SHIS.CODIGO = PRO.CODIGO.get();
    }

    int Init() override {
        int rc = HistoryForm::Init();
        // The report text stays readable and scrollable in a view; nothing is saved.
        if (rc == ui::level::Benign && Request == ui::ViewRecord) window.enable(window.find("?SHIS:OBSERVACION1"));
        return rc;
    }

    void Reset(bool force) override {
        // Names are read again from the report's codes, except during the pass that accepts all
        // controls. A patient who is not found leaves PRO blank, so no other patient's name stays
        // on the window.
        if (!AcceptingAll()) {
            readSpecialist(SHIS.CODSER.get());
            PRO.CODIGO = SHIS.CODIGO.get();
            if (PROCLIML.file().get(PRO.KEYPRO03) != 0) PRO.clear();
        }
        HistoryForm::Reset(force);
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == diagnosisLookup) {
            // DIAG is cleared and given the report's own text, so nothing from an earlier lookup
            // remains in it. Only a choice copies the diagnosis back into SHIS.
            DIAG.clear();
            DIAG.DIAGNOSTICO = SHIS.DIAGNOSTICO.get();
            LookupInto(diagnosisList, [] { SHIS.DIAGNOSTICO = DIAG.DIAGNOSTICO.get(); });
            return ui::level::Notify;
        }
        if (f == copyName) {
            // Brings what is on the window into the record first, so that the forced Reset below
            // does not redraw over text just typed.
            Update();
            SHIS.NOMBRETERCERO = PRO.NOMBRE.get();
            Reset(true);
            return ui::level::Notify;
        }
        // A view skips the checks below, so an old report can be opened even if its diagnosis or
        // specialist is no longer on file.
        if (Request == ui::ViewRecord) return HistoryForm::TakeAccepted();
        // An empty diagnosis is accepted; one that is filled in must exist in HCMDIAGNOSTICOS.
        if (f == diagnosis && !rt::clip(SHIS.DIAGNOSTICO.get()).empty()) {
            // Takes three steps as functions: the test, the list to open when the test fails, and
            // the copy of the choice. If no valid diagnosis results, the field is not passed to
            // the base.
            if (!CheckOrPick(
                    diagnosis,
                    [] {
                        DIAG.clear();
                        DIAG.DIAGNOSTICO = SHIS.DIAGNOSTICO.get();
                        // Finding a record is not enough: its text must equal the typed one
                        // without trailing blanks. Should the key ignore case, "gripe" finding
                        // "Gripe" would still lead to the list.
                        return HCMDIAGNOSTICOS.file().get(DIAG.KEYDIAG01) == 0 &&
                               DIAG.DIAGNOSTICO.get() == rt::clip(SHIS.DIAGNOSTICO.get());
                    },
                    diagnosisList, [] { SHIS.DIAGNOSTICO = DIAG.DIAGNOSTICO.get(); }))
                return ui::level::Notify;
            Reset(false);
        }
        if (f == specialistEntry) {
            // An empty code too: a report is signed by a specialist that exists.
            if (!TakeSpecialist(false)) return ui::level::Notify;
            // Shows the name that belongs to the code just accepted.
            Reset(false);
            // The file manager's own rule for the field is applied as well; if it refuses, the
            // focus goes back to the code.
            if (File().ValidateField(HistoryF::CODSER) != data::Level::Benign) {
                Select(specialistEntry);
                return ui::level::Notify;
            }
        }
        return HistoryForm::TakeAccepted();
    }
};

}  // namespace

void Historia_Informes_Frm() { runOver<ReportForm>(SERHISTORIAS, {&HCMDIAGNOSTICOS, &PROCLIML, &SERVIDORES}); }

}  // namespace clinora::care
