#pragma once
// TEMPGIROS: the bills of exchange planned for the document being saved.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define TEMPGIROS_FIELDS(F)     \
    F(NUMDOC, CString, 11, 0)   \
    F(FECVENC, Long, 0, 0)      \
    F(MONTOBRU, Decimal, 17, 2) \
    F(NUMGIRO, Long, 0, 0)
#define TEMPGIROS_KEYS(K)                                                \
    K(KEYGIR01, "", 0x16, "NUMDOC", "Por Nro. Giros o letras de cambio") \
    K(KEYGIR02, "", 0x07, "NUMGIRO", "Por Contador")
CLINORA_FILE(TEMPGIROS, GIR, 28, TEMPGIROS_FIELDS, TEMPGIROS_KEYS);

}  // namespace clinora::core
