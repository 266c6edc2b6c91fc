#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define SERBFARMACOLOGICO_FIELDS(F) F(FARMACOLOGICO, CString, 126, 0)
#define SERBFARMACOLOGICO_KEYS(K) K(KEYSERBF01, "", 0x16, "FARMACOLOGICO", "Por farmacologico")
CLINORA_FILE(SERBFARMACOLOGICO, SERBF, 126, SERBFARMACOLOGICO_FIELDS, SERBFARMACOLOGICO_KEYS);

}  // namespace clinora::core
