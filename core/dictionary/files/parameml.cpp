#include "core/dictionary/files/parameml.hpp"

namespace clinora::core {

CLINORA_DECLARE(PARAMEML, PAR, "ParameML", 101) { d.name(DCT.PARAMEML); }

}  // namespace clinora::core
