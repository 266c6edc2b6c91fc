#pragma once
// The popup menu of a list: a right click on the list shows a menu of the
// window model with the list's actions (those whose buttons the window has)
// and any item the procedure adds; choosing an item hides the menu again.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/browse.hpp"

namespace clinora::ui {

class BrowsePopup {
public:
    // `name` names the menu, its items `name` + ":1", ":2"...: a window with a
    // popup on each of several lists gives each its own.
    explicit BrowsePopup(BrowseClass& browse, std::string name = "?Popup");
    int AddItem(std::string caption, std::function<void()> action);
    // The captions of the list's insert, change and delete items, where a
    // window's differ from its buttons'.
    void NameActions(const std::string& insert, const std::string& change, const std::string& remove);
    int Menu = 0;
    // Off, the menu holds only the items the procedure adds, even where the
    // window has the list's buttons.
    bool ListActions = true;
    bool Shown() const;

private:
    int TakeEvent(int ev, int field, int keyCode);
    BrowseClass* b_;
    std::string name_;
    std::vector<std::pair<int, std::function<void()>>> items_;
};

}  // namespace clinora::ui
