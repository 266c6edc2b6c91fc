/*
 * Ties level-2 regions to the level-3 regions that carry their name, and checks the level-1 name
 * they are filed under.
 */
#include "core/dictionary/files/entidadgeo2.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(ENTIDADGEO2, ENG2, "EntidadGeo2", 0) {
    d.name(DCT.ENTIDADGEO2)
        .related("PROCLIML")
        .related("ENTIDADGEO1")
        .relation("ENTIDADGEO3", "ENG3:KEYENG301", Action::Cascade, Action::Restrict,
                  {{"ENG2:NOMBREEGEO2", "ENG3:NOMBREEGEO2"}});
    // The level-1 name is looked up in ENTIDADGEO1 through KEYENG101, so the parent region has to
    // be stored first.
    d.inFile("NOMBREEGEO1", "Nombre entidad geografica 1", "ENTIDADGEO1", "ENG1:KEYENG101", "ENG1:NOMBREEGEO1",
             "EntidadGeo1");
}

}  // namespace clinora::core
