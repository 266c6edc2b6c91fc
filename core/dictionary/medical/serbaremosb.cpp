/*
 * Registers the groups of a scale, the level between SERBAREMOSA and the product rows of
 * SERBAREMOSC.
 */
#include "core/dictionary/medical/serbaremosb.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(SERBAREMOSB, BARB, "SERBaremosB", 1) {
    // The four fields together identify a group, so the restriction must compare all four; with
    // fewer, products of a neighbouring group would block its change or deletion. The three
    // SERBNIVEL links only look rows up.
    d.name(DCT.SERBAREMOSB)
        .relation("SERBAREMOSC", "BARC:KEYBARC01", Action::Restrict, Action::Restrict,
                  {{"BARB:NOMBREBAREMO", "BARC:NOMBREBAREMO"},
                   {"BARB:CODIGO", "BARC:CODIGO"},
                   {"BARB:GRUPOINV", "BARC:GRUPOINV"},
                   {"BARB:LINEAINV", "BARC:LINEAINV"}})
        .relation("SERBNIVEL2", "SERBN2:KEYSERBN201", Action::None, Action::None,
                  {{"BARB:GRUPOINV", "SERBN2:GRUPOINV"}})
        .relation("SERBNIVEL3", "SERBN3:KEYSERBN301", Action::None, Action::None,
                  {{"BARB:LINEAINV", "SERBN3:LINEAINV"}})
        .relation("SERBNIVEL1", "SERBN1:KEYSERBN101", Action::None, Action::None, {{"BARB:CODIGO", "SERBN1:CODIGO"}})
        .related("SERBAREMOSA");
}

}  // namespace clinora::core
