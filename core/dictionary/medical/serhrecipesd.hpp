#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define SERHRECIPESD_FIELDS(F)         \
    F(CONTROLCHIS, CString, 20, 0)     \
    F(CONTROLUNICOREC, CString, 20, 0) \
    F(MEDICAMENTO, CString, 126, 0)    \
    F(INDICACIONES, CString, 256, 0)
#define SERHRECIPESD_KEYS(K)                                                                  \
    K(KEYSERHRD01, "", 0x07 | KEY_AUTOINC, "CONTROLCHIS", "Por control unico de la cabecera") \
    K(KEYSERHRD02, "", 0x16, "CONTROLUNICOREC", "Por Control unico del detalle")
CLINORA_FILE(SERHRECIPESD, SERHRD, 422, SERHRECIPESD_FIELDS, SERHRECIPESD_KEYS);

}  // namespace clinora::core
