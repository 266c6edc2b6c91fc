/*
 * Lays out one FACTOR per CUOTAS; 4 bytes plus 4 for seven packed digits gives 8.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define HCMFACTORES_FIELDS(F) \
    F(CUOTAS, Long, 0, 0)     \
    F(FACTOR, Decimal, 7, 2)
#define HCMFACTORES_KEYS(K) K(KEYFAC01, "", 0x14, "CUOTAS", "Por Cuota")
CLINORA_FILE(HCMFACTORES, HFAC, 8, HCMFACTORES_FIELDS, HCMFACTORES_KEYS);

}  // namespace clinora::core
