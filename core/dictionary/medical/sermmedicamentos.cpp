#include "core/dictionary/medical/sermmedicamentos.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(SERMMEDICAMENTOS, SERMM, "SERMMedicamentos", 4) {
    d.name(DCT.SERMMEDICAMENTOS)
        .related("SERBLABORATORIOS")
        .related("SERBPRINCIPIOACT")
        .related("SERBFARMACOLOGICO")
        .related("SERVIDORES")
        .inFile("CODSER", "Código  Servidor", "SERVIDORES", "SVD:KEYSVD01", "SVD:CODSER", "Servidores")
        .inFile("NOM_LAB", "Nombre laboratorio", "SERBLABORATORIOS", "SERBL:KEYSERBL01", "SERBL:NOM_LAB",
                "SERBLaboratorios")
        .inFile("PRINCIPIOACTIVO", "Nombre Principio activo", "SERBPRINCIPIOACT", "SERBP:KEYSERBP01",
                "SERBP:PRINCIPIOACTIVO", "SERBPrincipioAct")
        .inFile("FARMACOLOGICO", "Nombre indice Farmacologico", "SERBFARMACOLOGICO", "SERBF:KEYSERBF01",
                "SERBF:FARMACOLOGICO", "SERBFarmacologico")
        .initial("NOM_LAB", " SELECCIONE")
        .initial("PRINCIPIOACTIVO", " SELECCIONE")
        .initial("FARMACOLOGICO", " SELECCIONE");
}

}  // namespace clinora::core
