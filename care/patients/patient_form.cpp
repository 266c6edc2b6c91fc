// The patient form and the age between two dates.
#include <filesystem>
#include <fstream>
#include <tuple>

#include "care/history/media.hpp"
#include "care/patients/patient_list.hpp"
#include "care/patients/patients.hpp"
#include "core/dictionary/files/entidadgeo1.hpp"
#include "core/dictionary/files/entidadgeo2.hpp"
#include "core/dictionary/files/entidadgeo3.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tiposcomercio.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/files/zonas.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/serbaremosa.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/forms/parties/party_form.hpp"
#include "core/forms/parties/run.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/process.hpp"
#include "platform/rt/strings.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::care {

using core::DCT;
using core::GLO;
using core::PRO;
using PatientF = core::PROCLIML_Record::F;

// Returns one part of the age, so a full age takes three calls. From 2020-03-20 to 2025-03-15 the
// day borrow turns 15 into 45 and month 3 into 2, and the year borrow then gives month 14 of 2024.
// The parts are 4 years, 11 months and 25 days.
std::int32_t TIEMPOCLI_SER(std::int32_t first, std::int32_t second, std::string_view mode) {
    if (rt::numeric(mode)) return 0;
    // Sorting the two day numbers first makes the later date the one that borrows, so swapped
    // arguments give the same answer.
    const rt::Ymd a = rt::splitDate(std::min(first, second)), b = rt::splitDate(std::max(first, second));
    int d1 = a.day, m1 = a.month, y1 = a.year, d2 = b.day, m2 = b.month, y2 = b.year;
    if (m2 < m1) y2 -= 1, m2 += 12;
    // One borrow is enough: day 1 becomes 31, which is no less than any day of a month, so the day
    // difference can't turn negative.
    if (d2 < d1) m2 -= 1, d2 += 30;  // every month counts 30 days
    // The day borrow can push the month back below m1 when both months were equal, so the year may
    // have to lend once more. Without this step the months part could come out as -1.
    if (y2 != y1 && m2 < m1) y2 -= 1, m2 += 12;
    const std::string m = rt::upper(rt::clip(mode));
    if (m == "A") return y2 - y1;
    if (m == "M") return m2 - m1;
    // Under a full month the first day counts too: the same date twice gives 1, and the 10th to
    // the 15th gives 6. From one month on, the plain difference is returned.
    if (m == "D") return d2 - d1 + ((y2 == y1 && m2 == m1) ? 1 : 0);
    return 0;
}

std::string ageText(std::int32_t birth, std::int32_t today) {
    // A birth date of 0 stands for no date, so the age stays blank instead of being counted from
    // day 0.
    if (birth == 0) return {};
    return std::to_string(TIEMPOCLI_SER(birth, today, "A")) + " Años, " +
           std::to_string(TIEMPOCLI_SER(birth, today, "M")) + " meses y " +
           std::to_string(TIEMPOCLI_SER(birth, today, "D")) + " días";
}

