#include "core/dictionary/medical/serbhtabla.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(SERBHTABLA, SERBH, "SERBHTabla", 1) {
    d.name(DCT.SERBHTABLA)
        .relation("SERBDTABLA", "SERBD:KEYSERBD01", Action::Cascade, Action::Restrict,
                  {{"SERBH:NOMTABLA", "SERBD:NOMTABLA"}})
        .related("SERBANAMNESIS");
}

}  // namespace clinora::core
