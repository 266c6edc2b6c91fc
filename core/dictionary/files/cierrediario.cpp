#include "core/dictionary/files/cierrediario.hpp"

namespace clinora::core {

CLINORA_DECLARE(CIERREDIARIO, TCD, "CierreDiario", 9) { d.name(DCT.CIERREDIARIO); }

}  // namespace clinora::core
