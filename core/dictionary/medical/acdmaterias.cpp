#include "core/dictionary/medical/acdmaterias.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(ACDMATERIAS, ACDM, "ACDMaterias", 12) {
    d.name(DCT.ACDMATERIAS)
        .relation("ACDSECCIONESD21", "ACDSD21:KEYACDS2102", Action::None, Action::Restrict,
                  {{"ACDM:CODIGOMAT", "ACDSD21:CODIGOMAT"}})
        .relation("ACDSECCIONESD1", "ACDSD1:KEYACDS02", Action::None, Action::Restrict,
                  {{"ACDM:CODIGOMAT", "ACDSD1:CODIGOMAT"}});
}

}  // namespace clinora::core
