/*
 * Relates an order header by CONTROL to its lines with one Cascade action, and names VEHICULOS as
 * its counterpart.
 */
#include "core/dictionary/medical/vehodch.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(VEHODCH, VEHH, "VehODCH", 5) {
    d.name(DCT.VEHODCH)
        .relation("VEHODCD", "VEHD:KEYVEHSD01", Action::None, Action::Cascade, {{"VEHH:CONTROL", "VEHD:CONTROL"}})
        .related("VEHICULOS");
}

}  // namespace clinora::core
