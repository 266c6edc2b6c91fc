#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define SERBMEDICAMENTOS_FIELDS(F)          \
    F(NOM_LAB, CString, 61, 0)              \
    F(PRINCIPIOACTIVO, CString, 126, 0)     \
    F(FARMACOLOGICO, CString, 126, 0)       \
    F(MEDICAMENTO, CString, 126, 0)         \
    F(COMPOSICION, CString, 1024, 0)        \
    F(FARMACOLOGIA, CString, 1024, 0)       \
    F(INDICACIONES, CString, 1024, 0)       \
    F(DOSIFICACION, CString, 1024, 0)       \
    F(CONTRAINDICACIONES, CString, 1024, 0) \
    F(ADVERTENCIAS, CString, 1024, 0)       \
    F(REACADVERSAS, CString, 1024, 0)       \
    F(PRECAUCIONES, CString, 1024, 0)       \
    F(INTERACCIONES, CString, 1024, 0)
#define SERBMEDICAMENTOS_KEYS(K)                                                                 \
    K(KEYSERBM01, "", 0x07, "MEDICAMENTO", "Por medicamento")                                    \
    K(KEYSERBM02, "", 0x07, "NOM_LAB MEDICAMENTO", "Por laboratorio - medicamento")              \
    K(KEYSERBM03, "", 0x07, "PRINCIPIOACTIVO MEDICAMENTO", "Por principo activo - medicamento")  \
    K(KEYSERBM04, "", 0x07, "FARMACOLOGICO MEDICAMENTO", "Por farmacologico - medicamento")      \
    K(KEYSERBM05, "", 0x07, "MEDICAMENTO NOM_LAB", "Por medicamento - laboratorio")              \
    K(KEYSERBM06, "", 0x07, "MEDICAMENTO PRINCIPIOACTIVO", "Por medicamento - principio activo") \
    K(KEYSERBM07, "", 0x07, "MEDICAMENTO FARMACOLOGICO", "Por medicamento - farmacologico")
CLINORA_FILE(SERBMEDICAMENTOS, SERBM, 9655, SERBMEDICAMENTOS_FIELDS, SERBMEDICAMENTOS_KEYS);

}  // namespace clinora::core
