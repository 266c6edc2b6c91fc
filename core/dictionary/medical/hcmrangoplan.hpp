/*
 * Lays out the level between a plan and its age bands.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define HCMRANGOPLAN_FIELDS(F) \
    F(CODPLAN, CString, 20, 0) \
    F(RANGO, Long, 0, 0)       \
    F(RANGODESDE, Long, 0, 0)  \
    F(RANGOHASTA, Long, 0, 0)
// RANGO is numbered across all plans, so bands can link by it alone. KEYRANG02 serves the plan's
// delete restriction through CODPLAN.
#define HCMRANGOPLAN_KEYS(K)                                   \
    K(KEYRANG01, "", 0x16 | KEY_AUTOINC, "RANGO", "Por Rango") \
    K(KEYRANG02, "", 0x07, "CODPLAN RANGODESDE", "Por Plan - Desde")
CLINORA_FILE(HCMRANGOPLAN, RANG, 32, HCMRANGOPLAN_FIELDS, HCMRANGOPLAN_KEYS);
CLINORA_ALIAS(ACMRANGOSALIAS, ARANG, HCMRANGOPLAN);

}  // namespace clinora::core
