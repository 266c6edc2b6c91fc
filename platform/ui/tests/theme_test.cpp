// The theme engine's colours and what a window takes from them.
#include <gtest/gtest.h>

#include "platform/ui/model.hpp"
#include "platform/ui/theme.hpp"

namespace clinora::ui {
namespace {

using T = ThemeEngine;

TEST(Theme, BlendsAndSchemeColours) {
    EXPECT_EQ(T::LightColor(T::RGB(0, 0, 0), T::RGB(255, 255, 255), 50), T::RGB(128, 128, 128));
    // From 100 up the weight is in thousandths: one tenth of the first colour.
    EXPECT_EQ(T::LightColor(T::RGB(200, 0, 0), T::RGB(0, 0, 100), 100), T::RGB(20, 0, 90));
    EXPECT_EQ(T::LightColor(T::RGB(200, 0, 0), T::RGB(0, 0, 100), 99), T::RGB(198, 0, 1));

    ThemeEngine t;
    for (int i : {0, 29}) EXPECT_EQ(t.GetColor(i), 0);
    EXPECT_FALSE(t.IsThemeActive());
    EXPECT_EQ(t.GetColor(4), t.system.buttonFace);
    const struct {
        Scheme s;
        std::int32_t four;
    } schemes[] = {{Scheme::NormalColor, T::RGB(89, 135, 214)},
                   {Scheme::HomeStead, T::RGB(175, 192, 130)},
                   {Scheme::Metallic, T::RGB(168, 167, 191)}};
    for (const auto& c : schemes) {
        t.setScheme(c.s);
        EXPECT_TRUE(t.IsThemeActive());
        EXPECT_EQ(t.GetColor(4), c.four);
        EXPECT_EQ(t.GetColor(2), 0);
    }
    t.UseLunaColors(false);
    EXPECT_EQ(t.GetColor(4), t.system.buttonFace);
    EXPECT_EQ(schemeNamed("homestead"), Scheme::HomeStead);
    EXPECT_EQ(schemeNamed("Luna"), Scheme::None);
}

TEST(Theme, AWindowTakesItsBackgroundAndWhiteEntriesOnlyUnderAScheme) {
    WindowProps p;
    std::vector<ControlState> controls(3);
    controls[0].type = ControlType::Entry;
    controls[1].type = ControlType::Prompt;
    controls[2].type = ControlType::List;
    controls[2].background = T::RGB(1, 2, 3);  // its own colour stays
    applyTheme(p, controls, 0);
    EXPECT_EQ(p.background, NoColor);
    EXPECT_EQ(controls[0].background, NoColor);

    theme().setScheme(Scheme::NormalColor);
    applyTheme(p, controls, 0);
    EXPECT_EQ(p.background, T::RGB(239, 235, 222));
    EXPECT_EQ(controls[0].background, T::RGB(255, 255, 255));
    EXPECT_EQ(controls[1].background, NoColor);
    EXPECT_EQ(controls[2].background, T::RGB(1, 2, 3));
    WindowProps frame;
    frame.kind = WindowKind::Frame;
    applyTheme(frame, controls, 1);
    EXPECT_EQ(frame.background, T::RGB(148, 154, 173));
    theme().setScheme(Scheme::None);
}

}  // namespace
}  // namespace clinora::ui
