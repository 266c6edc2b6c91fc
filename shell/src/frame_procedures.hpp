#pragma once
// The windows the frame's menu items and tiles open, registered by name
// (RegisterFrameProcedure) before the frame is built: a place whose window is
// registered is enabled, the others stay disabled.

namespace clinora::shell {

void RegisterShellFrameProcedures();

}  // namespace clinora::shell
