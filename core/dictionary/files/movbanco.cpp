#include "core/dictionary/files/movbanco.hpp"

namespace clinora::core {

CLINORA_DECLARE(MOVBANCO, MOV, "Movbanco", 14) { d.name(DCT.MOVBANCO); }
CLINORA_DECLARE_ALIAS(MOVALIAS, AMOV, "MOVAlias", 14, MOVBANCO) {}

}  // namespace clinora::core
