/*
 * Registers the diagnosis table without rules of its own; HCMATENCIONES declares the link between
 * them.
 */
#include "core/dictionary/medical/hcmdiagnosticos.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(HCMDIAGNOSTICOS, DIAG, "HCMDiagnosticos", 5) {
    d.name(DCT.HCMDIAGNOSTICOS).related("SERHISTORIAS").related("HCMATENCIONES");
}

}  // namespace clinora::core
