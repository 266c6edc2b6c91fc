/*
 * Declares OBSERVACIONES and links it to TEMPCPDOCU by CONTROL, with no action on either side.
 */
#include "core/dictionary/files/observaciones.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(OBSERVACIONES, OBS, "Observaciones", 3) {
    d.name(DCT.OBSERVACIONES)
        .related("CPDOCUML")
        .relation("TEMPCPDOCU", "CPT:KEYCPD01", Action::None, Action::None, {{"OBS:CONTROL", "CPT:CONTROL"}});
}

}  // namespace clinora::core
