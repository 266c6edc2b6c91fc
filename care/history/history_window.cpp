// The clinical history of a patient, and the consultation desk of a
// specialist: one window, the desk's differences told by `desk`.
#include <memory>
#include <vector>

#include "care/history/common.hpp"
#include "care/history/history.hpp"
#include "care/history/history_form.hpp"
#include "care/history/internal.hpp"
#include "care/history/media.hpp"
#include "care/patients/patients.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/serbanamnesis.hpp"
#include "core/dictionary/medical/serbclinico.hpp"
#include "core/dictionary/medical/serespecialidad.hpp"
#include "core/dictionary/medical/serhanamnesis.hpp"
#include "core/dictionary/medical/serhaudio.hpp"
#include "core/dictionary/medical/serhclinico.hpp"
#include "core/dictionary/medical/serhhistoria.hpp"
#include "core/dictionary/medical/serhistorias.hpp"
#include "core/dictionary/medical/serhrecipes.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/dictionary/open_files.hpp"
#include "core/medical/history.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/picklist.hpp"
#include "platform/ui/popup.hpp"
#include "reports/framework/dispatch.hpp"
#include "reports/medical_reports/medical_reports.hpp"

namespace clinora::care {

using namespace core;
using namespace history;

namespace {

// Shows a list of attentions with detail lists for answers, media, reports and prescriptions, and
// runs the forms, pickers and players started from them. The constructor wires each list to a key,
// a range and filters. When an attention is highlighted, its keys are copied into the
// `selected...` members, which the ranges and filters of the detail lists read, and those lists
// are then reloaded. The record buffers (SERHH, PRO, SVD, SERHU) are shared and moved by row
// joins, so the window works from its own copies and reads a record back before a form or program
// needs it.
constexpr std::int32_t kRed = 0x0000FF, kWhite = 0xFFFFFF;

// The number an attention's origin holds: an appointment's, or 0.
std::int64_t originNumber(const std::string& text) {
    const std::string_view t = rt::clip(text);
    // Up to 18 characters keep the number within 64 bits, so `stoll` cannot overflow. Spaces are
    // let through: "  45" gives 45 and "12 34" gives 12, as reading stops at the gap. "A12" gives
    // 0.
    if (t.empty() || t.size() > 18 || t.find_first_not_of("0123456789 ") != std::string_view::npos) return 0;
    return std::stoll(std::string(t));
}

// Turns a procedure that returns nothing into the callback the lists and pickers want: the result
// is what the procedure left in `GlobalResponse`.
int run(void (*procedure)()) {
    procedure();
    return ui::GlobalResponse;
}

class HistoryWindow : public ui::BrowseWindow {
public:
    const bool desk;
    UserBounds bounds;
    // `patient`, `specialist` and `speciality` are the range values of the attention tabs. The
    // first starts from PRO; the other two stay empty until their pickers complete.
    std::string patient, specialist, speciality, today;
    // Keys of the highlighted attention, copied from its row. An empty `selectedControl` means
    // that there is none, and the code tests that one alone.
    std::string selectedControl, selectedPatient, selectedSpecialist;
    std::int32_t diaDeHoy = 0;
    int attentionList, clinicalList, anamnesisList, audioList, imageList, videoList = 0, reportList, recipeList;
    int loadClinical, loadAnamnesis, playAudio, editImage, playVideo = 0, printReport, printRecipe;
    // A button that the current mode does not build keeps 0 here, which is why `TakeAccepted`
    // tests `f &&` before comparing with it.
    int pickSpecialist = 0, pickSpeciality = 0, pickPatient = 0, preview;
    int byPatientTab = 0, bySpecialistTab = 0, bySpecialityTab = 0, todayTab = 0;
    std::unique_ptr<ui::BrowseClass> attentions, clinical, anamnesis, audio, images, videos, reports, recipes;

