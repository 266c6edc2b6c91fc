/*
 * Lays out one accounting line: an account, a debit, a credit and their references.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define CONBANCO_FIELDS(F)       \
    F(CONTROL, CString, 20, 0)   \
    F(NUMLIN, Byte, 0, 0)        \
    F(CUENTACON, CString, 23, 0) \
    F(DESCRIP1, CString, 61, 0)  \
    F(DEBITOS, Decimal, 17, 2)   \
    F(CREDITOS, Decimal, 17, 2)  \
    F(CODCC, CString, 61, 0)     \
    F(CODTER, CString, 25, 0)    \
    F(NOMBRE, CString, 61, 0)
// KEYCON01 orders the lines within one CONTROL. NUMLIN is a single byte, so a CONTROL has at most
// 256 distinct line numbers.
#define CONBANCO_KEYS(K)                                                          \
    K(KEYCON01, "KeyCon01", 0x16, "CONTROL NUMLIN", "Por Control - Nro de Linea") \
    K(KEYCON02, "KeyCon02", 0x07, "CUENTACON CONTROL", "Por Cuenta Contable")
CLINORA_FILE(CONBANCO, CON, 270, CONBANCO_FIELDS, CONBANCO_KEYS);

}  // namespace clinora::core
