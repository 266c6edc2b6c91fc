/*
 * Lays out one coverage of one affiliate per row, with its limit and the amount consumed.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define HCMCONTRATOSCO_FIELDS(F)       \
    F(CONTROLAFILIADO, Long, 0, 0)     \
    F(CEDULAAFI, CString, 20, 0)       \
    F(CODPLAN, CString, 20, 0)         \
    F(CODCOBERTURA, Byte, 0, 0)        \
    F(NOMCOBERTURA, CString, 60, 0)    \
    F(TIPOCONSUMO, Byte, 0, 0)         \
    F(LIMITECPBERTURA, Decimal, 17, 2) \
    F(CONSUMIDO, Decimal, 17, 2)       \
    F(VER, Byte, 0, 0)
// Attentions need both parts of KEYAFCO01 to reach a single coverage; the delete cascade from
// HCMCONTRATOSAF uses KEYAFCO02 to reach them all.
#define HCMCONTRATOSCO_KEYS(K)                                                        \
    K(KEYAFCO01, "", 0x16, "CONTROLAFILIADO CODCOBERTURA", "Por Control - Cobertura") \
    K(KEYAFCO02, "", 0x07, "CONTROLAFILIADO", "Por Control")
CLINORA_FILE(HCMCONTRATOSCO, AFCO, 125, HCMCONTRATOSCO_FIELDS, HCMCONTRATOSCO_KEYS);

}  // namespace clinora::core