    // NOLINTNEXTLINE(readability-function-size): the window's declaration
    explicit HistoryWindow(bool isDesk)
        : BrowseWindow(isDesk ? "Consulta_Brw" : "Historia_paciente_Brw"), desk(isDesk) {
        window.props().keepsPosition = false;  // caremod keeps no window positions
        SortSettings = sortSettings();
        // Read once for the window's life. The speciality and access filters take both ends as
        // included.
        bounds = userBounds();
        // Kept apart from PRO because later lookups move that buffer to the patient of whichever
        // row is being read.
        patient = PRO.CODIGO.get();
        diaDeHoy = rt::today();
        ui::Window& w = window;
        w.props().title = desk ? "Consulta" : "Historia del paciente";
        w.string("?Heading").text("Historia");
        w.string("?PRO:NOMBRE").picture("@s60").use(shows([] { return PRO.NOMBRE.get(); }));
        w.prompt("?Prompt:Edad", "Edad:");
        w.string("?LOC:TIEMPOEDAD").picture("@s39").use(age_);
        if (desk) w.string("?DIADEHOY").picture("@d06b").use(diaDeHoy);

        // The lists of the selected attention and of its patient.
        const int detail = w.sheet("?Detail");
        const int historyTab = w.tab("?Detail:Historia", "Historia", detail);
        const int answers = w.sheet("?Answers", historyTab);
        const int clinicalTab = w.tab("?Answers:Clinico", "Curso Clínico", answers);
        clinicalList = window.list("?Browse:Clinico", clinicalTab);
        clinical = answerList(clinicalList, SERHCLINICO, SERHC.KEYSERHC01, clinicalTab, "Clinico", Historia_Clinico);
        loadClinical = w.button("?CargarFijos:Clinico", "Cargar fijos", clinicalTab);
        const int anamnesisTab = w.tab("?Answers:Anamnesis", "Anamnesis (datos generales)", answers);
        anamnesisList = window.list("?Browse:Anamnesis", anamnesisTab);
        anamnesis =
            answerList(anamnesisList, SERHANAMNESIS, SERHA.KEYSERHA01, anamnesisTab, "Anamnesis", Historia_Anamnasis);
        loadAnamnesis = w.button("?CargarFijos:Anamnesis", "Cargar fijos", anamnesisTab);

        const int audioTab = w.tab("?Detail:Audio", "Audio", detail);
        w.prompt("?Prompt:Audio", "Audios", audioTab);
        audioList = window.list("?Browse:Audio", audioTab);
        audio = mediaList(audioList, 1, audioTab, "Audio", "Archivo de audio", Historia_Audio_Frm);
        if (desk) w.setText(audio->InsertControl, "&Agrega");
        playAudio = w.button("?Reproducir", desk ? "Reproducir" : "Grab.Repr.", audioTab);
        const int imageTab = w.tab("?Detail:Imagenes", "Imagenes", detail);
        imageList = window.list("?Browse:Imagenes", imageTab);
        images = mediaList(imageList, 2, imageTab, "Imagenes", "Archivo", Historia_Imagen_Frm);
        editImage = w.button("?Editar", "Editar", imageTab);
        preview = w.image("?Imagen", "", imageTab);
        // The preview follows the highlighted image row through the path in SERHU, without a form
        // being opened.
        images->OnNewRow = [this] { window.control(preview).image = SERHU.RUTAAUDIO.get(); };
        // At the desk the videos share the images tab and get no play button, so `playVideo` stays
        // 0 there.
        const int videoTab = desk ? imageTab : w.tab("?Detail:Videos", "Videos", detail);
        videoList = window.list("?Browse:Videos", videoTab);
        videos = mediaList(videoList, 3, videoTab, "Videos", "Archivo de audio", Historia_Videos_Frm);
        if (!desk) playVideo = w.button("?VerVideo", "Ver video", videoTab);

        const int reportTab = w.tab("?Detail:Informes", "Informes", detail);
        w.prompt("?Prompt:Informes", "Informes emitidos", reportTab);
        reportList = window.list("?Browse:Informes", reportTab);
        reports = detailList(reportList, SERHISTORIAS, reportTab, "Informes", Historia_Informes_Frm);
        using SF = SERHISTORIAS_Record::F;
        reports->AddField(SHIS, SF::FECHAHISTORIA, "Fecha", "@d06b")
            .AddField(SHIS, SF::DIAGNOSTICO, "Diagnostico", "@s80");
        // `NROHISTORIA` has no column but goes with the row, since the print button passes it on
        // as the number of the report to print.
        reports->AddHidden(SHIS, SF::NROHISTORIA).AddHidden(SHIS, SF::CODIGO);
        // Ranged by patient and not by attention, so the reports of the patient's other attentions
        // show as well.
        reports->AddRange(reports->AddSortOrder(SHIS.KEYSHIS02), [this] { return listPatient(); });
        // Registration is tested once, while the window is built; without the format the button
        // starts disabled.
        printReport = w.button("?Imprimir:Informes", "Imprimir", reportTab)
                          .disabled(!reports::ReportProcedureRegistered("Formatos_Informe"));

        const int recipeTab = w.tab("?Detail:Recipes", "Récipes", detail);
        recipeList = window.list("?Browse:Recipes", recipeTab);
        recipes = detailList(recipeList, SERHRECIPES, recipeTab, "Recipes", [this] {
            // The practitioner proposed for a new prescription.
            readSpecialist(desk ? especialistaConsulta() : selectedSpecialist);
            // At the desk this is the specialist chosen on entry; elsewhere it is the one of the
            // highlighted attention.
            Historia_Recipes();
        });
        using RF = SERHRECIPES_Record::F;
        recipes->AddField(SERHRC, RF::FECHAHISTORIA, "Fecha", "@d06b");
        recipes->AddColumn("Especialista", "@s60", [] { return SVD.NOMBRE.get(); });
        recipes->AddHidden(SERHRC, RF::CONTROLCHIS);
        // The "Especialista" column reads SVD, so each row must bring its own specialist there
        // first. Without this join a row would show the name left by the last lookup.
        recipes->FetchJoins = [] { readSpecialist(SERHRC.CODSER.get()); };
        recipes->AddRange(recipes->AddSortOrder(SERHRC.KEYSERHRC02), [this] { return listPatient(); });
        // The range still covers the whole patient; at the desk this narrows it to the
        // prescriptions of the highlighted attention's specialist.
        if (desk) recipes->SetFilter("specialist", [this] { return SERHRC.CODSER.get() == selectedSpecialist; });
        printRecipe = w.button("?Imprimir:Recipes", "Imprimir", recipeTab)
                          .disabled(!reports::ReportProcedureRegistered("Formato_Recipes"));

        // The attentions.
        w.prompt("?Prompt:Paciente", "Paciente:");
        attentionList = w.list("?Browse:Atenciones");
        const int orders = w.sheet("?Orders");
        attentions =
            std::make_unique<ui::BrowseClass>(*this, attentionList, SERHHISTORIA.access(), &SERHHISTORIA.relate());
        using HF = SERHHISTORIA_Record::F;
        ui::BrowseClass& a = *attentions;
        a.AddField(SERHH, HF::FECHAHISTORIA, "Fecha", "@d06b").AddField(SERHH, HF::TIPOCONSULTA, "Tipo", "@s19");
        // The desk's list for today mixes patients, so each row needs the name. In the history
        // each order is held to one patient, by its range or by its filter.
        if (desk) a.AddColumn("Paciente", "@s60", [] { return PRO.NOMBRE.get(); });
        a.AddColumn("Especialista", "@s60", [] { return SVD.NOMBRE.get(); });
        // The control has a column of no width: the row carries it to the detail lists.
        a.AddField(SERHH, HF::ESPECIALIDAD_ME, "Especialidad", "@s40").AddField(SERHH, HF::CONTROLCHIS, "", "@s19");
        a.AddField(SERHH, HF::CODIGO, "Paciente", "@s15").AddField(SERHH, HF::CONTROLUNICOCITAO, "Cita", "@s20");
        if (desk) a.AddColumn("FECHANAC", "@d06b", [] { return std::to_string(PRO.FECHANAC.get()); });
        // The specialist's code has no column, yet the join needs it for the name and
        // `TakeAttention` copies it for the prescriptions.
        a.AddHidden(SERHH, HF::CODSER);
        a.FetchJoins = [this] {
            readSpecialist(SERHH.CODSER.get());
            // Only the desk reads a patient for each row. In the history PRO stays on the window's
            // patient, which the heading shows.
            if (desk) {
                PRO.CODIGO = SERHH.CODIGO.get();
                // A nonzero result means the patient was not found. The buffer is emptied so that
                // the row does not show the name and birth date of the patient read before.
                if (PROCLIML.file().get(PRO.KEYPRO03) != 0) PRO.clear();
            }
        };
        a.StyleRow = [] {
            ui::RowStyle s;
            // Marks the attention that came from the current appointment. With `NROCITA` 1234, a
            // row whose origin is "1234" turns red. The test for 0 is needed because an empty
            // origin also gives 0 and would otherwise match when there is no appointment.
            if (DCT.NROCITA != 0 && originNumber(SERHH.CONTROLUNICOCITAO.get()) == DCT.NROCITA) {
                s.fontColor = kRed;
                s.background = kWhite;
            }
            return s;
        };
        // Compared as text with both ends included. Between "A" and "M", "CARDIOLOGIA" passes, but
        // "MEDICINA" does not, because it sorts after the bare "M". `bounds` is read through
        // `this` each time the filter runs.
        auto specialities = [this] {
            const std::string s = SERHH.ESPECIALIDAD_ME.get();
            return s >= bounds.specialityLow && s <= bounds.specialityHigh;
        };
        if (desk) {
            todayTab = w.tab("?Orders:Hoy", "&1) Pacientes de hoy", orders);
            const int t = a.AddSortOrder(SERHH.KEYSERHH03, todayTab);
            a.AddRange(t, [] { return especialistaConsulta(); });
            // The range gives the specialist's attentions of any day, so day and state are tested
            // row by row. The date is asked afresh at each test, not taken from `diaDeHoy`, so a
            // reload after midnight lists the new day.
            a.AddOrderFilter(t, [] { return SERHH.FECHAHISTORIA.get() == rt::today() && SERHH.SITCITA.get() == 2; });
            byPatientTab = w.tab("?Orders:Paciente", "&2) Por paciente", orders);
            a.AddRange(a.AddSortOrder(SERHH.KEYSERHH02, byPatientTab), [this] { return patient; });
            pickPatient = w.button("?SeleccionarPaciente", "&Seleccionar paciente", byPatientTab);
        } else {
            byPatientTab = w.tab("?Orders:Paciente", "&1) Por paciente", orders);
            const int p = a.AddSortOrder(SERHH.KEYSERHH02, byPatientTab);
            a.AddRange(p, [this] { return patient; });
            a.AddOrderFilter(p, specialities);
            bySpecialistTab = w.tab("?Orders:Especialista", "&2) Por especialista", orders);
            const int s = a.AddSortOrder(SERHH.KEYSERHH03, bySpecialistTab);
            a.AddRange(s, [this] { return specialist; });
            // The key fixes only the specialist, so rows of other patients fall inside the range
            // and must be dropped here. The speciality order below needs the same test for the
            // same reason.
            a.AddOrderFilter(s, [this, specialities] { return SERHH.CODIGO.get() == patient && specialities(); });
            pickSpecialist = w.button("?SeleccionarEspecialista", "Seleccionar especialista", bySpecialistTab);
            bySpecialityTab = w.tab("?Orders:Especialidad", "&3) Por especialidad", orders);
            const int e = a.AddSortOrder(SERHH.KEYSERHH04, bySpecialityTab);
            a.AddRange(e, [this] { return speciality; });
            a.AddOrderFilter(e, [this, specialities] { return SERHH.CODIGO.get() == patient && specialities(); });
            pickSpeciality = w.button("?SeleccionarEspecialidad", "Seleccionar especialidad", bySpecialityTab);
        }
        a.InsertControl = w.button("?Insert:Atenciones", "&Agregar");
        a.ChangeControl = w.button("?Change:Atenciones", "&Modificar");
        a.DeleteControl = w.button("?Delete:Atenciones", "&Borrar");
        a.UpdateProcedure = [] { return run(Historia_Paciente_Frm); };
        a.OnNewRow = [this] { TakeAttention(); };
        // Shows the copy made by `TakeAttention`, because SERHH may have moved to another row by
        // the time the text is drawn.
        w.string("?SERHH:ESPECIALIDAD_ME").picture("@s40").use(shows([this] { return selectedSpeciality_; }));
        CloseControl = w.button("?Close", "&Cerrar");
    }

