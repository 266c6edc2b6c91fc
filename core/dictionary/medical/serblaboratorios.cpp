#include "core/dictionary/medical/serblaboratorios.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(SERBLABORATORIOS, SERBL, "SERBLaboratorios", 3) {
    d.name(DCT.SERBLABORATORIOS)
        .relation("SERMMEDICAMENTOS", "SERMM:KEYSERMM02", Action::Cascade, Action::Restrict,
                  {{"SERBL:NOM_LAB", "SERMM:NOM_LAB"}})
        .relation("SERBMEDICAMENTOS", "SERBM:KEYSERBM02", Action::Cascade, Action::Restrict,
                  {{"SERBL:NOM_LAB", "SERBM:NOM_LAB"}});
}

}  // namespace clinora::core
