/*
 * Registers the scales, the top level above SERBAREMOSB and SERBAREMOSC.
 */
#include "core/dictionary/medical/serbaremosa.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(SERBAREMOSA, BARA, "SERBaremosA", 1) {
    // SERBAREMOSC restricts updates too, so a scale can be renamed only while no product row names
    // it.
    d.name(DCT.SERBAREMOSA)
        .related("PROCLIML")
        .relation("SERBAREMOSC", "BARC:KEYBARC02", Action::Restrict, Action::Restrict,
                  {{"BARA:NOMBREBAREMO", "BARC:NOMBREBAREMO"}})
        .relation("SERBAREMOSB", "BARB:KEYBARB01", Action::Cascade, Action::Restrict,
                  {{"BARA:NOMBREBAREMO", "BARB:NOMBREBAREMO"}});
}

}  // namespace clinora::core
