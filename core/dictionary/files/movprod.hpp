/*
 * Keeps purchase details and sale details side by side in one row, found by product and TIPINV
 * together.
 */
#pragma once
// MOVPROD: the last purchase and sale of a product of one kind.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define MOVPROD_FIELDS(F)           \
    F(CODPRO, CString, 16, 0)       \
    F(TIPINV, Byte, 0, 0)           \
    F(FECULTCOMP, Long, 0, 0)       \
    F(NUMULTCOMPRA, CString, 16, 0) \
    F(CANTULTCOMP, Decimal, 13, 3)  \
    F(IDPROVEE, CString, 16, 0)     \
    F(NOMPROVEE, CString, 61, 0)    \
    F(NOMRESPONS, CString, 41, 0)   \
    F(FECULTVENT, Long, 0, 0)       \
    F(NUMULTVENT, CString, 16, 0)   \
    F(CANTULTVENT, Decimal, 13, 3)  \
    F(IDCLIEN, CString, 16, 0)      \
    F(NOMCLIENTE, CString, 61, 0)   \
    F(NOMVENDEDOR, CString, 41, 0)
// The second key drops TIPINV, so it reads the rows of a product across its kinds.
#define MOVPROD_KEYS(K)                                                     \
    K(KEY_MPRD01, "Key_MPRD01", 0x16, "CODPRO TIPINV", "Por Código y Tipo") \
    K(KEY_MPRD02, "Key_MPRD02", 0x07, "CODPRO", "Por Código")
// 307 counts each 13-digit quantity as 7 packed bytes, each Long as 4 and TIPINV as 1.
CLINORA_FILE(MOVPROD, MPRD, 307, MOVPROD_FIELDS, MOVPROD_KEYS);

}  // namespace clinora::core
