#pragma once
// What the desktop offers a window beyond showing it: an icon in the
// notification area while the window is hidden, the question and the news
// of the session's end, the application losing the activation, and which
// window is active. The program's view installs the implementation; without
// one there is no notification area, nothing is ever asked, and activation is
// only what the model itself asked for.
#include <functional>
#include <string>

namespace clinora::ui {

enum class DesktopMessage {
    TrayLeftUp,  // a button released on the window's tray icon
    TrayRightUp,
    TrayLeftDouble,
    TrayRightDouble,
    TrayOther,        // any other mouse action on the icon
    QueryEndSession,  // the session is about to end: 0 refuses, anything else allows
    EndSession,       // the session ends now (after every window allowed it)
    Deactivated,      // the application lost the activation
};

// The handler a window has hooked; it answers a message. Called on the view's
// thread, so it must only touch what is safe there.
using DesktopHandler = std::function<long(DesktopMessage)>;

class Desktop {
public:
    virtual ~Desktop() = default;
    // A picture by name for tray icons; 0 when there is none.
    virtual long loadIcon(const std::string& name) = 0;
    // The window's tray icon: false when there is no notification area or
    // it refused.
    virtual bool addTrayIcon(int window, long icon, const std::string& tip) = 0;
    virtual bool modifyTrayIcon(int window, long icon, const std::string& tip) = 0;
    virtual bool deleteTrayIcon(int window) = 0;
    // Hides the window's view, or shows it again restored.
    virtual void showWindow(int window, bool shown) = 0;
    // Messages for the window go to `handler` from now on; returns the
    // handler it replaces (empty: none), for putting back later.
    virtual DesktopHandler hook(int window, DesktopHandler handler) = 0;
    // Active on screen, or minimised.
    virtual bool activeOrIconized(int window) = 0;
    virtual void activate(int window) = 0;
};

// Process-wide; returns the one that was in place.
Desktop* setDesktop(Desktop* desktop);
Desktop* desktop();

// Activation through the installed desktop; without one, the last window
// activated through here is the active one.
bool windowActiveOrIconized(int window);
void activateWindow(int window);

}  // namespace clinora::ui
