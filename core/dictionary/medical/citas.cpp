#include "core/dictionary/medical/citas.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(CITAS, CIT, "Citas", 12) {
    d.name(DCT.CITAS)
        .relation("HCMDIRECTORIO", "HDIR:KEYSICLI01", Action::None, Action::None, {{"CIT:CODCLI", "HDIR:CODCLI"}})
        .related("PROCLIML")
        .related("SERVIDORES")
        .related("INVENTML")
        // By code alone, whatever the register type: the form's OK then asks for a customer.
        .inFile("CODIGO", "Código del Paciente", "PROCLIML", "PRO:KEYPRO03", "PRO:CODIGO", "ProCliML")
        .inFile("CODSER", "Código  Servidor", "SERVIDORES", "SVD:KEYSVD01", "SVD:CODSER", "Servidores")
        .inList("SITCITA", "Situacion de la Cita 0 Pendente, 1 Finalizada, 2 Confirmada", "]0[]1[]2[",
                "'0 Pendiente','1 Finalizada','2 Confirmada'")
        .inList("TIPOCONSULTA",
                "Tipo consulta (Consulta 1ra vez,Consulta control,Estudio,Rev. estudio,Visita medica,Otros)",
                "]Consulta 1ra vez[]Consulta control[]Estudio[]Rev. estudio[]Visita medica[]Otros[",
                "'Consulta 1ra vez','Consulta control','Estudio','Rev. estudio','Visita medica','Otros'")
        .inList("SEGUROPAR", "Seguro o particular", "]Seguro[]Particular[", "'Seguro','Particular'")
        .initial("SITCITA", "0")
        .initial("TIPOCONSULTA", "Consulta 1ra vez")
        .initial("SEGUROPAR", "Seguro");
}
CLINORA_DECLARE_ALIAS(CITALIAS, CIT1, "CITAlias", 12, CITAS) {}

}  // namespace clinora::core
