#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define ACDSECCIONESH_FIELDS(F)       \
    F(CODIGOSEC, CString, 21, 0)      \
    F(CODIGOCUR, CString, 21, 0)      \
    F(MONTOINSC, Decimal, 17, 2)      \
    F(MONTOCURSO, Decimal, 17, 2)     \
    F(COBROMES, CString, 20, 0)       \
    F(SITSECC, CString, 20, 0)        \
    F(PERIODOSECCION, CString, 41, 0) \
    F(HORARIO, CString, 61, 0)        \
    F(DURACIONCUR, CString, 41, 0)
#define ACDSECCIONESH_KEYS(K) K(KEYACDS01, "", 0x16, "CODIGOSEC", "Por Codigo")
CLINORA_FILE(ACDSECCIONESH, ACDSH, 243, ACDSECCIONESH_FIELDS, ACDSECCIONESH_KEYS);

}  // namespace clinora::core
