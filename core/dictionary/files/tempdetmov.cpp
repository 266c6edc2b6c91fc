#include "core/dictionary/files/tempdetmov.hpp"

namespace clinora::core {

CLINORA_DECLARE(TEMPDETMOV, DTM, "TEMPDETMOV", 15) { d.name(DCT.DETMOVTM); }
CLINORA_DECLARE_ALIAS(DTMALIAS, ADTM, "DTMAlias", 15, TEMPDETMOV) {}

}  // namespace clinora::core
