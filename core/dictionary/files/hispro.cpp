/*
 * Takes the name of HISPRO from DCT and marks INVENTML as related.
 */
#include "core/dictionary/files/hispro.hpp"

namespace clinora::core {

CLINORA_DECLARE(HISPRO, HPR, "HisPro", 3) { d.name(DCT.HISPRO).related("INVENTML"); }

}  // namespace clinora::core
