/*
 * Lays out the class record, an auto-numbered CODCLASES and its description, 4 + 61 = 65 bytes.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define GYMHCLASES_FIELDS(F) \
    F(CODCLASES, Long, 0, 0) \
    F(DESCLASE, CString, 61, 0)
#define GYMHCLASES_KEYS(K) K(KEYGYMH01, "", 0x16 | KEY_AUTOINC, "CODCLASES", "Por Codigo clase")
CLINORA_FILE(GYMHCLASES, GYMHC, 65, GYMHCLASES_FIELDS, GYMHCLASES_KEYS);

}  // namespace clinora::core
