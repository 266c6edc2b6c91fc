/*
 * Holds the same eight amounts as HISPROCLI but has no CODIGO, so TIPREG and the month alone tell
 * its rows apart.
 */
#pragma once
// HISRESUMEN: the statistics of all customers or all suppliers in one month.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define HISRESUMEN_FIELDS(F)           \
    F(ANIOH, Long, 0, 0)               \
    F(MESH, Byte, 0, 0)                \
    F(TIPREG, Byte, 0, 0)              \
    F(CONTADO, Decimal, 17, 2)         \
    F(CREDITO, Decimal, 17, 2)         \
    F(IMPUESTO, Decimal, 17, 2)        \
    F(COBPAG, Decimal, 17, 2)          \
    F(DESCUENTOS, Decimal, 17, 2)      \
    F(DEVOLUCIONES, Decimal, 17, 2)    \
    F(COSTOSMERCANCIA, Decimal, 17, 2) \
    F(COSTOSMERCANCIADEV, Decimal, 17, 2)
// The two keys serve reading by month first or by TIPREG first.
#define HISRESUMEN_KEYS(K)                                                        \
    K(KEYRHPC01, "KeyRHPC01", 0x16, "ANIOH MESH TIPREG", "Por Anio - Mes - Tipo") \
    K(KEYRHPC02, "KeyRHPC02", 0x06, "TIPREG ANIOH MESH", "Por Tipo - Año - Mes")
// 78 is 6 for the three leading fields and 72 for eight 9-byte decimals.
CLINORA_FILE(HISRESUMEN, HRE, 78, HISRESUMEN_FIELDS, HISRESUMEN_KEYS);

}  // namespace clinora::core
