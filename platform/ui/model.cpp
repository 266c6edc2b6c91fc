/*
 * Answers questions about the plain values that describe a window: what a control type is called,
 * whether a control takes typing or is a look-up button, which control has an id or name, and
 * whether it can be seen. The lookups return pointers into the window's own controls vector, so
 * they hold only until that vector changes. shown() uses the lookup by id to climb from a control
 * to its parents.
 */
#include "platform/ui/model.hpp"

#include <strings.h>

#include "platform/rt/text.hpp"

namespace clinora::ui {

const char* controlTypeName(ControlType t) {
    switch (t) {
    case ControlType::Prompt: return "prompt";
    case ControlType::String: return "string";
    case ControlType::Entry: return "entry";
    case ControlType::Text: return "text";
    case ControlType::Check: return "check";
    case ControlType::Option: return "option";
    case ControlType::Radio: return "radio";
    case ControlType::DropList: return "drop list";
    case ControlType::DropCombo: return "drop combo";
    case ControlType::Spin: return "spin";
    case ControlType::Button: return "button";
    case ControlType::List: return "list";
    case ControlType::Sheet: return "sheet";
    case ControlType::Tab: return "tab";
    case ControlType::Group: return "group";
    case ControlType::Image: return "image";
    case ControlType::Region: return "region";
    case ControlType::Progress: return "progress";
    case ControlType::Menu: return "menu";
    case ControlType::MenuItem: return "menu item";
    case ControlType::ToolBar: return "toolbar";
    case ControlType::ToolItem: return "tool item";
    case ControlType::Line: return "line";
    case ControlType::Box: return "box";
    }
    return "control";
}

bool takesTyping(ControlType t) {
    return t == ControlType::Entry || t == ControlType::Text || t == ControlType::Spin || t == ControlType::DropCombo;
}

// The caption is judged as the user sees it, without letter marks or outer blanks: "&Ok" becomes
// "Ok", two characters, and counts; "A&&B" becomes "A&B", three, and does not.
bool isLookupButton(const ControlState& c) {
    if (c.type != ControlType::Button || c.flat) return false;
    // "&" marks a letter; "&&" is an ampersand shown.
    std::string shown;
    for (std::size_t i = 0; i < c.text.size(); ++i) {
        if (c.text[i] == '&') {
            if (i + 1 < c.text.size() && c.text[i + 1] == '&') shown.push_back(c.text[++i]);
            continue;
        }
        shown.push_back(c.text[i]);
    }
    const auto first = shown.find_first_not_of(" \t"), last = shown.find_last_not_of(" \t");
    shown = first == std::string::npos ? std::string() : shown.substr(first, last - first + 1);
    return shown == "..." || (!shown.empty() && rt::utf8Length(shown) <= 2) || (shown.empty() && !c.image.empty());
}

const ControlState* WindowState::control(int controlId) const {
    // Ids are declaration positions, so the lookup is direct.
    if (controlId >= 1 && controlId <= int(controls.size()) && controls[controlId - 1].id == controlId)
        return &controls[controlId - 1];
    // An id that is not at its own position is still found by this scan; nullptr means no such
    // control.
    for (const auto& c : controls)
        if (c.id == controlId) return &c;
    return nullptr;
}

const ControlState* WindowState::control(const std::string& name) const {
    for (const auto& c : controls)
        if (strcasecmp(c.name.c_str(), name.c_str()) == 0) return &c;
    return nullptr;
}

bool WindowState::shown(int controlId) const {
    const ControlState* c = control(controlId);
    if (!c || !c->visible) return false;
    // Parents are climbed until one is 0 or missing, and a missing parent does not hide the
    // control. The limit of 64 steps ends the walk if parents form a loop.
    for (int guard = 0; c->parent && guard < 64; ++guard) {
        const ControlState* p = control(c->parent);
        if (!p) break;
        if (!p->visible) return false;
        // A control on tab 7 is hidden while its sheet's `selected` is 9, even if every visible
        // flag is set.
        if (p->type == ControlType::Tab) {
            const ControlState* sheet = control(p->parent);
            if (sheet && sheet->selected != p->id) return false;
        }
        c = p;
    }
    return true;
}

}  // namespace clinora::ui
