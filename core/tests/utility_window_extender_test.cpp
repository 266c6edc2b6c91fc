// The window extender: the tray icon and the window hidden meanwhile, the
// clicks on the icon, the end of the session, and the chain of extenders of
// a thread.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/utility/notification.hpp"
#include "core/utility/window_extender.hpp"
#include "platform/ui/testing/script_driver.hpp"

namespace clinora::core {
namespace {

using ui::DesktopMessage;
using ui::testing::Screen;
using ui::testing::ScriptDriver;

// A desktop that keeps what it was asked; `tray` false: no notification area.
struct FakeDesktop : ui::Desktop {
    bool tray = true;
    // The only picture that can be loaded; other names get the handle 0.
    std::set<std::string> pictures{"Clinora_ico"};
    std::vector<std::string> loaded;
    std::map<int, std::string> icons;  // window: tip shown
    std::map<int, bool> shown;
    int modified = 0;
    std::map<int, ui::DesktopHandler> handlers;
    long loadIcon(const std::string& name) override {
        loaded.push_back(name);
        return pictures.count(name) ? 7 : 0;
    }
    // Refuses when there is no notification area, which leads the extender to its restore path.
    bool addTrayIcon(int w, long, const std::string& tip) override {
        if (!tray) return false;
        icons[w] = tip;
        return true;
    }
    bool modifyTrayIcon(int w, long, const std::string& tip) override {
        ++modified;
        icons[w] = tip;
        return true;
    }
    bool deleteTrayIcon(int w) override { return icons.erase(w) > 0; }
    void showWindow(int w, bool s) override { shown[w] = s; }
    // Hands back the handler that was there before, as the extender needs it to put things back
    // when it ends.
    ui::DesktopHandler hook(int w, ui::DesktopHandler h) override {
        auto old = handlers[w];
        handlers[w] = std::move(h);
        return old;
    }
    bool activeOrIconized(int) override { return true; }
    void activate(int) override {}
    // Plays the part of the system sending a message to the window. The -1 for a window without a
    // handler differs from the 0 and 1 the extender answers.
    long tell(int w, DesktopMessage m) { return handlers[w] ? handlers[w](m) : -1; }
};

// Puts the fake desktop in place for one test and the former one back afterwards. Declared before
// the windows and extenders, it outlives them, so their clean-up still reaches the fake.
struct Installed {
    FakeDesktop desktop;
    ui::Desktop* old = ui::setDesktop(&desktop);
    ~Installed() { ui::setDesktop(old); }
};

// A window that gives the extender every event and counts the clicks.
class TrayWindow : public ui::WindowManager, public WindowExtender {
public:
    // Read when Init runs, so a test has to set it before Run.
    bool allowShutdown = true;
    std::uint8_t shutdownAnswer = 1;
    std::vector<int> events;
    std::map<std::string, int> clicks;
    TrayWindow() : WindowManager("Bandeja_Win") {
        window.props().title = "Bandeja";
        window.button("?Cerrar", "&Cerrar");
    }
    // The window is initialised first, and the extender then attaches to it.
    int Init() override {
        const int rc = WindowManager::Init();
        WindowExtender::Init(window, allowShutdown, true, "Clinora.ico", "Clinora");
        return rc;
    }
    // The event is noted first, then offered to the extender, and only then handled by the window
    // manager, whose result is the one returned.
    int TakeEvent() override {
        events.push_back(Event());
        WindowExtender::TakeEvent(*this);
        return WindowManager::TakeEvent();
    }
    void TrayIconMouseLeft() override { ++clicks["left"]; }
    void TrayIconMouseRight() override { ++clicks["right"]; }
    void TrayIconMouseLeft2() override { ++clicks["left2"]; }
    void TrayIconMouseRight2() override { ++clicks["right2"]; }
    // The answer to a question about ending the session; 0 refuses it.
    std::uint8_t ProcessShutdown() override { return shutdownAnswer; }
    // Stays open on a close-down, so that a script can go on after it.
    int TakeCloseEvent() override { return Event() == ui::event::CloseDown ? ui::level::Notify : ui::level::Benign; }
    bool saw(int e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
};

// Goes through the whole round trip: to the tray, clicks on the icon, a new tip, back to the
// window, and a click that comes too late. The steps are queued on the driver first and run inside
// w.Run().
TEST(WindowExtender, GoesToTheTrayHiddenAndComesBack) {
    Installed in;
    TrayWindow w;
    ScriptDriver d;
    const int id = w.window.id();
    d.inspect([&](const Screen&) { postToWindow(id, extender::ToTrayEvent); })
        .waitPosted()
        .inspect([&](const Screen&) {
            EXPECT_EQ(w.GetOnTray(), 1);
            EXPECT_EQ(in.desktop.icons[id], "Clinora");
            EXPECT_FALSE(in.desktop.shown[id]);
            // The handler answers 0 at once and the click hooks run later, from posted
            // notifications. TrayOther posts none, so five messages need four waits.
            for (auto m : {DesktopMessage::TrayLeftUp, DesktopMessage::TrayLeftDouble, DesktopMessage::TrayRightUp,
                           DesktopMessage::TrayRightDouble, DesktopMessage::TrayOther})
                EXPECT_EQ(in.desktop.tell(id, m), 0);
            w.SetTooltip("Clinora: 3 citas");
        })
        .waitPosted()  // one for each click told
        .waitPosted()
        .waitPosted()
        .waitPosted()
        .inspect([&](const Screen&) {
            EXPECT_EQ(w.clicks, (std::map<std::string, int>{{"left", 1}, {"left2", 1}, {"right", 1}, {"right2", 1}}));
            EXPECT_EQ(in.desktop.icons[id], "Clinora: 3 citas");  // changed on the icon too
            w.SetAllowTrayIcon(false);                            // no effect while on the tray
            EXPECT_EQ(w.GetAllowTrayIcon(), 1);
            postToWindow(id, extender::RestoreEvent);
        })
        .waitPosted()
        .inspect([&](const Screen&) {
            EXPECT_EQ(w.GetOnTray(), 0);
            EXPECT_TRUE(in.desktop.icons.empty());
            EXPECT_TRUE(in.desktop.shown[id]);
            // The message is still posted, which is why a wait follows, but the left count stays
            // at 1.
            in.desktop.tell(id, DesktopMessage::TrayLeftUp);  // off the tray: nobody is told
        })
        .waitPosted()
        .close();
    w.Run();
    EXPECT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(w.clicks["left"], 1);
    // Asked for once in the whole run: the handle is kept for later use.
    EXPECT_EQ(in.desktop.loaded, std::vector<std::string>{"Clinora_ico"});
    EXPECT_EQ(w.IconHandle(), 7);
}

TEST(WindowExtender, WithoutANotificationAreaTheWindowStaysAndSaysSo) {
    // Two ways of having no tray: no desktop at all, and a desktop that refuses the icon. Both
    // must end alike.
    for (const bool hasDesktop : {false, true}) {
        SCOPED_TRACE(hasDesktop);
        Installed in;
        in.desktop.tray = false;
        // Takes the fake away again; the destructor of in still puts the former desktop back.
        if (!hasDesktop) ui::setDesktop(nullptr);
        TrayWindow w;
        ScriptDriver d;
        const int id = w.window.id();
        d.inspect([&](const Screen&) {
             // The direct call reports the refusal by its result, the posted event by a restore
             // event.
             EXPECT_EQ(w.SendToTray(), 0);
             postToWindow(id, extender::ToTrayEvent);
         })
            .waitPosted()
            .inspect([&](const Screen&) {
                EXPECT_EQ(w.GetOnTray(), 0);
                EXPECT_TRUE(w.saw(extender::RestoreEvent));  // the refusal is answered with a restore
                EXPECT_FALSE(in.desktop.shown.count(id));    // never hidden
            })
            .close();
        w.Run();
        EXPECT_TRUE(d.ok()) << d.account();
    }
}

TEST(WindowExtender, TheSessionEndsOnlyWhenAllowed) {
    // What is allowed and answered, the expected replies to the query and to the end itself, and
    // whether a close-down reaches the window.
    struct Case {
        bool allow;
        std::uint8_t answer;
        long query, end;
        bool closesDown;
    };
    // When shutdown is allowed, an answer of 0 refuses the query, yet an end that comes anyway
    // closes the window. When it is not allowed, both replies are 0 and nothing is posted.
    for (const Case c : {Case{true, 1, 1, 1, true}, Case{true, 0, 0, 1, true}, Case{false, 1, 0, 0, false}}) {
        SCOPED_TRACE(::testing::Message() << c.allow << int(c.answer));
        Installed in;
        TrayWindow w;
        // Both settings come before Run, because the window hands the allowance to the extender in
        // Init.
        w.allowShutdown = c.allow;
        w.shutdownAnswer = c.answer;
        ScriptDriver d;
        const int id = w.window.id();
        d.inspect([&](const Screen&) {
            EXPECT_EQ(in.desktop.tell(id, DesktopMessage::QueryEndSession), c.query);
            EXPECT_EQ(in.desktop.tell(id, DesktopMessage::EndSession), c.end);
        });
        if (c.closesDown) d.waitPosted().waitPosted();  // the notification, then the close-down it posts
        d.close();
        w.Run();
        EXPECT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(w.saw(ui::event::CloseDown), c.closesDown);
    }
}

TEST(WindowExtender, AnAskedShutdownKeepsItsAllowance) {
    Installed in;
    TrayWindow w;
    ScriptDriver d;
    const int id = w.window.id();
    // Once the query has been answered with 1, the allowance can no longer be withdrawn, so the
    // setter is ignored.
    d.inspect([&](const Screen&) {
         EXPECT_EQ(in.desktop.tell(id, DesktopMessage::QueryEndSession), 1);
         w.SetAllowShutdown(false);  // already promised
         EXPECT_EQ(w.GetAllowShutdown(), 1);
     }).close();
    w.Run();
    EXPECT_TRUE(d.ok()) << d.account();
}

TEST(WindowExtender, LosingTheActivationSendsToTheTrayWhenAsked) {
    for (const bool toTray : {false, true}) {
        SCOPED_TRACE(toTray);
        Installed in;
        TrayWindow w;
        ScriptDriver d;
        const int id = w.window.id();
        d.inspect([&](const Screen&) {
             w.SetToTrayOnLoseFocus(toTray);
             // The reply is 1 whether or not the window then goes to the tray; the move itself
             // waits for the posted notification.
             EXPECT_EQ(in.desktop.tell(id, DesktopMessage::Deactivated), 1);
         })
            .waitPosted()
            .inspect([&](const Screen&) {
                EXPECT_EQ(w.GetOnTray(), toTray);
                // From another thread the clicks and the activation count for nothing.
                notifyWindow(id, extender::LeftUp, 1, ui::threadNumber() + 100);
            })
            .waitPosted()
            .inspect([&](const Screen&) { EXPECT_TRUE(w.clicks.empty()); })
            .close();
        w.Run();
        EXPECT_TRUE(d.ok()) << d.account();
        EXPECT_TRUE(in.desktop.icons.empty());  // closing from the tray takes the icon away
        // A window hidden on the tray is shown again as it closes.
        if (toTray) {
            EXPECT_TRUE(in.desktop.shown[id]);
        }
    }
}

// The last dot becomes an underscore and earlier ones stay, so a.b.png is kept as a.b_png. The
// name is then cut to 127 characters, which drops the ending of the very long one.
TEST(WindowExtender, IconNamesTakeTheStoredForm) {
    struct Case {
        std::string given, kept;
    };
    const Case cases[] = {
        {"Clinora.ico", "Clinora_ico"},
        {"bandeja", "bandeja"},
        {"a.b.png", "a.b_png"},
        {".ico", "_ico"},
        {"", ""},
        {std::string(200, 'x') + ".ico", std::string(127, 'x')},
    };
    for (const auto& c : cases) {
        Installed in;
        ui::Window window;
        WindowExtender e;
        e.Init(window, true, true, c.given);
        EXPECT_EQ(e.IconName(), c.kept) << c.given;
        // Only the picture known to the fake desktop gives a handle.
        EXPECT_EQ(e.IconHandle(), c.kept == "Clinora_ico" ? 7 : 0) << c.given;
        // An empty name is not even asked for; the others are tried exactly once, found or not.
        EXPECT_EQ(in.desktop.loaded.size(), c.kept.empty() ? 0u : 1u) << c.given;
    }
    ui::Window window;
    WindowExtender e;
    std::string tip;
    // Each ñ takes two bytes in UTF-8, so the tip has 70 characters in 140 bytes, and the kept
    // part is 63 characters in 126 bytes.
    for (int i = 0; i < 70; ++i) tip += "ñ";
    e.Init(window, false, true, "x", tip);
    EXPECT_EQ(e.Tooltip(), tip.substr(0, 63 * 2));  // 63 characters, none cut in half
}

// Current is the newest extender still alive on the thread. When it ends, the one before it takes
// its place, down to null when none is left.
TEST(WindowExtender, ExtendersOfAThreadFormAChain) {
    ui::Window w1, w2, w3;
    EXPECT_EQ(WindowExtender::Current(), nullptr);
    {
        WindowExtender first;
        first.Init(w1, true, true, "");
        {
            WindowExtender second;
            second.Init(w2, true, true, "");
            EXPECT_EQ(WindowExtender::Current(), &second);
        }
        EXPECT_EQ(WindowExtender::Current(), &first);
    }
    EXPECT_EQ(WindowExtender::Current(), nullptr);
    // Ended out of order, the chain keeps no link to the one that went.
    auto a = std::make_unique<WindowExtender>();
    // Held by pointers so that the older one can be ended first, which nested blocks do not allow.
    a->Init(w1, true, true, "");
    auto b = std::make_unique<WindowExtender>();
    b->Init(w2, true, true, "");
    // Removing the older link must leave the newer one current, and ending that one must not lead
    // back to the destroyed extender.
    a.reset();
    EXPECT_EQ(WindowExtender::Current(), b.get());
    b.reset();
    EXPECT_EQ(WindowExtender::Current(), nullptr);
}

TEST(WindowExtender, AnExtenderEndedOnTheTrayTakesItsIconAndHandlerAway) {
    Installed in;
    ui::DesktopHandler before = [](DesktopMessage) { return 42L; };
    ui::Window window;
    // Put in place before Init, so that it is the handler the extender finds and has to give back.
    in.desktop.handlers[window.id()] = before;
    {
        WindowExtender e;
        e.Init(window, true, true, "Clinora.ico");
        EXPECT_EQ(e.SendToTray(), 1);
        EXPECT_EQ(in.desktop.icons.size(), 1u);
    }
    EXPECT_TRUE(in.desktop.icons.empty());
    // The 42 can only come from the earlier handler, which shows that the extender's own is no
    // longer hooked.
    EXPECT_EQ(in.desktop.tell(window.id(), DesktopMessage::TrayLeftUp), 42);
}

}  // namespace
}  // namespace clinora::core
