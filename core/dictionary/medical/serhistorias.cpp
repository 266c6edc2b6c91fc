#include "core/dictionary/medical/serhistorias.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(SERHISTORIAS, SHIS, "SERHistorias", 6) {
    d.name(DCT.SERHISTORIAS)
        .relation("SERVIDORES", "SVD:KEYSVD01", Action::None, Action::None, {{"SHIS:CODSER", "SVD:CODSER"}})
        .relation("HCMDIAGNOSTICOS", "DIAG:KEYDIAG01", Action::None, Action::None,
                  {{"SHIS:DIAGNOSTICO", "DIAG:DIAGNOSTICO"}})
        .relation("HCMDIRECTORIO", "HDIR:KEYSICLI01", Action::None, Action::None, {})
        .related("PROCLIML")
        // A patient: the code among customers and patients only, never a supplier's.
        .inFile("CODIGO", "Código del Paciente", "PROCLIML", "PRO:KEYPRO01", "PRO:CODIGO", "ProCliML",
                {{"PRO:TIPREG", "1"}})
        .inFile("CODSER", "Código  Especialista", "SERVIDORES", "SVD:KEYSVD01", "SVD:CODSER", "Servidores");
}

}  // namespace clinora::core
