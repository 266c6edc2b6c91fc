/*
 * Lays out the cash movements in two layers: a field macro shared with the deposit list, and a
 * second one that adds what belongs to CAJAM alone. A change to the shared layer therefore alters
 * both records and both of their sizes.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

// The first twenty fields are also the deposit list's (CAJAD).
#define CAJAM_DEPOSIT_FIELDS(F)     \
    F(CONTROL, CString, 20, 0)      \
    F(CODCAJA, CString, 16, 0)      \
    F(NUMREF, CString, 41, 0)       \
    F(FECEMIS, Long, 0, 0)          \
    F(FECEMISS, CString, 11, 0)     \
    F(MONTOCOBRADO, Decimal, 17, 2) \
    F(TIPOCOBRO, Byte, 0, 0)        \
    F(NUMCHETAR, CString, 21, 0)    \
    F(CODBANCO, CString, 16, 0)     \
    F(CODTAR, CString, 16, 0)       \
    F(CODBANCODEP, CString, 16, 0)  \
    F(REFERENDEP, CString, 21, 0)   \
    F(MARCADEP, Byte, 0, 0)         \
    F(DEPOSITADO, Byte, 0, 0)       \
    F(OTRAPLAZA, Byte, 0, 0)        \
    F(HORA, Long, 0, 0)             \
    F(TIPTRAN, CString, 11, 0)      \
    F(NUMDOC, CString, 41, 0)       \
    F(CODIGO, CString, 26, 0)       \
    F(DESCRIP1, CString, 61, 0)
// ESTADOCAJA comes after the shared fields, which leaves those at the same place in CAJAM and
// CAJAD.
#define CAJAM_FIELDS(F)     \
    CAJAM_DEPOSIT_FIELDS(F) \
    F(ESTADOCAJA, Byte, 0, 0)
// KEYCAJM02 puts TIPOCOBRO before the date, so a span of dates for a whole desk needs KEYCAJM03.
// The link in cajah.cpp names KEYCAJM02 as text.
#define CAJAM_KEYS(K)                                                                                 \
    K(KEYCAJM01, "KeyCAJM01", 0x16, "CONTROL", "Por Control")                                         \
    K(KEYCAJM02, "KeyCAJM02", 0x07, "CODCAJA TIPOCOBRO FECEMIS", "Por Código de Caja - Tipo - Fecha") \
    K(KEYCAJM03, "KeyCAJM03", 0x07, "CODCAJA FECEMIS", "Por Caja - Fecha")
// 339 is the 338 bytes of the shared fields plus one for ESTADOCAJA.
CLINORA_FILE(CAJAM, CAM, 339, CAJAM_FIELDS, CAJAM_KEYS);

}  // namespace clinora::core
