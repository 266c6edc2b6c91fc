/*
 * Declares TIPOSMONEDA under DCT.TIPOSMONEDA, with no field rules.
 */
#include "core/dictionary/files/tiposmoneda.hpp"

namespace clinora::core {

CLINORA_DECLARE(TIPOSMONEDA, TMO, "TiposMoneda", 2) { d.name(DCT.TIPOSMONEDA); }

}  // namespace clinora::core
