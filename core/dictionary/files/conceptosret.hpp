/*
 * Lays out a concept as a few common fields followed by the same block of rules for four kinds of
 * person, so one row answers for whichever kind applies.
 */
#pragma once
// CONCEPTOSRET: income-tax withholding concepts, per kind of person.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

// The blocks are alike but for the prefix. The loop in conceptosret.cpp joins that prefix to
// _APLICAR, so renaming one of these fields means changing the strings there too.
#define CONCEPTOSRET_FIELDS(F)            \
    F(CODRET, CString, 16, 0)             \
    F(NOMBRE, CString, 61, 0)             \
    F(AUTOMATIZAR, Byte, 0, 0)            \
    F(ACTIVARCORRELATIVO, Byte, 0, 0)     \
    F(PROXIMOCORRELATIVO, Long, 0, 0)     \
    F(PNR_PORRETENCION, Decimal, 7, 2)    \
    F(PNR_APLICAR, Byte, 0, 0)            \
    F(PNR_MONTOMAYORA, Decimal, 17, 2)    \
    F(PNR_SUSTRAENDO, Decimal, 17, 2)     \
    F(PNR_CLASIFICACION, CString, 20, 0)  \
    F(PNR_REFERENCIA, CString, 20, 0)     \
    F(PJD_PORRETENCION, Decimal, 7, 2)    \
    F(PJD_APLICAR, Byte, 0, 0)            \
    F(PJD_MONTOMAYORA, Decimal, 17, 2)    \
    F(PJD_SUSTRAENDO, Decimal, 17, 2)     \
    F(PJD_CLASIFICACION, CString, 20, 0)  \
    F(PJD_REFERENCIA, CString, 20, 0)     \
    F(PNNR_PORRETENCION, Decimal, 7, 2)   \
    F(PNNR_APLICAR, Byte, 0, 0)           \
    F(PNNR_MONTOMAYORA, Decimal, 17, 2)   \
    F(PNNR_SUSTRAENDO, Decimal, 17, 2)    \
    F(PNNR_CLASIFICACION, CString, 20, 0) \
    F(PNNR_REFERENCIA, CString, 20, 0)    \
    F(PJND_PORRETENCION, Decimal, 7, 2)   \
    F(PJND_APLICAR, Byte, 0, 0)           \
    F(PJND_MONTOMAYORA, Decimal, 17, 2)   \
    F(PJND_SUSTRAENDO, Decimal, 17, 2)    \
    F(PJND_CLASIFICACION, CString, 20, 0) \
    F(PJND_REFERENCIA, CString, 20, 0)
// CPDOCUML finds its concept through KEYRET01 by CODRET, and names that key as text.
#define CONCEPTOSRET_KEYS(K)                              \
    K(KEYRET01, "KeyRET01", 0x16, "CODRET", "Por Código") \
    K(KEYRET02, "KeyRET02", 0x07, "NOMBRE", "Por Nombre")
// 335 is 83 bytes of common fields plus 4 x 63. A block takes 4 for the rate, 1 for APLICAR, 9 + 9
// for the amounts and 20 + 20 for the texts.
CLINORA_FILE(CONCEPTOSRET, RET, 335, CONCEPTOSRET_FIELDS, CONCEPTOSRET_KEYS);

}  // namespace clinora::core
