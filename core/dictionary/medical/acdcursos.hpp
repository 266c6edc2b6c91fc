#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define ACDCURSOS_FIELDS(F)      \
    F(CODIGOCUR, CString, 21, 0) \
    F(NOMBRECUR, CString, 61, 0)
#define ACDCURSOS_KEYS(K)                             \
    K(KEYACDC01, "", 0x16, "CODIGOCUR", "Por Codigo") \
    K(KEYACDC02, "", 0x07, "NOMBRECUR", "Por Nombre")
CLINORA_FILE(ACDCURSOS, ACDC, 82, ACDCURSOS_FIELDS, ACDCURSOS_KEYS);

}  // namespace clinora::core
