#include "core/forms/parties/name_search.hpp"

#include "core/dictionary/globals.hpp"
#include "core/forms/search_entry.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/keep_place.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::core::parties {

std::string searchText(std::string_view typed) {
    std::string t(rt::clip(typed));
    if (t.empty()) t = "*";
    if (t.back() != '*') t += '*';
    if (t == "**") t = "*";
    return t;
}

NameSearch::NameSearch(ui::WindowManager& host, int list, const std::string& tip)
    : host_(host),
      list_(list),
      box_(core::searchInfoEntry(host.window)
               .tip(tip)
               .hidden()
               .alert(ui::key::ENTER)
               .alert(ui::key::ESC)
               .alert(ui::key::UP)
               .alert(ui::key::DOWN)) {
    host.window.ref(list).alert(ui::key::F2);
    // Shown and hidden while the picker is in use: the buttons under it stay put.
    ui::keepPlace(host.window, box_);
}

void NameSearch::bind(ui::BrowseClass& brw, std::function<std::string()> name, int byName) {
    brw_ = &brw;
    name_ = std::move(name);
    byName_ = byName;
}

void NameSearch::open() {
    host_.window.setText(box_, "");  // the box starts empty each time
    host_.window.unhide(box_);
    host_.Select(box_);
}

bool NameSearch::accepted(int field) {
    if (!button_ || field != button_) return false;
    open();
    return true;
}

bool NameSearch::alertKey(int field, int key) {
    if (field == list_ && key == ui::key::F2) {
        open();
        return true;
    }
    if (field != box_) return false;
    if (key == ui::key::ENTER && brw_) {
        GLO.CAMPOINFO = searchText(host_.window.value(box_));
        brw_->SetSearch(name_, GLO.CAMPOINFO.str());
        brw_->SetOrder(byName_);
    }
    host_.window.hide(box_);
    host_.Select(list_);
    return true;
}

}  // namespace clinora::core::parties
