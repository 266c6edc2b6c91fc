// Timer events, events posted from another thread, the real (unscripted)
// loop fed by a view on another thread, the progress window, beep and busy.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/logic_thread.hpp"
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
    // With 0 the timer does not close the window; with n the window closes itself on tick n.
    int closeAfter = 0;
    std::vector<int> userEvents;
    // Atomic because the reporter thread of the posting test spins on it while the window's thread
    // sets it.
    std::atomic<bool> opened{false};
    explicit ClockWindow(int timer) : WindowManager("Reloj") {
        // Set in the constructor, before the window opens. The value counts hundredths of a
        // second, so 100 is one second; 0 means no timer.
        window.props().timer = timer;
        window.string("?LOC:HORA").use(clock);
        window.entry("?LOC:NADA", "@s5");
    }
    // The flag goes up only after the base Init has returned. Raised earlier, it could let another
    // thread post before the window is there to take the event.
    int Init() override {
        int rc = WindowManager::Init();
        opened = true;
        return rc;
    }
    int TakeTimer() override {
        // Counts before it formats, so the first tick shows "tic 1". Only the variable is written;
        // the ?LOC:HORA text is bound to it with use.
        clock = "tic " + std::to_string(++ticks);
        if (closeAfter && ticks == closeAfter) PostClose();
        return level::Benign;
    }
    // Keeps the event numbers in order of arrival, and Benign lets the loop go on afterwards.
    int TakeUserEvent() override {
        userEvents.push_back(Event());
        return level::Benign;
    }
};

TEST(TimerEvents, EachTickReachesTheWindow) {
    ClockWindow w(100);
    ScriptDriver d;
    // The inspect step comes after two ticks and reads the text from the screen, so it covers the
    // refresh of the bound text as well as the call of TakeTimer.
    d.tick().tick().inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:HORA"), "tic 2"); }).close();
    w.Run();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(w.ticks, 2);
}

TEST(TimerEvents, AWindowWithoutTimerFailsATickStep) {
    // Timer 0: a tick step has nothing to stand for, so it must fail instead of being passed over.
    ClockWindow w(0);
    ScriptDriver d;
    d.tick().close();
    w.Run();
    EXPECT_FALSE(d.ok());
    EXPECT_NE(d.account().find("has no timer"), std::string::npos) << d.account();
}

TEST(PostedEvents, AnotherThreadPostsToTheFrameThread) {
    ClockWindow w(0);
    // Taken here and not inside the lambda, where it would give the number of the reporter thread.
    const int frameThread = threadNumber();
    std::thread reporter([&] {
        while (!w.opened) std::this_thread::yield();
        // A post is accepted only while the target thread has a window open, hence the wait for
        // opened just before it.
        EXPECT_TRUE(postEvent(frameThread, event::User + 1));
    });
    ScriptDriver d;
    // Holds the script until the post has arrived. Without this step the close could come first
    // and the event would find no window.
    d.waitPosted().close();
    w.Run();
    // The reporter uses w and frameThread by reference, so it is joined before either goes out of
    // scope.
    reporter.join();
    ASSERT_TRUE(d.ok()) << d.account();
    // The number is event::User + 1 written out, which puts event::User at 0x400.
    EXPECT_EQ(w.userEvents, std::vector<int>{0x401});
    EXPECT_FALSE(postEvent(frameThread, event::User + 1)) << "no window open on the thread any more";
}

TEST(PostedEvents, CodePostsToItsOwnWindowAndWaitingTimesOut) {
    ClockWindow w(0);
    ScriptDriver d;
    // A wait with a limit of 50: nobody posts, so the step fails with a reason instead of blocking
    // for good.
    d.waitPosted(50).close();
    w.Run();
    EXPECT_FALSE(d.ok());
    EXPECT_NE(d.account().find("nothing was posted"), std::string::npos) << d.account();

    // Posted by the window's own code: taken after the event that posted it.
    struct Notifier : ClockWindow {
        int button;
        Notifier() : ClockWindow(0) { button = window.button("?Avisar", "Avisar"); }
        int TakeAccepted() override {
            // Post only queues the event. TakeAccepted finishes first, and TakeUserEvent is called
            // later from the loop.
            if (Field() == button) Post(event::User + 5);
            return ClockWindow::TakeAccepted();
        }
    } own;
    // The first driver is still alive here; the newer one serves this run, as its own consumed
    // steps show.
    ScriptDriver d2;
    // No waitPosted is needed: an event that the window's own code posts is taken before the next
    // scripted step.
    d2.accept("?Avisar").close();
    own.Run();
    EXPECT_TRUE(d2.ok()) << d2.account();
    EXPECT_EQ(own.userEvents, std::vector<int>{event::User + 5});
}

