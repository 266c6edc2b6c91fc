#pragma once
// The base of the clinical-history forms: the action text, the patient shown
// at the top, codes checked against their file with a picker as the way out,
// and the calendar button.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/form.hpp"

namespace clinora::care::history {

// A display-only use variable.
std::unique_ptr<ui::Binding> shows(std::function<std::string()> get);

class HistoryForm : public ui::FormWindow {
public:
    HistoryForm(std::string procedure, data::FileManager& file, data::RelationManager* relations,
                std::string insertText, std::string changeText);

    int Init() override;

protected:
    // "Historia:"/"Doc.Fiscal:"/"Nombre:"/"Edad:" of the patient in PRO.
    void AddPatient(const char* codePrompt, int parent = 0);
    // The age of the patient in PRO, shown again.
    void ShowAge();

    // A typed code: found stays; otherwise the picker runs and `take` copies
    // its choice. False when it was cancelled: the focus is back on `entry`.
    bool CheckOrPick(int entry, const std::function<bool()>& found, const std::function<int()>& pick,
                     const std::function<void()>& take);
    // A lookup button: the picker on the current value, its choice copied.
    bool LookupInto(const std::function<int()>& pick, const std::function<void()>& take);
    // The calendar on `date`; a chosen day goes into it.
    void PickDate(const std::function<std::int32_t()>& get, const std::function<void(std::int32_t)>& set);

    std::string action, age;
    int actionControl = 0;

private:
    std::string insertText_, changeText_;
};

}  // namespace clinora::care::history
