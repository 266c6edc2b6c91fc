/*
 * Registers the kinship names that HCMCONTRATOSAF accepts in PARENTESCO and links to itself.
 */
#include "core/dictionary/medical/hcmparentescos.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(HCMPARENTESCOS, HPAR, "HCMParentescos", 1) { d.name(DCT.HCMPARENTESCOS).related("HCMCONTRATOSAF"); }

}  // namespace clinora::core
