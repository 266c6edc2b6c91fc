#include "core/dictionary/files/conbanco.hpp"

namespace clinora::core {

CLINORA_DECLARE(CONBANCO, CON, "Conbanco", 7) { d.name(DCT.CONBANCO); }

}  // namespace clinora::core
