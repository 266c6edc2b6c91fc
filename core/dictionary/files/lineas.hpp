#pragma once
// LINEAS: a line, the third level of the product classification.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define LINEAS_FIELDS(F) F(LINEAINV, CString, 20, 0)
#define LINEAS_KEYS(K) K(KEYLIN01, "KeyLIN01", 0x16, "LINEAINV", "Por Linea")
CLINORA_FILE(LINEAS, LIN, 20, LINEAS_FIELDS, LINEAS_KEYS);

}  // namespace clinora::core
