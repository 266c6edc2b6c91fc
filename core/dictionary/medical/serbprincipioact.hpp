#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define SERBPRINCIPIOACT_FIELDS(F) F(PRINCIPIOACTIVO, CString, 61, 0)
#define SERBPRINCIPIOACT_KEYS(K) K(KEYSERBP01, "", 0x16, "PRINCIPIOACTIVO", "Por principio activo")
CLINORA_FILE(SERBPRINCIPIOACT, SERBP, 61, SERBPRINCIPIOACT_FIELDS, SERBPRINCIPIOACT_KEYS);

}  // namespace clinora::core
