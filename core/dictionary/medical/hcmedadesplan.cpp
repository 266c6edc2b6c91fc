/*
 * Registers the amounts per age band and an alias; HCMRANGOPLAN declares the link by RANGO.
 */
#include "core/dictionary/medical/hcmedadesplan.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(HCMEDADESPLAN, HEDA, "HCMEdadesPlan", 1) { d.name(DCT.HCMEDADESPLAN).related("HCMRANGOPLAN"); }
CLINORA_DECLARE_ALIAS(AHEDA1ALIAS, AHEDA, "AHEDA1Alias", 1, HCMEDADESPLAN) {}

}  // namespace clinora::core
