/*
 * Keeps a stack of groups with items, computes where each one goes, and turns clicks into tab
 * changes and notices. Changes to groups, size or scroll position end in Layout, which works out
 * all rectangles and then calls Show to copy them to the controls. Without a window the same
 * geometry is computed and Show does nothing. Window events come in through TakeFieldEvent and
 * TakeWindowEvent, which look up the control and call the click and scroll methods. A window must
 * be given to Init before groups are added, or they get no buttons.
 */
#include "core/utility/explorer_panel.hpp"

#include <algorithm>

#include "platform/rt/message.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/render.hpp"

namespace clinora::core {

namespace {
void groupMissing(const std::string& label) {
    ui::beep();
    rt::message("  Group label: " + label + " not found", "Error Group", rt::Icon::Exclamation);
}
PanelRect rectOf(const ui::Window& w, int control) {
    const ui::Rect& r = w.control(control).hint;
    return {r.x, r.y, r.w, r.h};
}
void place(ui::Window& w, int control, const PanelRect& r) { w.control(control).hint = {r.x, r.y, r.width, r.height}; }
constexpr std::int32_t kCaptionGrey = 8421504;
constexpr std::int32_t kWhite = 0xFFFFFF;
// The sheet's size attribute for the caption: one line of the window's font.
constexpr int kCaptionScale = 1;
}  // namespace

void ExplorerPanel::Init(PanelRect panel, bool captionBar) {
    panel_ = panel;
    captionBar_ = captionBar;
}

// Creates the caption and arrow controls, then hands the panel's rectangle to the plain Init. The
// window is kept by pointer and not owned, so it has to outlive the bar's use of it.
void ExplorerPanel::Init(ui::Window& window, int panel, int sheet, bool captionBar) {
    window_ = &window;
    panelControl_ = panel;
    sheetControl_ = sheet;
    // The tab already showing, so that Select can tell a real change from choosing the same tab
    // again.
    selectedTab_ = window.control(sheet).selected;
    const PanelRect s = rectOf(window, sheet);
    if (captionBar) {
        // The caption names the page; the bar chooses it, so the sheet's tabs go.
        window.control(sheet).noTabs = true;
        const int h = 10 * kCaptionScale + 1;
        captionBox_ = window.add(ui::ControlType::Box, "?ExplCaptionPanel").colors(ui::NoColor, kCaptionGrey);
        place(window, captionBox_, {s.x + 5, s.y + 3, s.width - 10, h});
        captionString_ =
            window.string("?ExplCaption").colors(kWhite, kCaptionGrey).font({"Arial", 10 * kCaptionScale, true});
        place(window, captionString_, {s.x + 6, s.y + 3, s.width - 12, h});
    }
    // The arrows are regions over their pictures.
    downImage_ = window.image("?ExplMoveDownImage", "ExplMoveDown.ico").hidden();
    downRegion_ = window.region("?ExplMoveDown").hidden();
    upImage_ = window.image("?ExplMoveUpImage", "ExplMoveUp.ico").hidden();
    upRegion_ = window.region("?ExplMoveUp").hidden();
    Init(rectOf(window, panel), captionBar);
}

// The pointer leads into the vector and holds only until a group is inserted or erased. With equal
// labels the first group is found, and an unknown label gives null.
ExplorerPanel::Group* ExplorerPanel::Find(const std::string& label) {
    for (auto& g : groups_)
        if (g.label == label) return &g;
    return nullptr;
}

// Positions count from 1: with three groups, 2 inserts before the second, while 0 or 4 appends.
// Each call opens the first group again, whichever was open before.
void ExplorerPanel::AddGroup(const std::string& label, int position) {
    Group g;
    g.label = label;
    g.rect = {panel_.x + 2, 0, panel_.width - 4, GroupHeight};
    // The counter is shared with the items and only goes up, so a control name is not used twice
    // even after deletions.
    if (window_) g.button = window_->button("?ExplGroup" + std::to_string(++buttons_), "&" + label);
    const auto at = position >= 1 && position <= int(groups_.size()) ? groups_.begin() + (position - 1) : groups_.end();
    groups_.insert(at, std::move(g));
    // The first group is the open one; the others close at the bottom.
    for (std::size_t i = 0; i < groups_.size(); ++i) groups_[i].current = groups_[i].top = i == 0;
    currentGroup_ = groups_.front().label;
    Layout();
}

bool ExplorerPanel::AddItem(const std::string& group, const std::string& image, const std::string& label, int tab,
                            int position) {
    Group* g = Find(group);
    if (!g) {
        groupMissing(group);
        return false;
    }
    // The first item put into the open group becomes the current one. Its tab is not selected
    // here.
    if (currentItem_.empty() && g->label == currentGroup_) currentItem_ = label;
    Item it{label, image, tab, {panel_.x + 2, 0, panel_.width - 4, ItemHeight}, false};
    if (window_)
        it.button =
            window_->button("?ExplItem" + std::to_string(++buttons_), "&" + label).image(image).colors(kWhite).hidden();
    const auto at =
        position >= 1 && position <= int(g->items.size()) ? g->items.begin() + (position - 1) : g->items.end();
    g->items.insert(at, std::move(it));
    Layout();
    return true;
}

// Hides the buttons and drops the items. The controls themselves stay in the window, so their ids
// are simply no longer looked up.
bool ExplorerPanel::DeleteItems(const std::string& group) {
    Group* g = Find(group);
    if (!g) {
        groupMissing(group);
        return false;
    }
    if (window_)
        for (const auto& it : g->items) window_->hide(it.button);
    g->items.clear();
    currentItem_.clear();
    Layout();
    return true;
}

bool ExplorerPanel::DeleteGroup(const std::string& group) {
    // This also reports a missing group, so the two lookups below are sure to find it.
    if (!DeleteItems(group)) return false;
    if (window_) window_->hide(Find(group)->button);
    groups_.erase(std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) { return g.label == group; }));
    currentItem_.clear();
    Layout();
    return true;
}

