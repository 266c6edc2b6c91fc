#include "core/dictionary/medical/acdseccionesd1.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(ACDSECCIONESD1, ACDSD1, "ACDSeccionesD1", 13) {
    d.name(DCT.ACDSECCIONESD1)
        .related("ACDSECCIONESH")
        .related("ACDMATERIAS")
        .inFile("CODIGOMAT", "Codigo Materia", "ACDMATERIAS", "ACDM:KEYACDM01", "ACDM:CODIGOMAT", "ACDMaterias");
}

}  // namespace clinora::core
