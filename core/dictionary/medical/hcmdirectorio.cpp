/*
 * Registers the client directory and starts PUBLICO at 0; HCMATENCIONES declares its link by
 * CODCLI in its own entry.
 */
#include "core/dictionary/medical/hcmdirectorio.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(HCMDIRECTORIO, HDIR, "HCMDirectorio", 4) {
    d.name(DCT.HCMDIRECTORIO)
        .related("CPDOCUML")
        .related("CITAS")
        .related("SERHHISTORIA")
        .related("HCMATENCIONES")
        .related("SERHISTORIAS")
        .initial("PUBLICO", "0");
}

}  // namespace clinora::core
