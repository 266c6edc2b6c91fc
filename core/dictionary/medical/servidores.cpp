#include "core/dictionary/medical/servidores.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(SERVIDORES, SVD, "Servidores", 14) {
    d.name(DCT.SERVIDORES)
        .relation("SERHHISTORIA", "SERHH:KEYSERHH03", Action::None, Action::Restrict, {{"SVD:CODSER", "SERHH:CODSER"}})
        .relation("SERMMEDICAMENTOS", "SERMM:KEYSERMM00", Action::None, Action::None, {{"SVD:CODSER", "SERMM:CODSER"}})
        .relation("SERESPECIALIDAD", "SESP:KEYSESP01", Action::None, Action::None,
                  {{"SVD:ESPECIALIDAD_ME", "SESP:ESPECIALIDAD_ME"}})
        .relation("CITAS", "CIT:KEYCIT04", Action::None, Action::None, {{"SVD:CODSER", "CIT:CODSER"}})
        .relation("DETMOVML", "DET:KEYDET06", Action::None, Action::Restrict, {{"SVD:CODSER", "DET:CODSER"}})
        .related("CPDOCUML")
        .related("SERHRECIPES")
        .related("SERHISTORIAS")
        .inRange("PORCOMISION", "Porcentaje de Comision", "0", "100")
        .inRange("PORVENBAJO", "Porcentaje de Venta bajo el mínimio", "0", "100")
        .initial("LOAFECTARET", "0");
}
CLINORA_DECLARE_ALIAS(ALIASSERVIDORES, ASVD, "AliasServidores", 14, SERVIDORES) {}

}  // namespace clinora::core
