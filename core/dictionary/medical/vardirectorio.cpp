/*
 * Declares VARDIRECTORIO with its name from DCT and no relations.
 */
#include "core/dictionary/medical/vardirectorio.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(VARDIRECTORIO, VARDI, "VarDirectorio", 11) { d.name(DCT.VARDIRECTORIO); }

}  // namespace clinora::core
