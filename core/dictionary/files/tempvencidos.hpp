/*
 * Lays out a balance with its dates, its days and a split over amount columns by age.
 * TEMPVENCIDOSRES expands the same field list, so a change here alters that record as well.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define TEMPVENCIDOS_FIELDS(F)         \
    F(CONTROL, CString, 20, 0)         \
    F(TIPREG, Byte, 0, 0)              \
    F(CODIGO, CString, 26, 0)          \
    F(TIPTRAN, CString, 11, 0)         \
    F(NUMREF, CString, 21, 0)          \
    F(FECEMIS, Long, 0, 0)             \
    F(DIASVEN, Long, 0, 0)             \
    F(FECVENC, Long, 0, 0)             \
    F(MONTOSAL, Decimal, 17, 2)        \
    F(NOMBRE, CString, 61, 0)          \
    F(CODVEN, CString, 16, 0)          \
    F(MARCARE, Byte, 0, 0)             \
    F(MONTOABONO, Decimal, 17, 2)      \
    F(VENCIDO_NO, Decimal, 11, 2)      \
    F(VENCIDO_0_30, Decimal, 11, 2)    \
    F(VENCIDO_31_60, Decimal, 11, 2)   \
    F(VENCIDO_61_90, Decimal, 11, 2)   \
    F(VENCIDO_91_120, Decimal, 11, 2)  \
    F(VENCIDO_MAS_120, Decimal, 11, 2) \
    F(TIPO_ANALISIS, Byte, 0, 0)       \
    F(CONTELEFONO, Byte, 0, 0)
// KEYCPV02 starts with TIPREG and CODIGO, so the rows of one party lie next to each other.
#define TEMPVENCIDOS_KEYS(K)                                          \
    K(KEYCPV01, "", 0x16, "CONTROL", "Por Control")                   \
    K(KEYCPV02, "", 0x07, "TIPREG CODIGO CONTROL FECEMIS",            \
      "Por Tipo Reg. - Codigo  -  Controldoc -  Control - Fec.Emis.") \
    K(KEYCPV03, "", 0x07, "MARCARE TIPREG", "Por marcar - tiprec")
// 225 is 155 bytes of CStrings, 12 for three Longs, 18 for two 17-digit decimals, 36 for six
// 11-digit ones and 4 single Bytes.
CLINORA_FILE(TEMPVENCIDOS, CPV, 225, TEMPVENCIDOS_FIELDS, TEMPVENCIDOS_KEYS);
CLINORA_ALIAS(CPDVTMPALIAS, ALI, TEMPVENCIDOS);

}  // namespace clinora::core
