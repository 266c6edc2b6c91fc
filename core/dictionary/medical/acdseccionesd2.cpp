#include "core/dictionary/medical/acdseccionesd2.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(ACDSECCIONESD2, ACDSD2, "ACDSeccionesD2", 12) {
    d.name(DCT.ACDSECCIONESD2)
        .related("ACDSECCIONESH")
        .relation("PROCLIML", "PRO:KEYPRO03", Action::None, Action::None, {{"ACDSD2:CODIGO", "PRO:CODIGO"}})
        .relation("ACDSECCIONESD21", "ACDSD21:KEYACDS2101", Action::None, Action::Cascade,
                  {{"ACDSD2:CODIGO", "ACDSD21:CODIGO"}, {"ACDSD2:CODIGOSEC", "ACDSD21:CODIGOSEC"}})
        .inFile("CODIGO", "Código del Cliente o Proveedor", "PROCLIML", "PRO:KEYPRO03", "PRO:CODIGO", "ProCliML");
}

}  // namespace clinora::core
