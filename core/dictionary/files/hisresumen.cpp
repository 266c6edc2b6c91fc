/*
 * Declares HISRESUMEN with its name from DCT and no relation.
 */
#include "core/dictionary/files/hisresumen.hpp"

namespace clinora::core {

CLINORA_DECLARE(HISRESUMEN, HRE, "HisResumen", 50) { d.name(DCT.HISRESUMEN); }

}  // namespace clinora::core
