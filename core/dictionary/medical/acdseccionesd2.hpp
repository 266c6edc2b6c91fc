#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define ACDSECCIONESD2_FIELDS(F) \
    F(CODIGOSEC, CString, 21, 0) \
    F(CODIGO, CString, 26, 0)
#define ACDSECCIONESD2_KEYS(K)                                         \
    K(KEYACDS201, "", 0x16, "CODIGOSEC CODIGO", "Por Codigo - Alumno") \
    K(KEYACDS202, "", 0x07, "CODIGO", "Por Alumno")                    \
    K(KEYACDS203, "", 0x07, "CODIGO CODIGOSEC", "Por Alumno - Seccion")
CLINORA_FILE(ACDSECCIONESD2, ACDSD2, 47, ACDSECCIONESD2_FIELDS, ACDSECCIONESD2_KEYS);

}  // namespace clinora::core
