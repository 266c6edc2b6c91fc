// The patients list (and its fee-scale variant): add, change and delete
// patients, search them by name, open their history, give one a new code.
#include "care/history/history.hpp"
#include "care/module.hpp"
#include "care/patients/patient_list.hpp"
#include "care/patients/patients.hpp"
#include "core/dictionary/files/clientesampliada.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/hisnotas.hpp"
#include "core/dictionary/files/hisprocli.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/files/zonas.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/serbaremosa.hpp"
#include "core/forms/parties/party_form.hpp"
#include "core/forms/parties/run.hpp"
#include "core/forms/parties/starting_records.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::care {

using core::GLO;
using core::PRO;
using patients::kReservedCode;
using patients::warn;

namespace {

// No is the default button, so pressing Enter without reading doesn't confirm. Only an explicit
// Yes gives true.
bool confirm(const std::string& text, const char* title) {
    return rt::message(text, title, rt::Icon::Exclamation, rt::BUTTON_YES | rt::BUTTON_NO, rt::BUTTON_NO) ==
           rt::BUTTON_YES;
}

// The new code handed back by the code dialog; empty when nothing was accepted.
core::CStr<30> NUEVOCODIGOCLI;

// Asks for a patient's new code that no customer has yet.
class Pidenuevocli : public ui::WindowManager {
public:
    Pidenuevocli() : WindowManager("Pidenuevocli") {
        window.props().keepsPosition = false;  // caremod keeps no window positions
        window.props().title = "Indique el nuevo código de cliente";
        window.string("?Heading").text("Indique el nuevo código de cliente");
        window.prompt("?Prompt:Nuevo", "Nuevo código :");
        entry_ = window.entry("?GLO:NUEVOCODIGOCLI", "@s29").use(typed_).required().requiredMark().id();
        OkControl = window.button("?Aceptar", "&Aceptar").isDefault().id();
        CancelControl = window.button("?Salir", "&Salir").id();
    }
    int Init() override {
        int rc = WindowManager::Init();
        // Forgets the code of an earlier run, so a dialog left without accepting can't hand back
        // an old answer.
        NUEVOCODIGOCLI = "";
        return rc;
    }
    int TakeSelected() override {
        // Tests the text on the screen, because typed_ may not hold it yet when the focus reaches
        // the button.
        if (Field() == OkControl && rt::clip(window.value(entry_)).empty()) {
            warn("No ha indicado el nuevo código ");
            Select(entry_);
            return ui::level::Notify;
        }
        return WindowManager::TakeSelected();
    }
    // Accepts a code only if no customer of register type 1 has it. A refusal leaves the dialog
    // open, and NUEVOCODIGOCLI is filled only on the way out with success.
    int TakeCompleted() override {
        window.update(entry_);
        const std::string code(rt::clip(typed_));
        if (code.empty()) {
            warn("No ha indicado el nuevo código ");
            Select(entry_);
            return ui::level::Notify;
        }
        // The search goes through the alias PROALIAS and its APR buffer, so PRO still holds the
        // patient whose code is being changed.
        core::APR.clear();
        core::APR.TIPREG = 1;
        core::APR.CODIGO = code;  // the record's width: the first 25 characters
        // Here 0 is the bad case: the key was found, so the code is taken.
        if (core::PROALIAS.file().get(core::APR.KEYPRO01) == 0) {
            warn("El código indicado, ya existe, intentelo con otro.");
            typed_.clear();
            window.display(entry_);
            Select(entry_);
            return ui::level::Notify;
        }
        // Returns the code as the record holds it, the same one that was just looked up. Of 29
        // typed characters, the first 25 come back.
        NUEVOCODIGOCLI = core::APR.CODIGO.get();
        return WindowManager::TakeCompleted();
    }

private:
    std::string typed_;
    int entry_ = 0;
};

// The inner block destroys the dialog before its file is closed. Any ending other than completed
// clears the code, and callers read an empty code as no answer.
void askNewCode() {
    core::PROALIAS.access().Open();
    {
        Pidenuevocli w;
        if (w.Run() != ui::RequestCompleted) NUEVOCODIGOCLI = "";
    }
    core::PROALIAS.access().Close();
}

// Builds both definitions once and keeps them for the whole run. PatientList stores only a
// reference to its definition, so a local one would be gone while the window still used it.
const patients::PatientListDef& listDef(bool byScale) {
    using F = core::PROCLIML_Record::F;
    static const auto make = [](bool scale) {
        patients::PatientListDef d;
        d.procedure = scale ? "Ver_Usuarios_baremo" : "Clientes_DEREZO_Brw";
        d.heading = "Clientes - Pacientes";
        d.namePicture = scale ? "@s60" : "@s100";
        d.rifHeading = "Id. Fiscal";
        d.codeHeading = "Historia / Id. Fiscal";
        d.codePicture = "@s25";
        // The second tab's key isn't ranged by register type, and a search there changes to
        // KEYPRO05. The first has no separate name key and stays in its own order; the third
        // changes to KEYPRO02, still ranged by type.
        d.tabs = {patients::PatientTab{"&1) Por nombre", PRO.KEYPRO02, true, 0, false, F::NOMBRE, "@s40"},
                  patients::PatientTab{"&2) Por &Id. Fiscal", PRO.KEYPRO06, false, PRO.KEYPRO05, false, F::RIF, "@s25"},
                  patients::PatientTab{"&3) Por Historia / ID.Fiscal", PRO.KEYPRO01, true, PRO.KEYPRO02, true,
                                       F::CODIGO, "@s15"}};
        // The type is tested again for the sake of the tab by fiscal id, which has no range to
        // leave other types out. The scale variant also compares with the BARA buffer row by row,
        // so that buffer must keep its scale while the window is open.
        d.filter = [scale] {
            return PRO.TIPREG == 1 && (!scale || PRO.NOMBREBAREMO.get() == core::BARA.NOMBREBAREMO.get());
        };
        d.searchCaption = "&Buscar";
        return d;
    };
    static const patients::PatientListDef plain = make(false), scale = make(true);
    return byScale ? scale : plain;
}

// Adds editing to the shared list. With byScale it shows only the patients of one fee scale and
// has neither the code button nor the history button; their ids then stay 0, which TakeAccepted
// relies on.
class PatientsBrowse : public patients::PatientList {
public:
    explicit PatientsBrowse(bool byScale) : PatientList(listDef(byScale)), byScale_(byScale) {
        ui::Window& w = window;
        w.alert(ui::key::F2);  // from any control of the window, the buttons too
        if (byScale) {
            w.prompt("?Prompt:Baremo", "Baremo:");
            w.entry("?BARA:NOMBREBAREMO", "@s40").use(scale_).readOnly();
        } else {
            code_ = w.button("?CambiarCodigo", "Cambiar código", tab_[0])
                        .tip("Permite cambiar codigo de cliente")
                        .hidden()
                        .id();
        }
        ui::BrowseClass& b = brw();
        b.InsertControl = w.button("?Insert", "&Agregar").id();
        b.ChangeControl = w.button("?Change", "&Modificar").id();
        delete_ = w.button("?Delete", "&Eliminar").id();
        close_ = w.button("?Close", "&Salir").id();
        if (!byScale) history_ = w.button("?Historia", "&Historia").hidden().id();
        b.ReadWholeRecord = true;
        // The form leaves the patient's code in GLO.CODIGO. Clearing it before an insert means
        // that a cancelled one doesn't leave the previous patient's code there.
        b.UpdateProcedure = [] {
            if (ui::GlobalRequest == ui::InsertRecord) GLO.CODIGO = "";
            Clientes_DEREZO_Frm();
            return int(ui::GlobalResponse);
        };
    }

