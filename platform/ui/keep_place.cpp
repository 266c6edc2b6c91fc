/*
 * Two process-wide sets, filled through a Window and asked by window number, record which hidden
 * controls keep their room and which windows give it back.
 */
#include "platform/ui/keep_place.hpp"

#include <mutex>
#include <set>
#include <utility>

#include "platform/ui/window.hpp"

namespace clinora::ui {

namespace {

// Guards both sets, so kept() and giving() are called only with it held. Marking the same control
// or window twice changes nothing.
std::mutex g_placesMu;
// Window numbers are not reused in a process, so entries need no removal.
std::set<std::pair<int, int>>& kept() {
    static std::set<std::pair<int, int>> s;
    return s;
}

std::set<int>& giving() {
    static std::set<int> s;
    return s;
}

}  // namespace

void keepPlace(const Window& window, int control) {
    std::lock_guard lock(g_placesMu);
    kept().insert({window.id(), control});
}

bool keepsPlace(int window, int control) {
    std::lock_guard lock(g_placesMu);
    return kept().count({window, control}) > 0;
}

void givePlace(const Window& window) {
    std::lock_guard lock(g_placesMu);
    giving().insert(window.id());
}

bool givesPlace(int window) {
    std::lock_guard lock(g_placesMu);
    return giving().count(window) > 0;
}

}  // namespace clinora::ui
