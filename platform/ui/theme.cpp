#include "platform/ui/theme.hpp"

#include <algorithm>

#include "platform/rt/text.hpp"
#include "platform/ui/model.hpp"
#include "platform/ui/window.hpp"

namespace clinora::ui {

namespace {

struct Column {
    int r, g, b;
};
constexpr Column kDefault{-1, -1, -1};  // the default column stands

// Rows 1..28: the three stock schemes; the default column is computed.
constexpr Column kSchemes[28][3] = {
    {{255, 255, 255}, {255, 255, 255}, {255, 255, 255}}, {kDefault, kDefault, kDefault},
    {{0, 45, 150}, {96, 128, 88}, {124, 124, 148}},      {{89, 135, 214}, {175, 192, 130}, {168, 167, 191}},
    {{0, 45, 150}, {99, 122, 68}, {112, 111, 145}},      {{206, 231, 255}, {247, 247, 214}, {231, 231, 239}},
    {{123, 166, 231}, {181, 199, 148}, {148, 150, 181}}, {{224, 231, 249}, {224, 231, 249}, {224, 231, 249}},
    {{251, 230, 148}, {251, 230, 148}, {251, 230, 148}}, {{238, 149, 21}, {238, 149, 21}, {238, 149, 21}},
    {{198, 219, 255}, {247, 243, 231}, {247, 243, 247}}, {{239, 235, 222}, {239, 239, 222}, {222, 227, 231}},
    {{132, 130, 132}, {132, 130, 132}, {132, 130, 132}}, {{148, 154, 173}, {148, 162, 123}, {156, 154, 181}},
    {{255, 255, 255}, {255, 255, 255}, {255, 255, 255}}, {{33, 69, 115}, {82, 93, 49}, {82, 85, 115}},
    {{107, 142, 206}, {99, 130, 90}, {107, 109, 140}},   {{57, 97, 156}, {99, 130, 90}, {123, 125, 148}},
    {{107, 150, 214}, {140, 142, 140}, {140, 142, 140}}, {{255, 255, 255}, {255, 255, 255}, {255, 255, 255}},
    {{255, 223, 165}, {255, 239, 198}, {255, 239, 198}}, {{255, 215, 140}, {255, 247, 206}, {255, 247, 206}},
    {{255, 182, 99}, {255, 215, 148}, {255, 215, 148}},  {{156, 190, 247}, {222, 223, 165}, {214, 215, 231}},
    {{198, 223, 255}, {247, 247, 231}, {247, 247, 247}}, {{0, 0, 132}, {57, 93, 57}, {74, 77, 107}},
    {{222, 239, 255}, {247, 247, 222}, {247, 247, 255}}, {{132, 174, 231}, {181, 199, 148}, {156, 150, 181}},
};

}  // namespace

Scheme schemeNamed(const std::string& name) {
    const std::string n = rt::lowerAscii(name);
    if (n == "normalcolor") return Scheme::NormalColor;
    if (n == "homestead") return Scheme::HomeStead;
    if (n == "metallic") return Scheme::Metallic;
    return Scheme::None;
}

void ThemeEngine::setScheme(Scheme s) {
    std::lock_guard lock(mu_);
    scheme_ = s;
}

Scheme ThemeEngine::scheme() const {
    std::lock_guard lock(mu_);
    return scheme_;
}

bool ThemeEngine::IsThemeActive() const { return scheme() != Scheme::None; }

std::int32_t ThemeEngine::LightColor(std::uint32_t colour1, std::uint32_t colour2, int weight) {
    const long long d = weight < 100 ? 100 : 1000;
    int ch[3];
    for (int i = 0; i < 3; ++i) {
        const long long c1 = (colour1 >> (8 * i)) & 0xFF, c2 = (colour2 >> (8 * i)) & 0xFF;
        ch[i] = int((d / 2 + c2 * (d - weight) + c1 * weight) / d);
    }
    return RGB(ch[0], ch[1], ch[2]);
}

std::int32_t ThemeEngine::GetColor(int index) const {
    std::lock_guard lock(mu_);
    if (index < 1 || index > 28) return 0;
    const SystemColours& s = system;
    const std::int32_t defaults[28] = {s.captionText,      0,
                                       s.buttonShadow,     s.buttonFace,
                                       s.buttonShadow,     LightColor(s.buttonFace, s.window, 205),
                                       s.buttonFace,       s.buttonFace,
                                       RGB(231, 231, 239), RGB(198, 215, 239),
                                       s.buttonFace,       s.buttonFace,
                                       RGB(132, 130, 132), s.appWorkspace,
                                       RGB(255, 255, 255), RGB(189, 190, 181),
                                       RGB(198, 199, 189), RGB(148, 150, 115),
                                       RGB(181, 182, 165), RGB(255, 255, 255),
                                       RGB(198, 215, 239), RGB(198, 215, 239),
                                       RGB(198, 215, 239), RGB(247, 239, 222),
                                       RGB(255, 255, 255), RGB(49, 109, 198),
                                       RGB(255, 255, 255), RGB(206, 207, 181)};
    std::int32_t c = defaults[index - 1];
    if (luna_ && scheme_ != Scheme::None) {
        const Column& k = kSchemes[index - 1][int(scheme_) - 1];
        if (k.r >= 0) c = RGB(k.r, k.g, k.b);
    }
    return c;
}

bool ThemeEngine::IsLunaColorsActive() const {
    std::lock_guard lock(mu_);
    return luna_;
}

void ThemeEngine::UseLunaColors(bool on) {
    std::lock_guard lock(mu_);
    luna_ = on;
}

ThemeEngine& theme() {
    static ThemeEngine engine;
    return engine;
}

void applyTheme(WindowProps& props, std::vector<ControlState>& controls, int colourStyle) {
    ThemeEngine& t = theme();
    if (!t.IsThemeActive()) return;
    if (props.background == NoColor) {
        const bool frame = props.kind == WindowKind::Frame;
        props.background = t.GetColor(frame ? (colourStyle == 1 ? 14 : 13) : (colourStyle == 1 ? 11 : 12));
    }
    for (ControlState& c : controls) switch (c.type) {
        case ControlType::Entry:
        case ControlType::Text:
        case ControlType::List:
        case ControlType::DropList:
        case ControlType::DropCombo:
        case ControlType::Spin:
            if (c.background == NoColor) c.background = ThemeEngine::RGB(255, 255, 255);
            break;
        default: break;
        }
}

HeadingMarker headingMarker(const std::string& h) {
    auto starts = [&](const char* p) { return h.rfind(p, 0) == 0; };
    auto ends = [&](const char* p) {
        const std::size_t n = std::char_traits<char>::length(p);
        return h.size() >= n && h.compare(h.size() - n, n, p) == 0;
    };
    if (starts(">")) return {'t', h.substr(1)};
    if (starts("\u00bb")) return {'t', h.substr(2)};
    if ((starts("<") || starts("\u00ab")) && !ends(">")) return {'u', h.substr(starts("<") ? 1 : 2)};
    if (ends("[+]")) return {'t', h.substr(0, h.size() - 3)};
    if (ends("[-]")) return {'u', h.substr(0, h.size() - 3)};
    if (h.size() >= 3 && ends(">")) {
        if (starts("<+")) return {'t', h.substr(2, h.size() - 3)};
        if (starts("<-")) return {'u', h.substr(2, h.size() - 3)};
    }
    return {0, h};
}

namespace {

// One list for every shadow of the process, as the shadows' owners share it.
std::vector<Shadow::Entry>& shadows() {
    static std::vector<Shadow::Entry> list;
    return list;
}

}  // namespace

void Shadow::Init() {
    shadows().clear();
    WIDTH = 4;
    COLORSTEP = 2;
}

int Shadow::rightStart(int mode) {
    switch (mode) {
    case 0:
    case 3:
    case 4:
    case 5:
    case 6: return 0;
    case 1: return 28;
    case 2: return 10;
    default: return -1;
    }
}

std::vector<std::int32_t> Shadow::lineColours(std::int32_t base, int percent, int width) {
    int r = base & 0xFF, g = (base >> 8) & 0xFF, b = (base >> 16) & 0xFF;
    const int m = std::min({r, g, b});
    double harmonic = 0;
    for (int k = 2; k <= width; ++k) harmonic += 1.0 / k;
    // A one-pixel shadow has no fading to share out.
    const int step = harmonic > 0 ? int((m - 5 - int(percent / 100.0 * m)) / harmonic) : 0;
    const int dark = int((1 - percent / 100.0) * m);
    r = (r - dark) & 0xFF, g = (g - dark) & 0xFF, b = (b - dark) & 0xFF;
    std::vector<std::int32_t> out;
    for (int h = 1; h <= width; ++h) {
        out.push_back(b * 65536 + g * 256 + r);
        const int add = step / (h + 1);
        r = (r + add) & 0xFF, g = (g + add) & 0xFF, b = (b + add) & 0xFF;
    }
    return out;
}

void Shadow::RGB() {
    RED = COLOR & 0xFF;
    GREEN = (COLOR >> 8) & 0xFF;
    BLUE = (COLOR >> 16) & 0xFF;
}

void Shadow::Shadowing() {
    if (!WINDOW || CONTROL <= 0 || CONTROL > int(WINDOW->state().controls.size())) return;
    const Rect at = WINDOW->control(CONTROL).hint;
    X = at.x, Y = at.y, W = at.w, H = at.h;
    const std::vector<std::int32_t> lines = lineColours(BASECOLOR, PORCENTAJE, WIDTH);
    COLOR = lines.empty() ? BASECOLOR : lines.back();
    RGB();
    const int start = rightStart(MODE);
    ControlRef img = WINDOW->add(ControlType::Image, "?Sombra" + std::to_string(CONTROL), CONTAINER);
    EQUATE = img.id();
    ControlState& s = img.state();
    s.shadowOf = CONTROL;
    if (start >= 0) s.shadowLines = lines;
    s.shadowStart = std::max(0, start);
    s.hint = {X + WIDTH, Y + WIDTH, W, H};
    shadows().push_back({CONTROL, EQUATE, true, WINDOW});
}

int Shadow::GetShw(int feq) {
    for (const Entry& e : shadows())
        if (e.control == feq && e.window == WINDOW) return EQUATE = e.image;
    return 0;
}

void Shadow::HideShw(int feq) {
    for (Entry& e : shadows())
        if (e.control == feq && e.window == WINDOW) {
            e.window->control(e.image).visible = false;
            e.shown = false;
        }
}

void Shadow::UnhideShw(int feq) {
    for (Entry& e : shadows())
        if (e.control == feq && e.window == WINDOW) {
            e.window->control(e.image).visible = true;
            e.shown = true;
        }
}

std::int32_t Shadow::GetColor(int feq) const {
    if (!WINDOW || feq <= 0 || feq > int(WINDOW->state().controls.size())) return NoColor;
    return WINDOW->control(feq).background;
}

void Shadow::Kill() {
    // The window keeps its controls; a killed shadow draws nothing. Only
    // this object's window is touched: another one may have closed.
    for (const Entry& e : shadows()) {
        if (e.window != WINDOW) continue;
        ControlState& s = e.window->control(e.image);
        s.visible = false;
        s.shadowLines.clear();
    }
    shadows().clear();
}

}  // namespace clinora::ui
