/*
 * Drives FocusHighlight by hand, with no window loop: a test builds a fresh Form, passes options
 * to Init, feeds it Selected events and reads colours and fonts back from the controls. The
 * highlighter and the assertions work on the same Window, so a change shows at once. The order of
 * events matters, because a selection also puts back the control highlighted before it, and Init
 * comes ahead of the first event.
 */
#include <gtest/gtest.h>

#include "platform/ui/events.hpp"
#include "platform/ui/focus_highlight.hpp"
#include "platform/ui/window.hpp"

namespace clinora::ui {
namespace {

// Members initialise in declaration order, so w must stay first and tb ahead of tool, which takes
// its id. The three backgrounds differ, so a colour put back on the wrong control shows up.
struct Form {
    Window w;
    int entry = w.entry("?Entry", "@s10").colors(NoColor, 0x00FF00);
    int required = w.entry("?Required", "@s10").required().colors(NoColor, 0x0000FF);
    int list = w.list("?List").colors(NoColor, 0x123456);
    int button = w.button("?OK", "&Aceptar");
    int tb = w.toolbar("?Toolbar");
    int tool = w.toolItem("?Toolbar:Top", "Inicio", tb);
    FocusHighlight focus{w};
};

TEST(FocusHighlight, ColourFollowsTheFocusAndIsPutBack) {
    Form f;
    FocusHighlightOptions o = FocusHighlight::ColourOnly();
    o.background = 0x111111;
    o.backgroundRequired = 0x222222;
    o.boldText = true;
    f.focus.Init(o);
    f.focus.TakeEvent(event::Selected, f.entry);
    EXPECT_EQ(f.w.control(f.entry).background, 0x111111);
    EXPECT_TRUE(f.w.control(f.entry).font.bold);
    f.focus.TakeEvent(event::Selected, f.required);
    EXPECT_EQ(f.w.control(f.entry).background, 0x00FF00);
    EXPECT_FALSE(f.w.control(f.entry).font.bold);
    EXPECT_EQ(f.w.control(f.required).background, 0x222222);
    // A list is followed without a colour change; buttons and tool items not at all,
    // and the previous control is put back all the same.
    f.focus.TakeEvent(event::Selected, f.list);
    EXPECT_EQ(f.focus.Highlighted(), f.list);
    EXPECT_EQ(f.w.control(f.list).background, 0x123456);
    EXPECT_EQ(f.w.control(f.required).background, 0x0000FF);
    f.focus.TakeEvent(event::Selected, f.entry);
    f.focus.TakeEvent(event::Selected, f.button);
    EXPECT_EQ(f.focus.Highlighted(), 0);
    EXPECT_EQ(f.w.control(f.entry).background, 0x00FF00);
    f.focus.TakeEvent(event::Selected, f.tool);
    EXPECT_EQ(f.focus.Highlighted(), 0);
}

TEST(FocusHighlight, StandardSetChangesNothingVisible) {
    Form f;
    f.focus.Init(FocusHighlight::Standard());
    f.focus.TakeEvent(event::Selected, f.entry);
    EXPECT_EQ(f.focus.Highlighted(), f.entry);
    EXPECT_EQ(f.w.control(f.entry).background, 0x00FF00);
    f.w.hide(f.required);
    // The refusal still drops entry, highlighted a moment before, so the result is 0 and not the
    // old id.
    f.focus.Highlight(f.required);  // hidden: refused
    EXPECT_EQ(f.focus.Highlighted(), 0);
    EXPECT_EQ(f.focus.Options().indicator, "»");
}

}  // namespace
}  // namespace clinora::ui
