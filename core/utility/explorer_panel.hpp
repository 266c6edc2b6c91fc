#pragma once
// An explorer bar laid out in a panel: a stack of group buttons, the open
// group's items under the groups docked at the top, the closed groups after
// it docked at the bottom, and two scroll arrows when the items do not fit.
// Choosing an item selects its tab of the sheet beside the panel. The
// window learns of changes through the codes handed to OnChange: 2048 the
// open group changed, 2049 the current group and item changed, 2050 the
// sheet's tab changed.
//
// On a window (Init with the panel and sheet controls) the bar is made of
// the window's own controls: a button per group and item, the two arrows, and
// with a caption bar a box and a string over the sheet; they follow every
// layout, and the codes are also posted to the panel control as user events.
// Groups and items go in before the window opens: a view shows only the
// controls it opened with.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/window.hpp"

namespace clinora::core {

struct PanelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PanelRect&) const = default;
};

class ExplorerPanel {
public:
    struct Item {
        std::string label, image;
        int tab = 0;
        PanelRect rect;
        bool shown = false;
        int button = 0;  // on a window
    };
    struct Group {
        std::string label;
        PanelRect rect;
        bool top = false, current = false;
        std::vector<Item> items;
        int button = 0;
    };

    int GroupHeight = 12, ItemHeight = 10;
    std::function<void(int code)> OnChange;
    std::function<void(int tab)> SelectTab;

    void Init(PanelRect panel, bool captionBar = false);
    // The panel and the sheet are controls of `window`; their position hints
    // are the rectangles. An item's tab is then the id of the sheet's tab.
    void Init(ui::Window& window, int panel, int sheet, bool captionBar = false);
    // On a window: the accepted arrows and buttons, and the window's events
    // (opening lays out and captions the first item; closing ends the bar).
    int TakeFieldEvent(int event, int control);
    int TakeWindowEvent(int event);
    void Kill();
    // Reads the panel's and the sheet's rectangles again from the window.
    void Resize();
    void AddGroup(const std::string& label, int position = 0);  // 0: at the end
    bool AddItem(const std::string& group, const std::string& image, const std::string& label, int tab,
                 int position = 0);
    bool DeleteItems(const std::string& group);
    bool DeleteGroup(const std::string& group);
    void Resize(PanelRect panel);

    void ClickGroup(const std::string& label);
    void ClickItem(const std::string& label);
    void ScrollDown();  // the down arrow: one item further
    void ScrollUp();

    const std::vector<Group>& Groups() const { return groups_; }
    const std::string& CurrentGroup() const { return currentGroup_; }
    const std::string& CurrentItem() const { return currentItem_; }
    const std::string& Caption() const { return caption_; }
    bool DownArrowShown() const { return down_.width > 0; }
    bool UpArrowShown() const { return up_.width > 0; }
    const PanelRect& DownArrow() const { return down_; }
    const PanelRect& UpArrow() const { return up_; }

    int CaptionControl() const { return captionString_; }
    int DownArrowControl() const { return downRegion_; }
    int UpArrowControl() const { return upRegion_; }

private:
    Group* Find(const std::string& label);
    void Layout();
    void PlaceArrows(int arrowsY, bool hidden, int count);
    void Show();  // the window's controls after a layout
    void Changed(int code);
    bool Select(int tab);  // true when the sheet shows another tab now
    ui::Window* window_ = nullptr;
    int panelControl_ = 0, sheetControl_ = 0, captionBox_ = 0, captionString_ = 0;
    int downRegion_ = 0, upRegion_ = 0, downImage_ = 0, upImage_ = 0;
    int selectedTab_ = 0;
    int buttons_ = 0;
    PanelRect panel_;
    bool captionBar_ = false;
    std::vector<Group> groups_;
    std::string currentGroup_, currentItem_, caption_;
    int startItem_ = 1;
    PanelRect down_, up_;
};

}  // namespace clinora::core