// Only the left edge and the width follow from the panel here; the old heights on the screen are
// carried over until Layout replaces them.
void ExplorerPanel::Resize(PanelRect panel) {
    panel_ = panel;
    for (auto& g : groups_) {
        g.rect = {panel_.x + 2, g.rect.y, panel_.width - 4, GroupHeight};
        for (auto& i : g.items) i.rect = {panel_.x + 2, i.rect.y, panel_.width - 4, ItemHeight};
    }
    Layout();
}

// Stacks top groups downwards and the rest upwards from the bottom edge, then fits the open
// group's items between. With a panel at 0 of height 100, three groups and the first open, the
// groups stand at 2, 74 and 86. Items start at 14 and must end by 62, so four of height 10 fit and
// a fifth brings up the down arrow.
void ExplorerPanel::Layout() {
    down_ = up_ = {};
    const int n = int(groups_.size());
    int tops = 0;
    for (int i = 0; i < n; ++i) {
        Group& g = groups_[std::size_t(i)];
        if (g.top)
            g.rect.y = panel_.y + 2 + tops++ * GroupHeight;
        else
            g.rect.y = panel_.y + panel_.height - GroupHeight - 2 - (n - 1 - i) * GroupHeight;
        for (auto& it : g.items) it.shown = false;
    }
    // Stays at n when every group is docked at the top; the space for items then reaches to the
    // panel's bottom margin.
    int firstBottom = n;
    for (int i = 0; i < n; ++i)
        if (!groups_[std::size_t(i)].top) {
            firstBottom = i;
            break;
        }
    const int bottomY = firstBottom < n ? groups_[std::size_t(firstBottom)].rect.y : panel_.y + panel_.height - 2;
    // One row above the bottom groups is set aside for the arrows, even when none is needed.
    const int arrowsY = bottomY - GroupHeight;
    bool hidden = false;
    int count = 0;
    for (auto& g : groups_) {
        int y = panel_.y + 2 + tops * GroupHeight;
        if (!g.current) {
            for (auto& it : g.items) it.rect.y = y, y += ItemHeight;
            continue;
        }
        count = int(g.items.size());
        // ScrollDown and ScrollUp step without looking at the limits; this brings the number back
        // into 1..count, or to 1 for an empty group.
        startItem_ = std::clamp(startItem_, 1, std::max(1, count));
        for (int k = 0; k < count; ++k) {
            Item& it = g.items[std::size_t(k)];
            // The first visible item lands on y and earlier ones above it. With startItem_ 3, the
            // second item gets y - 10 and stays hidden.
            it.rect.y = y + (k - (startItem_ - 1)) * ItemHeight;
            if (k < startItem_ - 1) continue;
            if (it.rect.y + ItemHeight <= arrowsY)
                it.shown = true;
            else
                hidden = true;
        }
    }
    if (hidden || startItem_ > 1) PlaceArrows(arrowsY, hidden, count);
    Show();
}

// Layout has emptied both rectangles, and a width of zero means an arrow is absent. In a panel 104
// wide both arrows are 49 wide, at offsets 2 and 52; a single one sits near the middle, at 27.
void ExplorerPanel::PlaceArrows(int arrowsY, bool hidden, int count) {
    const bool wantDown = startItem_ < count && hidden, wantUp = startItem_ > 1;
    const int half = (panel_.width - 4) / 2;
    const int w = half - 1, h = GroupHeight - 1;
    if (wantDown && wantUp) {
        down_ = {panel_.x + 2, arrowsY, w, h};
        up_ = {panel_.x + 2 + half, arrowsY, w, h};
    } else if (wantDown) {
        down_ = {panel_.x + 2 + (panel_.width - 4) / 4, arrowsY, w, h};
    } else if (wantUp) {
        up_ = {panel_.x + 2 + (panel_.width - 4) / 4, arrowsY, w, h};
    }
}

