#pragma once
// Notifications: an event (NotifyEvent) posted to a window that carries a
// code, the number of the thread that sent it and a parameter. The window
// reads them while it takes that event.
#include "platform/ui/events.hpp"

namespace clinora::core {

constexpr int NotifyEvent = 0x20A;

struct Notification {
    int code = 0;
    int thread = 0;  // the sender's thread number
    long parameter = 0;
};

// Posts NotifyEvent to `window`; `sender` defaults to the calling thread.
// False when the window is gone (nothing is kept then).
bool notifyWindow(int window, int code, long parameter = 0, int sender = 0);

// Posts a plain event to one window (not the top one of its thread); false
// when the window is gone.
bool postToWindow(int window, int event, int control = 0);

// The notification of the NotifyEvent being taken: `control` is the event's
// control number (the window manager's Field()). Every handler of the event
// may read it; false when there is none under that number.
bool takeNotification(int control, Notification& out);

}  // namespace clinora::core
