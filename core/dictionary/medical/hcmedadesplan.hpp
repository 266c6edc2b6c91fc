/*
 * Lays out one age band and its amount per row.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define HCMEDADESPLAN_FIELDS(F) \
    F(CODPLAN, CString, 20, 0)  \
    F(EDADDESDE, Byte, 0, 0)    \
    F(EDADHASTA, Byte, 0, 0)    \
    F(MONTOTAR, Decimal, 17, 2) \
    F(RANGO, Long, 0, 0)
// RANGO leads instead of CODPLAN, so HCMRANGOPLAN finds its bands by it, sorted by starting age.
#define HCMEDADESPLAN_KEYS(K) K(KEYEDA01, "", 0x16, "RANGO EDADDESDE", "Por Rango - Desde")
CLINORA_FILE(HCMEDADESPLAN, HEDA, 35, HCMEDADESPLAN_FIELDS, HCMEDADESPLAN_KEYS);
CLINORA_ALIAS(AHEDA1ALIAS, AHEDA, HCMEDADESPLAN);

}  // namespace clinora::core
