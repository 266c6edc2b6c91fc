#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define SERBNIVEL3_FIELDS(F) F(LINEAINV, CString, 20, 0)
#define SERBNIVEL3_KEYS(K) K(KEYSERBN301, "", 0x16, "LINEAINV", "Por Linea")
CLINORA_FILE(SERBNIVEL3, SERBN3, 20, SERBNIVEL3_FIELDS, SERBNIVEL3_KEYS);

}  // namespace clinora::core
