/*
 * Lays out the CUENTAS record and its two keys as macro lists that CLINORA_FILE expands.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define CUENTAS_FIELDS(F)        \
    F(CUENTACON, CString, 23, 0) \
    F(NOMBRE, CString, 61, 0)    \
    F(MARCA, Byte, 0, 0)         \
    F(CC, Byte, 0, 0)            \
    F(TER, Byte, 0, 0)           \
    F(MOV, Byte, 0, 0)           \
    F(BAS, Byte, 0, 0)
#define CUENTAS_KEYS(K)                                      \
    K(KEYCUE01, "KeyCue01", 0x16, "CUENTACON", "Por Cuenta") \
    K(KEYCUE02, "KeyCue02", 0x07, "NOMBRE", "Por Nombre")
// The size 89 is the sum of the field widths, 23 + 61 + 5 Bytes, so a changed field needs a
// changed size.
CLINORA_FILE(CUENTAS, CUE, 89, CUENTAS_FIELDS, CUENTAS_KEYS);

}  // namespace clinora::core
