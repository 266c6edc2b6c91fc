// The desktop on Qt: without a notification area (offscreen) a tray icon is
// refused and nothing breaks; views hide and come back; the hooked handlers
// hear the tray, the session's question and its end.
#include <gtest/gtest.h>

#include <QImage>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QWidget>

#include <map>

#include "platform/qtview/desktop.hpp"
#include "platform/ui/window_manager.hpp"
#include "qt_fixture.hpp"

namespace clinora::qtview {
namespace {

using namespace testing;
using ui::DesktopMessage;

TEST(QtDesktop, TrayViewsAndHandlersWithoutANotificationArea) {
    QtScreen s;
    QtDesktop desktop(s.renderer);
    std::atomic<int> id{0};
    Logic logic([&] {
        ui::WindowManager w("Bandeja_Win");
        w.window.props().title = "Bandeja";
        w.window.button("?Cerrar", "&Cerrar");
        id = w.window.id();
        w.Run();
    });
    ASSERT_TRUE(waitFor([&] { return id && s.renderer.view(id) && s.renderer.view(id)->isVisible(); }));
    QWidget* view = s.renderer.view(id);

    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        EXPECT_FALSE(desktop.addTrayIcon(id, 0, "Clinora"));
        EXPECT_FALSE(desktop.modifyTrayIcon(id, 0, "Clinora"));
        EXPECT_FALSE(desktop.deleteTrayIcon(id));
        EXPECT_EQ(desktop.trayIcon(id), nullptr);
    }
    desktop.showWindow(id, false);
    EXPECT_FALSE(view->isVisible());
    desktop.showWindow(id, true);
    EXPECT_TRUE(view->isVisible());
    desktop.activate(id);
    desktop.activeOrIconized(id);          // whatever the platform says, it answers
    desktop.showWindow(id + 1000, false);  // a window the view does not have

    std::map<std::string, int> heard;
    long answer = 1;
    auto handler = [&](const char* who) {
        return [&, who](DesktopMessage m) -> long {
            ++heard[std::string(who) + (m == DesktopMessage::EndSession        ? ":end"
                                        : m == DesktopMessage::QueryEndSession ? ":query"
                                                                               : ":tray")];
            return m == DesktopMessage::QueryEndSession && std::string(who) == "b" ? answer : 1;
        };
    };
    EXPECT_FALSE(desktop.hook(id, handler("a")));
    EXPECT_FALSE(desktop.hook(id + 1, handler("b")));
    desktop.tell(id, DesktopMessage::TrayLeftUp);
    EXPECT_EQ(heard, (std::map<std::string, int>{{"a:tray", 1}}));

    answer = 0;  // one window refuses: nobody hears of an end
    EXPECT_FALSE(desktop.querySessionEnd());
    EXPECT_EQ(heard["a:end"] + heard["b:end"], 0);
    answer = 1;
    EXPECT_TRUE(desktop.querySessionEnd());
    EXPECT_EQ(heard["a:end"], 1);
    EXPECT_EQ(heard["b:end"], 1);

    EXPECT_TRUE(desktop.hook(id + 1, {}));  // the handler it replaced comes back
    desktop.tellAll(DesktopMessage::Deactivated);
    EXPECT_EQ(heard["b:tray"], 0);

    QTemporaryDir dir;
    const QString picture = dir.filePath("Bandeja.png");
    QImage(16, 16, QImage::Format_ARGB32).save(picture);
    EXPECT_EQ(desktop.loadIcon("no_existe_ico"), 0);
    EXPECT_GT(desktop.loadIcon(picture.toStdString()), 0);

    ui::Input close;
    close.kind = ui::Input::Kind::Close;
    ui::sendInput(id, close);
    EXPECT_TRUE(logic.finished());
}

}  // namespace
}  // namespace clinora::qtview
