#include "core/dictionary/files/tabheader.hpp"

namespace clinora::core {

CLINORA_DECLARE(TABHEADER, HTA, "TabHeader", 2) {
    d.name(DCT.TABHEADER)
        .related("ATRIBUTOS")
        .relation("TABDETALLE", "DTA:KEYDTA01", data::RelationAction::None, data::RelationAction::Restrict,
                  {{"HTA:CODORGH", "DTA:CODORGH"}});
}

}  // namespace clinora::core
