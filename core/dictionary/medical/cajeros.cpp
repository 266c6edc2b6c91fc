#include "core/dictionary/medical/cajeros.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(CAJEROS, CCA, "Cajeros", 2) {
    d.name(DCT.CAJEROS)
        .relation("CAJAH", "CAH:KEYCAJ01", Action::None, Action::None, {{"CCA:IDCAJERO", "CAH:CODCAJA"}})
        .relation("CAJAM", "CAM:KEYCAJM01", Action::None, Action::None, {{"CCA:IDCAJERO", "CAM:CONTROL"}});
}

}  // namespace clinora::core
