/*
 * Registers GRUPOS in the dictionary and names INVENTML as related to it.
 */
#include "core/dictionary/files/grupos.hpp"

namespace clinora::core {

CLINORA_DECLARE(GRUPOS, GRU, "Grupos", 2) { d.name(DCT.GRUPOS).related("INVENTML"); }

}  // namespace clinora::core
