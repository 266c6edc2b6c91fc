/*
 * Declares the accounting lines of bank movements, with links out to beneficiary and cost centre.
 */
#include "core/dictionary/files/conbanco.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(CONBANCO, CON, "Conbanco", 7) {
    // The beneficiary is matched by NOMBRE, not by a code; CODTER takes no part in the link.
    d.name(DCT.CONBANCO)
        .related("MOVBANCO")
        .related("CUENTAS")
        .relation("BENEFICIARIOS", "BEN:KEYBEN01", Action::None, Action::None, {{"CON:NOMBRE", "BEN:NOMBRE"}})
        .relation("CENTROSCOSTOS", "CEN:KEYCEN01", Action::None, Action::None, {{"CON:CODCC", "CEN:CENTROCOSTO"}});
}

}  // namespace clinora::core
