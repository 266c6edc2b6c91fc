/*
 * Lays out the record with one list macro for fields and one for keys, both handed to
 * CLINORA_FILE.
 */
#pragma once
// ATRIBUTOSXPRODUCTO: the value of one attribute for one product.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define ATRIBUTOSXPRODUCTO_FIELDS(F) \
    F(CODPRO, CString, 16, 0)        \
    F(ID, Long, 0, 0)                \
    F(VALOR, CString, 81, 0)         \
    F(MASCARA, CString, 10, 0)       \
    F(TIPO, CString, 2, 0)           \
    F(CODORGD, CString, 11, 0)       \
    F(CODORGH, CString, 11, 0)
// KEYPCA01 and KEYPCA02 hold the same pair in opposite order: one walks the attributes of a
// product, the other the products that have an attribute.
#define ATRIBUTOSXPRODUCTO_KEYS(K)                                  \
    K(KEYPCA01, "KeyPca01", 0x16, "CODPRO ID", "Por Producto - Id") \
    K(KEYPCA02, "KeyPca02", 0x06, "ID CODPRO", "Por Id - Producto") \
    K(KEYPCA03, "KeyPca03", 0x07, "CODORGD", "Por Código de Detalle de Tabla")
// 135 is the sum of the field sizes, 16 + 4 + 81 + 10 + 2 + 11 + 11, with four bytes for the Long.
CLINORA_FILE(ATRIBUTOSXPRODUCTO, PCA, 135, ATRIBUTOSXPRODUCTO_FIELDS, ATRIBUTOSXPRODUCTO_KEYS);

}  // namespace clinora::core
