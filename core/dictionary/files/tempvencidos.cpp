#include "core/dictionary/files/tempvencidos.hpp"

namespace clinora::core {

CLINORA_DECLARE(TEMPVENCIDOS, CPV, "TEMPVENCIDOS", 42) { d.name(DCT.CPDOCVENTMP); }
CLINORA_DECLARE_ALIAS(CPDVTMPALIAS, ALI, "CpdVTmpAlias", 42, TEMPVENCIDOS) {}

}  // namespace clinora::core
