/*
 * Declares the bank movement file with its relations and starting values, then a second position
 * on it.
 */
#include "core/dictionary/files/movbanco.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(MOVBANCO, MOV, "Movbanco", 14) {
    // Deleting a movement also takes its CONBANCO rows, while documents linked through CONTROLCH
    // stay. MARCAR is part of KEYMOV03, so its 0 also decides where a new row sorts there.
    d.name(DCT.MOVBANCO)
        .related("BANCOS")
        .related("SALDOBANCOS")
        .relation("CONBANCO", "CON:KEYCON01", Action::None, Action::Cascade, {{"MOV:CONTROL", "CON:CONTROL"}})
        .relation("BENEFICIARIOS", "BEN:KEYBEN01", Action::None, Action::None, {{"MOV:BENEFICIARIO", "BEN:NOMBRE"}})
        .relation("CPDOCUML", "CPD:KEYCPD07", Action::None, Action::None, {{"MOV:CONTROL", "CPD:CONTROLCH"}})
        .relation("TEMPCPDOCU", "CPT:KEYCPD07", Action::None, Action::None, {{"MOV:CONTROL", "CPT:CONTROLCH"}})
        .initial("AUTMAN", "0")
        .initial("MARCAR", "0")
        .initial("OTRAPLAZA", "0")
        .initial("PORIDB", "0")
        .initial("MONTOIDB", "0")
        .initial("REPCAJA", "0");
}
CLINORA_DECLARE_ALIAS(MOVALIAS, AMOV, "MOVAlias", 14, MOVBANCO) {}

}  // namespace clinora::core
