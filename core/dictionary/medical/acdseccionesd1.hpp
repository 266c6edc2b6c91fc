#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define ACDSECCIONESD1_FIELDS(F) \
    F(CODIGOSEC, CString, 21, 0) \
    F(CODIGOMAT, CString, 21, 0) \
    F(VALORUC, Byte, 0, 0)
#define ACDSECCIONESD1_KEYS(K)                                            \
    K(KEYACDS01, "", 0x16, "CODIGOSEC CODIGOMAT", "Por Codigo - Materia") \
    K(KEYACDS02, "", 0x07, "CODIGOMAT", "Por Materia")
CLINORA_FILE(ACDSECCIONESD1, ACDSD1, 43, ACDSECCIONESD1_FIELDS, ACDSECCIONESD1_KEYS);

}  // namespace clinora::core
