#pragma once
// The theme engine every window reaches: whether a colour scheme is in use,
// and the 28 colours of the scheme (stock schemes "NormalColor" blue,
// "HomeStead" olive, "Metallic" silver, or the plain system colours). Colours
// are 0xBBGGRR like the rest of the window model. Without a scheme windows
// keep the view's own look.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace clinora::ui {

enum class Scheme { None, NormalColor, HomeStead, Metallic };

// "NormalColor", "HomeStead", "Metallic" (any case); anything else None.
Scheme schemeNamed(const std::string& name);

class ThemeEngine {
public:
    void setScheme(Scheme s);
    Scheme scheme() const;

    bool IsThemeActive() const;
    static std::int32_t RGB(int red, int green, int blue) { return blue * 65536 + green * 256 + red; }
    // weight below 100: percent of colour1; from 100 up: thousandths.
    static std::int32_t LightColor(std::uint32_t colour1, std::uint32_t colour2, int weight);
    // 1..28; anything else 0.
    std::int32_t GetColor(int index) const;
    bool IsLunaColorsActive() const;
    void UseLunaColors(bool on);

    // The system colours the default column falls back to.
    struct SystemColours {
        std::int32_t captionText = RGB(0, 0, 0);
        std::int32_t buttonShadow = RGB(160, 160, 160);
        std::int32_t buttonFace = RGB(236, 239, 243);
        std::int32_t window = RGB(255, 255, 255);
        std::int32_t appWorkspace = RGB(171, 171, 171);
    };
    SystemColours system;

private:
    mutable std::recursive_mutex mu_;
    Scheme scheme_ = Scheme::None;
    bool luna_ = true;
};

// The process's one engine.
ThemeEngine& theme();

struct WindowProps;
struct ControlState;

// A window's colours from the engine as it opens: the background (11 with
// colour style 1, else 12; a frame's client area 14 or 13) unless the window
// chose its own, and edit-like controls on white. Nothing while no scheme is active.
void applyTheme(WindowProps& props, std::vector<ControlState>& controls, int colourStyle);

}  // namespace clinora::ui
