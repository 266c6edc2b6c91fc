#include "core/utility/explorer_panel.hpp"

#include <algorithm>

#include "platform/rt/message.hpp"

namespace clinora::core {

namespace {
void groupMissing(const std::string& label) {
    rt::message("  Group label: " + label + " not found", "Error Group", rt::Icon::Exclamation);
}
}  // namespace

void ExplorerPanel::Init(PanelRect panel, bool captionBar) {
    panel_ = panel;
    captionBar_ = captionBar;
}

ExplorerPanel::Group* ExplorerPanel::Find(const std::string& label) {
    for (auto& g : groups_)
        if (g.label == label) return &g;
    return nullptr;
}

void ExplorerPanel::AddGroup(const std::string& label, int position) {
    Group g;
    g.label = label;
    g.rect = {panel_.x + 2, 0, panel_.width - 4, GroupHeight};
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
    if (currentItem_.empty() && g->label == currentGroup_) currentItem_ = label;
    Item it{label, image, tab, {panel_.x + 2, 0, panel_.width - 4, ItemHeight}, false};
    const auto at =
        position >= 1 && position <= int(g->items.size()) ? g->items.begin() + (position - 1) : g->items.end();
    g->items.insert(at, std::move(it));
    Layout();
    return true;
}

bool ExplorerPanel::DeleteItems(const std::string& group) {
    Group* g = Find(group);
    if (!g) {
        groupMissing(group);
        return false;
    }
    g->items.clear();
    currentItem_.clear();
    Layout();
    return true;
}

bool ExplorerPanel::DeleteGroup(const std::string& group) {
    if (!DeleteItems(group)) return false;
    groups_.erase(std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) { return g.label == group; }));
    currentItem_.clear();
    Layout();
    return true;
}

void ExplorerPanel::Resize(PanelRect panel) {
    panel_ = panel;
    for (auto& g : groups_) {
        g.rect = {panel_.x + 2, g.rect.y, panel_.width - 4, GroupHeight};
        for (auto& i : g.items) i.rect = {panel_.x + 2, i.rect.y, panel_.width - 4, ItemHeight};
    }
    Layout();
}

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
    int firstBottom = n;
    for (int i = 0; i < n; ++i)
        if (!groups_[std::size_t(i)].top) {
            firstBottom = i;
            break;
        }
    const int bottomY = firstBottom < n ? groups_[std::size_t(firstBottom)].rect.y : panel_.y + panel_.height - 2;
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
        startItem_ = std::clamp(startItem_, 1, std::max(1, count));
        for (int k = 0; k < count; ++k) {
            Item& it = g.items[std::size_t(k)];
            it.rect.y = y + (k - (startItem_ - 1)) * ItemHeight;
            if (k < startItem_ - 1) continue;
            if (it.rect.y + ItemHeight <= arrowsY)
                it.shown = true;
            else
                hidden = true;
        }
    }
    if (!hidden && startItem_ <= 1) return;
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

void ExplorerPanel::ScrollDown() {
    ++startItem_;
    Layout();
}

void ExplorerPanel::ScrollUp() {
    --startItem_;
    Layout();
}

void ExplorerPanel::ClickGroup(const std::string& label) {
    Group* g = Find(label);
    if (!g) return;
    const std::string before = currentGroup_, item = currentItem_;
    currentGroup_ = label;
    if (!g->current) {
        bool after = false;
        for (auto& other : groups_) {
            const bool it = &other == g;
            other.current = it;
            other.top = it || !after;
            if (it) after = true;
        }
        currentItem_ = g->items.empty() ? std::string() : g->items.front().label;
        if (!g->items.empty() && SelectTab) SelectTab(g->items.front().tab);
        if (captionBar_) caption_ = g->items.empty() ? "<unknown>" : currentItem_;
        startItem_ = 1;
        Layout();
    }
    if (!OnChange) return;
    if (currentGroup_ != before) OnChange(2048);
    if (currentGroup_ != before && currentItem_ != item) OnChange(2049);
}

void ExplorerPanel::ClickItem(const std::string& label) {
    Group* g = Find(currentGroup_);
    if (!g) return;
    for (const auto& it : g->items)
        if (it.label == label) {
            if (currentItem_ == label) return;  // already current: nothing changes
            if (SelectTab) SelectTab(it.tab);
            if (captionBar_) caption_ = label;
            currentItem_ = label;
            if (OnChange) OnChange(2050);
            return;
        }
}

}  // namespace clinora::core
