/*
 * Registers the plan header and guards its deletion: a plan stays while HCMRANGOPLAN or
 * HCMDETALLEPLAN has rows with its CODPLAN (delete restrict). Contracts and quotes hold their
 * links in their own entries.
 */
#include "core/dictionary/medical/hcmcabeceraplan.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(HCMCABECERAPLAN, HCAB, "HCMCabeceraPlan", 1) {
    d.name(DCT.HCMCABECERAPLAN)
        .relation("HCMRANGOPLAN", "RANG:KEYRANG02", Action::None, Action::Restrict, {{"HCAB:CODPLAN", "RANG:CODPLAN"}})
        .relation("HCMDETALLEPLAN", "HDET:KEYDETPH01", Action::None, Action::Restrict,
                  {{"HCAB:CODPLAN", "HDET:CODPLAN"}})
        .related("HCMCPRESUPUESTOS")
        .related("HCMCONTRATOS");
}
CLINORA_DECLARE_ALIAS(AHCAB1ALIAS, AHCAB1, "AHCAB1Alias", 1, HCMCABECERAPLAN) {}

}  // namespace clinora::core
