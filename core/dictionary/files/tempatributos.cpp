#include "core/dictionary/files/tempatributos.hpp"

namespace clinora::core {

CLINORA_DECLARE(TEMPATRIBUTOS, CAX, "TEMPATRIBUTOS", 2) { d.name(DCT.ATRIBUTOSTMP); }

}  // namespace clinora::core
