#include "core/dictionary/medical/serespecialidad.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(SERESPECIALIDAD, SESP, "SEREspecialidad", 1) {
    d.name(DCT.SERESPECIALIDAD)
        .relation("SERHHISTORIA", "SERHH:KEYSERHH04", Action::None, Action::Restrict,
                  {{"SESP:ESPECIALIDAD_ME", "SERHH:ESPECIALIDAD_ME"}})
        .relation("SERBANAMNESIS", "SERBA:KEYSERBA02", Action::Cascade, Action::Cascade,
                  {{"SESP:ESPECIALIDAD_ME", "SERBA:ESPECIALIDAD_ME"}})
        .relation("SERBCLINICO", "SERBC:KEYSERBC02", Action::Cascade, Action::Cascade,
                  {{"SESP:ESPECIALIDAD_ME", "SERBC:ESPECIALIDAD_ME"}})
        .related("SERVIDORES");
}

}  // namespace clinora::core
