/*
 * Declares TEMPVENCIDOS and its alias under DCT.CPDOCVENTMP.
 */
#include "core/dictionary/files/tempvencidos.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(TEMPVENCIDOS, CPV, "TEMPVENCIDOS", 42) {
    // A PROCLIML row is found by TIPREG and CODIGO together, as CODIGO alone does not name it
    // here; neither side cascades or restricts.
    d.name(DCT.CPDOCVENTMP)
        .relation("PROCLIML", "PRO:KEYPRO01", Action::None, Action::None,
                  {{"CPV:TIPREG", "PRO:TIPREG"}, {"CPV:CODIGO", "PRO:CODIGO"}})
        .inRange("DIASVEN", "Días de Vencimiento", "0", "999")
        .initial("MARCARE", "0")
        .initial("TIPO_ANALISIS", "0");
}
CLINORA_DECLARE_ALIAS(CPDVTMPALIAS, ALI, "CpdVTmpAlias", 42, TEMPVENCIDOS) {}

}  // namespace clinora::core