void ExplorerPanel::Show() {
    if (!window_) return;
    ui::Window& w = *window_;
    for (const auto& g : groups_) {
        place(w, g.button, g.rect);
        w.unhide(g.button);
        for (const auto& it : g.items) {
            place(w, it.button, it.rect);
            w.setVisible(it.button, it.shown);
        }
    }
    // An arrow is a region and a picture, which have to move and appear together.
    const std::pair<const PanelRect*, std::pair<int, int>> arrows[] = {{&down_, {downRegion_, downImage_}},
                                                                       {&up_, {upRegion_, upImage_}}};
    for (const auto& [r, ids] : arrows)
        for (int id : {ids.first, ids.second}) {
            place(w, id, *r);
            w.setVisible(id, r->width > 0);
        }
    if (captionString_) w.setText(captionString_, caption_);
}

// Tells the callback first, then posts the same code to the panel control if there is a window.
void ExplorerPanel::Changed(int code) {
    if (OnChange) OnChange(code);
    if (window_) window_->post(code, panelControl_);
}

// The callback and the sheet get the tab even when it is the one already selected; only the result
// depends on a change.
bool ExplorerPanel::Select(int tab) {
    if (SelectTab) SelectTab(tab);
    if (window_ && sheetControl_) window_->control(sheetControl_).selected = tab;
    const bool changed = tab != selectedTab_;
    selectedTab_ = tab;
    return changed;
}

void ExplorerPanel::Resize() {
    if (window_) Resize(rectOf(*window_, panelControl_));
}

void ExplorerPanel::Kill() {
    groups_.clear();
    currentItem_.clear();
}

int ExplorerPanel::TakeFieldEvent(int event, int control) {
    // Without a window the arrow ids are 0, so a control of 0 must be turned away before it is
    // compared with them.
    if (event != ui::event::Accepted || !control) return ui::level::Benign;
    if (control == downRegion_) return ScrollDown(), ui::level::Benign;
    if (control == upRegion_) return ScrollUp(), ui::level::Benign;
    for (const auto& g : groups_) {
        // The label is copied because a handler called from the click may change the groups. The
        // loop is left at once for the same reason.
        if (g.button == control) return ClickGroup(std::string(g.label)), ui::level::Benign;
        for (const auto& it : g.items)
            if (it.button == control) return ClickItem(std::string(it.label)), ui::level::Benign;
    }
    return ui::level::Benign;
}

int ExplorerPanel::TakeWindowEvent(int event) {
    if (event == ui::event::CloseWindow || event == ui::event::CloseDown) {
        Kill();
    } else if (event == ui::event::OpenWindow) {
        // The caption starts with the first item of the first group; no tab is selected by
        // opening.
        if (captionBar_)
            caption_ =
                !groups_.empty() && !groups_.front().items.empty() ? groups_.front().items.front().label : "<unknown>";
        Layout();
    }
    return ui::level::Benign;
}

void ExplorerPanel::ScrollDown() {
    ++startItem_;
    Layout();
}

void ExplorerPanel::ScrollUp() {
    --startItem_;
    Layout();
}

// Opens a group, selects its first item's tab and scrolls back to the top. Clicking the group that
// is already open changes nothing. The codes go out last, so a handler sees the finished state.
void ExplorerPanel::ClickGroup(const std::string& label) {
    Group* g = Find(label);
    if (!g) return;
    const std::string before = currentGroup_, item = currentItem_;
    bool tabChanged = false;
    currentGroup_ = label;
    if (!g->current) {
        bool after = false;
        for (auto& other : groups_) {
            const bool it = &other == g;
            other.current = it;
            // Groups up to and including the clicked one dock at the top. Clicking the second of
            // three leaves only the third at the bottom.
            other.top = it || !after;
            if (it) after = true;
        }
        currentItem_ = g->items.empty() ? std::string() : g->items.front().label;
        if (!g->items.empty()) tabChanged = Select(g->items.front().tab);
        if (captionBar_) caption_ = g->items.empty() ? "<unknown>" : currentItem_;
        startItem_ = 1;
        Layout();
    }
    if (currentGroup_ != before) Changed(2048);
    // Needs both changes: moving between two empty groups sends only the first code.
    if (currentGroup_ != before && currentItem_ != item) Changed(2049);
    if (tabChanged) Changed(2050);
}

// Looks only in the open group, and the first item with the label wins.
void ExplorerPanel::ClickItem(const std::string& label) {
    Group* g = Find(currentGroup_);
    if (!g) return;
    for (const auto& it : g->items)
        if (it.label == label) {
            if (currentItem_ == label) return;  // already current: nothing changes
            const bool tabChanged = Select(it.tab);
            if (captionBar_) caption_ = label;
            currentItem_ = label;
            // No rectangle moves when an item is chosen, so the caption is refreshed without a new
            // layout.
            Show();
            if (tabChanged) Changed(2050);
            return;
        }
}

}  // namespace clinora::core
