#pragma once
// A picker over one record file with a tab for each of its orders: each tab
// its key, its locator (an entry "&Localizar:" on a field, typing on the
// list, or none), its range, and maybe a button that prepares the list (the
// specialty the specialists are listed within). The clinic's pickers of
// specialists and intermediaries, the appointments' specialist picker and
// those of the medical invoice are each one declaration of it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/dictionary/dictionary.hpp"
#include "core/forms/parties/table_list.hpp"
#include "platform/ui/browse.hpp"

namespace clinora::care::patients {

struct PickerTab {
    std::string caption;
    int key = 0;
    ui::LocatorKind locator = ui::LocatorKind::Step;
    int locatorField = 0;  // an entry on this field of the file's buffer
    std::string locatorPicture = {}, locatorTip = {};
    std::function<std::string()> range = {};
    bool hidden = false;
};

struct PickerDef {
    std::string procedure, heading;
    const core::FileHandle* file = nullptr;
    std::vector<PickerTab> tabs;
    std::vector<core::parties::TableColumn> columns;
    int firstTab = 0;  // the tab shown on opening
    // A button on one tab and what it does.
    std::string extraCaption = {};
    int extraTab = 0;
    std::function<void()> extra = {};
    std::string selectTip = {};
    // The columns' widths (dialog units, in their order); none: the list's own.
    std::vector<int> widths = {};
    // A text under the list that shows a field of the highlighted row.
    struct Detail {
        std::string name, prompt;
        int field = 0;
        std::string tip = {};
    } detail = {};
};

// "&Seleccionar" takes the highlighted row into the file's buffer; "&Cerrar"
// leaves without one.
class TabbedPicker : public ui::BrowseWindow {
public:
    explicit TabbedPicker(const PickerDef& d);
    int TakeAccepted() override;

private:
    const PickerDef& def_;
    int list_ = 0, sheet_ = 0, extra_ = 0;
    std::vector<int> tabs_, entries_;
    std::unique_ptr<ui::BrowseClass> brw_;
};

// The columns every picker of the directory of intermediaries shows.
std::vector<core::parties::TableColumn> directoryColumns();

}  // namespace clinora::care::patients
