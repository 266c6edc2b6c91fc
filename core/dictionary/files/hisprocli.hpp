/*
 * Describes a monthly row that belongs to one party, identified by TIPREG and CODIGO together,
 * with eight amounts of two decimals.
 */
#pragma once
// HISPROCLI: the statistics of one customer or supplier in one month.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define HISPROCLI_FIELDS(F)            \
    F(ANIOH, Long, 0, 0)               \
    F(MESH, Byte, 0, 0)                \
    F(TIPREG, Byte, 0, 0)              \
    F(CODIGO, CString, 26, 0)          \
    F(CONTADO, Decimal, 17, 2)         \
    F(CREDITO, Decimal, 17, 2)         \
    F(IMPUESTO, Decimal, 17, 2)        \
    F(COBPAG, Decimal, 17, 2)          \
    F(DESCUENTOS, Decimal, 17, 2)      \
    F(DEVOLUCIONES, Decimal, 17, 2)    \
    F(COSTOSMERCANCIA, Decimal, 17, 2) \
    F(COSTOSMERCANCIADEV, Decimal, 17, 2)
// PROCLIML relates through KEYHPC02, whose leading TIPREG and CODIGO match its field pairs in that
// order.
#define HISPROCLI_KEYS(K)                                                                       \
    K(KEYHPC01, "KeyHPC01", 0x16, "ANIOH MESH TIPREG CODIGO", "Por Anio - Mes - Tipo - Codigo") \
    K(KEYHPC02, "KeyHPC02", 0x06, "TIPREG CODIGO ANIOH MESH", "Por Tipo - Codigo - Año - Mes")  \
    K(KEYHPC03, "KeyHPC03", 0x06, "CODIGO TIPREG ANIOH MESH", "Por Codigo - Tipo - Año - Mes")
// 104 is 4 + 1 + 1 + 26 for the identifying fields and eight 9-byte decimals (72).
CLINORA_FILE(HISPROCLI, HPC, 104, HISPROCLI_FIELDS, HISPROCLI_KEYS);

}  // namespace clinora::core
