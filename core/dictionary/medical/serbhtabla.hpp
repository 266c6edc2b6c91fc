#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define SERBHTABLA_FIELDS(F) F(NOMTABLA, CString, 31, 0)
#define SERBHTABLA_KEYS(K) K(KEYSERBH01, "", 0x16, "NOMTABLA", "Por Nombre tabla")
CLINORA_FILE(SERBHTABLA, SERBH, 31, SERBHTABLA_FIELDS, SERBHTABLA_KEYS);

}  // namespace clinora::core
