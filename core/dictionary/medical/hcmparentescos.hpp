/*
 * Lays out a one-field table: the name is also the key, so affiliates store the name.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define HCMPARENTESCOS_FIELDS(F) F(PARENTESCO, CString, 20, 0)
#define HCMPARENTESCOS_KEYS(K) K(KEYPARR01, "", 0x14, "PARENTESCO", "Por Nombre")
CLINORA_FILE(HCMPARENTESCOS, HPAR, 20, HCMPARENTESCOS_FIELDS, HCMPARENTESCOS_KEYS);

}  // namespace clinora::core
