#include "core/dictionary/medical/acdseccionesd21.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(ACDSECCIONESD21, ACDSD21, "ACDSeccionesD21", 15) {
    d.name(DCT.ACDSECCIONESD21)
        .related("ACDSECCIONESD2")
        .related("ACDMATERIAS")
        .inFile("CODIGOMAT", "Codigo Materia", "ACDMATERIAS", "ACDM:KEYACDM01", "ACDM:CODIGOMAT", "ACDMaterias")
        .inList("NOTAFINAL", "Nota final Aprobado,Aplazado,NA,SI", "]Aprobado[]Aplazado[]No Asistio[]Sin Informacion[",
                "'Aprobado','Aplazado','No Asistio','Sin Informacion'")
        .initial("NOTAFINAL", "Sin Informacion");
}

}  // namespace clinora::core
