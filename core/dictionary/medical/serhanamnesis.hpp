#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define SERHANAMNESIS_FIELDS(F)        \
    F(CONTROLCHIS, CString, 20, 0)     \
    F(DESCRIP1, CString, 61, 0)        \
    F(PUBLICOPRIV, CString, 20, 0)     \
    F(TIPODATOEVALUAR, CString, 20, 0) \
    F(NOMTABLA, CString, 31, 0)        \
    F(VALOR_RESULTADO, CString, 1025, 0)
#define SERHANAMNESIS_KEYS(K) K(KEYSERHA01, "", 0x07, "CONTROLCHIS DESCRIP1", "Control interno - descrip")
CLINORA_FILE(SERHANAMNESIS, SERHA, 1177, SERHANAMNESIS_FIELDS, SERHANAMNESIS_KEYS);

}  // namespace clinora::core
