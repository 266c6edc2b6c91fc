/*
 * Registers the coverages of a plan; the restriction that keeps the plan while they exist is
 * declared in HCMCABECERAPLAN.
 */
#include "core/dictionary/medical/hcmdetalleplan.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(HCMDETALLEPLAN, HDET, "HCMDetallePlan", 11) {
    d.name(DCT.HCMDETALLEPLAN)
        .related("HCMCABECERAPLAN")
        .inList("TIPOCONSUMO", "Tipo Consumo", "]1[]2[", "'Por Monto','Por Veces'")
        .initial("TIPOCONSUMO", "1");
}
CLINORA_DECLARE_ALIAS(AHDET1ALIAS, AHDET1, "AHDET1Alias", 11, HCMDETALLEPLAN) {}

}  // namespace clinora::core
