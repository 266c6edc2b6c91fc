#pragma once
// The browse toolbar: insert, change, delete, select and the moves through
// the list, as tool items of the window model. Select shows only when the
// window was opened to select; change, delete and select follow the list's
// buttons (disabled while the list is empty).
#include "platform/ui/browse.hpp"

namespace clinora::ui {

class BrowseToolbar {
public:
    explicit BrowseToolbar(BrowseClass& browse);
    int Bar = 0;
    int Insert = 0, Change = 0, Delete = 0, Select = 0;
    int Top = 0, PageUp = 0, Up = 0, Down = 0, PageDown = 0, Bottom = 0;

private:
    int TakeEvent(int ev, int field);
    void Follow();
    BrowseClass* b_;
};

}  // namespace clinora::ui
