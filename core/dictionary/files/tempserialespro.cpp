/*
 * Declares TEMPSERIALESPRO under DCT.TMPSERIALES, related to INVENTML, with MARCA starting at 0.
 */
#include "core/dictionary/files/tempserialespro.hpp"

namespace clinora::core {

CLINORA_DECLARE(TEMPSERIALESPRO, TSE, "TEMPSERIALESPRO", 7) {
    d.name(DCT.TMPSERIALES).related("INVENTML").initial("MARCA", "0");
}

}  // namespace clinora::core
