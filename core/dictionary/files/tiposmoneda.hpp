/*
 * Lays out an exchange factor per currency code.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define TIPOSMONEDA_FIELDS(F) \
    F(CODIGO, CString, 16, 0) \
    F(FACTORCAMBIO, Decimal, 7, 2)
#define TIPOSMONEDA_KEYS(K) K(KEYTMO01, "KeyTMO01", 0x16, "CODIGO", "Por Signo Monetario")
// 20 is 16 bytes for CODIGO and 4 for the 7-digit FACTORCAMBIO, which tops out at 99999.99.
CLINORA_FILE(TIPOSMONEDA, TMO, 20, TIPOSMONEDA_FIELDS, TIPOSMONEDA_KEYS);

}  // namespace clinora::core