    // The age is worked out only when the base has started normally, from the patient PRO holds by
    // then.
    int Init() override {
        int rc = BrowseWindow::Init();
        if (rc == ui::level::Benign) ShowAge();
        return rc;
    }

    int TakeAccepted() override {
        const int f = Field();
        // Both buttons run the same load, so both answer lists are reloaded. The button pressed
        // decides only which list gets the focus.
        if (f == loadClinical || f == loadAnamnesis) {
            Update();
            // The loader works on the attention in SERHH, so it must be read back first; with none
            // selected nothing is loaded.
            if (LoadAttention()) medical::loadFixedQuestions();
            clinical->ResetFromTop();
            anamnesis->ResetFromTop();
            Select(f == loadClinical ? clinicalList : anamnesisList);
            return ui::level::Notify;
        }
        // The recorder gets "R" and the row's file here; the audio form starts the same program
        // with "G" once a new note is stored.
        if (f == playAudio)
            return Start(*audio, [] { startProgram(programPath("audiorec"), {"R", SERHU.RUTAAUDIO.get()}); });
        if (f == editImage)
            return Start(*images, [] { history::editImage(std::string(rt::clip(SERHU.RUTAAUDIO.get()))); });
        if (f && f == playVideo)
            return Start(*videos, [] { startProgram(programPath("player"), {SERHU.RUTAAUDIO.get()}); });
        // The highlighted report or prescription on its shipped format.
        if (f == printReport) return OnRow(*reports, [] { reports::PrintMedicalReport(SHIS.NROHISTORIA); });
        if (f == printRecipe) return OnRow(*recipes, [] { reports::PrintPrescription(SERHRC.CONTROLCHIS.get()); });
        // The choice of a picker is kept by the window: the rows' joins move the buffers.
        if (f && f == pickSpecialist)
            return PickRange(
                clinicPickers().specialist, [this] { SVD.CODSER = specialist; },
                [this] { specialist = SVD.CODSER.get(); });
        // The current value goes into the buffer before the picker runs, and the choice is read
        // back from the same field.
        if (f && f == pickSpeciality)
            return PickRange(
                clinicPickers().speciality, [this] { SESP.ESPECIALIDAD_ME = speciality; },
                [this] { speciality = SESP.ESPECIALIDAD_ME.get(); });
        if (f && f == pickPatient)
            return PickRange(
                clinicPickers().patient, [] {},
                [this] {
                    // PRO still holds the chosen patient at this point; the reload that follows
                    // may move it. The age is set here too because a patient with no attentions
                    // has no row to trigger `TakeAttention`.
                    patient = PRO.CODIGO.get();
                    ShowAge();
                });
        // The base goes first: its work, such as a delete, may leave the attention list empty, and
        // only then can the check see it.
        const int rc = BrowseWindow::TakeAccepted();
        FollowEmptyList();
        return rc;
    }

