/*
 * Registers the quotes and links each to its client by CODIGO and its plan by CODPLAN; neither
 * link acts on update or delete.
 */
#include "core/dictionary/medical/hcmcpresupuestos.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(HCMCPRESUPUESTOS, HCPRE, "HCMCPresupuestos", 5) {
    d.name(DCT.HCMCPRESUPUESTOS)
        .relation("PROCLIML", "PRO:KEYPRO03", Action::None, Action::None, {{"HCPRE:CODIGO", "PRO:CODIGO"}})
        .relation("HCMCABECERAPLAN", "HCAB:KEYPLAN01", Action::None, Action::None, {{"HCPRE:CODPLAN", "HCAB:CODPLAN"}});
}

}  // namespace clinora::core
