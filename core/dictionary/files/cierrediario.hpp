#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

// The first eleven fields are also the station copy's (CIERREDIARIOTMP).
#define CIERREDIARIO_ROW_FIELDS(F)   \
    F(IDENTIFICADOR, CString, 36, 0) \
    F(TIPTRAN, CString, 11, 0)       \
    F(FECHA, Long, 0, 0)             \
    F(NUMDOC, Decimal, 17, 0)        \
    F(TOTEFECTIVO, Decimal, 17, 4)   \
    F(TOTALDEBITO, Decimal, 17, 4)   \
    F(TOTALCHEQUE, Decimal, 17, 4)   \
    F(TOTALCREDITO, Decimal, 17, 4)  \
    F(TOTALOTRO, Decimal, 17, 4)     \
    F(TIPOMOV, CString, 3, 0)        \
    F(MONTOMOV, Decimal, 17, 4)
#define CIERREDIARIO_FIELDS(F) \
    CIERREDIARIO_ROW_FIELDS(F) \
    F(LSTPRODUCTOS, CString, 2000, 0)
#define CIERREDIARIO_KEYS(K)                                           \
    K(KEYTCD01, "KeyTCD01", 0x07, "TIPTRAN", "Por Tipo de Movimiento") \
    K(KEYTCD02, "KeyTCD02", 0x07, "FECHA", "Por Fecha")                \
    K(KEYTCD03, "KeyTCD03", 0x16, "IDENTIFICADOR", "Por Identificador")
CLINORA_FILE(CIERREDIARIO, TCD, 2117, CIERREDIARIO_FIELDS, CIERREDIARIO_KEYS);

// The movement-kind rule and the zero totals, shared with the station copy.
void declareDayClosingRow(Declaration& d);

}  // namespace clinora::core