namespace {

using patients::warn;
using core::parties::kPlaceholderRegion;
using core::parties::pick;

// Edits one patient through the shared PRO buffer. The constructor builds the controls and keeps
// their ids, Init fills the window once the request is known, TakeAccepted reacts to single
// fields, and TakeCompleted runs the final checks before the base class completes the form.
// Handlers compare Field() with the stored ids, so a control that needs a reaction must have its
// id kept here.
class PatientForm : public core::parties::PartyForm {
public:
    PatientForm() : PartyForm("Clientes_DEREZO_Frm", 1) {
        window.props().keepsPosition = false;  // caremod keeps no window positions
        ui::Window& w = window;
        w.props().title = "Cliente - Paciente";
        action_ = w.string("?Action").id();
        photo_ = w.image("?Foto", "").id();
        const int sheet = w.sheet("?CurrentTab");
        const int general = w.tab("?Tab:1", "&1) Datos Generales", sheet);
        const int extra = w.tab("?Tab:2", "&2) Datos Adicionales", sheet);
        code_ = field(general, "Historia/ID.Fiscal:", PatientF::CODIGO, "@s25", true);
        scale_ = field(general, "Aplicar baremo:", PatientF::NOMBREBAREMO, "@s40");
        scaleButton_ = w.button("?LookBaremo", "...", general).id();
        name_ = field(general, "Nombre:", PatientF::NOMBRE, "@s100", true);
        birth_ = field(general, "F.Nacimiento:", PatientF::FECHANAC, "@d06b");
        w.prompt("?Prompt:Edad", "Edad:", general);
        // The age is bound to a member and not to a record field. It has to be worked out again
        // whenever the birth date changes, and it reaches the screen with the next
        // window.display().
        w.entry("?LOC:TIEMPOEDAD", "@s40", general).use(age_).readOnly().skip();
        option(general, "?PRO:SEXO", "Sexo", PatientF::SEXO, {{"Masculino", "Masculino"}, {"Femenino", "Femenino"}});
        // Six values come back; the first is dropped because no handler here refers to it.
        std::tie(std::ignore, phones_, fax_, credit_, limit_, days_) = customerContact(general);
        field(general, "% Descuento parcial:", PatientF::PORMAXDESPAR, "@n6.2b");
        field(general, "% Descuento global:", PatientF::PORMAXDESGLO, "@n6.2b");
        rif_ = taxIdField(general);
        special_ = check(general, "Contribuyente Especial?:", PatientF::CONESPECIAL);
        retention_ =
            field(general, "%" + GLO.IDIMPUESTO.str() + "retenido por cliente:", PatientF::PORRETIMP, "@n6.2b");
        option(general, "?PRO:TIPOCLI", "Tipo Cliente:", PatientF::TIPOCLI,
               {{"C&ontribuyente", "Contribuyente"},
                {"Consumidor Final", "Consumidor Final"},
                {"&Exportacion", "Exportacion"},
                {"E&xento", "Exento"}});
        // The captions are read from GLO while the window is being built, so a title changed later
        // doesn't show in an open form. The record keeps "0" to "3", not the caption.
        option(general, "?PRO:PRECIO", "Tipo precio", PatientF::PRECIO,
               {{"Libre", "0"}, {GLO.TITPRECIO1.str(), "1"}, {GLO.TITPRECIO2.str(), "2"}, {GLO.TITPRECIO3.str(), "3"}});
        contact_ = field(extra, "Nombre contacto:", PatientF::REPRESEN, "@s40");
        field(extra, "Teléfono contacto:", PatientF::NUMTELCONTACTO, "@s40");
        field(extra, "Nombre gerente:", PatientF::NOMBREGERENTE, "@s40");
        field(extra, "Teléfono gerente:", PatientF::NUMTELGERENTE, "@s40");
        field(extra, "Dirección alterna:", PatientF::DIRECCALTERNA1, "@s60");
        field(extra, "", PatientF::DIRECCALTERNA2, "@s60");
        w.ref(field(extra, "Mensaje de alerta:", PatientF::MENSAFACTURAR, "@s60"))
            .tip("Mensaje al momento de facturar")
            // The status line is one line: its three lines run on.
            .statusText(
                "Mensaje de alerta, El mismo se validará al momento de Compras y Ventas. Deje en blanco para eliminar "
                "la validación");
        std::tie(smsPrefix_, smsNumber_) = smsEntries(extra);
        findPhoto_ = w.button("?BuscarFoto", "Buscar foto").id();
        takePhoto_ = w.button("?TomarFoto", "Tomar foto").tip("Permite tomar la foto del cliente").id();
        OkControl = w.button("?OK", "&Aceptar").isDefault().id();
        CancelControl = w.button("?Cancel", "&Salir").id();
        // These keys are alerted on the code entry only; TakeAlertKey closes the form for them
        // there.
        w.ref(code_).alert(ui::key::ESC).alert(ui::key::UP).alert(ui::key::SHIFT_TAB);
        EscAsShiftTab = true;  // Esc walks back; on the code it leaves as "&Salir"
        HistoryKey = ui::key::ctrl('H');
    }

