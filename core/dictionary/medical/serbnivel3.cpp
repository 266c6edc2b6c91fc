#include "core/dictionary/medical/serbnivel3.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(SERBNIVEL3, SERBN3, "SERBNivel3", 3) { d.name(DCT.SERBNIVEL3).related("SERBAREMOSB"); }

}  // namespace clinora::core
