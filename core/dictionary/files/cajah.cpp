#include "core/dictionary/files/cajah.hpp"

namespace clinora::core {

CLINORA_DECLARE(CAJAH, CAH, "CajaH", 3) { d.name(DCT.CAJAH); }

}  // namespace clinora::core
