#include "core/utility/window_extender.hpp"

#include "core/utility/notification.hpp"
#include "platform/rt/log.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/render.hpp"

namespace clinora::core {
namespace {
thread_local WindowExtender* t_current = nullptr;
constexpr long kIconId = 1;  // the one icon of a window, as the tray callbacks name it
}  // namespace

WindowExtender* WindowExtender::Current() { return t_current; }

WindowExtender::~WindowExtender() {
    if (!initialised_) return;
    // A window that ends while on the tray leaves no icon behind.
    if (onTray_) DeleteTrayIcon();
    if (ui::Desktop* d = ui::desktop()) d->hook(windowId_, previousHandler_);
    // Ended out of order, it leaves the chain without leaving a dangling link.
    if (t_current == this) {
        t_current = previous_;
        return;
    }
    for (WindowExtender* e = t_current; e; e = e->previous_)
        if (e->previous_ == this) {
            e->previous_ = previous_;
            break;
        }
}

void WindowExtender::Init(ui::Window& window, bool allowShutdown, bool allowTrayIcon, const std::string& iconName) {
    windowId_ = window.id();
    thread_ = ui::threadNumber();
    allowTrayIcon_ = allowTrayIcon;
    allowShutdown_ = allowShutdown;
    toTrayOnLoseFocus_ = 0;
    if (!initialised_) {
        previous_ = t_current;
        t_current = this;
        // The handler is this window's own: two extended windows of a thread
        // each answer for themselves.
        if (ui::Desktop* d = ui::desktop())
            previousHandler_ = d->hook(windowId_, [this](ui::DesktopMessage m) { return TakeDesktopMessage(m); });
        initialised_ = true;
    }
    SetIconName(iconName);
}

void WindowExtender::Init(ui::Window& window, bool allowShutdown, bool allowTrayIcon, const std::string& iconName,
                          const std::string& tooltip) {
    Init(window, allowShutdown, allowTrayIcon, iconName);
    SetTooltip(tooltip);
}

void WindowExtender::notify(int code, long parameter) { notifyWindow(windowId_, code, parameter, thread_); }

void WindowExtender::post(int event) { postToWindow(windowId_, event); }

long WindowExtender::TakeDesktopMessage(ui::DesktopMessage message) {
    using M = ui::DesktopMessage;
    switch (message) {
    case M::TrayLeftUp: notify(extender::LeftUp, kIconId); return 0;
    case M::TrayRightUp: notify(extender::RightUp, kIconId); return 0;
    case M::TrayLeftDouble: notify(extender::LeftDouble, kIconId); return 0;
    case M::TrayRightDouble: notify(extender::RightDouble, kIconId); return 0;
    case M::TrayOther: return 0;
    case M::QueryEndSession:
        if (!allowShutdown_) return 0;
        onShutdown_ = ProcessShutdown();
        return onShutdown_;
    case M::EndSession:
        if (!allowShutdown_) return 0;
        notify(extender::SessionEnds);
        return 1;
    case M::Deactivated: notify(extender::Deactivated); return 1;
    }
    return previousHandler_ ? previousHandler_(message) : 0;
}

void WindowExtender::TakeEvent(int event, int control) {
    if (event == ui::event::CloseWindow) {
        if (onTray_) {
            DeleteTrayIcon();
            if (ui::Desktop* d = ui::desktop()) d->showWindow(windowId_, true);
            onTray_ = 0;
        }
        return;
    }
    if (event == NotifyEvent) {
        Notification n;
        if (!takeNotification(control, n)) return;
        if (n.thread == thread_) {
            if (onTray_) {
                switch (n.code) {
                case extender::LeftUp: TrayIconMouseLeft(); break;
                case extender::RightUp: TrayIconMouseRight(); break;
                case extender::LeftDouble: TrayIconMouseLeft2(); break;
                case extender::RightDouble: TrayIconMouseRight2(); break;
                default: break;
                }
            } else if (n.code == extender::Deactivated && toTrayOnLoseFocus_) {
                SendToTray();
            }
        }
        if (n.code == extender::SessionEnds) post(ui::event::CloseDown);
        return;
    }
    if (event == extender::RestoreEvent) {
        if (onTray_) RestoreFromTray();
        return;
    }
    if (event == extender::ToTrayEvent && !SendToTray()) post(extender::RestoreEvent);
}

std::uint8_t WindowExtender::SendToTray() {
    if (allowTrayIcon_ && !onTray_) {
        if (AddTrayIcon()) {
            if (ui::Desktop* d = ui::desktop()) d->showWindow(windowId_, false);
            onTray_ = 1;
        } else {
            onTray_ = 0;
        }
    }
    return onTray_;
}

void WindowExtender::RestoreFromTray() {
    if (!onTray_) return;
    onTray_ = 0;
    DeleteTrayIcon();
    if (ui::Desktop* d = ui::desktop()) d->showWindow(windowId_, true);
}

std::uint8_t WindowExtender::AddTrayIcon() {
    ui::Desktop* d = ui::desktop();
    if (d && d->addTrayIcon(windowId_, iconHandle_, tooltip_)) return 1;
    rt::logWarning("coremod", "La ventana no puede ir al área de notificación: el escritorio no la ofrece.");
    return 0;
}

long WindowExtender::ModifyTrayIcon() {
    ui::Desktop* d = ui::desktop();
    return d && d->modifyTrayIcon(windowId_, iconHandle_, tooltip_) ? 1 : 0;
}

long WindowExtender::DeleteTrayIcon() {
    ui::Desktop* d = ui::desktop();
    return d && d->deleteTrayIcon(windowId_) ? 1 : 0;
}

void WindowExtender::SetTooltip(const std::string& text) {
    tooltip_ = std::string(rt::utf8Left(text, 63));
    if (onTray_ && allowTrayIcon_) ModifyTrayIcon();
}

void WindowExtender::SetIconName(const std::string& name) {
    iconName_ = std::string(rt::utf8Left(name, 127));
    // "Clinora.ico" is kept among the program's pictures as "Clinora_ico".
    if (iconName_.size() >= 4 && iconName_[iconName_.size() - 4] == '.') iconName_[iconName_.size() - 4] = '_';
    ui::Desktop* d = ui::desktop();
    iconHandle_ = d && !iconName_.empty() ? d->loadIcon(iconName_) : 0;
    if (onTray_ && allowTrayIcon_) ModifyTrayIcon();
}

void WindowExtender::SetAllowShutdown(bool on) {
    if (onShutdown_ != 1) allowShutdown_ = on;
}

void WindowExtender::SetAllowTrayIcon(bool on) {
    if (onTray_ != 1) allowTrayIcon_ = on;
}

}  // namespace clinora::core
