/*
 * Declares TPCOMVEN, related to VENDEDORES, with VENDMIXTO starting at 0.
 */
#include "core/dictionary/files/tpcomven.hpp"

namespace clinora::core {

CLINORA_DECLARE(TPCOMVEN, TPC, "TPCOMVEN", 7) { d.name(DCT.TPCOMVEN).related("VENDEDORES").initial("VENDMIXTO", "0"); }

}  // namespace clinora::core
