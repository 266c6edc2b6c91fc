#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define ACDDURACIONES_FIELDS(F) F(DURACIONCUR, CString, 41, 0)
#define ACDDURACIONES_KEYS(K) K(KEYACDD01, "", 0x16, "DURACIONCUR", "Por duracion")
CLINORA_FILE(ACDDURACIONES, ACDD, 41, ACDDURACIONES_FIELDS, ACDDURACIONES_KEYS);

}  // namespace clinora::core
