#pragma once
// Two record files declared only for the tests, to exercise every part of a
// declaration: rules, initial values, a primer, an auto-numbering key and a
// cascading relation.
#include <string>

#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

std::string& testFolder();

#define PRUEBAPADRE_FIELDS(F) \
    F(CODIGO, Long, 0, 0)     \
    F(TIPO, Byte, 0, 0)       \
    F(DIAS, Short, 0, 0)      \
    F(ZONA, CString, 5, 0)    \
    F(NOTA, CString, 21, 0)
#define PRUEBAPADRE_KEYS(K) K(KEYPAD01, "", 0x16 | KEY_AUTOINC, "CODIGO", "Por Código")
CLINORA_FILE(PRUEBAPADRE, PAD, 33, PRUEBAPADRE_FIELDS, PRUEBAPADRE_KEYS);

#define PRUEBAHIJO_FIELDS(F) \
    F(CODIGO, Long, 0, 0)    \
    F(LINEA, Long, 0, 0)     \
    F(ZONA, CString, 5, 0)
#define PRUEBAHIJO_KEYS(K)                                     \
    K(KEYHIJ01, "", 0x16, "CODIGO LINEA", "Por Padre y Línea") \
    K(KEYHIJ02, "", 0x07, "ZONA", "Por Zona")
CLINORA_FILE(PRUEBAHIJO, HIJ, 13, PRUEBAHIJO_FIELDS, PRUEBAHIJO_KEYS);

}  // namespace clinora::core
