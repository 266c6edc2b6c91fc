#pragma once
// What the frame's start installs for the shared keys (the calculators), for
// a test whose window opens without the frame; the one before comes back at
// the end of the scope.
#include "core/products/support.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::core::testing {

class FrameLauncher {
public:
    FrameLauncher() : was_(ui::setSharedKeyStart(products::startSharedKey)) {}
    ~FrameLauncher() { ui::setSharedKeyStart(was_); }
    FrameLauncher(const FrameLauncher&) = delete;
    FrameLauncher& operator=(const FrameLauncher&) = delete;

private:
    ui::SharedKeyStart was_;
};

}  // namespace clinora::core::testing
