/*
 * Registers the ALMACEN record file and an alias that takes its base's physical name.
 */
#include "core/dictionary/files/almacen.hpp"

namespace clinora::core {

CLINORA_DECLARE(ALMACEN, ALM, "Almacen", 9) { d.name(DCT.ALMACEN).related("TEMPDETMOV").initial("MARCA", "0"); }

CLINORA_DECLARE_ALIAS(ALIASALMACEN, ALM1, "ALIASAlmacen", 9, ALMACEN) {}

}  // namespace clinora::core