    int Init() override {
        // These globals are set ahead of the base Init because the tabs' ranges read GLO.TIPREG.
        GLO.SELINFO = "C";
        GLO.TIPREG = 1;
        GLO.CAMPOINFO = "";
        scale_ = core::BARA.NOMBREBAREMO.get();
        int rc = PatientList::Init();
        if (rc != ui::level::Benign) return rc;
        if (!byScale_) {
            window.setVisible(code_, rt::equalText(rt::clip(GLO.CODUSER.str()), codeChangeUser()));
            core::SEC.clear();
            core::SEC.CODUSER = GLO.CODUSER.str();
            // The permission is looked at only when the user's record was found; with no record
            // the history button stays hidden.
            const bool history = core::SECUSUML.file().get(core::SEC.KEYSEC01) == 0 && core::SEC.SERHISTORIAS != 0;
            window.setVisible(history_, history);
        }
        prepareFiles();
        // prepareFiles reuses the PRO buffer and may add records, so the list is filled again
        // afterwards.
        brw().ResetFromTop();
        return rc;
    }

    int TakeAccepted() override {
        // Answered here and not by the base class, so leaving the list is reported as cancelled
        // even after patients were edited.
        if (Field() == close_) {  // leaving the list answers cancelled
            SetResponse(ui::RequestCancelled);
            PostClose();
            return ui::level::Notify;
        }
        if (Field() == delete_) return deletePatient(), ui::level::Notify;
        // The id is tested before the comparison because a button that was not created has id 0,
        // which could equal an empty Field().
        if (history_ && Field() == history_) return openHistory(), ui::level::Notify;
        if (code_ && Field() == code_) return changeCode(), ui::level::Notify;
        return PatientList::TakeAccepted();
    }

    int TakeAlertKey() override {
        if (KeyCode() == ui::key::F2) {
            OpenSearch();
            return ui::level::Notify;
        }
        return PatientList::TakeAlertKey();
    }

