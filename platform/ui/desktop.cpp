/*
 * Keeps the installed desktop in an atomic pointer and sends activation to it, or to a remembered
 * window id without one; each function loads the pointer once before testing it.
 */
#include "platform/ui/desktop.hpp"

#include <atomic>

namespace clinora::ui {
namespace {
std::atomic<Desktop*> g_desktop{nullptr};
std::atomic<int> g_active{0};
}  // namespace

Desktop* setDesktop(Desktop* d) { return g_desktop.exchange(d); }
Desktop* desktop() { return g_desktop.load(); }

bool windowActiveOrIconized(int window) {
    if (Desktop* d = desktop()) return d->activeOrIconized(window);
    return g_active.load() == window;
}

void activateWindow(int window) {
    if (Desktop* d = desktop())
        d->activate(window);
    else
        g_active = window;
}

}  // namespace clinora::ui
