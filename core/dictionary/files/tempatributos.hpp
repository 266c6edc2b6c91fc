#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define TEMPATRIBUTOS_FIELDS(F)    \
    F(CODIGO, CString, 16, 0)      \
    F(ID, Long, 0, 0)              \
    F(ETIQUETA, CString, 41, 0)    \
    F(TIPO, CString, 2, 0)         \
    F(CODORGH, CString, 11, 0)     \
    F(VALDEFECTO1, CString, 81, 0) \
    F(BUSQUEDAS, Byte, 0, 0)       \
    F(BUSQUEDA, CString, 201, 0)
#define TEMPATRIBUTOS_KEYS(K)                                           \
    K(KEYCAM01, "", 0x16, "ID", "Por  ID")                              \
    K(KEYCAM02, "", 0x06, "CODIGO ID", "Por Categoria  - codigo campo") \
    K(KEYCAM03, "", 0x07, "CODORGH", "Por Código de Tabla")             \
    K(KEYCAM04, "", 0x06, "CODIGO ETIQUETA", "Por etiqueta")
CLINORA_FILE(TEMPATRIBUTOS, CAX, 357, TEMPATRIBUTOS_FIELDS, TEMPATRIBUTOS_KEYS);

}  // namespace clinora::core
