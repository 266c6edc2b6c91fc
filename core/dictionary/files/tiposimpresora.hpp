/*
 * Lays out printer models by a numeric code, with a key on each of the four fields.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define TIPOSIMPRESORA_FIELDS(F)       \
    F(MODELOIMPFISCAL, Byte, 0, 0)     \
    F(NOMBREIMPFISCAL, CString, 61, 0) \
    F(PAISIMPFISCAL, CString, 61, 0)   \
    F(FABRICANTE, CString, 61, 0)
#define TIPOSIMPRESORA_KEYS(K)                                   \
    K(KEYTIMP01, "", 0x14, "MODELOIMPFISCAL", "Por Modelo")      \
    K(KEYTIMP02, "", 0x07, "NOMBREIMPFISCAL", "Por Descripxion") \
    K(KEYTIMP03, "", 0x07, "PAISIMPFISCAL", "Por Pais")          \
    K(KEYTIMP04, "", 0x07, "FABRICANTE", "Por Fabricante")
// 184 is one byte for MODELOIMPFISCAL and 61 for each of the three texts; being a Byte, the code
// runs from 0 to 255.
CLINORA_FILE(TIPOSIMPRESORA, TIMP, 184, TIPOSIMPRESORA_FIELDS, TIPOSIMPRESORA_KEYS);

}  // namespace clinora::core
