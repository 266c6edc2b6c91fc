/*
 * Lays out a zone code of up to four characters with its name, mark and class.
 */
#pragma once
// ZONAS: sales zones.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define ZONAS_FIELDS(F)       \
    F(CODZON, CString, 5, 0)  \
    F(NOMBRE, CString, 61, 0) \
    F(MARCA, Byte, 0, 0)      \
    F(CLASE, CString, 11, 0)
#define ZONAS_KEYS(K) K(KEYZON01, "KeyZON01", 0x16, "CODZON", "Por Código")
// 78 is 5 + 61 + 1 + 11 bytes.
CLINORA_FILE(ZONAS, ZON, 78, ZONAS_FIELDS, ZONAS_KEYS);

}  // namespace clinora::core
