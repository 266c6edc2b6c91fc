#include "core/dictionary/files/cajad.hpp"

namespace clinora::core {

CLINORA_DECLARE(CAJAD, CAM1, "CajaD", 12) { d.name(DCT.TMPCAJAM); }

}  // namespace clinora::core
