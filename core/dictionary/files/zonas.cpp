/*
 * Declares ZONAS, related to PROCLIML, with MARCA starting at 0.
 */
#include "core/dictionary/files/zonas.hpp"

namespace clinora::core {

CLINORA_DECLARE(ZONAS, ZON, "Zonas", 5) { d.name(DCT.ZONAS).related("PROCLIML").initial("MARCA", "0"); }

}  // namespace clinora::core