    // The base Init comes first, and any result but Benign ends the opening before the PRO fields
    // are used. The visibility of the dependent entries, the photo and the age are then set from
    // PRO, ahead of the display that shows them.
    int Init() override {
        int rc = FormWindow::Init();
        if (rc != ui::level::Benign) return rc;
        ui::Window& w = window;
        w.setText(action_, Request == ui::InsertRecord   ? "Incluyendo Cliente - Paciente"
                           : Request == ui::ChangeRecord ? "Modificando Cliente - Paciente"
                                                         : "Ver registro");
        openCustomer({code_, credit_, limit_, days_, smsPrefix_, smsNumber_});
        showCredit(PRO.PERCREDITO != 0);
        showRetention(PRO.CONESPECIAL != 0);
        w.ref(photo_).image(PRO.FOTO.get());
        age_ = ageText(PRO.FECHANAC, rt::today());
        w.display();
        return rc;
    }

protected:
    void PrimeRecord() override {
        // The general defaults go in first, so the patient values set at the end are the ones that
        // stay.
        FormWindow::PrimeRecord();
        primeCustomer("Contribuyente");
        primeRegions();
        PRO.SEXO = "Masculino";
        PRO.CODZON = "01";
    }

public:
    // On the code entry Esc, Up and Shift+Tab close the form, as there is no earlier field to walk
    // back to. Other cases go to regionAlert and, if it doesn't take the key, to the base class.
    int TakeAlertKey() override {
        if (Field() == code_ &&
            (KeyCode() == ui::key::ESC || KeyCode() == ui::key::UP || KeyCode() == ui::key::SHIFT_TAB)) {
            PostClose();
            return ui::level::Notify;
        }
        if (regionAlert()) return ui::level::Notify;
        return FormWindow::TakeAlertKey();
    }

    // Runs as a control gets the focus and can send it elsewhere. During an insert the name and
    // contact entries turn the user back to the code while PRO.CODIGO is empty; a change or a view
    // isn't held up this way.
    int TakeSelected() override {
        ui::Window& w = window;
        if ((Field() == name_ || Field() == contact_) && PRO.CODIGO.get().empty() && Request == ui::InsertRecord) {
            warn("No ha indicado el código");
            Select(code_);
            return ui::level::Notify;
        }
        // Looks at what the phone entry shows, not at PRO.NUMTEL, before letting the user into the
        // fax.
        if (Field() == fax_ && rt::clip(w.value(phones_)).empty()) {
            warn("Indique el numero telefonico");
            Select(phones_);
            return ui::level::Notify;
        }
        return FormWindow::TakeSelected();
    }

    // Branches that depend on a typed value call window.update on that control first, because the
    // tests that follow read PRO and not the screen. Returning Notify keeps the event from the
    // base class; the birth, credit and special taxpayer branches carry on to regionAccepted and
    // the base handler.
    int TakeAccepted() override {
        const int f = Field();
        if (f == code_ && Request == ui::InsertRecord && !okPressed_) {
            window.update(code_);
            if (!checkNewCode(code_)) return ui::level::Notify;
        } else if (f == birth_) {
            window.update(birth_);
            age_ = ageText(PRO.FECHANAC, rt::today());
            window.display();
        } else if (f == credit_) {
            window.update(credit_);
            showCredit(PRO.PERCREDITO != 0);
        } else if (f == special_) {
            window.update(special_);
            // Clearing the box also zeroes the percentage. Otherwise the entry would be hidden
            // with its old value still in the record to be saved.
            if (PRO.CONESPECIAL == 0) PRO.PORRETIMP = rt::Decimal(0);
            showRetention(PRO.CONESPECIAL != 0);
            window.display();
        } else if (f == scale_ && !AcceptingAll()) {
            // An unknown name opens the fee scale list, so this check is left out while all the
            // controls are being accepted in one pass.
            window.update(scale_);
            if (!checkScale(false)) return ui::level::Notify;
        } else if (f == scaleButton_) {
            checkScale(true);
            return ui::level::Notify;
        } else if (f == findPhoto_) {
            findPhoto();
            return ui::level::Notify;
        } else if (f == takePhoto_) {
            takePhoto();
            return ui::level::Notify;
        }
        // A negative answer stops the event here; zero or more lets the base class go on with it.
        if (regionAccepted() < 0) return ui::level::Notify;
        return FormWindow::TakeAccepted();
    }

