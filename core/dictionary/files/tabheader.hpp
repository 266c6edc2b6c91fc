#pragma once
// TABHEADER: one attribute table.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define TABHEADER_FIELDS(F)    \
    F(CODORGH, CString, 11, 0) \
    F(DESCRIP, CString, 61, 0)
#define TABHEADER_KEYS(K)                          \
    K(KEYHTA01, "", 0x16, "CODORGH", "Por Código") \
    K(KEYHTA02, "", 0x07, "DESCRIP", "Por Descripción")
CLINORA_FILE(TABHEADER, HTA, 72, TABHEADER_FIELDS, TABHEADER_KEYS);

}  // namespace clinora::core