// A stand-in for the Qt view: it answers on its own thread, as the GUI does.
class ThreadView : public Renderer {
public:
    // Guards opened, closed and changes. The tests that read them without the lock do so once the
    // window's run has ended.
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
    // Counts without a notify, since waitOpened waits only for an opened window.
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
    // Blocks until a window has opened and returns a copy of the newest state. The predicate is
    // checked before sleeping, so a window that opened before the call is not missed.
    WindowState waitOpened() {
        std::unique_lock l(m);
        cv.wait(l, [&] { return !opened.empty(); });
        return opened.back();
    }
};

TEST(RealLoop, InputFromTheGuiThreadAndRealTimerTicks) {
    ThreadView view;
    // The view is a local object, so the former renderer is kept and put back at the end;
    // otherwise a pointer to a dead view would remain set.
    Renderer* old = setRenderer(&view);
    std::string typed;
    struct Form : WindowManager {
        std::string* out;
        int entry, ok;
        Form(std::string* o) : WindowManager("Real"), out(o) {
            entry = window.entry("?LOC:TEXTO", "@s20").use(*o);
            ok = window.button("?OK", "&Aceptar");
            // Makes ?OK the button that completes the window, which is why Run returns
            // RequestCompleted after the click.
            OkControl = ok;
        }
    } form(&typed);
    std::thread gui([&] {
        // The window opens on the main thread, inside Run. Its control ids are known only from the
        // state that arrives here, and input addresses controls by id, not by name.
        WindowState s = view.waitOpened();
        Input type;
        type.kind = Input::Kind::Type;
        type.control = s.control("?LOC:TEXTO")->id;
        type.text = "hola";
        // The text goes before the click: the window has to take it while still open for typed to
        // hold "hola" when Run returns.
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
    // No thread sends input to this window; its own third tick ends it, so Run returns only if
    // real ticks arrive.
    clock.closeAfter = 3;
    clock.Run();
    EXPECT_EQ(clock.ticks, 3);
    EXPECT_GT(view.changes, 0);
    setRenderer(old);
}

// A view that notes, in order, the windows opened and the rows each change
// gives a list.
class OrderView : public ThreadView {
public:
    std::vector<std::string> seen;
    void windowOpened(const WindowState& s) override {
        seen.push_back("opened " + s.props.procedure);
        ThreadView::windowOpened(s);
    }
    void windowChanged(const WindowChange& ch) override {
        // A change carries a list of controls; only lists are noted, by row count, so a single
        // added row reads "rows 1".
        for (const auto& c : ch.controls)
            if (c.type == ControlType::List) seen.push_back("rows " + std::to_string(c.rows.size()));
        ThreadView::windowChanged(ch);
    }
};

// A window that changes its list and at once opens another one (a document
// keying its next line) shows the change first: the user sees the new row
// behind the window that opens.
TEST(RealLoop, AWindowsChangesAreShownBeforeTheWindowItOpens) {
    OrderView view;
    Renderer* old = setRenderer(&view);
    struct Child : WindowManager {
        Child() : WindowManager("Hijo") {}
        int Init() override {
            const int rc = WindowManager::Init();
            // Closes itself as soon as it starts, so the nested Run returns without input.
            PostClose();
            return rc;
        }
    };
    struct Owner : WindowManager {
        int list = window.list("?Lista");
        Owner() : WindowManager("Dueno") {}
        int Init() override {
            const int rc = WindowManager::Init();
            // Puts the work off to an event, so that it happens in the running loop and not while
            // the owner is still starting.
            Post(event::User);
            return rc;
        }
        int TakeUserEvent() override {
            // The owner's loop does not get a turn between this line and the child's Run, so the
            // new row is seen in time only if opening the child sends the pending change first.
            window.setRows(list, {{"A1"}});
            Child().Run();
            PostClose();
            return level::Benign;
        }
    } owner;
    owner.Run();
    // Restored ahead of the checks, because the ASSERT below leaves the test at once when it
    // fails.
    setRenderer(old);
    const auto& s = view.seen;
    // If the row was never shown, this is end(), and end() < child is false, so the comparison
    // below fails too; only child needs its own check.
    const auto rows = std::find(s.begin(), s.end(), "rows 1");
    const auto child = std::find(s.begin(), s.end(), "opened Hijo");
    ASSERT_NE(child, s.end());
    EXPECT_TRUE(rows < child) << ::testing::PrintToString(s);
}

TEST(ProgressWindow, ShowsItsThreeLinesWhileTheWorkGoesOn) {
    ScriptDriver d;
    {
        ProgressWindow p;
        p.open("Un momento por favor", "Producto 1");
        // Rewrites all three lines. They are recorded joined by |, so an empty third line leaves a
        // | at the end.
        p.setLines("Un momento por favor", "Producto 2", "");
        // Moves only the bar: no third text is recorded, and the position appears as the control's
        // value "50".
        p.setPosition(50);
    }
    EXPECT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(d.progressTexts(),
              (std::vector<std::string>{"Un momento por favor|Producto 1|", "Un momento por favor|Producto 2|"}));
    EXPECT_EQ(d.lastState("Progreso").props.kind, WindowKind::Progress);
    EXPECT_EQ(d.lastState("Progreso").control("?Progreso")->value, "50");
}

TEST(ViewEvents, BeepAndBusyCursorReachTheView) {
    ScriptDriver d;
    // No window is open; these calls go to the view directly.
    beep(BeepKind::Exclamation);
    setBusy(true);
    setBusy(false);
    EXPECT_EQ(d.beeps(), 1);
    const std::string a = d.account();
    EXPECT_NE(a.find("busy cursor on"), std::string::npos);
    EXPECT_NE(a.find("busy cursor off"), std::string::npos);
}

// The program's shape: the frame on a logic thread, a view on this one, and
// another thread posting to the frame by its number.
TEST(LogicThreads, TheFrameRunsOnItsOwnThreadAndTakesPosts) {
    ThreadView view;
    Renderer* old = setRenderer(&view);
    std::vector<int> seen;
    std::atomic<bool> ended{false};
    LogicThread logic;
    // The first function runs on the new thread and builds the window there, so the window belongs
    // to the logic thread. The second one sets the flag that is checked after the join.
    logic.start(
        [&] {
            ClockWindow frame(0);
            frame.Run();
            // Copied out before frame is destroyed, and read by the test only after the join.
            seen = frame.userEvents;
        },
        [&] { ended = true; });
    // Waiting for the window also makes sure that the post below finds one open on the logic
    // thread.
    const WindowState s = view.waitOpened();
    EXPECT_TRUE(logic.running());
    const int frameThread = logic.number();
    EXPECT_NE(frameThread, threadNumber());
    // Joined on the spot, so the post is made before the close is sent.
    std::thread([&] { EXPECT_TRUE(postEvent(frameThread, event::User + 1)); }).join();
    Input close;
    close.kind = Input::Kind::Close;
    sendInput(s.id, close);
    logic.join();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(logic.running());
    EXPECT_EQ(seen, std::vector<int>{0x401});
    setRenderer(old);
}

// Positions are kept under the procedure's name; a window may refuse to close.
TEST(WindowLifecycle, PositionIsKeptAndCloseCanBeRefused) {
    struct Store : PositionStore {
        std::map<std::string, Rect> kept;
        // False tells the caller that nothing is kept and leaves r untouched.
        bool load(const std::string& p, Rect& r) override {
            auto it = kept.find(p);
            if (it == kept.end()) return false;
            r = it->second;
            return true;
        }
        void save(const std::string& p, const Rect& r) override { kept[p] = r; }
    } store;
    PositionStore* old = setPositionStore(&store);
    struct Stubborn : ClockWindow {
        int refusals = 0;
        Stubborn() : ClockWindow(0) {}
        // The old count decides: the first call sees 0 and refuses with Notify, the second sees 1
        // and lets the window close.
        int TakeCloseEvent() override { return refusals++ == 0 ? level::Notify : level::Benign; }
    };
    {
        Stubborn w;
        ScriptDriver d;
        // Two closes, because the first is refused and the window goes on to take the second.
        d.close().close();
        w.Run();
        EXPECT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(w.refusals, 2);
        Input moved;
        moved.kind = Input::Kind::Moved;
        moved.rect = Rect{10, 20, 300, 200};
        // Run has ended, so the window is opened again by hand to take the Moved input, and Kill
        // then ends it as the manager would.
        w.window.open();  // the view reports where the user left it
        w.window.apply(moved);
        w.Kill();
    }
    // Stubborn inherits the procedure name Reloj from ClockWindow, so the plain ClockWindow below
    // finds the position that Stubborn left.
    EXPECT_EQ(store.kept["Reloj"], (Rect{10, 20, 300, 200}));
    ClockWindow again(0);
    ScriptDriver d;
    d.inspect([](const Screen& s) { EXPECT_EQ(s.state().props.rect, (Rect{10, 20, 300, 200})); }).close();
    again.Run();
    EXPECT_TRUE(d.ok()) << d.account();
    // The store is local to this test, so it must not stay set.
    setPositionStore(old);
}

}  // namespace
}  // namespace clinora::ui
