#pragma once
// INVENTMLIN: the indications text of a product.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define INVENTMLIN_FIELDS(F)  \
    F(CODPRO, CString, 16, 0) \
    F(INDICACIONES, CString, 256, 0)
#define INVENTMLIN_KEYS(K) K(KEYINVIN, "", 0x16, "CODPRO", "Por Codigo producto")
CLINORA_FILE(INVENTMLIN, INVIN, 272, INVENTMLIN_FIELDS, INVENTMLIN_KEYS);

}  // namespace clinora::core
