// Update_Citas: one appointment.
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "care/history/history_form.hpp"
#include "care/patients/patients.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/hcmdirectorio.hpp"
#include "core/dictionary/medical/serhhistoria.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/products/product_lists.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "shell/src/clinic/appointments.hpp"

namespace clinora::shell {

using namespace core;

namespace {

using care::history::shows;

using F = CITAS_Record::F;

// Edits one CITAS record: the controls are bound to the CIT buffer, and each looked-up code has a
// row in lookups_ that joins its entry, its button, its file and its picker. TakeAccepted handles
// clicks and typed codes through those rows, showNames reloads the four files so the names beside
// the codes match, and TakeCompleted checks the patient and fills the speciality before the base
// class saves.
class AppointmentForm : public ui::FormWindow {
public:
    AppointmentForm() : FormWindow("Update_Citas", CITAS.access()) {
        ui::Window& w = window;
        w.props().title = "Mantenimiento de Citas";
        w.string("?Heading").text("Mantenimiento de Citas");
        date_ = field("?CIT:FECHA", "Fecha cita:", F::FECHA, "@d06b", true);
        calendar_ = w.button("?Calendar", "...").id();
        time_ = field("?CIT:HORA", "Hora:", F::HORA, "@t3");
        now_ = w.button("?MoverHora", "Mover hora actual").id();
        patient_ = field("?CIT:CODIGO", "Paciente:", F::CODIGO, "@s15", true);
        newPatient_ = w.button("?IncluirPaciente", "Incluir paciente").id();
        patientLookup_ = w.button("?LookupPaciente", "...").id();
        w.string("?PRO:NOMBRE").picture("@s50").use(shows([] { return PRO.NOMBRE.get(); }));
        specialist_ = field("?CIT:CODSER", "Especialista:", F::CODSER, "@s15", true);
        specialistLookup_ = w.button("?LookupEspecialista", "...").id();
        showField("?SVD:NOMBRE", "Nombre especialista:", "@s55", [] { return SVD.NOMBRE.get(); });
        showField("?SVD:ESPECIALIDAD_ME", "Especialidad:", "@s40", [] { return SVD.ESPECIALIDAD_ME.get(); });
        w.prompt("?Prompt:SVD:HORARIO_ME", "Horario:");
        w.text("?SVD:HORARIO_ME").tip("Horarios del medico").readOnly().use(shows([] { return SVD.HORARIO_ME.get(); }));
        // The service booked: the invoice of the appointment bills it.
        service_ = field("?CIT:CODPRO", "Servicio:", F::CODPRO, "@s15");
        serviceLookup_ = w.button("?LookupServicio", "...").id();
        w.string("?INV:DESCRIP1").picture("@s60").use(shows([] { return INV.DESCRIP1.get(); }));
        // The number is the file's own: shown, never typed.
        number_ = w.entry("?CIT:CONTROLUNICOCITA", "@n06").readOnly().use(ui::bindField(CIT, F::CONTROLUNICOCITA)).id();
        w.prompt("?Prompt:CIT:MOTIVOCONSULTA", "Motivo consulta:");
        BindField(w.text("?CIT:MOTIVOCONSULTA").use(ui::bindField(CIT, F::MOTIVOCONSULTA)).id(), F::MOTIVOCONSULTA);
        option("?CIT:TIPOCONSULTA", "Tipo consulta", F::TIPOCONSULTA,
               {{"Consulta 1ra vez", "Consulta 1ra vez"},
                {"Consulta control", "Consulta control"},
                {"Estudio", "Estudio"},
                {"Rev. estudio", "Rev. estudio"},
                {"Visita medica", "Visita medica"},
                {"Otros", "Otros"}});
        middleman_ = field("?CIT:CODCLI", "Intermediario:", F::CODCLI, "@n03b");
        middlemanLookup_ = w.button("?LookupIntermediario", "...").id();
        w.string("?HDIR:DESCRIP").picture("@s60").use(shows([] { return HDIR.DESCRIP.get(); }));
        // The two short options side by side: the form fits a desk's height.
        option("?CIT:SEGUROPAR", "Tipo", F::SEGUROPAR, {{"Particular", "Particular"}, {"Seguro", "Seguro"}});
        option("?CIT:SITCITA", "Situación cita", F::SITCITA,
               {{"Pendiente", "0"}, {"Finalizada", "1"}, {"Confirmada", "2"}});
        OkControl = w.button("?OK", "&Aceptar").isDefault().id();
        CancelControl = w.button("?Cancel", "&Cancelar").id();
        HistoryKey = ui::key::ctrl('H');
        w.ref(patient_).alert(ui::key::F2).alert(ui::key::INSERT);
        w.ref(specialist_).alert(ui::key::F2);
        w.ref(service_).alert(ui::key::F2);
        // Built last because each row copies control ids that exist only once the controls above
        // are created. The key in a row has to be the one whose fields its prime function fills.
        lookups_ = {
            {patient_, patientLookup_, &PROCLIML, PRO.KEYPRO03, [] { PRO.CODIGO = CIT.CODIGO.get(); },
             &care::SelectProCliML_SER, [] { CIT.CODIGO = PRO.CODIGO.get(); }},
            {specialist_, specialistLookup_, &SERVIDORES, SVD.KEYSVD01, [] { SVD.CODSER = CIT.CODSER.get(); },
             &SelectServidores, [] { CIT.CODSER = SVD.CODSER.get(); }},
            {service_, serviceLookup_, &INVENTML, INV.KEYINV01, [] { INV.CODPRO = CIT.CODPRO.get(); },
             &core::SeleccInventarioEstandar_RAPIDA, [] { CIT.CODPRO = INV.CODPRO.get(); }},
            {middleman_, middlemanLookup_, &HCMDIRECTORIO, HDIR.KEYSICLI01, [] { HDIR.CODCLI = CIT.CODCLI.get(); },
             &care::SeleccIntermediario, [] { CIT.CODCLI = HDIR.CODCLI.get(); }}};
    }

