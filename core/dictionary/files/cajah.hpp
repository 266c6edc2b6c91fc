/*
 * Lays out the cash-desk record, looked up by its code.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define CAJAH_FIELDS(F)         \
    F(CODCAJA, CString, 16, 0)  \
    F(MONTOEFE, Decimal, 17, 2) \
    F(FECHACORTE, Long, 0, 0)   \
    F(HORA, Long, 0, 0)
#define CAJAH_KEYS(K) K(KEYCAJ01, "KeyCaj01", 0x16, "CODCAJA", "Código de Caja")
// 33 is 16 + 9 + 4 + 4; the amount's 17 digits and sign are packed two to a byte.
CLINORA_FILE(CAJAH, CAH, 33, CAJAH_FIELDS, CAJAH_KEYS);

}  // namespace clinora::core
