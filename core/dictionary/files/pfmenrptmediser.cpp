/*
 * Declares PFMENRPTMEDISER, whose new rows start with POSICION at 0.
 */
#include "core/dictionary/files/pfmenrptmediser.hpp"

namespace clinora::core {

CLINORA_DECLARE(PFMENRPTMEDISER, RPT2, "PfMenRptMediser", 2) { d.name(DCT.PFMENRPTMEDISER).initial("POSICION", "0"); }

}  // namespace clinora::core
