/*
 * Ties an attention to its client, its affiliate's coverage and its diagnosis, and sets which
 * values its fields accept. Those links carry no update or delete action. The bond with
 * HCMCONTRATOSAF is only named here; its key and its delete restriction stand in that table's own
 * entry.
 */
#include "core/dictionary/medical/hcmatenciones.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(HCMATENCIONES, ATEN, "HCMAtenciones", 4) {
    // A coverage is identified by CONTROLAFILIADO and CODCOBERTURA together, so alsoLink adds the
    // affiliate to the lookup; CODCOBERTURA alone would also match the same coverage of other
    // affiliates.
    d.name(DCT.HCMATENCIONES)
        .related("HCMCONTRATOSAF")
        .relation("HCMDIRECTORIO", "HDIR:KEYSICLI01", Action::None, Action::None, {{"ATEN:CODCLI", "HDIR:CODCLI"}})
        .relation("HCMCONTRATOSCO", "AFCO:KEYAFCO01", Action::None, Action::None,
                  {{"ATEN:CONTROLAFILIADO", "AFCO:CONTROLAFILIADO"}, {"ATEN:CODCOBERTURA", "AFCO:CODCOBERTURA"}})
        .relation("HCMDIAGNOSTICOS", "DIAG:KEYDIAG01", Action::None, Action::None,
                  {{"ATEN:DIAGNOSTICO", "DIAG:DIAGNOSTICO"}})
        .inFile("CODCOBERTURA", "Codigo Cobertura afectada", "HCMCONTRATOSCO", "AFCO:KEYAFCO01", "AFCO:CODCOBERTURA",
                "HCMContratosCO")
        .alsoLink("CONTROLAFILIADO", "AFCO:CONTROLAFILIADO")
        .inFile("CEDULAAFI", "Cedula Afiliado", "HCMCONTRATOSAF", "HCAF:KEYHCAF05", "HCAF:CEDULAAFI", "HCMContratosAF")
        .inFile("DIAGNOSTICO", "Diagnostico", "HCMDIAGNOSTICOS", "DIAG:KEYDIAG01", "DIAG:DIAGNOSTICO",
                "HCMDiagnosticos")
        .inList("ESTADOATENCION", "Situacion de la atencion (Abierta - Cerrada)", "]Abierta[]Cerrada[",
                "'Abierta','Cerrada'");
}
CLINORA_DECLARE_ALIAS(ATEN1ALIAS, AATEN, "ATEN1Alias", 4, HCMATENCIONES) {}
CLINORA_DECLARE_ALIAS(ATEN2ALIAS, AATEN2, "ATEN2Alias", 4, HCMATENCIONES) {}

}  // namespace clinora::core
