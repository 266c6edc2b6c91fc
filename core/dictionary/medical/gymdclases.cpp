#include "core/dictionary/medical/gymdclases.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(GYMDCLASES, GYMDC, "GYMDClases", 12) {
    d.name(DCT.GYMDCLASES)
        .related("GYMHCLASES")
        .relation("PROCLIML", "PRO:KEYPRO03", Action::None, Action::None, {{"GYMDC:CODIGO", "PRO:CODIGO"}})
        .initial("AFILIADOCONDEUDA", "0");
}

}  // namespace clinora::core
