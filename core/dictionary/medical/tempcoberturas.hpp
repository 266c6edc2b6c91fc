#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

// The work row has no name global of its own; it lives beside the other per-station work files.
#define TEMPCOBERTURAS_FIELDS(F)      \
    F(NROCONTRATO, CString, 11, 0)    \
    F(CODCOBERTURA1, Byte, 0, 0)      \
    F(DESCOBERTURA1, CString, 60, 0)  \
    F(LIMCOBRETURA1, Decimal, 17, 2)  \
    F(TIPOCONSUMO1, Byte, 0, 0)       \
    F(CODCOBERTURA2, Byte, 0, 0)      \
    F(DESCOBERTURA2, CString, 60, 0)  \
    F(LIMCOBRETURA2, Decimal, 17, 2)  \
    F(TIPOCONSUMO2, Byte, 0, 0)       \
    F(CODCOBERTURA3, Byte, 0, 0)      \
    F(DESCOBERTURA3, CString, 60, 0)  \
    F(LIMCOBRETURA3, Decimal, 17, 2)  \
    F(TIPOCONSUMO3, Byte, 0, 0)       \
    F(CODCOBERTURA4, Byte, 0, 0)      \
    F(DESCOBERTURA4, CString, 60, 0)  \
    F(LIMCOBRETURA4, Decimal, 17, 2)  \
    F(TIPOCONSUMO4, Byte, 0, 0)       \
    F(CODCOBERTURA5, Byte, 0, 0)      \
    F(DESCOBERTURA5, CString, 60, 0)  \
    F(LIMCOBRETURA5, Decimal, 17, 2)  \
    F(TIPOCONSUMO5, Byte, 0, 0)       \
    F(CODCOBERTURA6, Byte, 0, 0)      \
    F(DESCOBERTURA6, CString, 60, 0)  \
    F(LIMCOBRETURA6, Decimal, 17, 2)  \
    F(TIPOCONSUMO6, Byte, 0, 0)       \
    F(CODCOBERTURA7, Byte, 0, 0)      \
    F(DESCOBERTURA7, CString, 60, 0)  \
    F(LIMCOBRETURA7, Decimal, 17, 2)  \
    F(TIPOCONSUMO7, Byte, 0, 0)       \
    F(CODCOBERTURA8, Byte, 0, 0)      \
    F(DESCOBERTURA8, CString, 60, 0)  \
    F(LIMCOBRETURA8, Decimal, 17, 2)  \
    F(TIPOCONSUMO8, Byte, 0, 0)       \
    F(CODCOBERTURA9, Byte, 0, 0)      \
    F(DESCOBERTURA9, CString, 60, 0)  \
    F(LIMCOBRETURA9, Decimal, 17, 2)  \
    F(TIPOCONSUMO9, Byte, 0, 0)       \
    F(CODCOBERTURA10, Byte, 0, 0)     \
    F(DESCOBERTURA10, CString, 60, 0) \
    F(LIMCOBRETURA10, Decimal, 17, 2) \
    F(TIPOCONSUMO10, Byte, 0, 0)
#define TEMPCOBERTURAS_KEYS(K) K(KEYTMP101, "", 0x16, "NROCONTRATO", "Por Contrato")
CLINORA_FILE(TEMPCOBERTURAS, TMP1, 721, TEMPCOBERTURAS_FIELDS, TEMPCOBERTURAS_KEYS);

}  // namespace clinora::core
