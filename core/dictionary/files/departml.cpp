/*
 * Declares the relations of DEPARTML and the start value of TIENEHIJOS; ATRIBUTOS and INVENTML are
 * both matched on CODIGO, but only INVENTML carries a Restrict action.
 */
#include "core/dictionary/files/departml.hpp"

namespace clinora::core {

CLINORA_DECLARE(DEPARTML, DEP, "DepartML", 11) {
    using Action = data::RelationAction;
    d.name(DCT.DEPARTML)
        .related("SERBAREMOSC")
        .related("TEMPDETMOV")
        .relation("ATRIBUTOS", "ATR:KEYCAM02", Action::None, Action::None, {{"DEP:CODIGO", "ATR:CODIGO"}})
        .relation("INVENTML", "INV:KEYINV06", Action::None, Action::Restrict, {{"DEP:CODIGO", "INV:CODIGO"}})
        .initial("TIENEHIJOS", "0");
}

}  // namespace clinora::core
