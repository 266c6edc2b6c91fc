#include "platform/ui/theme.hpp"

#include <cctype>

#include "platform/ui/model.hpp"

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

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

Scheme schemeNamed(const std::string& name) {
    const std::string n = lower(name);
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

}  // namespace clinora::ui