    int Init() override {
        const int rc = FormWindow::Init();
        if (rc != ui::level::Benign) return rc;
        // 10 is none of the three states (0, 1, 2), so a new appointment saved straight as
        // Confirmada still counts as a change to 2 in TakeCompleted.
        stateAtOpening_ = Request == ui::InsertRecord ? 10 : int(CIT.SITCITA);
        // These buttons write into CIT from TakeAccepted, which does not look at Request, so
        // viewing a record depends on them being disabled.
        if (Request == ui::ViewRecord)
            for (int c :
                 {calendar_, now_, newPatient_, patientLookup_, specialistLookup_, serviceLookup_, middlemanLookup_})
                window.disable(c);
        showNames();
        return rc;
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == calendar_) {
            // Update runs before CIT.FECHA is read as the starting date and before redisplay shows
            // CIT again.
            Update();
            // A result of 0 leaves the date as it was.
            if (const std::int32_t d = ui::pickDate(CIT.FECHA, "Seleccione una fecha")) CIT.FECHA = d;
            return redisplay();
        }
        if (f == now_) {
            CIT.HORA = rt::clock();
            return redisplay();
        }
        for (const CodeLookup& l : lookups_)
            if (f == l.button) {
                Update();
                // Places the file's buffer on the code now in the appointment before the picker
                // opens. If the picker is cancelled, take does not run and the code stays.
                l.prime();
                lookup(l);
                return redisplay();
            }
        if (f == newPatient_) {
            Update();
            // GLO.CODIGO carries the new patient's code back. It is emptied first, so a code found
            // afterwards was set during the call, and an empty one leaves the appointment's
            // patient alone.
            GLO.CODIGO = "";
            ui::GlobalRequest = ui::InsertRecord;
            care::Clientes_DEREZO_Frm();
            if (!GLO.CODIGO.empty()) CIT.CODIGO = GLO.CODIGO.str();
            redisplay();
            Select(patient_);
            return ui::level::Notify;
        }
        // A typed code that is not found opens its picker; cancelling it keeps the focus on the code.
        for (const CodeLookup& l : lookups_)
            if (f == l.entry && !(f == middleman_ && CIT.CODCLI == 0) && !(f == service_ && CIT.CODPRO.get().empty()) &&
                !onFile(l)) {
                // Intermediary 0 and a blank service mean "none chosen" and skip this search; a
                // blank patient or specialist does not, so it can open the picker. Cancelling
                // returns before the base class handles the entry.
                if (lookup(l) != ui::RequestCompleted) {
                    Select(f);
                    return ui::level::Notify;
                }
                showNames();
            }
        const int rc = FormWindow::TakeAccepted();
        // Needed also when no picker opened: an intermediary typed back to 0 finds no record, and
        // the old name beside it has to go blank.
        showNames();
        return rc;
    }

