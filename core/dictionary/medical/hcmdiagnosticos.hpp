/*
 * Lays out a diagnosis, keyed by its text and not by CODOMS, so lookups match the text itself.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define HCMDIAGNOSTICOS_FIELDS(F)  \
    F(DIAGNOSTICO, CString, 81, 0) \
    F(CODOMS, CString, 21, 0)
#define HCMDIAGNOSTICOS_KEYS(K) K(KEYDIAG01, "", 0x07, "DIAGNOSTICO", "Por Diagnostico")
CLINORA_FILE(HCMDIAGNOSTICOS, DIAG, 102, HCMDIAGNOSTICOS_FIELDS, HCMDIAGNOSTICOS_KEYS);

}  // namespace clinora::core
