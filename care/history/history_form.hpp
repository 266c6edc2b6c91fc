#pragma once
// The base of the clinical-history forms: the action text, the patient shown
// at the top, codes checked against their file with a picker as the way out,
// and the calendar button.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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
    // "Fecha:" over a date field of the form's record, with its calendar
    // button and the calendar's caption; returns the entry.
    int AddDate(data::Record& rec, int field, const std::string& name, const std::string& calendarTitle,
                int parent = 0);
    // "Especialista:" over a specialist code of the form's record, with its
    // lookup button (F2 in the entry presses it); returns the entry.
    int AddSpecialist(data::Record& rec, int field, const std::string& name, int parent = 0);
    // The specialist code accepted: an empty one passes when `emptyPasses`;
    // one not in SERVIDORES runs the picker. False: the focus stays.
    bool TakeSpecialist(bool emptyPasses);
    // F2 in `entry` (which alerts it) presses `button`.
    void LookupKey(int entry, int button);

    int TakeAccepted() override;
    int TakeAlertKey() override;

    std::string action, age;
    int actionControl = 0;
    int specialistEntry = 0, specialistLookup = 0;

private:
    std::string insertText_, changeText_, calendarTitle_;
    data::Record* dateRec_ = nullptr;
    data::Record* specialistRec_ = nullptr;
    int dateField_ = 0, calendar_ = 0, specialistField_ = 0;
    std::vector<std::pair<int, int>> lookupKeys_;
};

}  // namespace clinora::care::history