    // A selection, such as a change of tab, can also end on an empty list, so the same check
    // follows the base here.
    int TakeNewSelection() override {
        const int rc = BrowseWindow::TakeNewSelection();
        FollowEmptyList();
        return rc;
    }

private:
    std::string age_, selectedSpeciality_;
    // Declared after the lists they act on, so destroyed before them.
    std::vector<std::unique_ptr<ui::BrowsePopup>> popups_;

    // The patient whose media, reports and prescriptions show.
    std::string listPatient() const { return selectedControl.empty() ? patient : selectedPatient; }

    // Needs the patient already in PRO, as the birth date comes from that buffer. Call it again
    // after each move of PRO that the heading should follow.
    void ShowAge() { age_ = care::ageText(PRO.FECHANAC.get(), rt::today()); }

    // The highlighted attention: the detail lists follow it.
    void TakeAttention() {
        // These copies come before the reloads below, since the ranges and filters of the detail
        // lists read them and not the buffer.
        selectedControl = SERHH.CONTROLCHIS.get();
        selectedPatient = SERHH.CODIGO.get();
        selectedSpecialist = SERHH.CODSER.get();
        selectedSpeciality_ = SERHH.ESPECIALIDAD_ME.get();
        if (desk) {
            // The header follows the highlighted row's patient.
            PRO.CODIGO = selectedPatient;
            // If the patient is not found the heading goes blank, while `selectedPatient` keeps
            // the row's code and the detail lists still range on it.
            if (PROCLIML.file().get(PRO.KEYPRO03) != 0) PRO.clear();
            ShowAge();
        }
        // The answers follow `selectedControl`, the other lists follow `listPatient()`. One
        // highlighted row changes both, so all are reloaded.
        for (auto* b : {&clinical, &anamnesis, &audio, &images, &videos, &reports, &recipes}) (*b)->ResetFromTop();
    }

