/*
 * Describes the bank record as a field list and a key list for CLINORA_FILE, and lets two aliases
 * reuse the layout under prefixes of their own.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

// A Decimal(17, 2) keeps 15 digits before the point, while PORIDB at (7, 2) stops at 99999.99. A
// CString size counts the closing zero, so CODIGO holds at most 15 characters.
#define BANCOS_FIELDS(F)             \
    F(CODIGO, CString, 16, 0)        \
    F(NOMBRE, CString, 61, 0)        \
    F(CUENTA, CString, 31, 0)        \
    F(CUENTACON, CString, 23, 0)     \
    F(SALANTCON, Decimal, 17, 2)     \
    F(SALACTLIB, Decimal, 17, 2)     \
    F(SALDISPO, Decimal, 17, 2)      \
    F(DEBDIF, Decimal, 17, 2)        \
    F(CREDIF, Decimal, 17, 2)        \
    F(MARCA, Byte, 0, 0)             \
    F(NOMBRERPT, CString, 255, 0)    \
    F(MESEDO, Byte, 0, 0)            \
    F(ANIOEDO, Long, 0, 0)           \
    F(SALDOEDO, Decimal, 17, 2)      \
    F(FECHACON, Long, 0, 0)          \
    F(CORRELATIVO, Long, 0, 0)       \
    F(CLASE, CString, 11, 0)         \
    F(NOMBRECHE, CString, 255, 0)    \
    F(BANCOINTERNO, Byte, 0, 0)      \
    F(IDB, Byte, 0, 0)               \
    F(PORIDB, Decimal, 7, 2)         \
    F(MONTOIDB, Decimal, 17, 2)      \
    F(CUENTAIDB, CString, 23, 0)     \
    F(NOMBRERPTDEP, CString, 255, 0) \
    F(NOMBRERPTND, CString, 255, 0)  \
    F(NOMBRERPTNC, CString, 255, 0)  \
    F(TELCONF1, CString, 31, 0)      \
    F(TELCONF2, CString, 31, 0)
// KEYBAN02 adds CODIGO after the ledger account, so banks that share an account come out in code
// order.
#define BANCOS_KEYS(K)                                                       \
    K(KEYBAN01, "KeyBan01", 0x16, "CODIGO", "Código de Banco")               \
    K(KEYBAN02, "Keyban02", 0x07, "CUENTACON CODIGO", "Por Cuenta Contable") \
    K(KEYBAN03, "KeyBan03", 0x07, "NOMBRE", "Por Nombre")
// 1585 is the packed total, in which a Decimal(17, 2) takes 9 bytes, a Decimal(7, 2) 4, a Long 4
// and a Byte 1. It has to change with the field list.
CLINORA_FILE(BANCOS, BAN, 1585, BANCOS_FIELDS, BANCOS_KEYS);
CLINORA_ALIAS(BAN1ALIAS, ABAN1, BANCOS);
CLINORA_ALIAS(BAN2ALIAS, ABAN2, BANCOS);

}  // namespace clinora::core
