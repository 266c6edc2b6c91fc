// The theme engine's colours and what a window takes from them.
#include <gtest/gtest.h>

#include "platform/ui/model.hpp"
#include "platform/ui/theme.hpp"
#include "platform/ui/window.hpp"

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

TEST(Theme, HeadingMarkers) {
    const struct {
        const char* heading;
        char glyph;
        const char* text;
    } cases[] = {
        {">Nombre", 't', "Nombre"},
        {"\u00bbNombre", 't', "Nombre"},
        {"<Nombre", 'u', "Nombre"},
        {"\u00abSaldo", 'u', "Saldo"},
        {"Saldo[+]", 't', "Saldo"},
        {"Saldo[-]", 'u', "Saldo"},
        {"<+Código>", 't', "Código"},
        {"<-Código>", 'u', "Código"},
        {"<Nombre>", 0, "<Nombre>"},
        {"Nombre", 0, "Nombre"},
        {"", 0, ""},
    };
    for (const auto& c : cases) {
        const HeadingMarker m = headingMarker(c.heading);
        EXPECT_EQ(m.glyph, c.glyph) << c.heading;
        EXPECT_EQ(m.text, c.text) << c.heading;
    }
}

TEST(Theme, ShadowFadesOutwardAndHidesWithItsControl) {
    // Base 200,180,160 kept at 50 %: the darkest channel 160 loses 80, and
    // each line outward gains the step shared over 1/2 + 1/3 + 1/4.
    const auto lines = Shadow::lineColours(T::RGB(200, 180, 160), 50, 4);
    ASSERT_EQ(lines.size(), 4u);
    const int step = int((160 - 5 - 80) / (1.0 / 2 + 1.0 / 3 + 1.0 / 4));
    EXPECT_EQ(lines[0], T::RGB(120, 100, 80));
    const int a1 = step / 2, a2 = a1 + step / 3, a3 = a2 + step / 4;
    EXPECT_EQ(lines[1], T::RGB(120 + a1, 100 + a1, 80 + a1));
    EXPECT_EQ(lines[3], T::RGB(120 + a3, 100 + a3, 80 + a3));
    EXPECT_EQ(Shadow::lineColours(T::RGB(90, 90, 90), 20, 1), std::vector<std::int32_t>{T::RGB(18, 18, 18)});
    for (auto [mode, start] : {std::pair{0, 0}, {1, 28}, {2, 10}, {5, 0}, {7, -1}})
        EXPECT_EQ(Shadow::rightStart(mode), start) << mode;

    Window w;
    const int entry = w.entry("?Nombre", "@s20").hint(10, 20, 80, 12).id();
    const int other = w.entry("?Otro", "@s20").id();
    Shadow s;
    s.Init();
    EXPECT_EQ(s.WIDTH, 4);
    s.CONTROL = entry;
    s.WINDOW = &w;
    s.BASECOLOR = T::RGB(200, 180, 160);
    s.PORCENTAJE = 50;
    s.MODE = 2;
    s.Shadowing();
    const int image = s.GetShw(entry);
    ASSERT_NE(image, 0);
    const ControlState& img = w.control(image);
    EXPECT_EQ(img.type, ControlType::Image);
    EXPECT_EQ(img.shadowOf, entry);
    EXPECT_EQ(img.shadowLines, lines);
    EXPECT_EQ(img.shadowStart, 10);
    EXPECT_EQ(img.hint, (Rect{14, 24, 80, 12}));
    EXPECT_EQ(s.GetShw(other), 0);
    s.HideShw(entry);
    EXPECT_FALSE(w.control(image).visible);
    s.HideShw(other);  // no shadow: nothing happens
    s.UnhideShw(entry);
    EXPECT_TRUE(w.control(image).visible);
    s.Kill();
    EXPECT_FALSE(w.control(image).visible);
    EXPECT_EQ(s.GetShw(entry), 0);
}

}  // namespace
}  // namespace clinora::ui
