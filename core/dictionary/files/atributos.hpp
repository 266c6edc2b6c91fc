/*
 * Declares the attribute record, its four keys and the per-thread buffer ATR.
 */
#pragma once
// ATRIBUTOS: one attribute definition of a department.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define ATRIBUTOS_FIELDS(F)        \
    F(CODIGO, CString, 16, 0)      \
    F(ID, Long, 0, 0)              \
    F(ETIQUETA, CString, 41, 0)    \
    F(TIPO, CString, 2, 0)         \
    F(CODORGH, CString, 11, 0)     \
    F(VALDEFECTO1, CString, 81, 0) \
    F(BUSQUEDAS, Byte, 0, 0)
// Order sets the key indexes: KEYCAM01 is 0, KEYCAM04 is 3 and _keyCount is 4, so inserting a key
// shifts those after it.
#define ATRIBUTOS_KEYS(K)                                                       \
    K(KEYCAM01, "KeyCam01", 0x16, "ID", "Por  ID")                              \
    K(KEYCAM02, "KeyCam02", 0x06, "CODIGO ID", "Por Categoria  - codigo campo") \
    K(KEYCAM03, "KeyCam03", 0x07, "CODORGH", "Por Código de Tabla")             \
    K(KEYCAM04, "KeyCam04", 0x06, "CODIGO ETIQUETA", "Por Codigo - Por etiqueta")
// 16 + 4 + 41 + 2 + 11 + 81 + 1 = 156, with ID and BUSQUEDAS sized by type.
CLINORA_FILE(ATRIBUTOS, ATR, 156, ATRIBUTOS_FIELDS, ATRIBUTOS_KEYS);

}  // namespace clinora::core
