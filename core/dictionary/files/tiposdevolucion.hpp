/*
 * Lays out a code and a name, found by the code.
 */
#pragma once
// TIPOSDEVOLUCION: return reasons.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define TIPOSDEVOLUCION_FIELDS(F) \
    F(CODDEV, CString, 16, 0)     \
    F(NOMBRE, CString, 61, 0)
#define TIPOSDEVOLUCION_KEYS(K) K(KEYDEV01, "KeyDEV01", 0x16, "CODDEV", "Por Código")
// 77 is 16 bytes for CODDEV and 61 for NOMBRE.
CLINORA_FILE(TIPOSDEVOLUCION, DEV, 77, TIPOSDEVOLUCION_FIELDS, TIPOSDEVOLUCION_KEYS);

}  // namespace clinora::core
