#include "core/dictionary/medical/calendario.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(CALENDARIO, CAL, "Calendario", 2) { d.name(DCT.CALENDARIO); }

}  // namespace clinora::core
