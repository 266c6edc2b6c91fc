#pragma once
// GRUPOS: a group, the second level of the product classification.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define GRUPOS_FIELDS(F) F(GRUPOINV, CString, 20, 0)
#define GRUPOS_KEYS(K) K(KEYGRU01, "KeyGRU01", 0x16, "GRUPOINV", "Por Grupo")
CLINORA_FILE(GRUPOS, GRU, 20, GRUPOS_FIELDS, GRUPOS_KEYS);

}  // namespace clinora::core
