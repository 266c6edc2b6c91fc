#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define ACDMATERIAS_FIELDS(F)    \
    F(CODIGOMAT, CString, 21, 0) \
    F(NOMBREMAT, CString, 61, 0) \
    F(VALORUC, Byte, 0, 0)
#define ACDMATERIAS_KEYS(K)                           \
    K(KEYACDM01, "", 0x16, "CODIGOMAT", "Por Codigo") \
    K(KEYACDM02, "", 0x07, "NOMBREMAT", "Por Nombre")
CLINORA_FILE(ACDMATERIAS, ACDM, 83, ACDMATERIAS_FIELDS, ACDMATERIAS_KEYS);

}  // namespace clinora::core
