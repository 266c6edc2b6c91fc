// Windows of several threads opening and taking the focus one at a time:
// the handshake each window goes through, and the shared lock between threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <thread>

#include "core/utility/mdi_sync.hpp"
#include "core/utility/notification.hpp"
#include "platform/ui/desktop.hpp"
#include "platform/ui/testing/script_driver.hpp"

namespace clinora::core {
namespace {

using ui::testing::Screen;
using ui::testing::ScriptDriver;
namespace ev = ui::event;

class SyncedWindow : public ui::WindowManager {
public:
    MdiSynchronization sync{window};
    std::vector<int> taken;  // the events the window itself went on to take
    SyncedWindow() : WindowManager("Sincronizada_Win") {
        window.props().title = "Sincronizada";
        window.props().timer = 100;  // a script's tick lets the window take what was posted
        window.button("?Cerrar", "&Cerrar");
    }
    int TakeEvent() override {
        if (sync.TakeEvent(*this)) return ui::level::Benign;
        taken.push_back(Event());
        return WindowManager::TakeEvent();
    }
    long count(int e) const { return std::count(taken.begin(), taken.end(), e); }
};

TEST(MdiSynchronization, AWindowOpensFocusesAndClosesThroughItsTurn) {
    SyncedWindow w;
    EXPECT_TRUE(w.sync.Locked());  // held from the start
    ScriptDriver d;
    const int id = w.window.id();
    d.inspect([&](const Screen&) {
         EXPECT_EQ(w.count(ev::OpenWindow), 1);  // once, after the handshake
         EXPECT_FALSE(w.sync.Locked());          // the opening let the others go
         EXPECT_TRUE(ui::windowActiveOrIconized(id));
         postToWindow(id, ev::GainFocus);  // the first focus came with the opening's turn
     })
        .tick()
        .inspect([&](const Screen&) {
            EXPECT_EQ(w.count(ev::GainFocus), 1);
            EXPECT_FALSE(w.sync.Locked());
            ui::activateWindow(id + 1000);  // another window is active now
            postToWindow(id, ev::GainFocus);
        })
        .tick()
        .inspect([&](const Screen&) {
            EXPECT_EQ(w.count(ev::GainFocus), 2);  // taken once the window was active again
            EXPECT_TRUE(ui::windowActiveOrIconized(id));
            EXPECT_FALSE(w.sync.Locked());
        })
        .close();
    w.Run();
    EXPECT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(w.count(ev::CloseWindow), 1);
    EXPECT_TRUE(w.sync.Closing());
}

// A desktop that never hands over the activation.
struct StubbornDesktop : ui::Desktop {
    int asked = 0;
    long loadIcon(const std::string&) override { return 0; }
    bool addTrayIcon(int, long, const std::string&) override { return false; }
    bool modifyTrayIcon(int, long, const std::string&) override { return false; }
    bool deleteTrayIcon(int) override { return false; }
    void showWindow(int, bool) override {}
    ui::DesktopHandler hook(int, ui::DesktopHandler) override { return {}; }
    bool activeOrIconized(int) override { return false; }
    void activate(int) override { ++asked; }
};

TEST(MdiSynchronization, AWindowThatNeverBecomesActiveStillOpens) {
    StubbornDesktop desktop;
    ui::Desktop* old = ui::setDesktop(&desktop);
    SyncedWindow w;
    ScriptDriver d;
    d.inspect([&](const Screen&) {
         EXPECT_EQ(w.count(ev::OpenWindow), 1);
         EXPECT_FALSE(w.sync.Locked());
     }).close();
    w.Run();
    ui::setDesktop(old);
    EXPECT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(desktop.asked, MdiSynchronization::kActivationRequests);
}

TEST(MdiSynchronization, ThreadsTakeTurnsOnTheSharedLock) {
    std::mutex m;
    std::vector<std::string> order;
    auto note = [&](const char* s) {
        std::lock_guard lock(m);
        order.push_back(s);
    };
    ui::Window first, second;
    auto a = std::make_unique<MdiSynchronization>(first);
    a->Wait();  // already held: no second hold to undo
    std::thread b([&] {
        MdiSynchronization other(second);
        note("B");
    });
    note("A");
    a->Release();
    a->Release();
    b.join();
    EXPECT_FALSE(a->Locked());

    a->Wait();
    std::thread c([&] {
        MdiSynchronization other(second);
        note("C");
    });
    note("A ends");
    a.reset();  // ending always lets go
    c.join();
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "A ends", "C"}));
}

}  // namespace
}  // namespace clinora::core
