#include "core/dictionary/medical/serhrecipes.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(SERHRECIPES, SERHRC, "SERHRecipes", 3) {
    d.name(DCT.SERHRECIPES)
        .relation("SERHRECIPESD", "SERHRD:KEYSERHRD01", Action::None, Action::Cascade,
                  {{"SERHRC:CONTROLCHIS", "SERHRD:CONTROLCHIS"}})
        .relation("SERVIDORES", "SVD:KEYSVD01", Action::None, Action::None, {{"SERHRC:CODSER", "SVD:CODSER"}})
        .related("PROCLIML");
}

}  // namespace clinora::core
