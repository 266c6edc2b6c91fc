#include "core/dictionary/medical/serhrecipesd.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(SERHRECIPESD, SERHRD, "SERHRecipesD", 1) { d.name(DCT.SERHRECIPESD).related("SERHRECIPES"); }

}  // namespace clinora::core
