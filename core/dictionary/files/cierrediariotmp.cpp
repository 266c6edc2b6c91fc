#include "core/dictionary/files/cierrediariotmp.hpp"

namespace clinora::core {

// Unlike the stored rows, TIPOMOV starts empty here.
CLINORA_DECLARE(CIERREDIARIOTMP, TTCD, "CierreDiarioTMP", 14) {
    d.name(DCT.CIERREDIARIOTMP);
    declareDayClosingRow(d);
    d.initial("MONTOMOV", "0");
}

}  // namespace clinora::core
