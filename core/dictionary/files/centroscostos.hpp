#pragma once
// CENTROSCOSTOS: cost centres of internal consumption.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define CENTROSCOSTOS_FIELDS(F) F(CENTROCOSTO, CString, 61, 0)
#define CENTROSCOSTOS_KEYS(K) K(KEYCEN01, "KeyCEN01", 0x16, "CENTROCOSTO", "C.Costo")
CLINORA_FILE(CENTROSCOSTOS, CEN, 61, CENTROSCOSTOS_FIELDS, CENTROSCOSTOS_KEYS);

}  // namespace clinora::core
