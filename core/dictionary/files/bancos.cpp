/*
 * Declares the bank file with its links and starting values, then two aliases whose empty bodies
 * add nothing.
 */
#include "core/dictionary/files/bancos.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(BANCOS, BAN, "Bancos", 52) {
    // Both keyed links match on the bank code and carry Restrict as their second action. The
    // related calls give just a file name; for CPDOCUML the fields are paired in that file's own
    // declaration.
    d.name(DCT.BANCOS)
        .relation("SALDOBANCOS", "SAB:KEYSAB01", Action::None, Action::Restrict, {{"BAN:CODIGO", "SAB:CODIGO"}})
        .relation("MOVBANCO", "MOV:KEYMOV04", Action::None, Action::Restrict, {{"BAN:CODIGO", "MOV:CODIGO"}})
        .related("CUENTAS")
        .related("CPDOCUML")
        .related("TEMPCPDOCU")
        .initial("MARCA", "0")
        .initial("BANCOINTERNO", "0")
        .initial("IDB", "0")
        .initial("PORIDB", "0")
        .initial("MONTOIDB", "0");
}
CLINORA_DECLARE_ALIAS(BAN1ALIAS, ABAN1, "BAN1Alias", 52, BANCOS) {}
CLINORA_DECLARE_ALIAS(BAN2ALIAS, ABAN2, "BAN2Alias", 52, BANCOS) {}

}  // namespace clinora::core
