/*
 * Registers the factors that contracts look up by number of instalments.
 */
#include "core/dictionary/medical/hcmfactores.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(HCMFACTORES, HFAC, "HCMFactores", 1) { d.name(DCT.HCMFACTORES).related("HCMCONTRATOS"); }

}  // namespace clinora::core
