#pragma once
// Marks the control that has the focus: its background (and, if asked, bold
// text) changes while it holds the focus and is put back when the focus
// moves on. Buttons, prompts, texts, groups, sheets, tabs, pictures and the
// toolbar's items are never marked; lists and drop lists keep their colours.
//
//   ui::FocusHighlight focus{window};
//   int Init() override { ...; focus.Init(ui::FocusHighlight::Standard()); }
//   int TakeEvent() override { focus.TakeEvent(Event(), Field()); return WindowManager::TakeEvent(); }
#include <cstdint>
#include <string>

#include "platform/ui/model.hpp"

namespace clinora::ui {

class Window;

struct FocusHighlightOptions {
    bool changeColor = false;
    std::int32_t background = NoColor;  // colour of a focused control
    bool boldText = false;
    std::int32_t backgroundRequired = NoColor;  // ... of a focused required one
    // The box and the indicator character are kept for the windows that
    // name them; the window model has no surface to draw them on.
    bool displayBox = false;
    std::int32_t boxFill = 0x00FFFF, boxBorder = 0, boxFillRequired = 0x00FFFF, boxBorderRequired = 0;
    int boxSize = 2;
    bool displayIndicator = false;
    std::int32_t indicatorColor = 0x808080;
    std::string indicator = "»";
    int indicatorOffset = 8;
};

class FocusHighlight {
public:
    explicit FocusHighlight(Window& w) : w_(w) {}

    // What most windows pass: follows the focus and changes nothing visible.
    static FocusHighlightOptions Standard();
    // The focused control loses a colour of its own while it has the focus.
    static FocusHighlightOptions ColourOnly();

    void Init(const FocusHighlightOptions& o);
    // A control selected, or a sheet's tab changed: the mark follows the focus.
    void TakeEvent(int event, int field);
    bool CanHighlight(int control) const;
    void Highlight(int control);
    void Unhighlight();
    int Highlighted() const { return field_; }
    const FocusHighlightOptions& Options() const { return o_; }

private:
    bool Colours(int control) const;

    Window& w_;
    FocusHighlightOptions o_;
    int field_ = 0;
    std::int32_t savedBackground_ = NoColor;
    bool savedBold_ = false;
};

}  // namespace clinora::ui
