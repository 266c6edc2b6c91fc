/*
 * Declares TIPOSIMPRESORA under DCT.TIPOSIMPRESORA, related to CONFIGFISCAL.
 */
#include "core/dictionary/files/tiposimpresora.hpp"

namespace clinora::core {

CLINORA_DECLARE(TIPOSIMPRESORA, TIMP, "TiposImpresora", 3) { d.name(DCT.TIPOSIMPRESORA).related("CONFIGFISCAL"); }

}  // namespace clinora::core
