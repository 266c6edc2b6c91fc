#include "core/dictionary/files/cuentas.hpp"

namespace clinora::core {

CLINORA_DECLARE(CUENTAS, CUE, "Cuentas", 6) { d.name(DCT.CUENTAS); }

}  // namespace clinora::core
