#pragma once
// An explorer bar laid out in a panel: a stack of group buttons, the open
// group's items under the groups docked at the top, the closed groups after
// it docked at the bottom, and two scroll arrows when the items do not fit.
// Choosing an item selects its tab of the sheet beside the panel. The
// window learns of changes through the codes handed to OnChange: 2048 the
// open group changed, 2049 the current group and item changed, 2050 the
// sheet's tab changed.
#include <functional>
#include <string>
#include <vector>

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
    };
    struct Group {
        std::string label;
        PanelRect rect;
        bool top = false, current = false;
        std::vector<Item> items;
    };

    int GroupHeight = 12, ItemHeight = 10;
    std::function<void(int code)> OnChange;
    std::function<void(int tab)> SelectTab;

    void Init(PanelRect panel, bool captionBar = false);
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

private:
    Group* Find(const std::string& label);
    void Layout();
    PanelRect panel_;
    bool captionBar_ = false;
    std::vector<Group> groups_;
    std::string currentGroup_, currentItem_, caption_;
    int startItem_ = 1;
    PanelRect down_, up_;
};

}  // namespace clinora::core
