#include "core/dictionary/medical/vardirectorio.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(VARDIRECTORIO, VARDI, "VarDirectorio", 10) { d.name(DCT.VARDIRECTORIO); }

}  // namespace clinora::core
