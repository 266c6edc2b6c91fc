#include "care/history/history_form.hpp"

#include "care/history/common.hpp"
#include "care/patients/patients.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/dialogs.hpp"

namespace clinora::care::history {

using namespace core;

std::unique_ptr<ui::Binding> shows(std::function<std::string()> get) {
    return ui::bindWith(std::move(get), [](const std::string&) { return true; });
}

HistoryForm::HistoryForm(std::string procedure, data::FileManager& file, data::RelationManager* relations,
                         std::string insertText, std::string changeText)
    : FormWindow(std::move(procedure), file, relations),
      insertText_(std::move(insertText)),
      changeText_(std::move(changeText)) {
    window.props().keepsPosition = false;  // caremod keeps no window positions
    actionControl = window.string("?Action").use(action);
    HistoryKey = ui::key::ctrl('H');
}

int HistoryForm::Init() {
    int rc = FormWindow::Init();
    if (rc != ui::level::Benign) return rc;
    switch (Request) {
    case ui::InsertRecord: action = insertText_; break;
    case ui::ChangeRecord: action = changeText_; break;
    case ui::ViewRecord: action = "View Record"; break;
    default: action.clear(); break;
    }
    ShowAge();
    return rc;
}

void HistoryForm::AddPatient(const char* codePrompt, int parent) {
    window.prompt("?Prompt:PRO:CODIGO", codePrompt, parent);
    window.string("?PRO:CODIGO", parent).picture("@s15").use(shows([] { return PRO.CODIGO.get(); }));
    window.prompt("?Prompt:PRO:RIF", "Doc.Fiscal:", parent);
    window.string("?PRO:RIF", parent).picture("@s25").use(shows([] { return PRO.RIF.get(); }));
    window.prompt("?Prompt:PRO:NOMBRE", "Nombre:", parent);
    window.string("?PRO:NOMBRE", parent).picture("@s60").use(shows([] { return PRO.NOMBRE.get(); }));
    window.prompt("?Prompt:Edad", "Edad:", parent);
    window.string("?LOC:TIEMPOEDAD", parent).picture("@s39").use(age);
}

void HistoryForm::ShowAge() { age = care::ageText(PRO.FECHANAC.get(), rt::today()); }

bool HistoryForm::CheckOrPick(int entry, const std::function<bool()>& found, const std::function<int()>& pick,
                              const std::function<void()>& take) {
    if (found()) return true;
    if (Lookup(pick) == ui::RequestCompleted) {
        take();
        window.display(entry);
        return true;
    }
    window.setTouched(entry);
    Select(entry);
    return false;
}

bool HistoryForm::LookupInto(const std::function<int()>& pick, const std::function<void()>& take) {
    Update();
    const bool chosen = Lookup(pick) == ui::RequestCompleted;
    if (chosen) take();
    Reset(true);
    return chosen;
}

int HistoryForm::AddDate(data::Record& rec, int field, const std::string& name, const std::string& calendarTitle,
                         int parent) {
    window.prompt("?Prompt:FECHAHISTORIA", "Fecha:", parent);
    const int entry = window.entry(name, "@d06b", parent).use(ui::bindField(rec, field)).tip("Fecha de historia");
    BindField(entry, field);
    calendar_ = window.button("?Calendar", "...", parent);
    dateRec_ = &rec;
    dateField_ = field;
    calendarTitle_ = calendarTitle;
    return entry;
}

int HistoryForm::AddSpecialist(data::Record& rec, int field, const std::string& name, int parent) {
    window.prompt("?Prompt:CODSER", "Especialista:", parent);
    specialistEntry =
        window.entry(name, "@s15", parent).use(ui::bindField(rec, field)).tip("Código").alert(ui::key::F2);
    // Checked here, with its picker first, not by the file's rule alone.
    RegisterHistory(specialistEntry);
    specialistLookup = window.button("?LookupCODSER", "", parent).image("buscar.ico");
    LookupKey(specialistEntry, specialistLookup);
    specialistRec_ = &rec;
    specialistField_ = field;
    return specialistEntry;
}

void HistoryForm::LookupKey(int entry, int button) { lookupKeys_.emplace_back(entry, button); }

bool HistoryForm::TakeSpecialist(bool emptyPasses) {
    const std::string code(rt::clip(specialistRec_->text(specialistField_)));
    if (code.empty() && emptyPasses) return true;
    return CheckOrPick(
        specialistEntry, [code] { return readSpecialist(code); }, clinicPickers().specialist,
        [this] { specialistRec_->setText(specialistField_, SVD.CODSER.get()); });
}

int HistoryForm::TakeAccepted() {
    const int f = Field();
    if (f && f == calendar_) {
        Update();
        if (std::int32_t d = ui::pickDate(std::atoi(dateRec_->text(dateField_).c_str()), calendarTitle_))
            dateRec_->setText(dateField_, std::to_string(d));
        Reset(true);
        return ui::level::Notify;
    }
    if (f && f == specialistLookup) {
        SVD.CODSER = specialistRec_->text(specialistField_);
        LookupInto(clinicPickers().specialist, [this] { specialistRec_->setText(specialistField_, SVD.CODSER.get()); });
        return ui::level::Notify;
    }
    return FormWindow::TakeAccepted();
}

int HistoryForm::TakeAlertKey() {
    if (KeyCode() == ui::key::F2)
        for (const auto& [entry, button] : lookupKeys_)
            if (Field() == entry) {
                window.press(button);
                return ui::level::Notify;
            }
    return FormWindow::TakeAlertKey();
}

}  // namespace clinora::care::history
