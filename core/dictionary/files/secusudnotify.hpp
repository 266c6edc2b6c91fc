#pragma once
// SECUSUDNOTIFY: a user's subscription to one notification.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define SECUSUDNOTIFY_FIELDS(F)          \
    F(CODUSER, CString, 11, 0)           \
    F(TIPOMODULO, CString, 21, 0)        \
    F(NROSUSCRIPCION, Long, 0, 0)        \
    F(EVENTOSUSCRIPCION, CString, 61, 0) \
    F(POR_MAS_MENOS, Byte, 0, 0)         \
    F(MONTOAVALIDAR, Decimal, 17, 2)
#define SECUSUDNOTIFY_KEYS(K)                                                    \
    K(KEYSECD01, "", 0x16, "CODUSER TIPOMODULO NROSUSCRIPCION", "Por Usuario -") \
    K(KEYSECD02, "", 0x07, "TIPOMODULO NROSUSCRIPCION POR_MAS_MENOS", "Por modulo - sucripcion - masmenos")
CLINORA_FILE(SECUSUDNOTIFY, SECD, 107, SECUSUDNOTIFY_FIELDS, SECUSUDNOTIFY_KEYS);

}  // namespace clinora::core
