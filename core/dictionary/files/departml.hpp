/*
 * Describes the DEPARTML record to CLINORA_FILE through one list of fields and one of keys.
 * KEYDEP04 puts TIENEHIJOS first, so rows are grouped by that flag and ordered by CODIGO within
 * it.
 */
#pragma once
// DEPARTML: a department, the first level of the product classification.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define DEPARTML_FIELDS(F)             \
    F(CODIGO, CString, 16, 0)          \
    F(NOMBRE, CString, 101, 0)         \
    F(CONTADOR, Long, 0, 0)            \
    F(CLASE, CString, 11, 0)           \
    F(TIENEHIJOS, Byte, 0, 0)          \
    F(CUENTAVENTACON, CString, 23, 0)  \
    F(CUENTAVENTACRE, CString, 23, 0)  \
    F(CUENTACOMPRACON, CString, 23, 0) \
    F(CTAINVREAL, CString, 23, 0)
#define DEPARTML_KEYS(K)                                              \
    K(KEYDEP01, "KeyDep01", 0x16, "CODIGO", "Por Código Categoria 1") \
    K(KEYDEP02, "KeyDep02", 0x07, "NOMBRE", "Por Nombre")             \
    K(KEYDEP04, "KeyDep04", 0x07, "TIENEHIJOS CODIGO", "Por Hijo - Codigo")
// The size 225 is 16 + 101 + 4 + 11 + 1 = 133 for the first five fields, plus four fields of 23.
CLINORA_FILE(DEPARTML, DEP, 225, DEPARTML_FIELDS, DEPARTML_KEYS);

}  // namespace clinora::core