    // F2 in a code is its lookup button, Insert in the patient code "Incluir paciente".
    int TakeAlertKey() override {
        const int f = Field(), k = KeyCode();
        if ((f == patient_ || f == specialist_ || f == service_) &&
            (k == ui::key::F2 || (k == ui::key::INSERT && f == patient_))) {
            // The key is posted as the button's Accepted event, so key and click run the same
            // branch of TakeAccepted. The condition above lets Insert through only for the
            // patient, which is why the first choice can test the key alone.
            Post(ui::event::Accepted, k == ui::key::INSERT ? newPatient_
                                      : f == patient_      ? patientLookup_
                                      : f == service_      ? serviceLookup_
                                                           : specialistLookup_);
            return ui::level::Notify;
        }
        return FormWindow::TakeAlertKey();
    }

    // Viewing and deleting go straight to the base class. Otherwise the checks come first, because
    // returning Notify before the base call is what holds back the save.
    int TakeCompleted() override {
        if (Request == ui::ViewRecord || Request == ui::DeleteRecord) return FormWindow::TakeCompleted();
        Update();
        if (!CIT.CODIGO.get().empty()) {
            PRO.clear();
            // KEYPRO01 is read with TIPREG and CODIGO together, as FillMonthQueue does for the
            // grid, whereas the lookup row reads KEYPRO03 with the code alone.
            PRO.TIPREG = 1;
            PRO.CODIGO = CIT.CODIGO.get();
            if (PROCLIML.file().get(PRO.KEYPRO01) != 0) {
                ui::Warn("Error: leyendo cliente seleccionado. Error: " + rt::errorText());
                Select(patient_);
                return ui::level::Notify;
            }
        }
        // The speciality is always the specialist's at the time of the save.
        SVD.clear();
        // A specialist who is not on file does not stop the save; the speciality is then stored
        // blank.
        SVD.CODSER = CIT.CODSER.get();
        CIT.ESPECIALIDAD_ME = SERVIDORES.file().get(SVD.KEYSVD01) == 0 ? SVD.ESPECIALIDAD_ME.get() : std::string();
        // The count is taken before the base call, so a higher count after it shows that this call
        // saved the record.
        const int saved = Saves();
        const int rc = FormWindow::TakeCompleted();
        // The history entry belongs to the move into state 2. Opened at 0 and saved at 2 adds one;
        // opened at 2 and saved at 2 adds none. If adding it fails, the appointment stays saved
        // and the error is shown.
        if (Saves() > saved && CIT.SITCITA == 2 && stateAtOpening_ != 2) {
            if (addAppointmentHistory(CIT) != 0) ui::Message(rt::errorText(), "", rt::Icon::None);
        }
        return rc;
    }

protected:
    void PrimeRecord() override {
        // The base call goes first: the number read just below is the one it leaves in CIT, and
        // the defaults after it must not be overwritten.
        FormWindow::PrimeRecord();
        // A number given back by a deleted appointment names none of its history.
        if (releaseAppointmentNumber(CIT.CONTROLUNICOCITA.get()) != 0)
            core::tellFailedWrite("La historia de la cita borrada con este número no se separó de la nueva.");
        // The caller chooses the day through this global; the month calendar sets it to the day
        // clicked before it asks for an insert.
        CIT.FECHA = GLO.FECHACITA;
        CIT.SEGUROPAR = "Particular";
        CIT.TIPOCONSULTA = "Consulta 1ra vez";
    }

private:
    int field(const std::string& name, const std::string& prompt, int f, const std::string& picture,
              bool required = false) {
        // Dropping the leading "?" lets the prompt take its name from the entry: "?CIT:HORA" gives
        // "?Prompt:CIT:HORA".
        window.prompt("?Prompt:" + name.substr(1), prompt);
        ui::ControlRef c = window.entry(name, picture).use(ui::bindField(CIT, f));
        if (required) c.required().requiredMark();
        BindField(c.id(), f);
        return c.id();
    }
    void showField(const std::string& name, const std::string& prompt, const std::string& picture,
                   std::function<std::string()> get) {
        window.prompt("?Prompt:" + name.substr(1), prompt);
        window.string(name).picture(picture).use(shows(std::move(get)));
    }
    void option(const std::string& name, const std::string& caption, int f,
                std::initializer_list<std::pair<const char*, const char*>> radios) {
        const int o = window.option(name, caption).use(ui::bindField(CIT, f)).id();
        int n = 0;
        // Radios are numbered from 1 under the option's name, as in "?CIT:SITCITA:2". The stored
        // value can differ from the text: "Finalizada" stores "1".
        for (const auto& [text, stored] : radios) window.radio(name + ":" + std::to_string(++n), text, o).value(stored);
        BindField(o, f);
    }

