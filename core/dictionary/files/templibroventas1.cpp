/*
 * Declares TEMPLIBROVENTAS1 under its own physical name, DCT.TEMPLIBROVENTAS1.
 */
#include "core/dictionary/files/templibroventas1.hpp"

namespace clinora::core {

CLINORA_DECLARE(TEMPLIBROVENTAS1, LIBV1, "TEMPLIBROVENTAS1", 5) { d.name(DCT.TEMPLIBROVENTAS1); }

}  // namespace clinora::core
