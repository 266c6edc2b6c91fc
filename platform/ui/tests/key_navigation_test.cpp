// The arrows and Enter move between controls; buttons keep Enter, texts keep
// their line breaks, and overrides change the Tab order.
#include <gtest/gtest.h>

#include "platform/ui/key_navigation.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::ui {
namespace {

using testing::ScriptDriver;
using testing::Screen;

// Controls are visited in the order they are created, so moving a line in the constructor changes
// what the tests expect. nav takes the window of the base class, which is already built when the
// members are initialised.
class NavWindow : public WindowManager {
public:
    std::string a, b, note;
    int pressed = 0;
    int first, second, list, notes, button, close;
    KeyNavigation nav{window};
    bool excludeSecond = false;
    // From and to control ids for one Tab override; a first id of 0 means that none is set.
    std::pair<int, int> override{0, 0};
    NavWindow() : WindowManager("NavWindow") {
        first = window.entry("?A", "@s10").use(a);
        second = window.entry("?B", "@s10").use(b);
        list = window.list("?List");
        window.ref(list).columns({"X"});
        window.setRows(list, {{"1"}, {"2"}});
        notes = window.text("?Notes").use(note);
        button = window.button("?Press", "&Pulsar");
        close = window.button("?Close", "&Salir").standardClose();
    }
    // The two options are read here, during Run, so a test must set them after constructing the
    // window and before running it. They are applied ahead of nav.Init().
    int Init() override {
        int rc = WindowManager::Init();
        if (excludeSecond) nav.Exclude(second);
        if (override.first) nav.NextTabStop(override.first, override.second);
        nav.Init();
        return rc;
    }
    // The navigation sees each event first. When it takes one, Notify is returned and the base
    // class does not handle the key as well; otherwise the event goes on as usual.
    int TakeEvent() override {
        if (nav.TakeEvent(Event(), Field(), KeyCode())) return level::Notify;
        return WindowManager::TakeEvent();
    }
    int TakeAccepted() override {
        if (Field() == button) ++pressed;
        return WindowManager::TakeAccepted();
    }
};

// The step runs long after this call returns, and it keeps the pointer, not a copy of the text.
// Callers must pass a string that lasts, such as a literal.
std::function<void(const Screen&)> focusIs(const char* name) {
    return [name](const Screen& s) { EXPECT_EQ(s.focusName(), name); };
}

TEST(KeyNavigation, ArrowsAndEnterMoveBetweenControls) {
    NavWindow w;
    ScriptDriver d;
    d.focus("?A")
        .press(key::DOWN)
        .inspect(focusIs("?B"))
        .press(key::UP)
        .inspect(focusIs("?A"))
        .press(key::ENTER)
        .inspect(focusIs("?B"))
        .press(key::ENTER)
        .inspect(focusIs("?List"))
        .press(key::RIGHT)
        .inspect(focusIs("?Notes"))  // a list's Right moves on
        .press(key::ENTER)
        .inspect(focusIs("?Notes"))  // a text takes a line break
        .focus("?Press")
        .press(key::LEFT)
        .inspect(focusIs("?Notes"))
        .focus("?Press")
        .press(key::DOWN)
        .inspect(focusIs("?Close"))
        .focus("?Press")
        .press(key::ENTER)  // a button keeps Enter
        .accept("?Close");
    w.Run();
    ASSERT_TRUE(d.ok()) << d.account();
    // Arriving at or leaving the button with the arrows must not press it; the single Enter on it
    // does, and accepting "?Close" is not counted.
    EXPECT_EQ(w.pressed, 1);
    // Exactly one line break: the Enter pressed inside the text stayed there, and those that moved
    // the focus elsewhere left nothing behind.
    EXPECT_EQ(w.note, "\n");
}

TEST(KeyNavigation, ExcludedControlsAndTabOverrides) {
    {
        NavWindow w;
        w.excludeSecond = true;
        ScriptDriver d;
        // Down in the excluded entry is not taken: the entry stays.
        d.focus("?B").press(key::DOWN).inspect(focusIs("?B")).accept("?Close");
        w.Run();
        ASSERT_TRUE(d.ok()) << d.account();
    }
    {
        NavWindow w;
        // One pair works in both directions: Tab goes from "?A" straight to "?Press", and
        // Shift+Tab there returns to "?A" instead of stopping at "?Notes".
        w.override = {w.first, w.button};
        ScriptDriver d;
        d.focus("?A")
            .press(key::TAB)
            .inspect(focusIs("?Press"))
            .press(key::SHIFT_TAB)
            .inspect(focusIs("?A"))
            .focus("?B")
            .press(key::TAB)
            .inspect(focusIs("?List"))  // no row: the usual order
            .accept("?Close");
        w.Run();
        ASSERT_TRUE(d.ok()) << d.account();
    }
}

// One control of each kind that takes keys, in the order Tab visits them.
class EveryKindWindow : public WindowManager {
public:
    std::string a, checked, chosen, drop, combo, spin, read, note;
    KeyNavigation nav{window};
    EveryKindWindow() : WindowManager("EveryKindWindow") {
        window.entry("?A", "@s10").use(a);
        window.check("?Check", "Marca").use(checked).values("1", "0");
        window.dropList("?Drop").use(drop).items({"Uno", "Dos"});
        window.dropCombo("?Combo").use(combo).items({"Uno", "Dos"});
        window.spin("?Spin", "@n3").use(spin).range(0, 9);
        window.text("?Read").use(read).readOnly();
        window.text("?Notes").use(note);
        const int list = window.list("?List");
        window.ref(list).columns({"X"});
        window.setRows(list, {{"1"}, {"2"}});
        // The option is a frame for its radios and not a stop of its own: Enter in "?List" is
        // expected at "?R1", passing over "?Level".
        const int option = window.option("?Level", "Nivel").use(chosen);
        window.radio("?R1", "Uno", option).value("1");
        window.radio("?R2", "Dos", option).value("2");
        window.button("?Press", "&Pulsar");
        window.button("?Close", "&Salir").standardClose();
    }
    int Init() override {
        int rc = WindowManager::Init();
        nav.Init();
        return rc;
    }
    int TakeEvent() override {
        if (nav.TakeEvent(Event(), Field(), KeyCode())) return level::Notify;
        return WindowManager::TakeEvent();
    }
};

TEST(KeyNavigation, EachKindOfControlMovesOnWithItsOwnKeys) {
    struct Row {
        const char* from;
        int key;
        const char* to;
    };
    // A row reads start, key, expected stop. The read-only text moves on with Enter, unlike the
    // editable one in the test above, which takes a line break.
    const Row rows[] = {
        {"?Check", key::ENTER, "?Drop"}, {"?Check", key::DOWN, "?Drop"},  {"?Check", key::RIGHT, "?Drop"},
        {"?Check", key::UP, "?A"},       {"?Check", key::LEFT, "?A"},     {"?Drop", key::ENTER, "?Combo"},
        {"?Drop", key::RIGHT, "?Combo"}, {"?Drop", key::LEFT, "?Check"},  {"?Combo", key::ENTER, "?Spin"},
        {"?Spin", key::ENTER, "?Read"},  {"?Read", key::ENTER, "?Notes"}, {"?Read", key::DOWN, "?Notes"},
        {"?Read", key::UP, "?Spin"},     {"?List", key::ENTER, "?R1"},    {"?List", key::LEFT, "?Notes"},
        {"?R1", key::ENTER, "?R2"},      {"?Press", key::UP, "?R2"},      {"?Press", key::RIGHT, "?Close"},
        {"?Close", key::LEFT, "?Press"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.from) + " " + keyName(r.key));
        // A new window and driver for each row, so no focus or value carries over. The ASSERT
        // below ends the test at the first script that fails, and the trace names its row.
        EveryKindWindow w;
        ScriptDriver d;
        d.focus(r.from).press(r.key).inspect(focusIs(r.to)).accept("?Close");
        w.Run();
        ASSERT_TRUE(d.ok()) << d.account();
    }
}

TEST(KeyNavigation, TakesNothingBeforeInit) {
    Window w;
    int e = w.entry("?A", "@s10");
    KeyNavigation nav{w};
    // Calls the navigation directly, with no window running. Down is refused because Init has not
    // been called; F2 is refused after Init because it is not a moving key.
    EXPECT_FALSE(nav.TakeEvent(event::AlertKey, e, key::DOWN));
    nav.Init();
    EXPECT_TRUE(nav.Inited());
    EXPECT_FALSE(nav.TakeEvent(event::AlertKey, e, key::F2));
}

}  // namespace
}  // namespace clinora::ui
