/*
 * Registers the coverages of an affiliate; both links are declared by the tables on the other
 * side. TIPOCONSUMO starts at 1, Por Monto.
 */
#include "core/dictionary/medical/hcmcontratosco.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(HCMCONTRATOSCO, AFCO, "HCMContratosCO", 1) {
    d.name(DCT.HCMCONTRATOSCO)
        .related("HCMCONTRATOSAF")
        .related("HCMATENCIONES")
        .inList("TIPOCONSUMO", "Tipo Consumo 1 Por Monto - 2 Por Veces", "]1[]2[", "'Por Monto','Por Veces'")
        .initial("TIPOCONSUMO", "1");
}

}  // namespace clinora::core
