/*
 * Ties each level-1 region to its level-2 regions by name through KEYENG201, whose first component
 * is that name.
 */
#include "core/dictionary/files/entidadgeo1.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(ENTIDADGEO1, ENG1, "EntidadGeo1", 0) {
    d.name(DCT.ENTIDADGEO1)
        .related("PROCLIML")
        .relation("ENTIDADGEO2", "ENG2:KEYENG201", Action::Cascade, Action::Restrict,
                  {{"ENG1:NOMBREEGEO1", "ENG2:NOMBREEGEO1"}});
}

}  // namespace clinora::core
