/*
 * Ties BANCOS and CONBANCO to CUENTAS by CUENTACON, each under a Cascade and a Restrict action,
 * and starts the five Byte fields at "0".
 */
#include "core/dictionary/files/cuentas.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(CUENTAS, CUE, "Cuentas", 6) {
    d.name(DCT.CUENTAS)
        .relation("BANCOS", "BAN:KEYBAN02", Action::Cascade, Action::Restrict, {{"CUE:CUENTACON", "BAN:CUENTACON"}})
        .relation("CONBANCO", "CON:KEYCON02", Action::Cascade, Action::Restrict, {{"CUE:CUENTACON", "CON:CUENTACON"}})
        .initial("MARCA", "0")
        .initial("CC", "0")
        .initial("TER", "0")
        .initial("MOV", "0")
        .initial("BAS", "0");
}

}  // namespace clinora::core
