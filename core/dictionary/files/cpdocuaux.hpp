#pragma once
// CPDOCUAUX: the earlier documents loaded into one header.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define CPDOCUAUX_FIELDS(F)    \
    F(CONTROL, CString, 20, 0) \
    F(NROSNE, CString, 256, 0)
#define CPDOCUAUX_KEYS(K) K(KEYCPA01, "KeyCPA01", 0x16, "CONTROL", "Por Control")
CLINORA_FILE(CPDOCUAUX, CPA, 276, CPDOCUAUX_FIELDS, CPDOCUAUX_KEYS);

}  // namespace clinora::core
