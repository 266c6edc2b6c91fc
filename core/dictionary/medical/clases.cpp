#include "core/dictionary/medical/clases.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(CLASES, CLA, "Clases", 4) {
    d.name(DCT.CLASES)
        .relation("PROCLIMLCLASES", "PROC:KEYPROC02", Action::None, Action::Restrict,
                  {{"CLA:NOMBREPLAN", "PROC:NOMBREPLAN"}});
}
CLINORA_DECLARE_ALIAS(ACLASES, ACLA, "AClases", 4, CLASES) {}

}  // namespace clinora::core
