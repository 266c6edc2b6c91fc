#pragma once
// OPERACIONES: free classifiers of documents.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define OPERACIONES_FIELDS(F) F(OPERACIONES, CString, 31, 0)
#define OPERACIONES_KEYS(K) K(KEYOPER01, "KeyOper01", 0x16, "OPERACIONES", "Por Operación")
CLINORA_FILE(OPERACIONES, OPE, 31, OPERACIONES_FIELDS, OPERACIONES_KEYS);

}  // namespace clinora::core
