/*
 * Takes the name of INVENTIM from DCT and marks INVENTML as related.
 */
#include "core/dictionary/files/inventim.hpp"

namespace clinora::core {

CLINORA_DECLARE(INVENTIM, IMP, "InventIm", 3) { d.name(DCT.INVENTIM).related("INVENTML"); }

}  // namespace clinora::core
