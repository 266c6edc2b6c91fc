/*
 * Declares the day-closing file by running the shared helper first and then adding its own
 * starting values.
 */
#include "core/dictionary/files/cierrediario.hpp"

namespace clinora::core {

void declareDayClosingRow(Declaration& d) {
    // Each allowed value stands between ] and [, and the texts follow in the same order: A is
    // Asignación, D is Deducción.
    d.inList("TIPOMOV", "Tipo de movimiento", "]A[]D[", "'Asignación','Deducción'");
    for (const char* f : {"TOTEFECTIVO", "TOTALDEBITO", "TOTALCHEQUE", "TOTALCREDITO", "TOTALOTRO"}) d.initial(f, "0");
}

CLINORA_DECLARE(CIERREDIARIO, TCD, "CierreDiario", 9) {
    d.name(DCT.CIERREDIARIO);
    declareDayClosingRow(d);
    // The helper sets neither of these two, so each caller decides how its rows start.
    d.initial("TIPOMOV", "A").initial("MONTOMOV", "0");
}

}  // namespace clinora::core
