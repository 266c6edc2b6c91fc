#include "core/dictionary/medical/serhhistoria.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(SERHHISTORIA, SERHH, "SERHHistoria", 9) {
    d.name(DCT.SERHHISTORIA)
        .relation("SERHCLINICO", "SERHC:KEYSERHC01", Action::None, Action::Cascade,
                  {{"SERHH:CONTROLCHIS", "SERHC:CONTROLCHIS"}})
        .relation("SERHANAMNESIS", "SERHA:KEYSERHA01", Action::None, Action::Cascade,
                  {{"SERHH:CONTROLCHIS", "SERHA:CONTROLCHIS"}})
        .relation("HCMDIRECTORIO", "HDIR:KEYSICLI01", Action::None, Action::None, {{"SERHH:CODCLI", "HDIR:CODCLI"}})
        .related("PROCLIML")
        .related("SERESPECIALIDAD")
        .related("SERVIDORES")
        // A patient: the code among customers and patients only, never a supplier's.
        .inFile("CODIGO", "Código del Cliente o Paciente", "PROCLIML", "PRO:KEYPRO01", "PRO:CODIGO", "ProCliML",
                {{"PRO:TIPREG", "1"}})
        .inFile("CODSER", "Código  Servidor o Medico", "SERVIDORES", "SVD:KEYSVD01", "SVD:CODSER", "Servidores")
        .inFile("ESPECIALIDAD_ME", "Especialidad", "SERESPECIALIDAD", "SESP:KEYSESP01", "SESP:ESPECIALIDAD_ME",
                "SEREspecialidad")
        .inList("SEGUROPAR", "Seguro o particular", "]Seguro[]Particular[", "'Seguro','Particular'")
        .inList("TIPOCONSULTA", "Tipo consulta",
                "]Consulta 1ra vez[]Consulta control[]Estudio[]Rev. estudio[]Visita medica[]Otros[",
                "'Consulta 1ra vez','Consulta control','Estudio','Rev. estudio','Visita medica','Otros'")
        .inList("SITCITA", "Situacion de la Cita 0 Pendente, 1 Finalizada, 2 Confirmada", "]0[]1[]2[",
                "'0 Pendiente','1 Finalizada','2 Confirmada'")
        .initial("SEGUROPAR", "Seguro")
        .initial("TIPOCONSULTA", "Consulta 1ra vez")
        .initial("SITCITA", "0");
}
CLINORA_DECLARE_ALIAS(SERHHALIAS, SERHHA, "SERHHAlias", 9, SERHHISTORIA) {}

}  // namespace clinora::core
