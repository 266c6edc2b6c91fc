/*
 * Registers ATRIBUTOS with its related files and one initial value.
 */
#include "core/dictionary/files/atributos.hpp"

namespace clinora::core {

CLINORA_DECLARE(ATRIBUTOS, ATR, "Atributos", 7) {
    using Action = data::RelationAction;
    // In each relation the first action is for updates, the second for deletes: Restrict applies
    // only to deleting.
    d.name(DCT.ATRIBUTOS)
        .relation("ATRIBUTOSXPRODUCTO", "PCA:KEYPCA02", Action::None, Action::Restrict, {{"ATR:ID", "PCA:ID"}})
        .relation("TABHEADER", "HTA:KEYHTA01", Action::None, Action::None, {{"ATR:CODORGH", "HTA:CODORGH"}})
        .related("DEPARTML")
        .initial("BUSQUEDAS", "0");
}

}  // namespace clinora::core
