#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define CAJAD_FIELDS(F) \
    F(CONTROL, CString, 20, 0) \
    F(CODCAJA, CString, 16, 0) \
    F(NUMREF, CString, 41, 0) \
    F(FECEMIS, Long, 0, 0) \
    F(FECEMISS, CString, 11, 0) \
    F(MONTOCOBRADO, Decimal, 17, 2) \
    F(TIPOCOBRO, Byte, 0, 0) \
    F(NUMCHETAR, CString, 21, 0) \
    F(CODBANCO, CString, 16, 0) \
    F(CODTAR, CString, 16, 0) \
    F(CODBANCODEP, CString, 16, 0) \
    F(REFERENDEP, CString, 21, 0) \
    F(MARCADEP, Byte, 0, 0) \
    F(DEPOSITADO, Byte, 0, 0) \
    F(OTRAPLAZA, Byte, 0, 0) \
    F(HORA, Long, 0, 0) \
    F(TIPTRAN, CString, 11, 0) \
    F(NUMDOC, CString, 41, 0) \
    F(CODIGO, CString, 26, 0) \
    F(DESCRIP1, CString, 61, 0)
#define CAJAD_KEYS(K) \
    K(KEYCAJD01, "KeyCAJD01", 0x16, "CONTROL", "Por Control") \
    K(KEYCAJD02, "KeyCAJD02", 0x07, "CODCAJA TIPOCOBRO FECEMIS", "Por Código de Caja - Tipo - Fecha")
CLINORA_FILE(CAJAD, CAM1, 338, CAJAD_FIELDS, CAJAD_KEYS);

}  // namespace clinora::core
