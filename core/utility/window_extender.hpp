#pragma once
// Adds to a window its icon in the notification area (sent there hidden,
// restored from it, optionally by itself when the application loses the
// activation) and its answer to the end of the session: allowed or refused,
// and an allowed end turned into the window's close-down. The desktop's
// messages reach the extender's handler on the view's thread; it turns them
// into notifications that the window's loop hands to TakeEvent.
#include <atomic>
#include <cstdint>
#include <string>

#include "platform/ui/desktop.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::core {

// Notification codes sent to the extended window.
namespace extender {
constexpr int LeftUp = 1633;
constexpr int RightUp = 1634;
constexpr int LeftDouble = 1635;
constexpr int RightDouble = 1636;
constexpr int Deactivated = 517;
constexpr int SessionEnds = 514;
// Events a window posts to itself: back from the tray, and to the tray
// (answered with RestoreEvent when the icon could not be added).
constexpr int RestoreEvent = 0x223;
constexpr int ToTrayEvent = 0x234;
}  // namespace extender

class WindowExtender {
public:
    WindowExtender() = default;
    virtual ~WindowExtender();
    WindowExtender(const WindowExtender&) = delete;
    WindowExtender& operator=(const WindowExtender&) = delete;

    // What a window derived from the extender gives its own behaviour to.
    // ProcessShutdown is asked on the view's thread while the session asks
    // whether it may end: 1 allows.
    virtual void TrayIconMouseLeft() {}
    virtual void TrayIconMouseRight() {}
    virtual void TrayIconMouseLeft2() {}
    virtual void TrayIconMouseRight2() {}
    virtual std::uint8_t ProcessShutdown() { return 1; }

    void Init(ui::Window& window, bool allowShutdown, bool allowTrayIcon, const std::string& iconName);
    void Init(ui::Window& window, bool allowShutdown, bool allowTrayIcon, const std::string& iconName,
              const std::string& tooltip);
    // Every event of the window's loop.
    void TakeEvent(int event, int control);
    void TakeEvent(const ui::WindowManager& manager) { TakeEvent(manager.Event(), manager.Field()); }
    // The desktop's message, as the hooked handler gets it.
    long TakeDesktopMessage(ui::DesktopMessage message);

    std::uint8_t SendToTray();
    void RestoreFromTray();
    std::uint8_t AddTrayIcon();
    long ModifyTrayIcon();
    long DeleteTrayIcon();

    void SetTooltip(const std::string& text);
    void SetIconName(const std::string& name);
    void SetToTrayOnLoseFocus(bool on) { toTrayOnLoseFocus_ = on; }
    void SetAllowShutdown(bool on);
    void SetAllowTrayIcon(bool on);

    std::uint8_t GetOnTray() const { return onTray_; }
    std::uint8_t GetToTrayOnLoseFocus() const { return toTrayOnLoseFocus_; }
    std::uint8_t GetAllowShutdown() const { return allowShutdown_; }
    std::uint8_t GetAllowTrayIcon() const { return allowTrayIcon_; }
    std::uint8_t GetOnShutdown() const { return onShutdown_; }
    const std::string& IconName() const { return iconName_; }
    long IconHandle() const { return iconHandle_; }
    const std::string& Tooltip() const { return tooltip_; }

    // The extender made current last on the calling thread (null: none).
    static WindowExtender* Current();

private:
    void notify(int code, long parameter = 0);
    void post(int event);
    int windowId_ = 0;
    int thread_ = 0;
    WindowExtender* previous_ = nullptr;
    bool initialised_ = false;
    ui::DesktopHandler previousHandler_;
    std::uint8_t allowTrayIcon_ = 0;
    std::uint8_t toTrayOnLoseFocus_ = 0;
    std::atomic<std::uint8_t> allowShutdown_{0};
    std::uint8_t onTray_ = 0;
    std::atomic<std::uint8_t> onShutdown_{0};
    std::string iconName_;
    long iconHandle_ = 0;
    std::string tooltip_;
};

}  // namespace clinora::core
