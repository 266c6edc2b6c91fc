#include "shell/src/frame_procedures.hpp"

#include "shell/src/frame_rights.hpp"

namespace clinora::shell {

// One line per window, added as each is built.
void RegisterShellFrameProcedures() {
}

}  // namespace clinora::shell
