#pragma once
// What the fee-scale windows share: the procedure name in the module's error
// object, the Enter and history keys, the action headings, and the form with
// fields checked against another file.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/products/info/code_table.hpp"
#include "platform/data/errorclass.hpp"

namespace clinora::scales {

namespace info = core::info;

// The module's error object carries the window's name while it runs.
class Running {
public:
    explicit Running(std::string_view procedure);

private:
    data::ProcedureScope scope_;
};

// The record of `file` whose `field` holds `value`, by `key`; a blank buffer
// when there is none (what it shows goes blank).
bool fetchBy(const core::FileHandle& file, int field, const std::string& value, int key);

// Enter moves on while GLO:ENTER is on; Ctrl+H puts back a field's last saved value.
void formKeys(ui::WindowManager& w, bool enter = true);

// "View Record" when looking, else the form's own text for an insert or a change.
std::string actionText(int request, const std::string& adding, const std::string& changing);

// A field of the form checked against another file each time it is accepted:
// the value goes into `key` of `file` and must be found, else `pick` runs to
// choose one (its chosen key comes back into the field).
struct LookupField {
    std::size_t field = 0;  // index among the form's fields
    bool required = false;
    const core::FileHandle* file = nullptr;
    int keyField = 0, key = 0;
    void (*pick)() = nullptr;
    std::string button{};  // the button beside the field
};

// Something the form shows but does not edit, where the form puts it:
// before field `at` (0 above the first; at the fields' count after the last),
// under the check box at one more. Without a caption it goes on the row
// before it; an empty caption gives it a row of its own.
struct Shown {
    std::string name;
    std::function<std::string()> value;
    std::string picture = "@s60";
    std::size_t at = 0;
    std::optional<std::string> prompt{};
};

struct ScaleFormSetup {
    info::CodeFormSetup form;
    std::string adding, changing;
    std::vector<std::size_t> required{};
    bool enter = true;  // Enter moves on (GLO:ENTER)
    std::vector<LookupField> lookups{};
    std::vector<Shown> shown{};
    int checkField = 0;  // a check box on this field
    std::string checkCaption{}, checkTip{};
    // Files read for the display, open while the form runs.
    std::vector<const core::FileHandle*> open{};
    // The records the display shows again, fetched by the current values.
    std::function<void()> refresh{};
};

class ScaleForm : public info::CodeForm {
public:
    explicit ScaleForm(ScaleFormSetup setup);
    int Init() override;
    int TakeAccepted() override;
    int check = 0;

protected:
    bool FieldAccepted(std::size_t index) override;

private:
    void declare(std::size_t at);
    void Show();
    ScaleFormSetup s_;
    std::vector<int> buttons_;
};

// Runs a form with its file open through its relation manager.
void runForm(ScaleFormSetup setup);

}  // namespace clinora::scales
