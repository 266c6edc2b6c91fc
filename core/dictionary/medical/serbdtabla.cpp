#include "core/dictionary/medical/serbdtabla.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(SERBDTABLA, SERBD, "SERBDTabla", 3) { d.name(DCT.SERBDTABLA).related("SERBHTABLA"); }

}  // namespace clinora::core
