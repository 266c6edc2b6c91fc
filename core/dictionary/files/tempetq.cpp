/*
 * Declares TEMPETQ under the physical name in DCT.TEMPETQ, plus two aliases whose bodies add
 * nothing.
 */
#include "core/dictionary/files/tempetq.hpp"

namespace clinora::core {

CLINORA_DECLARE(TEMPETQ, TER, "TEMPETQ", 3) { d.name(DCT.TEMPETQ); }
CLINORA_DECLARE_ALIAS(ALIASTEMPETQ, TERA, "AliasTEMPETQ", 3, TEMPETQ) {}
CLINORA_DECLARE_ALIAS(ALIASTEMPETQ2, ETQA2, "AliasTEMPETQ2", 3, TEMPETQ) {}

}  // namespace clinora::core
