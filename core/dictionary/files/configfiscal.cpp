#include "core/dictionary/files/configfiscal.hpp"

namespace clinora::core {

CLINORA_DECLARE(CONFIGFISCAL, CFI, "ConfigFiscal", 17) { d.name(DCT.CONFIGFISCAL); }

}  // namespace clinora::core
