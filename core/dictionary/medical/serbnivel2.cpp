#include "core/dictionary/medical/serbnivel2.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(SERBNIVEL2, SERBN2, "SERBNivel2", 3) { d.name(DCT.SERBNIVEL2).related("SERBAREMOSB"); }

}  // namespace clinora::core
