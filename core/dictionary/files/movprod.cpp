/*
 * Declares MOVPROD with TIPINV and CANTULTVENT starting at 0.
 */
#include "core/dictionary/files/movprod.hpp"

namespace clinora::core {

CLINORA_DECLARE(MOVPROD, MPRD, "MOVPROD", 3) { d.name(DCT.MOVPROD).initial("TIPINV", "0").initial("CANTULTVENT", "0"); }

}  // namespace clinora::core
