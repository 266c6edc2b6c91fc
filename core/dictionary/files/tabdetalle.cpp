#include "core/dictionary/files/tabdetalle.hpp"

namespace clinora::core {

// A value code is unique only within its table: the product values it
// cascades to are those of this table and this code.
CLINORA_DECLARE(TABDETALLE, DTA, "TabDetalle", 2) {
    d.name(DCT.TABDETALLE)
        .relation("ATRIBUTOSXPRODUCTO", "PCA:KEYPCA03", data::RelationAction::None, data::RelationAction::Cascade,
                  {{"DTA:CODORGD", "PCA:CODORGD"}, {"DTA:CODORGH", "PCA:CODORGH"}})
        .related("TABHEADER");
}

}  // namespace clinora::core
