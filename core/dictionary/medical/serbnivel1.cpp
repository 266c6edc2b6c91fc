#include "core/dictionary/medical/serbnivel1.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(SERBNIVEL1, SERBN1, "SERBNivel1", 11) { d.name(DCT.SERBNIVEL1).related("SERBAREMOSB"); }

}  // namespace clinora::core
