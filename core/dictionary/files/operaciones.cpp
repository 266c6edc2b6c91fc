/*
 * Takes the name of OPERACIONES from DCT and marks CPDOCUML as related.
 */
#include "core/dictionary/files/operaciones.hpp"

namespace clinora::core {

CLINORA_DECLARE(OPERACIONES, OPE, "Operaciones", 6) { d.name(DCT.OPERACIONES).related("CPDOCUML"); }

}  // namespace clinora::core
