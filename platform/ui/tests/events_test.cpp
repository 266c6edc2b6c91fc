// Timer events, events posted from another thread, the real (unscripted)
// loop fed by a view on another thread, the progress window, beep and busy.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/progress.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::ui {
namespace {

using testing::ScriptDriver;
using testing::Screen;

// A clock like the frame's: its timer refreshes a shown text.
class ClockWindow : public WindowManager {
public:
    std::string clock;
    int ticks = 0;
    int closeAfter = 0;
    std::vector<int> userEvents;
    std::atomic<bool> opened{false};
    explicit ClockWindow(int timer) : WindowManager("Reloj") {
        window.props().timer = timer;
        window.string("?LOC:HORA").use(clock);
        window.entry("?LOC:NADA", "@s5");
    }
    int Init() override {
        int rc = WindowManager::Init();
        opened = true;
        return rc;
    }
    int TakeTimer() override {
        clock = "tic " + std::to_string(++ticks);
        if (closeAfter && ticks == closeAfter) PostClose();
        return level::Benign;
    }
    int TakeUserEvent() override {
        userEvents.push_back(Event());
        return level::Benign;
    }
};

TEST(TimerEvents, EachTickReachesTheWindow) {
    ClockWindow w(100);
    ScriptDriver d;
    d.tick().tick().inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:HORA"), "tic 2"); }).close();
    w.Run();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(w.ticks, 2);
}

TEST(TimerEvents, AWindowWithoutTimerFailsATickStep) {
    ClockWindow w(0);
    ScriptDriver d;
    d.tick().close();
    w.Run();
    EXPECT_FALSE(d.ok());
    EXPECT_NE(d.account().find("has no timer"), std::string::npos) << d.account();
}

TEST(PostedEvents, AnotherThreadPostsToTheFrameThread) {
    ClockWindow w(0);
    const int frameThread = threadNumber();
    std::thread reporter([&] {
        while (!w.opened) std::this_thread::yield();
        EXPECT_TRUE(postEvent(frameThread, event::User + 1));
    });
    ScriptDriver d;
    d.waitPosted().close();
    w.Run();
    reporter.join();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(w.userEvents, std::vector<int>{0x401});
    EXPECT_FALSE(postEvent(frameThread, event::User + 1)) << "no window open on the thread any more";
}

TEST(PostedEvents, CodePostsToItsOwnWindowAndWaitingTimesOut) {
    ClockWindow w(0);
    ScriptDriver d;
    d.waitPosted(50).close();
    w.Run();
    EXPECT_FALSE(d.ok());
    EXPECT_NE(d.account().find("nothing was posted"), std::string::npos) << d.account();

    // Posted by the window's own code: taken after the event that posted it.
    struct Notifier : ClockWindow {
        int button;
        Notifier() : ClockWindow(0) { button = window.button("?Avisar", "Avisar"); }
        int TakeAccepted() override {
            if (Field() == button) Post(event::User + 5);
            return ClockWindow::TakeAccepted();
        }
    } own;
    ScriptDriver d2;
    d2.accept("?Avisar").close();
    own.Run();
    EXPECT_TRUE(d2.ok()) << d2.account();
    EXPECT_EQ(own.userEvents, std::vector<int>{event::User + 5});
}

// A stand-in for the Qt view: it answers on its own thread, as the GUI does.
class ThreadView : public Renderer {
public:
    std::mutex m;
    std::condition_variable cv;
    std::vector<WindowState> opened;
    std::vector<int> closed;
    int changes = 0;
    void windowOpened(const WindowState& s) override {
        std::lock_guard l(m);
        opened.push_back(s);
        cv.notify_all();
    }
    void windowChanged(const WindowChange&) override {
        std::lock_guard l(m);
        ++changes;
    }
    void windowClosed(int id) override {
        std::lock_guard l(m);
        closed.push_back(id);
    }
    unsigned askMessage(const rt::MessageRequest&) override { return rt::BUTTON_NO; }
    void beep(BeepKind) override {}
    void busyCursor(bool) override {}
    WindowState waitOpened() {
        std::unique_lock l(m);
        cv.wait(l, [&] { return !opened.empty(); });
        return opened.back();
    }
};

TEST(RealLoop, InputFromTheGuiThreadAndRealTimerTicks) {
    ThreadView view;
    Renderer* old = setRenderer(&view);
    std::string typed;
    struct Form : WindowManager {
        std::string* out;
        int entry, ok;
        Form(std::string* o) : WindowManager("Real"), out(o) {
            entry = window.entry("?LOC:TEXTO", "@s20").use(*o);
            ok = window.button("?OK", "&Aceptar");
            OkControl = ok;
        }
    } form(&typed);
    std::thread gui([&] {
        WindowState s = view.waitOpened();
        Input type;
        type.kind = Input::Kind::Type;
        type.control = s.control("?LOC:TEXTO")->id;
        type.text = "hola";
        sendInput(s.id, type);
        Input click;
        click.kind = Input::Kind::Click;
        click.control = s.control("?OK")->id;
        sendInput(s.id, click);
    });
    EXPECT_EQ(form.Run(), RequestCompleted);
    gui.join();
    EXPECT_EQ(typed, "hola");
    ASSERT_EQ(view.closed.size(), 1u);
    EXPECT_EQ(view.closed[0], view.opened[0].id);

    ClockWindow clock(1);  // every hundredth of a second
    clock.closeAfter = 3;
    clock.Run();
    EXPECT_EQ(clock.ticks, 3);
    EXPECT_GT(view.changes, 0);
    setRenderer(old);
}

TEST(ProgressWindow, ShowsItsThreeLinesWhileTheWorkGoesOn) {
    ScriptDriver d;
    {
        ProgressWindow p;
        p.open("Un momento por favor", "Producto 1");
        p.setLines("Un momento por favor", "Producto 2", "");
        p.setPosition(50);
    }
    EXPECT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(d.progressTexts(), (std::vector<std::string>{"Un momento por favor|Producto 1|",
                                                           "Un momento por favor|Producto 2|"}));
    EXPECT_EQ(d.lastState("Progreso").props.kind, WindowKind::Progress);
    EXPECT_EQ(d.lastState("Progreso").control("?Progreso")->value, "50");
}

TEST(ViewEvents, BeepAndBusyCursorReachTheView) {
    ScriptDriver d;
    beep(BeepKind::Exclamation);
    setBusy(true);
    setBusy(false);
    EXPECT_EQ(d.beeps(), 1);
    const std::string a = d.account();
    EXPECT_NE(a.find("busy cursor on"), std::string::npos);
    EXPECT_NE(a.find("busy cursor off"), std::string::npos);
}

}  // namespace
}  // namespace clinora::ui
