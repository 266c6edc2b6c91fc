#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define SERHCLINICO_FIELDS(F)          \
    F(CONTROLCHIS, CString, 20, 0)     \
    F(TIPOSISTEMA, CString, 25, 0)     \
    F(DESCRIP1, CString, 61, 0)        \
    F(PUBLICOPRIV, CString, 20, 0)     \
    F(TIPODATOEVALUAR, CString, 20, 0) \
    F(NOMTABLA, CString, 31, 0)        \
    F(VALOR_RESULTADO, CString, 1025, 0)
#define SERHCLINICO_KEYS(K) K(KEYSERHC01, "", 0x07, "CONTROLCHIS DESCRIP1", "Control interno - descrip")
CLINORA_FILE(SERHCLINICO, SERHC, 1202, SERHCLINICO_FIELDS, SERHCLINICO_KEYS);

}  // namespace clinora::core
