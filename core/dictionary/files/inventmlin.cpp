/*
 * Takes the name of INVENTMLIN from DCT and marks INVENTML as related.
 */
#include "core/dictionary/files/inventmlin.hpp"

namespace clinora::core {

CLINORA_DECLARE(INVENTMLIN, INVIN, "InventMLIN", 0) { d.name(DCT.INVENTMLIN).related("INVENTML"); }

}  // namespace clinora::core
