#pragma once
// Arrow and Enter keys that move between the controls of a window, the way
// the query windows want them: Down and Right act as Tab, Up and Left as
// Shift+Tab, and Enter moves on except on buttons and in multi-line texts.
// Each control alerts only the keys its type needs, so keys a window alerts
// itself keep their meaning; excluded controls are left alone, and a row of
// tab-order overrides sends Tab from one control to another (and Shift+Tab
// back).
//
//   ui::KeyNavigation nav{window};
//   int Init() override { ...; nav.Init(); }
//   int TakeEvent() override {
//       if (nav.TakeEvent(Event(), Field(), KeyCode())) return ui::level::Notify;
//       return WindowManager::TakeEvent();
//   }
#include <map>
#include <set>

namespace clinora::ui {

class Window;

class KeyNavigation {
public:
    explicit KeyNavigation(Window& w) : w_(w) {}

    void Exclude(int control) { excluded_.insert(control); }
    // Tab in `control` goes to `next`; Shift+Tab in `next` comes back.
    void NextTabStop(int control, int next) { nextTab_[control] = next; }

    // Alerts the keys of every control declared so far. With noListArrows,
    // Left and Right keep scrolling lists sideways.
    void Init(bool noListArrows = false);
    // True when it took the event (an alert of a key it registered).
    bool TakeEvent(int event, int control, int key);
    // Feeds a key to the window as if typed; it is taken after this event.
    void PressKey(int key);
    bool Inited() const { return inited_; }

private:
    void Register(int control, int key);

    Window& w_;
    std::set<int> excluded_;
    std::map<int, int> nextTab_;
    std::map<int, std::set<int>> registered_;
    bool inited_ = false;
};

}  // namespace clinora::ui
