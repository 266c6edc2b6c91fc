/*
 * Alerts navigation keys on a window's controls and turns the alerts that come back into focus
 * moves. Init registers keys by control type and tab override; TakeEvent answers only for a
 * control and key in that register, so a key the window alerted itself passes on. Arrows are fed
 * back as Tab or Shift+Tab through PressKey, while alerted Tab and Shift+Tab move the focus
 * directly.
 */
#include "platform/ui/key_navigation.hpp"

#include "platform/ui/events.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/render.hpp"
#include "platform/ui/window.hpp"

namespace clinora::ui {

namespace {

// A read-only text box is a line to read, not to type: the arrows and
// Enter move on from it.
bool navigates(const ControlState& c) { return c.readOnly; }

}  // namespace

void KeyNavigation::Register(int control, int k) {
    w_.ref(control).alert(k);
    registered_[control].insert(k);
}

// Exclude and NextTabStop belong before this call, which reads both to decide what to alert.
void KeyNavigation::Init(bool noListArrows) {
    for (const ControlState& c : w_.state().controls) {
        if (excluded_.count(c.id)) continue;
        switch (c.type) {
        case ControlType::Entry:
            for (int k : {key::DOWN, key::ENTER, key::UP}) Register(c.id, k);
            break;
        case ControlType::Button:
            for (int k : {key::UP, key::DOWN, key::RIGHT, key::LEFT}) Register(c.id, k);
            break;
        case ControlType::Check:
            for (int k : {key::ENTER, key::UP, key::DOWN, key::RIGHT, key::LEFT}) Register(c.id, k);
            break;
        case ControlType::List:
        case ControlType::DropList:
            Register(c.id, key::ENTER);
            if (!noListArrows) {
                Register(c.id, key::RIGHT);
                Register(c.id, key::LEFT);
            }
            break;
        case ControlType::DropCombo:
        case ControlType::Spin:
        case ControlType::Radio: Register(c.id, key::ENTER); break;
        case ControlType::Text:
            Register(c.id, key::ENTER);
            if (navigates(c)) {
                Register(c.id, key::DOWN);
                Register(c.id, key::UP);
            }
            break;
        default: break;
        }
    }
    for (const auto& [from, to] : nextTab_) {
        if (excluded_.count(from)) continue;
        Register(from, key::TAB);
        Register(to, key::SHIFT_TAB);
    }
    inited_ = true;
}

bool KeyNavigation::TakeEvent(int event, int control, int k) {
    if (!inited_ || event != event::AlertKey || control == 0 || excluded_.count(control)) return false;
    auto reg = registered_.find(control);
    if (reg == registered_.end() || !reg->second.count(k)) return false;
    switch (k) {
    case key::ENTER: {
        // The moveOn path is left out when Tab is redirected or alerted: Enter is then fed in as
        // Tab, so it meets the same alert as a typed Tab.
        const ControlState& c = w_.control(control);
        // A field's own look-up buttons are for Tab: Enter goes on to the next field.
        if (c.type == ControlType::Entry && !nextTab_.count(control) && !registered_[control].count(key::TAB) &&
            !w_.alerted(key::TAB) && w_.nextPastLookups(control) != w_.nextFocusable(control, +1)) {
            w_.moveOn();
            return true;
        }
        // A writable text gets Shift+Enter, as plain Enter is registered here and would only raise
        // this alert again.
        PressKey(c.type == ControlType::Text && !navigates(c) ? key::SHIFT_ENTER : key::TAB);
        return true;
    }
    case key::DOWN:
    case key::RIGHT: PressKey(key::TAB); return true;
    case key::UP:
    case key::LEFT: PressKey(key::SHIFT_TAB); return true;
    // Moves the focus itself, since a fed Tab would come back here. Down on a control with an
    // override also arrives here, by way of its fed Tab, and so follows the override.
    case key::TAB: {
        auto it = nextTab_.find(control);
        if (it != nextTab_.end())
            w_.select(it->second);
        else
            w_.moveFocus(+1);
        return true;
    }
    // With overrides from 3 to 9 and from 5 to 9, Shift+Tab in 9 goes to 3, as the map is ordered
    // by control number.
    case key::SHIFT_TAB: {
        for (const auto& [from, to] : nextTab_)
            if (to == control) {
                w_.select(from);
                return true;
            }
        w_.moveFocus(-1);
        return true;
    }
    default: return false;
    }
}

void KeyNavigation::PressKey(int k) {
    Input in;
    in.kind = Input::Kind::Key;
    in.key = k;
    w_.deliver(std::move(in));
}

}  // namespace clinora::ui
