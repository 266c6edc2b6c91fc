#pragma once
// TABDETALLE: one allowed value of an attribute table.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define TABDETALLE_FIELDS(F)   \
    F(CODORGH, CString, 11, 0) \
    F(CODORGD, CString, 11, 0) \
    F(DESCRIP, CString, 61, 0)
#define TABDETALLE_KEYS(K)                                                   \
    K(KEYDTA01, "KeyDta01", 0x16, "CODORGH CODORGD", "Por Header y Detalle") \
    K(KEYDTA02, "KeyDta02", 0x07, "DESCRIP", "Por Descripción")              \
    K(KEYDTA03, "KeyDta03", 0x07, "CODORGD", "Por Detalle")
CLINORA_FILE(TABDETALLE, DTA, 83, TABDETALLE_FIELDS, TABDETALLE_KEYS);

}  // namespace clinora::core
