/*
 * Declares TEMPULTDOCUMENTO; its physical name is in DCT.ULTDOCML.
 */
#include "core/dictionary/files/tempultdocumento.hpp"

namespace clinora::core {

CLINORA_DECLARE(TEMPULTDOCUMENTO, ULT, "TEMPULTDOCUMENTO", 2) { d.name(DCT.ULTDOCML); }

}  // namespace clinora::core
