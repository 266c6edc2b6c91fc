/*
 * Declares TIPTRAN under DCT.TIPTRAN, with no field rules.
 */
#include "core/dictionary/files/tiptran.hpp"

namespace clinora::core {

CLINORA_DECLARE(TIPTRAN, TIP, "TipTran", 6) { d.name(DCT.TIPTRAN); }

}  // namespace clinora::core
