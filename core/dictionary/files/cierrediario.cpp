#include "core/dictionary/files/cierrediario.hpp"

namespace clinora::core {

CLINORA_DECLARE(CIERREDIARIO, TCD, "CierreDiario", 9) {
    d.name(DCT.CIERREDIARIO)
        .inList("TIPOMOV", "Tipo de movimiento", "]A[]D[", "'Asignación','Deducción'")
        .initial("TOTEFECTIVO", "0")
        .initial("TOTALDEBITO", "0")
        .initial("TOTALCHEQUE", "0")
        .initial("TOTALCREDITO", "0")
        .initial("TOTALOTRO", "0")
        .initial("TIPOMOV", "A")
        .initial("MONTOMOV", "0");
}

}  // namespace clinora::core
