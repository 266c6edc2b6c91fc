/*
 * Declares PFMENRPTMEDIPRE, whose new rows start with POSICION at 0.
 */
#include "core/dictionary/files/pfmenrptmedipre.hpp"

namespace clinora::core {

CLINORA_DECLARE(PFMENRPTMEDIPRE, RPT1, "PfMenRptMedipre", 2) { d.name(DCT.PFMENRPTMEDIPRE).initial("POSICION", "0"); }

}  // namespace clinora::core
