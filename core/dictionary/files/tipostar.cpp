#include "core/dictionary/files/tipostar.hpp"

namespace clinora::core {

CLINORA_DECLARE(TIPOSTAR, TAR, "TiposTar", 10) { d.name(DCT.TIPOSTAR); }
CLINORA_DECLARE_ALIAS(TAR1ALIAS, ATAR1, "TAR1Alias", 10, TIPOSTAR) {}
CLINORA_DECLARE_ALIAS(TAR2ALIAS, ATRA2, "TAR2Alias", 10, TIPOSTAR) {}

}  // namespace clinora::core
