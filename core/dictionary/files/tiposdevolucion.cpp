/*
 * Declares TIPOSDEVOLUCION and relates it to three other files by label.
 */
#include "core/dictionary/files/tiposdevolucion.hpp"

namespace clinora::core {

CLINORA_DECLARE(TIPOSDEVOLUCION, DEV, "TiposDevolucion", 3) {
    d.name(DCT.TIPOSDEVOLUCION).related("TEMPDETMOV").related("TEMPCPDOCU").related("CPDOCUML");
}

}  // namespace clinora::core
