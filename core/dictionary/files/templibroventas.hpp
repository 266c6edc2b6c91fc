/*
 * Lays out the sales book record and the four orders it can be read in. TEMPLIBROVENTAS1 expands
 * the same field list, so an edit here changes both records.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define TEMPLIBROVENTAS_FIELDS(F)      \
    F(TIPREG, Byte, 0, 0)              \
    F(FECHALIBRO, Long, 0, 0)          \
    F(NROCAJA, CString, 20, 0)         \
    F(MODELOIMP, CString, 20, 0)       \
    F(SERIALIMP, CString, 20, 0)       \
    F(COM_FISCAL_DESDE, Long, 0, 0)    \
    F(COM_FISCAL_HASTA, Long, 0, 0)    \
    F(COM_FISCAL_Z, Long, 0, 0)        \
    F(NRODOC_DESDE, CString, 20, 0)    \
    F(NRODOC_HASTA, CString, 20, 0)    \
    F(NRODOC, CString, 20, 0)          \
    F(TIPODOC, Byte, 0, 0)             \
    F(NRODOCAFE, CString, 20, 0)       \
    F(TIPOCLI, CString, 20, 0)         \
    F(RAZONSOCIAL, CString, 61, 0)     \
    F(RIFCED, CString, 20, 0)          \
    F(CONEXENTAS, Decimal, 17, 2)      \
    F(CONBASE_A, Decimal, 17, 2)       \
    F(CONIVA_A, Decimal, 17, 2)        \
    F(CONBASEIVA_A, Decimal, 17, 2)    \
    F(CONBASE_B, Decimal, 17, 2)       \
    F(CONIVA_B, Decimal, 17, 2)        \
    F(CONBASEIVA_B, Decimal, 17, 2)    \
    F(NO_CONEXENTAS, Decimal, 17, 2)   \
    F(NO_CONBASE_A, Decimal, 17, 2)    \
    F(NO_CONIVA_A, Decimal, 17, 2)     \
    F(NO_CONBASEIVA_A, Decimal, 17, 2) \
    F(NO_CONBASE_B, Decimal, 17, 2)    \
    F(NO_CONIVA_B, Decimal, 17, 2)     \
    F(NO_CONBASEIVA_B, Decimal, 17, 2) \
    F(MONTORETENCION, Decimal, 17, 2)  \
    F(TIPTRAN, CString, 11, 0)         \
    F(CONBASE_C, Decimal, 17, 2)       \
    F(CONIVA_C, Decimal, 17, 2)        \
    F(CONBASEIVA_C, Decimal, 17, 2)    \
    F(NO_CONBASE_C, Decimal, 17, 2)    \
    F(NO_CONIVA_C, Decimal, 17, 2)     \
    F(NO_CONBASEIVA_C, Decimal, 17, 2) \
    F(NROCONTROLCOMPRA, CString, 20, 0)
// NRODOC is text, so within a key "10" sorts before "9" unless the numbers are padded to one
// length. The last key lacks the V of the others: it is KEYLIB04.
#define TEMPLIBROVENTAS_KEYS(K)                                                                     \
    K(KEYLIBV01, "", 0x07, "TIPREG FECHALIBRO TIPODOC", "Por Tipreg - Fecha - Tipodoc")             \
    K(KEYLIBV02, "", 0x07, "FECHALIBRO TIPODOC NRODOC", "Por Fecha - Tipo - Numero")                \
    K(KEYLIBV03, "", 0x07, "FECHALIBRO NROCAJA TIPODOC NRODOC", "Por Fecha - Caja - Tipo - Numero") \
    K(KEYLIB04, "", 0x07, "SERIALIMP NRODOC", "Serial IMp - Nro Doc")
// 479 adds up as 272 bytes of CStrings, 189 for 21 decimals of 9 bytes, 16 for four Longs and 2
// single Bytes. TEMPLIBROVENTAS1 states the same number for itself, so both must change together.
CLINORA_FILE(TEMPLIBROVENTAS, LIBV, 479, TEMPLIBROVENTAS_FIELDS, TEMPLIBROVENTAS_KEYS);

}  // namespace clinora::core
