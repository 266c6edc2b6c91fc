#include "core/dictionary/files/saldobancos.hpp"

namespace clinora::core {

CLINORA_DECLARE(SALDOBANCOS, SAB, "SaldoBancos", 4) { d.name(DCT.SALDOBANCOS); }

}  // namespace clinora::core
