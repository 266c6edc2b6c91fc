/*
 * Lays out the warehouse record and gives each thread two separate buffers of it, ALM and ALM1.
 */
#pragma once
// ALMACEN: one warehouse.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define ALMACEN_FIELDS(F)     \
    F(CODIGO, CString, 16, 0) \
    F(NOMBRE, CString, 61, 0) \
    F(MARCA, Byte, 0, 0)      \
    F(CLASE, CString, 11, 0)  \
    F(RESPONSABLE, CString, 41, 0)
#define ALMACEN_KEYS(K) K(KEYALM01, "KeyALM01", 0x16, "CODIGO", "Por Código")
// 16 + 61 + 1 + 11 + 41 = 130: MARCA counts 1 for its type, not its listed 0.
CLINORA_FILE(ALMACEN, ALM, 130, ALMACEN_FIELDS, ALMACEN_KEYS);
CLINORA_ALIAS(ALIASALMACEN, ALM1, ALMACEN);

}  // namespace clinora::core
