#include "shell/src/frame_procedures.hpp"

#include "care/history/history.hpp"
#include "shell/src/frame_rights.hpp"
#include "shell/src/params_window.hpp"
#include "shell/src/station_window.hpp"
#include "shell/src/users.hpp"

namespace clinora::shell {

// One line per window, added as each is built.
void RegisterShellFrameProcedures() {
    RegisterFrameProcedure("UpdateParameML", &UpdateParameML);
    RegisterFrameProcedure("UpdateParaEstacion", &UpdateParaEstacion);
    RegisterFrameProcedure("Usuarios", [] { Usuarios(); });
    RegisterFrameProcedure("Consulta_Brw", &care::Consulta_Brw);
}

}  // namespace clinora::shell
