#pragma once
// The name search of the pickers: the box "?GLO:CAMPOINFO", hidden until the
// picker's search button (see `opensWith`) or F2 on its list shows it. Enter filters the list
// by the name as a wildcard pattern without regard to case (trailing blanks
// off, empty or "**" is "*", a final "*" added) and orders it by name; Up,
// Down and Esc keep the list as it was. The filter is the list's own test on
// each row, so nothing typed reaches a query.
#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/browse.hpp"

namespace clinora::core::parties {

// The text of the box as the filter takes it.
std::string searchText(std::string_view typed);

class NameSearch {
public:
    // The box, declared on the picker's window; F2 is alerted on `list`.
    NameSearch(ui::WindowManager& host, int list, const std::string& tip);
    // The list it filters, the name it matches and the order by name.
    void bind(ui::BrowseClass& brw, std::function<std::string()> name, int byName);

    int box() const { return box_; }
    // The picker's button that shows the box too.
    void opensWith(int button) { button_ = button; }
    void open();
    // The picker's handlers ask here first; true when the event was the search's.
    bool accepted(int field);
    bool alertKey(int field, int key);

private:
    ui::WindowManager& host_;
    ui::BrowseClass* brw_ = nullptr;
    std::function<std::string()> name_;
    int list_, box_, byName_ = 0, button_ = 0;
};

}  // namespace clinora::core::parties
