/*
 * Names the file and relates it to CPDOCUML, whose declaration pairs the fields.
 */
#include "core/dictionary/files/cpdocuaux.hpp"

namespace clinora::core {

CLINORA_DECLARE(CPDOCUAUX, CPA, "CpdocuAux", 2) { d.name(DCT.CPDOCUAUX).related("CPDOCUML"); }

}  // namespace clinora::core
