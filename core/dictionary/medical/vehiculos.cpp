/*
 * Relates a vehicle by PLACA to its order headers with one Cascade action, and names VEHMARCAS and
 * VEHVERSION as counterparts.
 */
#include "core/dictionary/medical/vehiculos.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(VEHICULOS, VEH, "Vehiculos", 11) {
    d.name(DCT.VEHICULOS)
        .relation("VEHODCH", "VEHH:KEYVEHSH02", Action::None, Action::Cascade, {{"VEH:PLACA", "VEHH:PLACA"}})
        .related("VEHMARCAS")
        .related("VEHVERSION");
}

}  // namespace clinora::core
