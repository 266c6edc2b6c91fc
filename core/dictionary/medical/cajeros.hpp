#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

// The password field holds a one-way hash (core/medical/cashier.hpp), wider than the 10 characters of a clear password.
#define CAJEROS_FIELDS(F)        \
    F(IDCAJERO, CString, 11, 0)  \
    F(CLAVECAJ, CString, 128, 0) \
    F(NOMBRECAJ, CString, 61, 0)
#define CAJEROS_KEYS(K) K(KEYCCA01, "", 0x16, "IDCAJERO", "Por ID Cajero")
CLINORA_FILE(CAJEROS, CCA, 200, CAJEROS_FIELDS, CAJEROS_KEYS);

}  // namespace clinora::core
