#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define SERBNIVEL2_FIELDS(F) F(GRUPOINV, CString, 20, 0)
#define SERBNIVEL2_KEYS(K) K(KEYSERBN201, "", 0x16, "GRUPOINV", "Por Grupo")
CLINORA_FILE(SERBNIVEL2, SERBN2, 20, SERBNIVEL2_FIELDS, SERBNIVEL2_KEYS);

}  // namespace clinora::core
