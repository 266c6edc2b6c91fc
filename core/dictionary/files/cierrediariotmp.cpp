#include "core/dictionary/files/cierrediariotmp.hpp"

namespace clinora::core {

CLINORA_DECLARE(CIERREDIARIOTMP, TTCD, "CierreDiarioTMP", 14) { d.name(DCT.CIERREDIARIOTMP); }

}  // namespace clinora::core
