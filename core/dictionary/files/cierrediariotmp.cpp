#include "core/dictionary/files/cierrediariotmp.hpp"

namespace clinora::core {

CLINORA_DECLARE(CIERREDIARIOTMP, TTCD, "CierreDiarioTMP", 14) {
    d.name(DCT.CIERREDIARIOTMP)
        .inList("TIPOMOV", "Tipo de movimiento", "]A[]D[", "'Asignación','Deducción'")
        .initial("TOTEFECTIVO", "0")
        .initial("TOTALDEBITO", "0")
        .initial("TOTALCHEQUE", "0")
        .initial("TOTALCREDITO", "0")
        .initial("TOTALOTRO", "0")
        .initial("MONTOMOV", "0");
}

}  // namespace clinora::core
