#include "shell/src/frame_procedures.hpp"

#include "banks/banks.hpp"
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
    RegisterFrameProcedure("Bancos_Brw", [] { banks::Bancos_Brw(); });
    RegisterFrameProcedure("MovBancos_Brw", [] { banks::MovBancos_Brw(); });
    RegisterFrameProcedure("Conciliacion_Brw", [] { banks::Conciliacion_Brw(); });
}

}  // namespace clinora::shell
