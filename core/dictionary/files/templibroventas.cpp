/*
 * Declares TEMPLIBROVENTAS under DCT.TEMPLIBROVENTAS, with no field rules.
 */
#include "core/dictionary/files/templibroventas.hpp"

namespace clinora::core {

CLINORA_DECLARE(TEMPLIBROVENTAS, LIBV, "TEMPLIBROVENTAS", 8) { d.name(DCT.TEMPLIBROVENTAS); }

}  // namespace clinora::core
