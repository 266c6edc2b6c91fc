#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define SERBDTABLA_FIELDS(F)    \
    F(NOMTABLA, CString, 31, 0) \
    F(DETTABLA, CString, 61, 0)
#define SERBDTABLA_KEYS(K) K(KEYSERBD01, "", 0x16, "NOMTABLA DETTABLA", "Por nombre - detalle de tabla")
CLINORA_FILE(SERBDTABLA, SERBD, 92, SERBDTABLA_FIELDS, SERBDTABLA_KEYS);

}  // namespace clinora::core
