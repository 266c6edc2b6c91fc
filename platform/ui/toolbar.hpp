#pragma once
// The list toolbar: insert, change, delete, select, the moves through a list
// and the locator, as tool items of the window model. It acts on its target,
// the list that last had the focus among those added; each target says which
// items it shows and allows, and may give items tips of its own. The help
// item shows for a target whose window has a help button, and presses it.
// `BrowseToolbar` is the toolbar of one browse: select shows only when the
// window was opened to select; change, delete and select follow the list's
// buttons (disabled while the list is empty).
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/browse.hpp"

namespace clinora::ui {

enum class ToolAction { Insert, Change, Delete, Select, Top, PageUp, Up, Down, PageDown, Bottom, Locate, Help };

class ToolbarTarget {
public:
    virtual ~ToolbarTarget() = default;
    virtual int TargetList() const = 0;
    virtual bool Shows(ToolAction a) const = 0;
    virtual bool Allows(ToolAction a) const = 0;
    virtual void Take(ToolAction a) = 0;
    // Empty: the toolbar's own tip.
    virtual std::string Tip(ToolAction a) const {
        (void)a;
        return {};
    }
};

class ListToolbar {
public:
    explicit ListToolbar(Window& window);
    ListToolbar(const ListToolbar&) = delete;
    ListToolbar& operator=(const ListToolbar&) = delete;
    virtual ~ListToolbar() = default;

    // The first target added is the current one until another list gets the focus.
    void AddTarget(ToolbarTarget& target);
    // The target of this list becomes the current one when the list shows.
    bool TryTarget(int list);
    ToolbarTarget* Target() const { return current_; }
    // Shows, enables and tips the items for the current target.
    void Follow();
    // The window's events: a level, or -1 when not the toolbar's.
    int TakeEvent(int ev, int field);
    int Item(ToolAction a) const { return items_[std::size_t(a)]; }

    int Bar = 0;
    int Insert = 0, Change = 0, Delete = 0, Select = 0;
    int Top = 0, PageUp = 0, Up = 0, Down = 0, PageDown = 0, Bottom = 0, Locate = 0, Help = 0;

private:
    Window* w_;
    std::vector<int> items_;  // by ToolAction
    std::vector<ToolbarTarget*> targets_;
    ToolbarTarget* current_ = nullptr;
};

class BrowseToolbar : public ListToolbar {
public:
    explicit BrowseToolbar(BrowseClass& browse);

private:
    std::unique_ptr<ToolbarTarget> target_;
};

}  // namespace clinora::ui
