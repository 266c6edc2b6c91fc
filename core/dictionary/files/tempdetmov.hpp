#pragma once
#include "core/dictionary/dictionary.hpp"
#include "platform/rt/expr.hpp"

namespace clinora::core {

#define TEMPDETMOV_FIELDS(F)            \
    F(CONTROLDET, CString, 20, 0)       \
    F(CONTROL, CString, 20, 0)          \
    F(CODPRCL, CString, 26, 0)          \
    F(NOMBRE, CString, 61, 0)           \
    F(CODVEN, CString, 16, 0)           \
    F(TIPOTRA, CString, 15, 0)          \
    F(CODIGO, CString, 16, 0)           \
    F(CODPRO, CString, 16, 0)           \
    F(DESCRIP1, CString, 61, 0)         \
    F(NUMREF, CString, 21, 0)           \
    F(CANTIDAD, Decimal, 17, 3)         \
    F(PRECOSUNI, Decimal, 17, 2)        \
    F(COSTOACT, Decimal, 17, 2)         \
    F(COSTOPRO, Decimal, 17, 2)         \
    F(IMPPOR, Decimal, 7, 2)            \
    F(MONTOIMP, Decimal, 17, 2)         \
    F(FECEMIS, Long, 0, 0)              \
    F(TIPINV, Byte, 0, 0)               \
    F(TIPPRO, Byte, 0, 0)               \
    F(CODALREC, CString, 4, 0)          \
    F(CODALENT, CString, 4, 0)          \
    F(PORDESG, Decimal, 7, 2)           \
    F(PORDESL, Decimal, 7, 2)           \
    F(CODDEV, CString, 16, 0)           \
    F(CODUSER, CString, 11, 0)          \
    F(DEPOSITO, CString, 16, 0)         \
    F(SALDOINI, Decimal, 17, 3)         \
    F(CODREF, CString, 26, 0)           \
    F(MONTODSCTOLINEAL, Decimal, 17, 2) \
    F(MONTODSCTOGLOBAL, Decimal, 17, 2) \
    F(MONTOUTILACT, Decimal, 17, 2)     \
    F(MONTOUTILPRO, Decimal, 17, 2)     \
    F(COSTOPROINI177, Decimal, 17, 2)   \
    F(COSTOPROFIN177, Decimal, 17, 2)   \
    F(COSTOPROANT, Decimal, 17, 2)
#define TEMPDETMOV_KEYS(K)                                     \
    K(KEYDTM01, "", 0x16, "CONTROLDET", "Por Control Detalle") \
    K(KEYDTM02, "", 0x07, "CODPRO FECEMIS", "Por Producto - Fecha")
CLINORA_FILE(TEMPDETMOV, DTM, 484, TEMPDETMOV_FIELDS, TEMPDETMOV_KEYS);
CLINORA_ALIAS(DTMALIAS, ADTM, TEMPDETMOV);

// The serial memos of the inventory-transactions work files under the names
// report expressions use ("DTM:Seriales", "ADTM:Seriales", "DES1:Seriales"),
// read from the evaluating thread's buffers and cut to each memo's size.
void bindSerialMemos(rt::Bindings& b = rt::bindings());

}  // namespace clinora::core
