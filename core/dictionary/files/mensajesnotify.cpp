/*
 * Declares MENSAJESNOTIFY, whose new rows start with ESTADO at 0.
 */
#include "core/dictionary/files/mensajesnotify.hpp"

namespace clinora::core {

CLINORA_DECLARE(MENSAJESNOTIFY, NTS, "MENSAJESNOTIFY", 1) { d.name(DCT.MENSAJESNOTIFY).initial("ESTADO", "0"); }

}  // namespace clinora::core