    int TakeNewSelection() override {
        int rc = PatientList::TakeNewSelection();
        // SELINFO follows the tab: "C" on the first, "N" on the other two.
        if (Field() == sheet_) GLO.SELINFO = TabIndex() == 0 ? "C" : "N";
        return rc;
    }

private:
    // The company's own party and a first zone, added when missing.
    void prepareFiles() {
        // The company's name is copied out before PRO is filled, to be used if its party has to be
        // created.
        core::PAR.clear();
        core::PAR.CONTROL = 1;
        core::PARAMEML.file().get(core::PAR.KEYPAR01);
        const std::string company = core::PAR.NOMBRE.get();
        PRO.clear();
        PRO.TIPREG = 1;
        PRO.CODIGO = kReservedCode;
        if (core::PROCLIML.file().get(PRO.KEYPRO01) != 0) {
            // The buffer is cleared and the key set once more after the failed read, so the new
            // party holds only the values given here.
            PRO.clear();
            PRO.TIPREG = 1;
            PRO.CODIGO = kReservedCode;
            PRO.NOMBRE = company;
            PRO.PRECIO = 0;
            PRO.CODVEN = "01";
            PRO.TIPOCLI = "Contribuyente";
            (void)core::PROCLIML.file().add();  // not there, the next start seeds it again
        }
        core::parties::seedListZone();
    }

    bool readSelected() { return core::parties::readHighlighted(brw()); }

    void deletePatient() {
        // The shared routine does the deleting; this window supplies how to warn and how to ask.
        core::parties::deleteHighlighted(
            brw(), [](const std::string& t) { warn(t); },
            [](const std::string& t) { return confirm(t, "Mensaje de Confirmación"); });
        Select(list_);
    }

    void openHistory() {
        if (!brw().UpdateBuffer()) return;
        const std::string rif(rt::clip(PRO.RIF.get()));
        // Fiscal ids starting with a capital J or G are turned away: J123 gets the warning, while
        // V123 or an empty id goes on.
        if (!rif.empty() && (rif[0] == 'J' || rif[0] == 'G')) {
            warn("Acceso negado, los documentos fiscales de empresas no poseen historia medica.");
            return;
        }
        // The row's buffer was enough for the test above; the highlighted record is read through
        // readSelected before the history opens.
        if (!readSelected()) return;
        Update();
        Historia_paciente_Brw();
        brw().Refresh();
    }

    // Reads the patient, asks for a free code, asks for confirmation and only then changes the
    // records. Giving no code or answering No ends it with nothing changed.
    void changeCode() {
        if (!readSelected()) return;
        // Copied now, because the code is needed after the dialog for both the question and the
        // change.
        const std::string old = PRO.CODIGO.get();
        NUEVOCODIGOCLI = "";
        askNewCode();
        if (NUEVOCODIGOCLI.empty()) {
            warn("No se indicó el nuevo código cliente.");
            return;
        }
        const std::string fresh = NUEVOCODIGOCLI.str();
        if (!confirm("Esta seguro de cambiar el código de cliente " + old + " por " + fresh, "Mensaje de confirmación"))
            return;
        if (ChangePatientCode(old, fresh) != 0)
            rt::message(
                "No se pudo cambiar el código del cliente; no se cambió ningún registro. Error: " + rt::errorText(),
                "Mensaje de Error", rt::Icon::Hand);
        // Reached after a failure as well as a success, so the list is read again in both cases.
        brw().ResetFromBuffer();
        Select(list_);
    }

    bool byScale_;
    std::string scale_;
    int code_ = 0, delete_ = 0, history_ = 0, close_ = 0;
};

void runPatients(bool byScale) {
    // The lists are named variables because an initializer_list doesn't own its elements; these
    // arrays last until runWithFiles returns. The scale variant swaps SECUSUML for SERBAREMOSA, as
    // Init reads the user's record only in the plain one.
    std::initializer_list<const core::FileHandle*> plain = {
        &core::CLIENTESAMPLIADA, &core::PROALIAS, &core::PARAMEML,   &core::SECUSUML,  &core::ZONAS,
        &core::PROCLIML,         &core::CPDOCUML, &core::VENDEDORES, &core::HISPROCLI, &core::HISNOTAS};
    std::initializer_list<const core::FileHandle*> scale = {
        &core::CLIENTESAMPLIADA, &core::PROALIAS,   &core::PARAMEML,  &core::ZONAS,    &core::PROCLIML,
        &core::CPDOCUML,         &core::VENDEDORES, &core::HISPROCLI, &core::HISNOTAS, &core::SERBAREMOSA};
    core::parties::runWithFiles<PatientsBrowse>(byScale ? scale : plain, false, byScale);
}

}  // namespace

void Clientes_DEREZO_Brw() { runPatients(false); }

void Ver_Usuarios_baremo() { runPatients(true); }

}  // namespace clinora::care
