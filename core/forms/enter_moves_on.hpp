#pragma once
// Enter in an entry moves on as Tab does, the entry accepted as it is left.
// The platform's rule for a window that asks one value (one field and a
// default button) would press the button instead: choose a row, save a form.
// Windows with a list, or with a single entry whose Enter goes on to the next,
// call this from TakeAlertKey for that entry.
#include "platform/ui/keys.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::core {

// True when it took the key.
inline bool enterMovesOn(ui::WindowManager& w, int key) {
    if (key != ui::key::ENTER || !w.HonourEnter || !ui::enterAsTab()) return false;
    w.window.moveOn();
    return true;
}

}  // namespace clinora::core
