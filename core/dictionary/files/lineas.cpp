/*
 * Takes the name of LINEAS from DCT and marks INVENTML as related.
 */
#include "core/dictionary/files/lineas.hpp"

namespace clinora::core {

CLINORA_DECLARE(LINEAS, LIN, "Lineas", 2) { d.name(DCT.LINEAS).related("INVENTML"); }

}  // namespace clinora::core
