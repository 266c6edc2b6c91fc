/*
 * Registers the class table; deleting a class takes the GYMDCLASES rows with the same CODCLASES
 * along (delete cascade).
 */
#include "core/dictionary/medical/gymhclases.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(GYMHCLASES, GYMHC, "GYMHClases", 11) {
    d.name(DCT.GYMHCLASES)
        .relation("GYMDCLASES", "GYMDC:KEYGYMDC01", Action::None, Action::Cascade,
                  {{"GYMHC:CODCLASES", "GYMDC:CODCLASES"}});
}

}  // namespace clinora::core