    // An attention list left empty (a tab, a picker, a delete) empties the detail lists.
    void FollowEmptyList() {
        // Nothing to do while rows remain, or when an earlier call has already cleared the
        // selection. This makes it cheap to call after every event.
        if (attentions->Records() > 0 || selectedControl.empty()) return;
        selectedControl.clear();
        selectedPatient.clear();
        selectedSpecialist.clear();
        selectedSpeciality_.clear();
        // With no control the answers filter refuses every row, while the media and report lists
        // fall back to the window's patient through `listPatient()`.
        for (auto* b : {&clinical, &anamnesis, &audio, &images, &videos, &reports, &recipes}) (*b)->ResetFromTop();
    }

    // The highlighted attention back in the SERHH buffer, as the answer forms
    // and the loading of fixed questions expect it; false when there is none.
    bool LoadAttention() {
        if (selectedControl.empty()) return false;
        // Emptied first, so a failed lookup leaves no fields of another attention beside the
        // control.
        SERHH.clear();
        SERHH.CONTROLCHIS = selectedControl;
        if (SERHHISTORIA.file().get(SERHH.KEYSERHH01) == 0) return true;
        // The attention is no longer in the file. Forgetting its control makes the next buttons
        // and filters treat the window as having none selected.
        selectedControl.clear();
        return false;
    }

