/*
 * Lays out one bank movement, identified by CONTROL and belonging to the bank in CODIGO, with
 * debits and credits in separate fields. The macro lists feed CLINORA_FILE, and an alias gives the
 * same record a second prefix.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define MOVBANCO_FIELDS(F)          \
    F(CONTROL, CString, 20, 0)      \
    F(CODIGO, CString, 16, 0)       \
    F(FECHA, Long, 0, 0)            \
    F(TIPOREF, CString, 3, 0)       \
    F(REFEREN, CString, 21, 0)      \
    F(CONCEPTO, CString, 61, 0)     \
    F(BENEFICIARIO, CString, 61, 0) \
    F(DEBITOS, Decimal, 17, 2)      \
    F(CREDITOS, Decimal, 17, 2)     \
    F(AUTMAN, Byte, 0, 0)           \
    F(MARCAR, Byte, 0, 0)           \
    F(FECHACON, Long, 0, 0)         \
    F(CONCILIADA, Byte, 0, 0)       \
    F(FECHALIB, Long, 0, 0)         \
    F(MONEFE, Decimal, 17, 2)       \
    F(MONCHE, Decimal, 17, 2)       \
    F(MONTAR, Decimal, 17, 2)       \
    F(DIFERIDO, Byte, 0, 0)         \
    F(CONCEPTO1, CString, 61, 0)    \
    F(NULO, Byte, 0, 0)             \
    F(OTRAPLAZA, Byte, 0, 0)        \
    F(PORIDB, Decimal, 7, 2)        \
    F(MONTOIDB, Decimal, 17, 2)     \
    F(NROCOMPROBANTE, Long, 0, 0)   \
    F(REPCAJA, Byte, 0, 0)
// Every key after the first starts with CODIGO, so each of them reads the movements of one bank as
// a block.
#define MOVBANCO_KEYS(K)                                                                                 \
    K(KEYMOV01, "KeyMov01", 0x16, "CONTROL", "Por Control Interno")                                      \
    K(KEYMOV03, "KeyMov03", 0x07, "CODIGO MARCAR", "Por Banco - Marca")                                  \
    K(KEYMOV04, "KeyMov04", 0x07, "CODIGO FECHA TIPOREF REFEREN", "Por Banco - Fecha - Tipo - Ref")      \
    K(KEYMOV05, "KeyMov05", 0x07, "CODIGO DIFERIDO FECHALIB", "Por Banco - Diferido - Fecha Liberación") \
    K(KEYMOV06, "KeyMov06", 0x07, "CODIGO FECHACON", "Por Banco - Fecha Conciliacion")
// 324 adds 243 for strings, 16 for four Longs, 6 for the Byte flags, five 9-byte decimals (45), 4
// for PORIDB and 10 still counted in NROCOMPROBANTE and the flags beside it.
CLINORA_FILE(MOVBANCO, MOV, 324, MOVBANCO_FIELDS, MOVBANCO_KEYS);
CLINORA_ALIAS(MOVALIAS, AMOV, MOVBANCO);

}  // namespace clinora::core