    // A viewed record goes straight to the base class, without being updated or checked. For the
    // other requests Update brings the entries into PRO, checkRecord may keep the form open, and
    // only a record that passes puts its code in GLO.CODIGO for the caller.
    int TakeCompleted() override {
        okPressed_ = true;
        if (Request == ui::ViewRecord) return FormWindow::TakeCompleted();
        Update();
        if (!checkRecord()) return ui::level::Notify;
        GLO.CODIGO = PRO.CODIGO.get();
        settleCustomerTerms();
        window.display();
        return FormWindow::TakeCompleted();
    }

private:
    void showCredit(bool on) {
        // The limit and days entries are enabled only if the credit box itself is. When that box
        // is disabled but ticked, both are shown and can't be edited.
        for (int c : {limit_, days_}) {
            window.setVisible(c, on);
            window.setEnabled(c, on && window.control(credit_).enabled);
        }
    }
    void showRetention(bool on) { window.setVisible(retention_, on); }

    // The fee scale must be one of SERBAREMOSA; the button always opens the list.
    bool checkScale(bool button) {
        // A typed name passes if it is empty or found by key, where get returns 0. Otherwise the
        // list opens, and the choice is copied from the BARA buffer into the patient.
        const std::string typed = PRO.NOMBREBAREMO.get();
        if (!button) {
            if (typed.empty()) return true;
            core::BARA.NOMBREBAREMO = typed;
            if (core::SERBAREMOSA.file().get(core::BARA.KEYBARA01) == 0) return true;
        }
        // The name is put in the buffer again because the button skips the lookup above, and that
        // path needs it set as well.
        core::BARA.NOMBREBAREMO = typed;
        if (Lookup([] { return pick(&Seleccionar_Baremo_Brw); }) == ui::RequestCompleted) {
            PRO.NOMBREBAREMO = core::BARA.NOMBREBAREMO.get();
        } else if (!button) {
            // Cancelling the list after an unknown name returns the focus to the entry and reports
            // failure. Cancelling after the button keeps the name as it was and counts as success.
            Select(scale_);
            return false;
        }
        window.display();
        return true;
    }

    // The checks of "&Aceptar", in order; the first failure keeps the form open.
    bool checkRecord() {
        // Always returns false, so a check can warn, move the focus and leave in a single return
        // statement.
        auto refuse = [&](const char* text, int control) {
            if (text) warn(text);
            Select(control);
            return false;
        };
        if (rt::clip(PRO.CODIGO.get()).empty()) return refuse("No ha indicado el código", code_);
        if (rt::clip(PRO.DIRECC1.get()).empty())
            return refuse("Indique la dirección del cliente", window.find("?PRO:DIRECC1"));
        // Set for inserts and changes alike, replacing whatever salesperson the record had.
        PRO.CODVEN = "01";  // every patient belongs to the company's salesperson
        if (rt::clip(PRO.RIF.get()).empty()) return refuse("Indique el RIF del cliente", rif_);
        if (rt::clip(PRO.NUMTEL.get()).empty()) return refuse("Indique el numero telefonico", phones_);
        // Tries pair 0 and then pair 1; the first that fails ends the checks with no further
        // message from here.
        for (int upper = 0; upper < 2; ++upper)
            if (!pairStored(upper)) return false;
        // The name is tested after this call and not with the earlier fields, so the test sees the
        // name as applyNameParts leaves it.
        applyNameParts();
        window.display();
        if (rt::clip(PRO.NOMBRE.get()).empty()) return refuse("No ha indicado el nombre", name_);
        return true;
    }

