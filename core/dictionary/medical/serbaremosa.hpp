#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

// Renaming a scale carries its groups along (update cascade), so none is left without its scale.
#define SERBAREMOSA_FIELDS(F) F(NOMBREBAREMO, CString, 41, 0)
#define SERBAREMOSA_KEYS(K) K(KEYBARA01, "", 0x16, "NOMBREBAREMO", "Por Baremo")
CLINORA_FILE(SERBAREMOSA, BARA, 41, SERBAREMOSA_FIELDS, SERBAREMOSA_KEYS);

}  // namespace clinora::core