    // Common path of the three pickers: `prepare` sets the buffer, the picker runs, and `take`
    // copies the choice into the window only if it completed. A cancelled picker leaves the range
    // value as it was.
    int PickRange(const std::function<int()>& picker, const std::function<void()>& prepare,
                  const std::function<void()>& take) {
        Update();
        prepare();
        if (ui::Pick(picker) == ui::RequestCompleted) take();
        // Done after a cancel too, since the picker shares buffers with the rows and may have
        // moved them.
        attentions->ResetFromTop();
        FollowEmptyList();
        return ui::level::Notify;
    }

    // Runs `act` on the highlighted row of `list`. The three media lists share the SERHU buffer,
    // so it may hold a row of another list and must be read back first. An empty list or a failed
    // read skips the action, but the event still counts as handled.
    int OnRow(ui::BrowseClass& list, const std::function<void()>& act) {
        Update();
        if (list.Records() > 0 && list.UpdateBuffer(true)) act();
        list.Refresh();
        return ui::level::Notify;
    }
    // Adds one condition to `OnRow`: a row with a blank path starts nothing and gives no message.
    int Start(ui::BrowseClass& list, const std::function<void()>& start) {
        return OnRow(list, [&] {
            if (!rt::clip(SERHU.RUTAAUDIO.get()).empty()) start();
        });
    }

