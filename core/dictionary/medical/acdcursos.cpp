#include "core/dictionary/medical/acdcursos.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(ACDCURSOS, ACDC, "ACDCursos", 11) { d.name(DCT.ACDCURSOS).related("ACDSECCIONESH"); }

}  // namespace clinora::core