    void findPhoto() {
        // Entries typed but not yet stored go into PRO first; the display at the end would
        // otherwise show the older values over them.
        Update();
        ui::FileRequest r;
        r.title = "Seleccione la foto del cliente";
        r.folder = GLO.RUTAFOTOS.str();
        r.mask = "Todas los archivos|*.*";
        PRO.FOTO = ui::chooseFile(r);  // a cancelled dialog leaves no photo
        window.ref(photo_).image(PRO.FOTO.get());
        window.display();
    }

    // Hands the work to a separate program and learns the result from a small text file. The
    // patient needs a code first, since the picture's file name is built from it.
    void takePhoto() {
        Update();
        const std::string code(rt::clip(PRO.CODIGO.get()));
        if (code.empty()) {
            warn("Indique el código del cliente.");
            Select(code_);
            return;
        }
        const std::string folder = GLO.RUTAFOTOS.str();
        GLO.NOMBREARCHIVO = GLO.RUTAPROG.str() + "\\NewFoto.txt";
        std::string path = GLO.NOMBREARCHIVO.str();
        // Forward slashes let the path open on systems where a backslash is an ordinary character
        // in a name.
        for (char& c : path)
            if (c == '\\') c = '/';
        std::error_code gone;
        // The error_code overload doesn't throw, and a file that isn't there is no error.
        std::filesystem::remove(path, gone);  // an answer left from an earlier run says nothing of this one
        const rt::LaunchResult run = rt::launch({history::programPath("snapcam"), "C" + code + "," + folder + "\\"});
        if (!run.started) {
            rt::message("No se pudo iniciar el programa de fotos. " + run.error, "Mensaje de Error", rt::Icon::Hand);
            return;
        }
        std::ifstream answer(path);
        // No answer file means no news: the patient keeps the photo already recorded.
        if (!answer) return;
        std::string line;
        std::getline(answer, line);
        if (line.size() > 255) line.resize(255);
        // Only the first seven characters count, so text after the word makes no difference. For
        // code 123 the photo becomes C123.bmp in the photo folder, or NoFoto.bmp there when none
        // was taken.
        const bool none = std::string(rt::clip(line)).substr(0, 7) == "SinFoto";
        PRO.FOTO = folder + "\\" + (none ? std::string("NoFoto.bmp") : "C" + code + ".bmp");
        window.ref(photo_).image(PRO.FOTO.get());
        window.display();
    }

    std::string age_;
    int action_ = 0, photo_ = 0, code_ = 0, scale_ = 0, scaleButton_ = 0, name_ = 0, birth_ = 0, phones_ = 0, fax_ = 0,
        credit_ = 0, limit_ = 0, days_ = 0, rif_ = 0, special_ = 0, retention_ = 0, contact_ = 0, smsPrefix_ = 0,
        smsNumber_ = 0, findPhoto_ = 0, takePhoto_ = 0;
    bool okPressed_ = false;
};

}  // namespace

// The list names the files the form works with; SERBAREMOSA is among them because checkScale looks
// up the fee scale.
void Clientes_DEREZO_Frm() {
    core::parties::runWithFiles<PatientForm>(
        {&core::ENTIDADGEO1, &core::ENTIDADGEO2, &core::ENTIDADGEO3, &core::PROALIAS, &core::PROCLIML,
         &core::SERBAREMOSA, &core::TIPOSCOMERCIO, &core::ZONAS, &core::VENDEDORES},
        false);
}

}  // namespace clinora::care
