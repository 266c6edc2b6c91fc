#include "core/dictionary/medical/serbmedicamentos.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(SERBMEDICAMENTOS, SERBM, "SERBMedicamentos", 3) {
    d.name(DCT.SERBMEDICAMENTOS)
        .related("SERBLABORATORIOS")
        .related("SERBPRINCIPIOACT")
        .related("SERBFARMACOLOGICO")
        .inFile("NOM_LAB", "Nombre laboratorio", "SERBLABORATORIOS", "SERBL:KEYSERBL01", "SERBL:NOM_LAB",
                "SERBLaboratorios")
        .inFile("PRINCIPIOACTIVO", "Nombre Principio activo", "SERBPRINCIPIOACT", "SERBP:KEYSERBP01",
                "SERBP:PRINCIPIOACTIVO", "SERBPrincipioAct")
        .inFile("FARMACOLOGICO", "Nombre indice Farmacologico", "SERBFARMACOLOGICO", "SERBF:KEYSERBF01",
                "SERBF:FARMACOLOGICO", "SERBFarmacologico");
}

}  // namespace clinora::core
