/*
 * Ties a hidden popup menu to a browse list. The constructor builds the menu and registers
 * TakeEvent with the host window; a right click then sets which items show and reveals the menu,
 * and an accepted item hides it and runs its action. The first four entries of items_ are the
 * list's own actions, in a fixed order that NameActions and TakeEvent rely on by index.
 */
#include "platform/ui/popup.hpp"

#include <utility>

namespace clinora::ui {

BrowsePopup::BrowsePopup(BrowseClass& browse, std::string name) : b_(&browse), name_(std::move(name)) {
    Window& w = browse.Host().window;
    Menu = w.menu(name_, "").hidden().popup().id();
    w.ref(browse.ListControl()).alert(key::MOUSE_RIGHT);
    BrowseClass* b = &browse;
    AddItem("&Agregar", [b] { b->Ask(InsertRecord); });
    AddItem("&Modificar", [b] { b->Ask(ChangeRecord); });
    AddItem("&Borrar", [b] { b->Ask(DeleteRecord); });
    AddItem("S&eleccionar", [b] { b->TakeChoice(); });
    // The handler holds `this`, so the popup must stay at the same address for as long as the host
    // can call it.
    browse.Host().AddHandler([this](int ev, int field, int k) { return TakeEvent(ev, field, k); });
}

int BrowsePopup::AddItem(std::string caption, std::function<void()> action) {
    Window& w = b_->Host().window;
    // Names count from the items already there: the first one a procedure adds to "?Popup" is
    // "?Popup:5".
    int id = w.menuItem(name_ + ":" + std::to_string(items_.size() + 1), std::move(caption), Menu).id();
    items_.emplace_back(id, std::move(action));
    return id;
}

void BrowsePopup::NameActions(const std::string& insert, const std::string& change, const std::string& remove) {
    Window& w = b_->Host().window;
    w.setText(items_[0].first, insert);
    w.setText(items_[1].first, change);
    w.setText(items_[2].first, remove);
}

bool BrowsePopup::Shown() const { return b_->Host().window.control(Menu).visible; }

int BrowsePopup::TakeEvent(int ev, int field, int k) {
    Window& w = b_->Host().window;
    BrowseClass& b = *b_;
    if (ev == event::AlertKey && field == b.ListControl() && k == key::MOUSE_RIGHT) {
        // Only the actions the window offers, and those that have a row to act on.
        const bool any = b.Records() > 0;
        auto offered = [&](int button) { return ListActions && button && w.control(button).visible; };
        w.setVisible(items_[0].first, offered(b.InsertControl));
        w.setVisible(items_[1].first, offered(b.ChangeControl));
        w.setVisible(items_[2].first, offered(b.DeleteControl));
        w.setVisible(items_[3].first, ListActions && b.Host().Selecting());
        // Insert, at index 0, is not touched because it needs no row.
        for (std::size_t i = 1; i < 4; ++i) w.setEnabled(items_[i].first, any);
        w.unhide(Menu);
        return level::Notify;
    }
    if (ev != event::Accepted) return -1;
    for (auto& [id, action] : items_)
        if (id == field) {
            // The menu is hidden first, so it does not stay up while the action runs.
            w.hide(Menu);
            action();
            return level::Benign;
        }
    return -1;
}

}  // namespace clinora::ui
