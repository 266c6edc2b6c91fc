/*
 * Registers the ranges of a plan; a range can't be deleted while HCMEDADESPLAN still has bands
 * with its RANGO (delete restrict).
 */
#include "core/dictionary/medical/hcmrangoplan.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(HCMRANGOPLAN, RANG, "HCMRangoPlan", 1) {
    d.name(DCT.HCMRANGOPLAN)
        .related("HCMCABECERAPLAN")
        .relation("HCMEDADESPLAN", "HEDA:KEYEDA01", Action::None, Action::Restrict, {{"RANG:RANGO", "HEDA:RANGO"}});
}
CLINORA_DECLARE_ALIAS(ACMRANGOSALIAS, ARANG, "ACMRangosAlias", 1, HCMRANGOPLAN) {}

}  // namespace clinora::core