    // Common frame of the detail lists: the three buttons, the popup and the call of the form.
    // `name` ends each control's name, so it must differ between lists. Fields, order and range
    // are left to the caller.
    std::unique_ptr<ui::BrowseClass> detailList(int list, const FileHandle& file, int tab, const std::string& name,
                                                std::function<void()> form) {
        auto b = std::make_unique<ui::BrowseClass>(*this, list, file.access(), &file.relate());
        b->InsertControl = window.button("?Insert:" + name, "&Agregar", tab);
        b->ChangeControl = window.button("?Change:" + name, "&Modificar", tab);
        b->DeleteControl = window.button("?Delete:" + name, "&Borrar", tab);
        b->UpdateKeys = true;  // the attentions list has only its buttons, and no popup
        // The popup keeps to the browse object itself, whose address does not change when the
        // `unique_ptr` is returned and moved into its member.
        popups_.push_back(std::make_unique<ui::BrowsePopup>(*b, "?Popup:" + name));
        popups_.back()->NameActions("&Insert", "&Change", "&Delete");
        b->UpdateProcedure = [this, form] {
            // The forms read the attention and its patient from the buffers.
            const int request = ui::GlobalRequest;
            // A missing attention does not stop the form: the media of a patient can be added
            // without one.
            if (LoadAttention()) {
                PRO.CODIGO = SERHH.CODIGO.get();
                if (PROCLIML.file().get(PRO.KEYPRO03) != 0) PRO.clear();
            }
            // Put back after the lookups, so that the form starts with the request the list made:
            // insert, change or delete.
            ui::GlobalRequest = request;
            form();
            return int(ui::GlobalResponse);
        };
        return b;
    }

    // Serves both answer files, whose record types differ, so the fields are found by name and not
    // by constants.
    std::unique_ptr<ui::BrowseClass> answerList(int list, const FileHandle& file, int key, int tab,
                                                const std::string& name, void (*form)()) {
        auto b = detailList(list, file, tab, name, [form] { form(); });
        data::Record& rec = file.buffer();
        // This column is optional and is tested for first; the other fields are asked for as
        // required.
        if (file.def().fieldNumber("TIPOSISTEMA") > 0)
            b->AddField(rec, rec.requireField("TIPOSISTEMA"), "Sistema", "@s24");
        b->AddField(rec, rec.requireField("DESCRIP1"), "Pregunta", "@s60");
        b->AddField(rec, rec.requireField("VALOR_RESULTADO"), "Resultado", "@s255");
        b->AddField(rec, rec.requireField("PUBLICOPRIV"), "Acceso", "@s19");
        const int order = b->AddSortOrder(key);
        // Unlike the media, reports and prescriptions, answers belong to one attention, so the
        // range is its control and not the patient.
        b->AddRange(order, [this] { return selectedControl; });
        b->AddLocator(order, ui::LocatorKind::Step);
        // The field number is found once, because the filter below runs for each row.
        const int level = rec.requireField("PUBLICOPRIV");
        b->SetFilter("access", [this, &rec, level] {
            const std::string l = rec.text(level);
            // An empty control shows no answers at all. The level is compared as text, so between
            // "1" and "3" a level "2" passes, "4" does not, and "10" would pass.
            return !selectedControl.empty() && l >= bounds.levelLow && l <= bounds.levelHigh;
        });
        return b;
    }

