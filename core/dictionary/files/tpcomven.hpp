/*
 * Lays out a document with its party, its dates and amounts, and the salesperson and commission
 * that go with it.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define TPCOMVEN_FIELDS(F)           \
    F(NUMREF, CString, 16, 0)        \
    F(NUMVEVOL, CString, 16, 0)      \
    F(CODCLIPRO, CString, 26, 0)     \
    F(NOMCLIPRO, CString, 61, 0)     \
    F(FECEMIS, Long, 0, 0)           \
    F(FECVENS, Long, 0, 0)           \
    F(DIASCRED, Long, 0, 0)          \
    F(FECLASTPAG, Long, 0, 0)        \
    F(DIASTRANS, Long, 0, 0)         \
    F(DIASMORA, Long, 0, 0)          \
    F(MONTOBASE, Decimal, 17, 2)     \
    F(MONTOTOTAL, Decimal, 17, 2)    \
    F(MONTOSAL, Decimal, 17, 2)      \
    F(DEVUELTA, Byte, 0, 0)          \
    F(TIPTRAN, CString, 11, 0)       \
    F(MONTOCOMI, Decimal, 17, 2)     \
    F(CODVEN, CString, 16, 0)        \
    F(NOMVEN, CString, 41, 0)        \
    F(CLASVEN, CString, 16, 0)       \
    F(MARCA, Byte, 0, 0)             \
    F(CODVENDNAT, CString, 16, 0)    \
    F(VENDMIXTO, Byte, 0, 0)         \
    F(COSTODOC, Decimal, 13, 2)      \
    F(UTILIDADVENTA, Decimal, 13, 2) \
    F(FECLIMITE, Long, 0, 0)
// VENDEDORES relates to this file by the text "TPC:KEY_TCP02" on CODVEN. Renaming that key or its
// field means changing the relation there, which the compiler does not check.
#define TPCOMVEN_KEYS(K)                                                \
    K(KEY_TCP01, "Key_TCP01", 0x07, "NUMREF", "Por NUMREF")             \
    K(KEY_TCP02, "Key_TCP02", 0x07, "CODVEN", "Por Código de vendedor") \
    K(KEY_TCP03, "Key_TCP03", 0x07, "NOMVEN", "Por Nombre de Vendedor") \
    K(KEY_TCP04, "Key_TCP04", 0x07, "FECEMIS", "Por fecha de emisión")
// 300 is 219 bytes of CStrings, 28 for seven Longs, 36 for four 17-digit decimals, 14 for two
// 13-digit ones and 3 single Bytes.
CLINORA_FILE(TPCOMVEN, TPC, 300, TPCOMVEN_FIELDS, TPCOMVEN_KEYS);

}  // namespace clinora::core
