#pragma once
// TEMPULTDOCUMENTO: the last document of each kind saved at this station.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define TEMPULTDOCUMENTO_FIELDS(F) \
    F(CODDOC, Byte, 0, 0)          \
    F(CONTROL, CString, 20, 0)
#define TEMPULTDOCUMENTO_KEYS(K) K(KEYULT01, "", 0x16, "CODDOC", "Por Código de Tipo Docuemnto")
CLINORA_FILE(TEMPULTDOCUMENTO, ULT, 21, TEMPULTDOCUMENTO_FIELDS, TEMPULTDOCUMENTO_KEYS);

}  // namespace clinora::core
