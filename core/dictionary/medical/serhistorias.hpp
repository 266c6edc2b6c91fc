#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define SERHISTORIAS_FIELDS(F)        \
    F(NROHISTORIA, Long, 0, 0)        \
    F(CODIGO, CString, 26, 0)         \
    F(FECHAHISTORIA, Long, 0, 0)      \
    F(DIAGNOSTICO, CString, 81, 0)    \
    F(OBSERVACION1, CString, 4000, 0) \
    F(CODSER, CString, 16, 0)         \
    F(NOMBRETERCERO, CString, 121, 0)
#define SERHISTORIAS_KEYS(K)                                                  \
    K(KEYSHIS01, "", 0x16 | KEY_AUTOINC, "NROHISTORIA", "Por Numero Informe") \
    K(KEYSHIS02, "", 0x06, "CODIGO NROHISTORIA", "Por Pciente y Numero Informe")
CLINORA_FILE(SERHISTORIAS, SHIS, 4252, SERHISTORIAS_FIELDS, SERHISTORIAS_KEYS);

}  // namespace clinora::core
