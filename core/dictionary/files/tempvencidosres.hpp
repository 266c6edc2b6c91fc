#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define TEMPVENCIDOSRES_FIELDS(F) \
    F(CONTROL, CString, 20, 0) \
    F(TIPREG, Byte, 0, 0) \
    F(CODIGO, CString, 26, 0) \
    F(TIPTRAN, CString, 11, 0) \
    F(NUMREF, CString, 21, 0) \
    F(FECEMIS, Long, 0, 0) \
    F(DIASVEN, Long, 0, 0) \
    F(FECVENC, Long, 0, 0) \
    F(MONTOSAL, Decimal, 17, 2) \
    F(NOMBRE, CString, 61, 0) \
    F(CODVEN, CString, 16, 0) \
    F(MARCARE, Byte, 0, 0) \
    F(MONTOABONO, Decimal, 17, 2) \
    F(VENCIDO_NO, Decimal, 11, 2) \
    F(VENCIDO_0_30, Decimal, 11, 2) \
    F(VENCIDO_31_60, Decimal, 11, 2) \
    F(VENCIDO_61_90, Decimal, 11, 2) \
    F(VENCIDO_91_120, Decimal, 11, 2) \
    F(VENCIDO_MAS_120, Decimal, 11, 2) \
    F(TIPO_ANALISIS, Byte, 0, 0) \
    F(CONTELEFONO, Byte, 0, 0)
#define TEMPVENCIDOSRES_KEYS(K) \
    K(KEYCPV01, "", 0x16, "CODIGO", "Por Codigo")
CLINORA_FILE(TEMPVENCIDOSRES, CPV1, 225, TEMPVENCIDOSRES_FIELDS, TEMPVENCIDOSRES_KEYS);

}  // namespace clinora::core
