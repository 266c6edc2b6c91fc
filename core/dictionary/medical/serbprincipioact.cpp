#include "core/dictionary/medical/serbprincipioact.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(SERBPRINCIPIOACT, SERBP, "SERBPrincipioAct", 1) {
    d.name(DCT.SERBPRINCIPIOACT)
        .relation("SERMMEDICAMENTOS", "SERMM:KEYSERMM03", Action::Cascade, Action::Restrict,
                  {{"SERBP:PRINCIPIOACTIVO", "SERMM:PRINCIPIOACTIVO"}})
        .relation("SERBMEDICAMENTOS", "SERBM:KEYSERBM03", Action::Cascade, Action::Restrict,
                  {{"SERBP:PRINCIPIOACTIVO", "SERBM:PRINCIPIOACTIVO"}});
}

}  // namespace clinora::core
