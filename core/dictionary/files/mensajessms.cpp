/*
 * Declares MENSAJESSMS, whose new rows start with ESTADO at 0.
 */
#include "core/dictionary/files/mensajessms.hpp"

namespace clinora::core {

CLINORA_DECLARE(MENSAJESSMS, SMS, "MENSAJESSMS", 1) { d.name(DCT.MENSAJESSMS).initial("ESTADO", "0"); }

}  // namespace clinora::core
