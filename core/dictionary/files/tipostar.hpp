/*
 * Lays out the payment kinds, found by code or by name, for the file and its two aliases.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define TIPOSTAR_FIELDS(F)    \
    F(CODTAR, CString, 16, 0) \
    F(NOMBRE, CString, 61, 0) \
    F(PORRET, Decimal, 5, 2)  \
    F(PORIMP, Decimal, 5, 2)  \
    F(DIASDIF, Long, 0, 0)    \
    F(CLASE, CString, 11, 0)  \
    F(FUNCION, Byte, 0, 0)
#define TIPOSTAR_KEYS(K)                                  \
    K(KEYTAR01, "KeyTar01", 0x16, "CODTAR", "Por Código") \
    K(KEYTAR02, "KeyTar02", 0x07, "NOMBRE", "Por Nombre")
// 99 is 16 + 61 + 11 bytes of CStrings, 3 for each 5-digit percentage, 4 for DIASDIF and 1 for
// FUNCION.
CLINORA_FILE(TIPOSTAR, TAR, 99, TIPOSTAR_FIELDS, TIPOSTAR_KEYS);
CLINORA_ALIAS(TAR1ALIAS, ATAR1, TIPOSTAR);
CLINORA_ALIAS(TAR2ALIAS, ATRA2, TIPOSTAR);

}  // namespace clinora::core
