/*
 * Lays out the TEMPETQ record and its three keys, which both aliases take over from it.
 */
#pragma once
// TEMPETQ and its aliases ALIASTEMPETQ and ALIASTEMPETQ2: product labels.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define TEMPETQ_FIELDS(F)       \
    F(INDICE, Long, 0, 0)       \
    F(CONTROL, CString, 20, 0)  \
    F(CODPRO, CString, 16, 0)   \
    F(DESCRIP1, CString, 61, 0) \
    F(DESCRIP2, CString, 61, 0) \
    F(MARCA, Long, 0, 0)
#define TEMPETQ_KEYS(K)                                       \
    K(KEY_TER01, "Key_TER01", 0x06, "CONTROL", "Por Control") \
    K(KEY_TER02, "", 0x07, "CODPRO", "Por Código")            \
    K(KEY_TER03, "Key_TER03", 0x16, "INDICE", "Por Indice")
// 166 is the packed record length: 4 bytes each for INDICE and MARCA, 20 for CONTROL, 16 for
// CODPRO, 61 for each description.
CLINORA_FILE(TEMPETQ, TER, 166, TEMPETQ_FIELDS, TEMPETQ_KEYS);
CLINORA_ALIAS(ALIASTEMPETQ, TERA, TEMPETQ);
CLINORA_ALIAS(ALIASTEMPETQ2, ETQA2, TEMPETQ);

}  // namespace clinora::core
