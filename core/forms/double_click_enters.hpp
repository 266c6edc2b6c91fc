#pragma once
// A double click on a row of a list whose Enter opens the row opens it as
// Enter does. The platform's double click changes a row through the list's
// change button, which the accounts' lists of documents to pay or collect
// do not have: their rows open on Enter, handled by the window. Call it
// first thing in TakeNewSelection, with those lists.
#include <initializer_list>

#include "platform/ui/keys.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::core {

// True when the event was a double click on one of `lists`: the row taken
// as a click takes it (`takeRow`, the window's base handling), then
// `enter(list)`, the window's own handling of Enter on that list.
template <class TakeRow, class Enter>
bool doubleClickEnters(const ui::WindowManager& w, std::initializer_list<int> lists, TakeRow takeRow, Enter enter) {
    if (w.KeyCode() != ui::key::MOUSE_LEFT2) return false;
    for (const int list : lists)
        if (list != 0 && list == w.Field()) {
            takeRow();
            enter(list);
            return true;
        }
    return false;
}

}  // namespace clinora::core
