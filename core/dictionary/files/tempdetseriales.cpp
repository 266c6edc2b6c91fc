#include "core/dictionary/files/tempdetseriales.hpp"

namespace clinora::core {

CLINORA_DECLARE(TEMPDETSERIALES, TDE, "TEMPDETSERIALES", 7) {
    d.name(DCT.TMPDETSERIALES).related("DETMOVML").newDefault("FECHORA", "AUTONUMBER");
}

CLINORA_DECLARE(TEMPDETSERIALES1, DES1, "TEMPDETSERIALES1", 5) {
    d.name(DCT.DETSERIALESTM).memo("SERIALES", 4000).related("TEMPDETMOV");
}

}  // namespace clinora::core
