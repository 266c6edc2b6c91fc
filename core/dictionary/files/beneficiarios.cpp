/*
 * Names the beneficiary file and relates it to MOVBANCO and CONBANCO.
 */
#include "core/dictionary/files/beneficiarios.hpp"

namespace clinora::core {

CLINORA_DECLARE(BENEFICIARIOS, BEN, "Beneficiarios", 11) {
    d.name(DCT.BENEFICIARIOS).related("MOVBANCO").related("CONBANCO");
}

}  // namespace clinora::core
