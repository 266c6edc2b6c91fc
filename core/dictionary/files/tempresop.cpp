/*
 * Declares TEMPRESOP; its physical name is in DCT.RESOPERACION.
 */
#include "core/dictionary/files/tempresop.hpp"

namespace clinora::core {

CLINORA_DECLARE(TEMPRESOP, RES, "TEMPRESOP", 5) { d.name(DCT.RESOPERACION); }

}  // namespace clinora::core
