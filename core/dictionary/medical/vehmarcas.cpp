/*
 * Relates a brand by VEH_MARCA to its vehicles and its versions, with Action::None throughout, so
 * neither relation carries a change over to them.
 */
#include "core/dictionary/medical/vehmarcas.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(VEHMARCAS, VEHMA, "VehMarcas", 10) {
    d.name(DCT.VEHMARCAS)
        .relation("VEHICULOS", "VEH:KEYVEH02", Action::None, Action::None, {{"VEHMA:VEH_MARCA", "VEH:VEH_MARCA"}})
        .relation("VEHVERSION", "VEHVER:KEYVEHVE01", Action::None, Action::None,
                  {{"VEHMA:VEH_MARCA", "VEHVER:VEH_MARCA"}});
}

}  // namespace clinora::core
