/*
 * Keeps two parallel sets of cost fields for one product, with suffixes 1 and 2, followed by three
 * prices.
 */
#pragma once
// INVENTIM: the import cost data of an imported product.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

// Both sets hold the same twelve fields in the same order, with NUMPLANILLA between them, so a
// cost added to one set needs its twin in the other.
#define INVENTIM_FIELDS(F)         \
    F(CODPRO, CString, 16, 0)      \
    F(FACCAM1, Decimal, 7, 2)      \
    F(VALFOB1, Decimal, 17, 2)     \
    F(COSTOFLE1, Decimal, 17, 2)   \
    F(COSTOSEG1, Decimal, 17, 2)   \
    F(VALORCIF1, Decimal, 17, 2)   \
    F(COSTOARA1, Decimal, 17, 2)   \
    F(COSTONAC1, Decimal, 17, 2)   \
    F(COSTOADU1, Decimal, 17, 2)   \
    F(PAGOCOM1, Decimal, 17, 2)    \
    F(GASTOADU1, Decimal, 17, 2)   \
    F(OTROGAS1, Decimal, 17, 2)    \
    F(COSTOFIN1, Decimal, 17, 2)   \
    F(NUMPLANILLA, CString, 31, 0) \
    F(FACCAM2, Decimal, 7, 2)      \
    F(VALFOB2, Decimal, 17, 2)     \
    F(COSTOFLE2, Decimal, 17, 2)   \
    F(COSTOSEG2, Decimal, 17, 2)   \
    F(VALORCIF2, Decimal, 17, 2)   \
    F(COSTOARA2, Decimal, 17, 2)   \
    F(COSTONAC2, Decimal, 17, 2)   \
    F(COSTOADU2, Decimal, 17, 2)   \
    F(PAGOCOM2, Decimal, 17, 2)    \
    F(GASTOADU2, Decimal, 17, 2)   \
    F(OTROGAS2, Decimal, 17, 2)    \
    F(COSTOFIN2, Decimal, 17, 2)   \
    F(PRECIO1, Decimal, 17, 2)     \
    F(PRECIO2, Decimal, 17, 2)     \
    F(PRECIO3, Decimal, 17, 2)
#define INVENTIM_KEYS(K) K(KEYIMP01, "KeyImp01", 0x16, "CODPRO", "Por Código")
// 280 is 16 for CODPRO, 31 for NUMPLANILLA, two 7-digit decimals at 4 bytes and 25 of 17 digits at
// 9 (225).
CLINORA_FILE(INVENTIM, IMP, 280, INVENTIM_FIELDS, INVENTIM_KEYS);

}  // namespace clinora::core
