#include "core/utility/mdi_sync.hpp"

#include <mutex>
#include <thread>

#include "core/utility/notification.hpp"
#include "platform/ui/desktop.hpp"
#include "platform/ui/render.hpp"

namespace clinora::core {
namespace {
// Owned by a thread and taken again by it without blocking, as the
// platform's critical sections are.
std::recursive_mutex& section() {
    static std::recursive_mutex m;
    return m;
}
}  // namespace

MdiSynchronization::MdiSynchronization(ui::Window& window) : window_(window) {
    Wait();
    gainFlag_ = 1;
}

MdiSynchronization::~MdiSynchronization() {
    std::this_thread::yield();
    Release();
}

void MdiSynchronization::Wait() {
    if (locked_) return;
    locked_ = 1;
    section().lock();
}

void MdiSynchronization::Release() {
    if (!locked_) return;
    locked_ = 0;
    section().unlock();
}

bool MdiSynchronization::activeNow() {
    if (ui::windowActiveOrIconized(window_.id()) || ++requests_ > kActivationRequests) {
        requests_ = 0;
        return true;
    }
    return false;
}

void MdiSynchronization::notifySelf(int code) { notifyWindow(window_.id(), code); }

void MdiSynchronization::postSelf(int event) { postToWindow(window_.id(), event); }

std::uint8_t MdiSynchronization::TakeEvent(int event, int control) {
    namespace ev = ui::event;
    if (closeFlag_) return 0;
    if (event == NotifyEvent) {
        Notification n;
        if (!takeNotification(control, n)) return 0;
        switch (n.code) {
        case ev::OpenWindow:
            if (activeNow()) {
                std::this_thread::yield();
                Release();
                postSelf(ev::OpenWindow);
                openFlag_ = 1;
                return 0;
            }
            ui::activateWindow(window_.id());
            notifySelf(ev::OpenWindow);
            return 1;
        case ev::CloseWindow:
            closeFlag_ = 1;
            postSelf(ev::CloseWindow);
            return 1;
        case ev::GainFocus:
            if (activeNow()) {
                Release();
                gainFlag_ = 1;
                postSelf(ev::GainFocus);
                return 1;
            }
            std::this_thread::yield();
            ui::activateWindow(window_.id());
            notifySelf(ev::GainFocus);
            return 1;
        default: return 0;
        }
    }
    switch (event) {
    case ev::OpenWindow:
        if (openFlag_) {
            openFlag_ = 0;
            return 0;
        }
        notifySelf(ev::OpenWindow);
        return 1;
    case ev::GainFocus:
        if (gainFlag_) {
            gainFlag_ = 0;
            return 0;
        }
        Wait();
        notifySelf(ev::GainFocus);
        return 1;
    case ev::CloseWindow: notifySelf(ev::CloseWindow); return 1;
    default: return 0;
    }
}

}  // namespace clinora::core
