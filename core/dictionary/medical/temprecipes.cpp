/*
 * Declares TEMPRECIPES with its name from DCT and no relations.
 */
#include "core/dictionary/medical/temprecipes.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(TEMPRECIPES, TEMR, "TEMPRecipes", 1) { d.name(DCT.TEMPRECIPES); }

}  // namespace clinora::core
