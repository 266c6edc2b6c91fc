/*
 * Declares the cash-desk file, which holds the cascading link to its CAJAM rows.
 */
#include "core/dictionary/files/cajah.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(CAJAH, CAH, "CajaH", 3) {
    // KEYCAJM02 starts with CODCAJA, so the rows of one desk lie together in it.
    d.name(DCT.CAJAH)
        .relation("CAJAM", "CAM:KEYCAJM02", Action::None, Action::Cascade, {{"CAH:CODCAJA", "CAM:CODCAJA"}})
        .related("CAJEROS");
}

}  // namespace clinora::core