    // Three lists over the same file: the range takes the patient's media and the filter keeps one
    // `kind`. The numbers must match `Kind` in media.cpp, which the form stores in `TIPODISPO`.
    std::unique_ptr<ui::BrowseClass> mediaList(int list, int kind, int tab, const std::string& name,
                                               const char* fileHeading, void (*form)()) {
        auto b = detailList(list, SERHAUDIO, tab, name, [this, form] {
            // Hands the patient to the media form, whose `PrimeFields` copies it into the new
            // record. Changes and deletes keep the code already stored.
            if (ui::GlobalRequest == ui::InsertRecord) pacienteHistoria() = listPatient();
            form();
        });
        using UF = SERHAUDIO_Record::F;
        b->AddField(SERHU, UF::FECHAHISTORIA, "Fecha", "@d06b")
            .AddField(SERHU, UF::COMENTARIO_A_V, "Comentario", "@s255");
        b->AddField(SERHU, UF::RUTAAUDIO, fileHeading, "@s255");
        if (kind > 1 && !desk) b->AddField(SERHU, UF::TIPODISPO, "Tipo de dispositivo", "@n3");
        b->AddHidden(SERHU, UF::CODIGO).AddHidden(SERHU, UF::HORA);
        const int order = b->AddSortOrder(SERHU.KEYSERHU01);
        b->AddRange(order, [this] { return listPatient(); });
        b->AddLocator(order, ui::LocatorKind::Step);
        b->SetFilter("kind", [kind] { return SERHU.TIPODISPO.get() == kind; });
        return b;
    }
};

void runHistory(bool desk) {
    // The patients file alone: some of its related files are never named in this edition.
    core::OpenFiles files({&SERHHISTORIA, &SERHISTORIAS, &SERHRECIPES},
                          {&PROCLIML, &SERHAUDIO, &SECUSUML, &SERESPECIALIDAD, &SERVIDORES, &SERHANAMNESIS,
                           &SERBANAMNESIS, &SERHCLINICO, &SERBCLINICO});
    // PRO must be settled before the window is built, because the constructor copies its code.
    // With `ESTOYENCITAS` at 1 the patient comes from GLO; otherwise the one the caller left in
    // PRO is used.
    if (GLO.ESTOYENCITAS == 1) {
        PRO.clear();
        PRO.TIPREG = 1;
        PRO.CODIGO = GLO.CODIGOCLIENTE.str();
        PROCLIML.file().get(PRO.KEYPRO01);
    }
    // Declared after `files`, so the window and its lists are destroyed before the files are
    // released.
    HistoryWindow w(desk);
    w.Run();
}

}  // namespace

void Historia_paciente_Brw() { runHistory(false); }

void Consulta_Brw() {
    // Saved because the picker runs with a request of its own; it is put back before the desk
    // opens.
    const int request = ui::GlobalRequest;
    // Emptied along with SVD, so that a specialist left from an earlier visit cannot pass for a
    // choice in the test below.
    especialistaConsulta().clear();
    // Opened for the picker alone: `runHistory` opens its own files later, and this opening is
    // closed as soon as the choice is made.
    SERVIDORES.access().Open();
    SVD.clear();
    const int chosen = ui::Pick([] { return run(Selecct_Especialista); });
    SERVIDORES.access().Close();
    // The desk needs a completed picker and both results, the SVD code and
    // `especialistaConsulta()`. If one is lacking, the caller gets a cancelled response and no
    // window opens.
    if (chosen != ui::RequestCompleted || rt::clip(SVD.CODSER.get()).empty() || especialistaConsulta().empty()) {
        ui::GlobalResponse = ui::RequestCancelled;
        return;
    }
    ui::GlobalRequest = request;
    runHistory(true);
}

}  // namespace clinora::care
