#include "core/dictionary/medical/hcmrangoplan.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(HCMRANGOPLAN, RANG, "HCMRangoPlan", 0) {
    d.name(DCT.HCMRANGOPLAN)
        .related("HCMCABECERAPLAN")
        .relation("HCMEDADESPLAN", "HEDA:KEYEDA01", Action::None, Action::Restrict, {{"RANG:RANGO", "HEDA:RANGO"}});
}
CLINORA_DECLARE_ALIAS(ACMRANGOSALIAS, ARANG, "ACMRangosAlias", 0, HCMRANGOPLAN) {}

}  // namespace clinora::core
