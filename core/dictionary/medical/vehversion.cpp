/*
 * Relates a version to vehicles by VEH_VERSION alone, without the brand, and names VEHMARCAS as
 * its counterpart.
 */
#include "core/dictionary/medical/vehversion.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(VEHVERSION, VEHVER, "VehVersion", 10) {
    d.name(DCT.VEHVERSION)
        .related("VEHMARCAS")
        .relation("VEHICULOS", "VEH:KEYVEH03", Action::None, Action::None, {{"VEHVER:VEH_VERSION", "VEH:VEH_VERSION"}});
}

}  // namespace clinora::core
