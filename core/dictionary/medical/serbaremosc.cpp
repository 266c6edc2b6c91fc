/*
 * Registers the product prices of a scale and starts SEIMPRIME at 0. The restrictions that protect
 * scales and groups are declared by those tables.
 */
#include "core/dictionary/medical/serbaremosc.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(SERBAREMOSC, BARC, "SERBaremosC", 1) {
    d.name(DCT.SERBAREMOSC)
        .related("SERBAREMOSA")
        .relation("DEPARTML", "DEP:KEYDEP01", Action::None, Action::None, {{"BARC:CODIGO", "DEP:CODIGO"}})
        .relation("INVENTML", "INV:KEYINV01", Action::None, Action::None, {{"BARC:CODPRO", "INV:CODPRO"}})
        .related("SERBAREMOSB")
        .initial("SEIMPRIME", "0");
}

}  // namespace clinora::core
