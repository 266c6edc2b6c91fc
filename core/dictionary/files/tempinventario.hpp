/*
 * Lays out a three-field record found by CODPRO; its 34 bytes are 16 for the code and 9 for each
 * 17-digit decimal.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define TEMPINVENTARIO_FIELDS(F) \
    F(CODPRO, CString, 16, 0)    \
    F(COSTOPRO, Decimal, 17, 2)  \
    F(EXISTENCIA, Decimal, 17, 3)
#define TEMPINVENTARIO_KEYS(K) K(KEY001, "", 0x16, "CODPRO", "Por Codigo")
CLINORA_FILE(TEMPINVENTARIO, ULT1, 34, TEMPINVENTARIO_FIELDS, TEMPINVENTARIO_KEYS);

}  // namespace clinora::core
