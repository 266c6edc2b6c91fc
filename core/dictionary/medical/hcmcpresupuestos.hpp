/*
 * Lays out a whole quote in one flat row: four age bands share it as numbered sets of fields, with
 * no second table for them.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

// The digit ties a band's columns together: EDAD1DESDE, EDAD1HASTA, CANTIDAD1, TARI1 and MONTO1
// belong to band 1. A fifth band would need all five fields, 4 + 4 + 4 + 9 + 9 = 30 bytes, and
// take the record from 212 to 242.
#define HCMCPRESUPUESTOS_FIELDS(F)     \
    F(NROPRES, Long, 0, 0)             \
    F(CODIGO, CString, 26, 0)          \
    F(CODPLAN, CString, 20, 0)         \
    F(RANGOPRES, Long, 0, 0)           \
    F(MONTOPRIMA, Decimal, 17, 2)      \
    F(FDESDE, Long, 0, 0)              \
    F(FHASTA, Long, 0, 0)              \
    F(NROMESES, Long, 0, 0)            \
    F(EDAD1DESDE, Long, 0, 0)          \
    F(EDAD1HASTA, Long, 0, 0)          \
    F(EDAD2DESDE, Long, 0, 0)          \
    F(EDAD2HASTA, Long, 0, 0)          \
    F(EDAD3DESDE, Long, 0, 0)          \
    F(EDAD3HASTA, Long, 0, 0)          \
    F(EDAD4DESDE, Long, 0, 0)          \
    F(EDAD4HASTA, Long, 0, 0)          \
    F(MONTOTOTALPRIMA, Decimal, 17, 2) \
    F(RANGODESDE, Long, 0, 0)          \
    F(RANGOHASTA, Long, 0, 0)          \
    F(CANTIDAD1, Long, 0, 0)           \
    F(CANTIDAD2, Long, 0, 0)           \
    F(CANTIDAD3, Long, 0, 0)           \
    F(CANTIDAD4, Long, 0, 0)           \
    F(TARI1, Decimal, 17, 2)           \
    F(TARI2, Decimal, 17, 2)           \
    F(TARI3, Decimal, 17, 2)           \
    F(TARI4, Decimal, 17, 2)           \
    F(MONTO1, Decimal, 17, 2)          \
    F(MONTO2, Decimal, 17, 2)          \
    F(MONTO3, Decimal, 17, 2)          \
    F(MONTO4, Decimal, 17, 2)
#define HCMCPRESUPUESTOS_KEYS(K) K(KEYHCPRE01, "", 0x16 | KEY_AUTOINC, "NROPRES", "Por Nro Presupuesto o cotización")
CLINORA_FILE(HCMCPRESUPUESTOS, HCPRE, 212, HCMCPRESUPUESTOS_FIELDS, HCMCPRESUPUESTOS_KEYS);

}  // namespace clinora::core
