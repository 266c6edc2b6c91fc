#pragma once
// SECUSUBNOTIFY: the base table of notifications, per module and number.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define SECUSUBNOTIFY_FIELDS(F)          \
    F(TIPOMODULO, CString, 21, 0)        \
    F(NROSUSCRIPCION, Long, 0, 0)        \
    F(EVENTOSUSCRIPCION, CString, 61, 0) \
    F(POR_MAS_MENOS, Byte, 0, 0)         \
    F(MONTOAVALIDAR, Decimal, 17, 2)
#define SECUSUBNOTIFY_KEYS(K) K(KEYSECB01, "", 0x16, "TIPOMODULO NROSUSCRIPCION", "Por Modulo - Suscripcion")
// The amount check's rule, the same on the base table and the subscriptions.
inline constexpr const char* kAmountCheckText = "Por mas o por menos de 0,No valida, 1 Por mas de, 2 Por menos de";
inline constexpr const char* kAmountCheckDisplay = "'No valida','Por mas de','Por menos de'";

CLINORA_FILE(SECUSUBNOTIFY, SECB, 96, SECUSUBNOTIFY_FIELDS, SECUSUBNOTIFY_KEYS);

}  // namespace clinora::core
