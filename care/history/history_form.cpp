#include "care/history/history_form.hpp"

#include "care/history/common.hpp"
#include "care/patients/patients.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "platform/rt/date.hpp"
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

void HistoryForm::PickDate(const std::function<std::int32_t()>& get, const std::function<void(std::int32_t)>& set) {
    Update();
    if (std::int32_t d = ui::pickDate(get())) set(d);
    Reset(true);
}

}  // namespace clinora::care::history
