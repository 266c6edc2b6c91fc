#include "shell/src/frame_procedures.hpp"

#include "care/history/history.hpp"
#include "care/patients/patients.hpp"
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
    RegisterFrameProcedure("Clientes_DEREZO_Brw", &care::Clientes_DEREZO_Brw);
    RegisterFrameProcedure("Vendedores_SER_Brw", &care::Vendedores_SER_Brw);
    RegisterFrameProcedure("Consulta_Brw", &care::Consulta_Brw);
}

}  // namespace clinora::shell
