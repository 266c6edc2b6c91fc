#include "core/dictionary/files/formaseniat.hpp"

namespace clinora::core {

CLINORA_DECLARE(FORMASENIAT, FOR, "FormaSeniat", 5) { d.name(DCT.FORMASENIAT); }

}  // namespace clinora::core
