/*
 * Lays out the plan header, keyed by CODPLAN alone, with one alias over it; 20 + 60 + 9 for the
 * packed decimal gives 89 bytes.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define HCMCABECERAPLAN_FIELDS(F) \
    F(CODPLAN, CString, 20, 0)    \
    F(NOMPLAN, CString, 60, 0)    \
    F(COBERTURAPLAN, Decimal, 17, 2)
#define HCMCABECERAPLAN_KEYS(K) K(KEYPLAN01, "", 0x16, "CODPLAN", "Por Codigo Plan")
CLINORA_FILE(HCMCABECERAPLAN, HCAB, 89, HCMCABECERAPLAN_FIELDS, HCMCABECERAPLAN_KEYS);
CLINORA_ALIAS(AHCAB1ALIAS, AHCAB1, HCMCABECERAPLAN);

}  // namespace clinora::core
