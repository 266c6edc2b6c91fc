/*
 * Names VEHODCH as the counterpart of a line, relates CODPRO to the inventory without actions, and
 * starts ENTREGADO at 0.
 */
#include "core/dictionary/medical/vehodcd.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(VEHODCD, VEHD, "VehODCD", 3) {
    d.name(DCT.VEHODCD)
        .related("VEHODCH")
        .relation("INVENTML", "INV:KEYINV01", Action::None, Action::None, {{"VEHD:CODPRO", "INV:CODPRO"}})
        .initial("ENTREGADO", "0");
}

}  // namespace clinora::core
