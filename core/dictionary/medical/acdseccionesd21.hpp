#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define ACDSECCIONESD21_FIELDS(F) \
    F(CODIGO, CString, 26, 0)     \
    F(CODIGOMAT, CString, 21, 0)  \
    F(CODIGOSEC, CString, 21, 0)  \
    F(VALORUC, Byte, 0, 0)        \
    F(NOTA1NUM, Decimal, 5, 2)    \
    F(NOTA2NUM, Decimal, 5, 2)    \
    F(NOTA3NUM, Decimal, 5, 2)    \
    F(NOTA4NUM, Decimal, 5, 2)    \
    F(NOTA1LET, CString, 3, 0)    \
    F(NOTA2LET, CString, 3, 0)    \
    F(NOTA3LET, CString, 3, 0)    \
    F(NOTA4LET, CString, 3, 0)    \
    F(NOTAFINAL, CString, 20, 0)
#define ACDSECCIONESD21_KEYS(K)                                                           \
    K(KEYACDS2101, "", 0x16, "CODIGO CODIGOMAT CODIGOSEC", "Alumno -  Materia - Seccion") \
    K(KEYACDS2102, "", 0x07, "CODIGOMAT", "Por materia")
CLINORA_FILE(ACDSECCIONESD21, ACDSD21, 113, ACDSECCIONESD21_FIELDS, ACDSECCIONESD21_KEYS);

}  // namespace clinora::core
