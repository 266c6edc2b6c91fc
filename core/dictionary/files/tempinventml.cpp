/*
 * Declares TEMPINVENTML under DCT.TEMPINVENTML, with one range check and the starting values of
 * its flags.
 */
#include "core/dictionary/files/tempinventml.hpp"

namespace clinora::core {

CLINORA_DECLARE(TEMPINVENTML, INV1, "TEMPInventML", 29) {
    // The initial values cover every Byte and Short field of the record. They are matched by name
    // in text, so a renamed field must be renamed here too.
    d.name(DCT.TEMPINVENTML)
        .inRange("PORCOMISION", "Porcentaje de Comision del servidor", "0", "100")
        .initial("EXENTO", "0")
        .initial("MOVMES", "0")
        .initial("TIPINV", "0")
        .initial("TIPPRO", "0")
        .initial("MARCA", "0")
        .initial("USASERIAL", "0")
        .initial("PROCOMPUESTO", "0")
        .initial("USASERVIDOR", "0")
        .initial("ACTIVARCOMXMONTO", "0")
        .initial("GARANTIA", "0")
        .initial("PVPPORESCALA", "0")
        .initial("DESCALA1", "0")
        .initial("HESCALA1", "0")
        .initial("DESCALA2", "0")
        .initial("HESCALA2", "0")
        .initial("DESCALA3", "0")
        .initial("HESCALA3", "0");
}

}  // namespace clinora::core
