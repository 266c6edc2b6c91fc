/*
 * Moves a mark from control to control as the focus moves, keeping the look of one control at a
 * time so it can be put back. TakeEvent first calls Unhighlight and then Highlight; the reverse
 * order would overwrite the saved look before it was restored.
 */
#include "platform/ui/focus_highlight.hpp"

#include "platform/ui/events.hpp"
#include "platform/ui/window.hpp"

namespace clinora::ui {

// The colours have no effect while changeColor stays false, as it does here.
FocusHighlightOptions FocusHighlight::Standard() {
    FocusHighlightOptions o;
    o.background = o.backgroundRequired = 0xF0E1D9;
    return o;
}

FocusHighlightOptions FocusHighlight::ColourOnly() {
    FocusHighlightOptions o;
    o.changeColor = true;
    return o;
}

// Belongs before the first mark: Unhighlight decides what to put back by the options in force at
// that time.
void FocusHighlight::Init(const FocusHighlightOptions& o) {
    o_ = o;
    // At most two characters, without trailing blanks.
    while (!o_.indicator.empty() && o_.indicator.back() == ' ') o_.indicator.pop_back();
    // Counts UTF-8 characters, not bytes: bytes of the form 10xxxxxx continue a character, so "»"
    // takes two bytes but counts once and is never split.
    size_t cut = 0;
    for (int n = 0; n < 2 && cut < o_.indicator.size(); ++n) {
        ++cut;
        while (cut < o_.indicator.size() && (static_cast<unsigned char>(o_.indicator[cut]) & 0xC0) == 0x80) ++cut;
    }
    o_.indicator.resize(cut);
}

void FocusHighlight::TakeEvent(int event, int field) {
    if (event == event::Selected) {
        Unhighlight();
        Highlight(field);
    } else if (event == event::NewSelection && w_.has(field) && w_.control(field).type == ControlType::Sheet) {
        Unhighlight();
        // The event names the sheet, which cannot be marked, so the focused control is asked of
        // the window.
        Highlight(w_.focus());
    }
}

bool FocusHighlight::CanHighlight(int control) const {
    if (control == 0 || !w_.has(control) || !w_.shown(control)) return false;
    const ControlState& c = w_.control(control);
    // Only the direct parent is looked at.
    if (c.parent && w_.has(c.parent) && w_.control(c.parent).type == ControlType::ToolBar) return false;
    switch (c.type) {
    case ControlType::Prompt:
    case ControlType::String:
    case ControlType::Image:
    case ControlType::Region:
    case ControlType::Line:
    case ControlType::Box:
    case ControlType::Button:
    case ControlType::Group:
    case ControlType::Progress:
    case ControlType::Sheet:
    case ControlType::Tab:
    case ControlType::Menu:
    case ControlType::MenuItem:
    case ControlType::ToolBar:
    case ControlType::ToolItem: return false;
    // A control type not listed above can be marked.
    default: return true;
    }
}

// Lists and drop lists are marked without a colour change.
bool FocusHighlight::Colours(int control) const {
    ControlType t = w_.control(control).type;
    return t != ControlType::List && t != ControlType::DropList;
}

void FocusHighlight::Highlight(int control) {
    if (!CanHighlight(control)) {
        field_ = 0;
        return;
    }
    field_ = control;
    ControlState& c = w_.control(control);
    // Saved even when no colour changes; Unhighlight applies the same test before using it.
    savedBackground_ = c.background;
    savedBold_ = c.font.bold;
    if (Colours(control) && o_.changeColor) {
        if (o_.boldText) c.font.bold = true;
        c.background = c.required ? o_.backgroundRequired : o_.background;
    }
}

void FocusHighlight::Unhighlight() {
    // The control may have left the window since it was marked.
    if (field_ == 0 || !w_.has(field_)) return;
    if (Colours(field_) && o_.changeColor) {
        ControlState& c = w_.control(field_);
        c.background = savedBackground_;
        if (o_.boldText) c.font.bold = savedBold_;
    }
}

}  // namespace clinora::ui