    // A code of the appointment, its file, and the picker that offers the others.
    struct CodeLookup {
        int entry, button;
        // Points at a dictionary object declared elsewhere; the row does not own it.
        const FileHandle* file;
        int key;
        std::function<void()> prime;  // the file's buffer on the appointment's code
        void (*picker)();
        std::function<void()> take;  // the choice into the appointment
    };
    // Besides answering, this leaves the record found in the file's buffer, and the name strings
    // on the form read from there. Clearing first keeps fields of the previous record from mixing
    // with the code being searched.
    static bool onFile(const CodeLookup& l) {
        l.file->buffer().clear();
        l.prime();
        return l.file->file().get(l.key) == 0;
    }
    int lookup(const CodeLookup& l) {
        void (*picker)() = l.picker;
        // The request is set just before the picker runs, and its answer is read straight after.
        // The take function then copies the code from the file's buffer, so nothing may reload
        // that file in between.
        const int r = Lookup([picker] {
            ui::GlobalRequest = ui::SelectRecord;
            picker();
            return int(ui::GlobalResponse);
        });
        if (r == ui::RequestCompleted) l.take();
        return r;
    }

    // The names beside the codes; a code not found shows blank.
    void showNames() {
        // After a failed read the buffer still holds the code that prime put there, so it is
        // cleared again.
        for (const CodeLookup& l : lookups_)
            if (!onFile(l)) l.file->buffer().clear();
        window.display();
    }
    int redisplay() {
        showNames();
        return ui::level::Notify;
    }

    int date_ = 0, calendar_ = 0, time_ = 0, now_ = 0, patient_ = 0, newPatient_ = 0, patientLookup_ = 0;
    int specialist_ = 0, specialistLookup_ = 0, service_ = 0, serviceLookup_ = 0, number_ = 0, middleman_ = 0,
        middlemanLookup_ = 0;
    int stateAtOpening_ = 10;
    std::vector<CodeLookup> lookups_;
};

}  // namespace

// Runs the action named in ui::GlobalRequest. To change, view or delete, the caller must already
// have loaded the record into CIT, since nothing here reads it. The files object is declared
// before the form and is therefore destroyed after it.
void Update_Citas() {
    AppointmentFiles files;
    if (ui::GlobalRequest == ui::DeleteRecord) {
        // A delete asks and goes without showing the form.
        ui::GlobalRequest = 0;
        const bool deleted = CITAS.relate().Delete(true) == data::Level::Benign;
        // A refusal and a failed delete both reach the caller as RequestCancelled.
        ui::GlobalResponse = deleted ? ui::RequestCompleted : ui::RequestCancelled;
        return;
    }
    AppointmentForm f;
    f.Run();
}

}  // namespace clinora::shell
