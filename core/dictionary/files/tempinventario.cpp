/*
 * Declares TEMPINVENTARIO under DCT.TEMPINVENTARIO, with no field rules.
 */
#include "core/dictionary/files/tempinventario.hpp"

namespace clinora::core {

CLINORA_DECLARE(TEMPINVENTARIO, ULT1, "TEMPINVENTARIO", 2) { d.name(DCT.TEMPINVENTARIO); }

}  // namespace clinora::core
