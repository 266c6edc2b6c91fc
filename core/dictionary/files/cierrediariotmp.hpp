#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define CIERREDIARIOTMP_FIELDS(F) \
    F(IDENTIFICADOR, CString, 36, 0) \
    F(TIPTRAN, CString, 11, 0) \
    F(FECHA, Long, 0, 0) \
    F(NUMDOC, Decimal, 17, 0) \
    F(TOTEFECTIVO, Decimal, 17, 4) \
    F(TOTALDEBITO, Decimal, 17, 4) \
    F(TOTALCHEQUE, Decimal, 17, 4) \
    F(TOTALCREDITO, Decimal, 17, 4) \
    F(TOTALOTRO, Decimal, 17, 4) \
    F(TIPOMOV, CString, 3, 0) \
    F(MONTOMOV, Decimal, 17, 4) \
    F(SORTRPT, Byte, 0, 0) \
    F(LSTPRODUCTOS, CString, 2000, 0)
#define CIERREDIARIOTMP_KEYS(K) \
    K(KEYTTCD01, "", 0x07, "TIPTRAN", "Por Tipo de Movimiento") \
    K(KEYTTCD02, "", 0x07, "FECHA", "Por Fecha") \
    K(KEYTTCD03, "", 0x16, "IDENTIFICADOR", "Por Identificador")
CLINORA_FILE(CIERREDIARIOTMP, TTCD, 2118, CIERREDIARIOTMP_FIELDS, CIERREDIARIOTMP_KEYS);

}  // namespace clinora::core
