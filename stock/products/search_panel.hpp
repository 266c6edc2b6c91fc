#pragma once
// The product lists' search panel: "B&uscar" (or F2 on the list) shows the
// modes of GLO:SELINFO and the text of GLO:CAMPOINFO; Enter, Tab or
// accepting the text filters the list by a wildcard match of the mode's
// field that ignores case; the panel hides whenever the list takes the focus.
#include <vector>

#include "platform/ui/browse.hpp"

namespace clinora::stock {

class SearchPanel {
public:
    // `allModes`: code, description and department, plus reference and
    // supplier's code. The caller's window alerts F2 on the list through this.
    SearchPanel(ui::BrowseWindow& host, ui::BrowseClass& list, bool allModes);

    // The window's handlers hand their events here first: a level, or -1
    // when the event is not the panel's.
    int Accepted(int field);
    int AlertKey(int field, int key);
    void ListSelected();
    // Hides the panel and gives the list the focus.
    int Back();
    int group() const { return panel_; }  // a parent for buttons of the panel

private:
    int Show();
    int Apply();
    int RadioOfMode() const;

    ui::BrowseWindow& host_;
    ui::BrowseClass& brw_;
    std::vector<int> radios_;
    int button_ = 0, panel_ = 0, text_ = 0;
};

}  // namespace clinora::stock
