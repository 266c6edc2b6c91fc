#include "platform/qtview/positions.hpp"

namespace clinora::qtview {

bool SettingsPositionStore::load(const std::string& procedure, ui::Rect& rect) {
    auto p = settings_.fetchWindow(procedure);
    if (!p || p->width <= 0 || p->height <= 0) return false;
    rect = ui::Rect{int(p->x), int(p->y), int(p->width), int(p->height)};
    return true;
}

void SettingsPositionStore::save(const std::string& procedure, const ui::Rect& rect) {
    rt::WindowPlacement p;
    p.x = rect.x;
    p.y = rect.y;
    p.width = rect.w;
    p.height = rect.h;
    settings_.updateWindow(procedure, p);
}

}  // namespace clinora::qtview
