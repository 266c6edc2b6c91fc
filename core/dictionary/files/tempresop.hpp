/*
 * Lays out one row of totals per date, read through a single key on FECHA.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

// The amounts keep two decimal places except DIFERENCIA, which keeps three; a value copied from it
// into a two-place field loses its last digit.
#define TEMPRESOP_FIELDS(F)             \
    F(FECHA, Long, 0, 0)                \
    F(CONTADO, Decimal, 17, 2)          \
    F(CREDITO, Decimal, 17, 2)          \
    F(COSTOSMERCANCIA, Decimal, 17, 2)  \
    F(COSTOSINVENTARIO, Decimal, 17, 2) \
    F(CXC, Decimal, 17, 2)              \
    F(ANTICIPOSPRO, Decimal, 17, 2)     \
    F(CXP, Decimal, 17, 2)              \
    F(ANTICIPOSCLI, Decimal, 17, 2)     \
    F(IMPUESTOCOB, Decimal, 17, 2)      \
    F(IMPUESTOPAG, Decimal, 17, 2)      \
    F(TOTVENSINIVA, Decimal, 17, 2)     \
    F(UTILIDADBRUTA, Decimal, 17, 2)    \
    F(SUBTOTAL1, Decimal, 17, 2)        \
    F(SUBTOTAL2, Decimal, 17, 2)        \
    F(DIFERENCIA, Decimal, 17, 3)       \
    F(DIFERENCIAIMPUESTO, Decimal, 17, 2)
#define TEMPRESOP_KEYS(K) K(KEYRES01, "", 0x16, "FECHA", "Por Fecha")
// 148 is 4 bytes for FECHA plus 16 decimals of 9 bytes each.
CLINORA_FILE(TEMPRESOP, RES, 148, TEMPRESOP_FIELDS, TEMPRESOP_KEYS);

}  // namespace clinora::core
