#include "core/dictionary/files/cajam.hpp"

namespace clinora::core {

CLINORA_DECLARE(CAJAM, CAM, "CajaM", 13) { d.name(DCT.CAJAM); }

}  // namespace clinora::core
