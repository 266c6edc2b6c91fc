#include "core/dictionary/medical/acdduraciones.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(ACDDURACIONES, ACDD, "ACDDuraciones", 11) { d.name(DCT.ACDDURACIONES).related("ACDSECCIONESH"); }

}  // namespace clinora::core
