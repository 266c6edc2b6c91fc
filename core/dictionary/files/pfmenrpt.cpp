/*
 * Declares PFMENRPT, whose new rows start with POSICION at 0.
 */
#include "core/dictionary/files/pfmenrpt.hpp"

namespace clinora::core {

CLINORA_DECLARE(PFMENRPT, RPT, "PfMenRpt", 3) { d.name(DCT.PFMENRPT).initial("POSICION", "0"); }

}  // namespace clinora::core
