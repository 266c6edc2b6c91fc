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

// A themed list heading's marker: ">", "»", "[+]" or "<+...>" give the
// glyph 't' (up), "<", "«", "[-]" or "<-...>" the glyph 'u' (down); the
// text is shown without the marker. "<Nombre>" has none and stays whole.
struct HeadingMarker {
    char glyph = 0;  // 't', 'u' or 0
    std::string text;
};
HeadingMarker headingMarker(const std::string& heading);

class Window;

// A soft shadow to the right of and below a control: an image control
// behind it whose lines fade outward from the darkened base colour. Set
// CONTROL, WINDOW, CONTAINER, BASECOLOR, MODE and PORCENTAJE, then Shadowing.
class Shadow {
public:
    int CONTROL = 0;
    int EQUATE = 0;  // the last shadow image made or found
    int WIDTH = 4;
    int X = 0, Y = 0, W = 0, H = 0;
    int COLORSTEP = 2;
    int RED = 0, GREEN = 0, BLUE = 0;
    int MODE = 0;  // where the right side starts: 0, 3..6 top; 1 28 down; 2 10 down
    Window* WINDOW = nullptr;
    std::int32_t COLOR = 0;
    int CONTAINER = 0;
    std::int32_t BASECOLOR = 0;
    int PORCENTAJE = 0;

    void Init();
    void Shadowing();
    int GetShw(int feq);
    void HideShw(int feq);
    void UnhideShw(int feq);
    std::int32_t GetColor(int feq) const;
    void RGB();
    std::int32_t CreateColor() const { return BLUE * 65536 + GREEN * 256 + RED; }
    void Kill();

    // The colours of the WIDTH lines, innermost first.
    static std::vector<std::int32_t> lineColours(std::int32_t base, int percent, int width);
    // Where the right-hand line starts, in pixels below the top; -1: no lines.
    static int rightStart(int mode);

    struct Entry {
        int control = 0, image = 0;
        bool shown = false;
        Window* window = nullptr;
    };
};

// A window's colours from the engine as it opens: the background (11 with
// colour style 1, else 12; a frame's client area 14 or 13) unless the window
// chose its own, and edit-like controls on white. Nothing while no scheme is active.
void applyTheme(WindowProps& props, std::vector<ControlState>& controls, int colourStyle);

}  // namespace clinora::ui
