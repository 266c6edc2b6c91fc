#pragma once
// The desktop on Qt: tray icons through QSystemTrayIcon, the session's end
// through the session manager, activation of the renderer's views. Where the
// platform has no notification area (offscreen, some desktops) adding an
// icon answers false and the window stays on screen.
#include <QObject>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ui/desktop.hpp"

class QSessionManager;
class QSystemTrayIcon;

namespace clinora::qtview {

class QtRenderer;

class QtDesktop final : public QObject, public ui::Desktop {
public:
    explicit QtDesktop(QtRenderer& renderer);  // on the GUI thread
    ~QtDesktop() override;

    long loadIcon(const std::string& name) override;
    bool addTrayIcon(int window, long icon, const std::string& tip) override;
    bool modifyTrayIcon(int window, long icon, const std::string& tip) override;
    bool deleteTrayIcon(int window) override;
    void showWindow(int window, bool shown) override;
    ui::DesktopHandler hook(int window, ui::DesktopHandler handler) override;
    bool activeOrIconized(int window) override;
    void activate(int window) override;

    // GUI thread: what the desktop tells every hooked window; the session's
    // question answers false when a window refused.
    bool querySessionEnd();
    void tell(int window, ui::DesktopMessage message);
    void tellAll(ui::DesktopMessage message);
    QSystemTrayIcon* trayIcon(int window) const;

private:
    void commitData(QSessionManager& manager);
    QtRenderer& renderer_;
    std::mutex mu_;  // handlers and icon files; handlers run under it
    std::map<int, ui::DesktopHandler> handlers_;
    std::vector<std::string> iconFiles_;
    std::map<int, QSystemTrayIcon*> icons_;  // GUI thread only
};

}  // namespace clinora::qtview
