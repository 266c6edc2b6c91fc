/*
 * Declares TIPOSCOMERCIO, related to PROCLIML, with TIPODESCRIP starting at 0.
 */
#include "core/dictionary/files/tiposcomercio.hpp"

namespace clinora::core {

CLINORA_DECLARE(TIPOSCOMERCIO, TIPC, "TiposComercio", 2) {
    d.name(DCT.TIPOSCOMERCIO).related("PROCLIML").initial("TIPODESCRIP", "0");
}

}  // namespace clinora::core
