/*
 * Declares TEMPGIROS; its physical name is in DCT.GIROSTEMP, not DCT.TEMPGIROS.
 */
#include "core/dictionary/files/tempgiros.hpp"

namespace clinora::core {

CLINORA_DECLARE(TEMPGIROS, GIR, "TEMPGIROS", 3) { d.name(DCT.GIROSTEMP); }

}  // namespace clinora::core
