#pragma once
// One row of a window's key table run as the user's key: the key pressed in
// a control, then where it leads.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/testing/script_driver.hpp"

namespace clinora::ui::testing {

// After the key: the control with the focus (then the window is left by
// `leave`), a window that opens (closed again, then `leave`), or, with focus
// "", the window itself closing.
struct KeyLead {
    const char* focus = nullptr;
    const char* opens = nullptr;
};

inline ScriptDriver& pressLeadingTo(ScriptDriver& d, const std::string& window, const char* at, int key,
                                    const KeyLead& lead, const char* leave) {
    d.focus(at).press(key);
    if (lead.opens) d.expectWindow(lead.opens).close().expectWindow(window);
    if (lead.focus && *lead.focus)
        d.inspect([want = std::string(lead.focus)](const Screen& s) { EXPECT_EQ(s.focusName(), want); });
    if (!lead.focus || *lead.focus) d.accept(leave);
    return d;
}

}  // namespace clinora::ui::testing
