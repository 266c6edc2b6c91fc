#pragma once
// Internal to the window layer: the thread's stack of open windows.
#include <vector>

namespace clinora::ui {
class Window;
namespace detail {

// Puts a window on top of the calling thread; returns the id of the window it
// is modal to (0: none).
int pushWindow(Window* w);
void popWindow(Window* w);
Window* topWindow();  // of the calling thread
std::vector<Window*> threadWindows();
// Shows the current state of the calling thread's windows (before a box).
void flushThreadWindows();
// A steady clock in milliseconds, for timers and waits.
long long nowMs();

}  // namespace detail
}  // namespace clinora::ui
