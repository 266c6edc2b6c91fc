/*
 * Lays out the monthly record as two macro lists, one of fields and one of keys, which
 * CLINORA_FILE joins under the prefix HPR. From the opening stock onward, a quantity with three
 * decimals is followed by its amount with two.
 */
#pragma once
// HISPRO: the statistics of one product in one month.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define HISPRO_FIELDS(F)                \
    F(ANIOH, Long, 0, 0)                \
    F(MESH, Byte, 0, 0)                 \
    F(CODPRO, CString, 16, 0)           \
    F(CANINVINICIAL, Decimal, 17, 3)    \
    F(MONTOINVINICIAL, Decimal, 17, 2)  \
    F(CANCOMPRA, Decimal, 17, 3)        \
    F(MONTOCOMPRA, Decimal, 17, 2)      \
    F(CANVENTA, Decimal, 17, 3)         \
    F(MONTOVENTA, Decimal, 17, 2)       \
    F(CANDEVCOMPRA, Decimal, 17, 3)     \
    F(MONTODEVCOMPRA, Decimal, 17, 2)   \
    F(CANDEVVENTA, Decimal, 17, 3)      \
    F(MONTODEVVENTA, Decimal, 17, 2)    \
    F(CANCARGOS, Decimal, 17, 3)        \
    F(MONTOCARGOS, Decimal, 17, 2)      \
    F(CANDESCARGOS, Decimal, 17, 3)     \
    F(MONTODESCARGOS, Decimal, 17, 2)   \
    F(CANAJUSTESP, Decimal, 17, 3)      \
    F(MONTOAJUSTESP, Decimal, 17, 2)    \
    F(CANAJUSTESN, Decimal, 17, 3)      \
    F(MONTOAJUSTESN, Decimal, 17, 2)    \
    F(CANNECOMPRA, Decimal, 17, 3)      \
    F(MONTONECOMPRA, Decimal, 17, 2)    \
    F(CANNEDEVCOMPRA, Decimal, 17, 3)   \
    F(MONTONEDEVCOMPRA, Decimal, 17, 2) \
    F(CANNEVENTA, Decimal, 17, 3)       \
    F(MONTONEVENTA, Decimal, 17, 2)     \
    F(CANNEDEVVENTA, Decimal, 17, 3)    \
    F(MONTONEDEVVENTA, Decimal, 17, 2)
// The second key starts with CODPRO, so the months of one product lie together. INVENTML names
// HPR:KEYHPR02 in its relation by CODPRO.
#define HISPRO_KEYS(K)                                                             \
    K(KEYHPR01, "KeyHpr01", 0x16, "ANIOH MESH CODPRO", "Por Año - Mes - Producto") \
    K(KEYHPR02, "KeyHpr02", 0x06, "CODPRO ANIOH MESH", "Producto - Año  - Mes")
// 255 is the sum of the fields: 4 + 1 + 16, and 26 decimals of 17 digits at 9 packed bytes each
// (234).
CLINORA_FILE(HISPRO, HPR, 255, HISPRO_FIELDS, HISPRO_KEYS);

}  // namespace clinora::core
