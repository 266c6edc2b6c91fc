/*
 * Holds the process-wide pointer to the current renderer and passes message boxes, beeps and the
 * busy cursor on to it. With no renderer set, beeps and the cursor do nothing.
 */
#include "platform/ui/render.hpp"

#include <atomic>

#include "platform/ui/detail.hpp"
#include "platform/ui/message.hpp"

namespace clinora::ui {
namespace {

std::atomic<Renderer*> g_renderer{nullptr};

class RendererSink final : public rt::MessageSink {
public:
    unsigned ask(const rt::MessageRequest& request) override {
        detail::flushThreadWindows();
        rt::MessageRequest r = request;
        if (r.icon == rt::Icon::None) r.icon = iconForTitle(r.title);
        if (r.buttons == 0) r.buttons = rt::BUTTON_OK;
        if (Renderer* view = g_renderer.load()) return view->askMessage(r);
        // With no renderer nobody can press a button, so the box answers itself: the request's
        // default, or else the first of its buttons.
        return r.defaultButton ? r.defaultButton : rt::firstButton(r.buttons);
    }
};
RendererSink g_sink;

}  // namespace

Renderer* setRenderer(Renderer* r) { return g_renderer.exchange(r); }
Renderer* renderer() { return g_renderer.load(); }
rt::MessageSink* rendererMessageSink() { return &g_sink; }

void beep(BeepKind kind) {
    if (Renderer* r = renderer()) r->beep(kind);
}

void setBusy(bool on) {
    if (Renderer* r = renderer()) r->busyCursor(on);
}

}  // namespace clinora::ui
