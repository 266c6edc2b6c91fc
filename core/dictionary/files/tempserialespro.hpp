/*
 * Lays out a serial number with its CODIGO and CODPRO, and six keys over them.
 */
#pragma once
// TEMPSERIALESPRO: serials of the product being created or edited; the
// layout of SERIALES byte for byte.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define TEMPSERIALESPRO_FIELDS(F) \
    F(CODIGO, CString, 16, 0)     \
    F(CODPRO, CString, 16, 0)     \
    F(SERIAL, CString, 31, 0)     \
    F(MARCA, Byte, 0, 0)
// KEYTSE02 and KEYTSE03 hold the same three fields in a different order: one groups by CODIGO
// first, the other by CODPRO.
#define TEMPSERIALESPRO_KEYS(K)                                                       \
    K(KEYTSE01, "", 0x07, "SERIAL", "Por Serial")                                     \
    K(KEYTSE02, "", 0x16, "CODIGO CODPRO SERIAL", "Por Deposito - Producto - Serial") \
    K(KEYTSE03, "", 0x06, "CODPRO CODIGO SERIAL", "Por Producto - Deposito - Serial") \
    K(KEYTSE04, "", 0x07, "MARCA", "Por Marca")                                       \
    K(KEYTSE05, "", 0x07, "CODPRO SERIAL", "Por Producto - Serial")                   \
    K(KEYTSE06, "", 0x07, "CODPRO", "Por producto")
// 64 is 16 + 16 + 31 + 1; keep it and the field order in step with SERIALES.
CLINORA_FILE(TEMPSERIALESPRO, TSE, 64, TEMPSERIALESPRO_FIELDS, TEMPSERIALESPRO_KEYS);

}  // namespace clinora::core
