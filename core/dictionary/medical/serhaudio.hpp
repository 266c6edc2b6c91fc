#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define SERHAUDIO_FIELDS(F)             \
    F(CODIGO, CString, 26, 0)           \
    F(FECHAHISTORIA, Long, 0, 0)        \
    F(HORA, Long, 0, 0)                 \
    F(RUTAAUDIO, CString, 256, 0)       \
    F(COMENTARIO_A_V, CString, 1025, 0) \
    F(TIPODISPO, Byte, 0, 0)
#define SERHAUDIO_KEYS(K) K(KEYSERHU01, "", 0x16, "CODIGO FECHAHISTORIA HORA", "Por Paciente - Fecha - Hora")
CLINORA_FILE(SERHAUDIO, SERHU, 1316, SERHAUDIO_FIELDS, SERHAUDIO_KEYS);

}  // namespace clinora::core
