#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define SERMMEDICAMENTOS_FIELDS(F)      \
    F(CODSER, CString, 16, 0)           \
    F(NOM_LAB, CString, 126, 0)         \
    F(PRINCIPIOACTIVO, CString, 126, 0) \
    F(FARMACOLOGICO, CString, 126, 0)   \
    F(MEDICAMENTO, CString, 126, 0)     \
    F(INDICACIONES, CString, 1024, 0)   \
    F(DOSIFICACION, CString, 1024, 0)
#define SERMMEDICAMENTOS_KEYS(K)                                                                 \
    K(KEYSERMM00, "", 0x07, "CODSER MEDICAMENTO", "Por Medico - Medicamento")                    \
    K(KEYSERMM01, "", 0x07, "MEDICAMENTO", "Por medicamento")                                    \
    K(KEYSERMM02, "", 0x07, "NOM_LAB MEDICAMENTO", "Por laboratorio - medicamento")              \
    K(KEYSERMM03, "", 0x07, "PRINCIPIOACTIVO MEDICAMENTO", "Por principo activo - medicamento")  \
    K(KEYSERMM04, "", 0x07, "FARMACOLOGICO MEDICAMENTO", "Por farmacologico - medicamento")      \
    K(KEYSERMM05, "", 0x07, "MEDICAMENTO NOM_LAB", "Por medicamento - laboratorio")              \
    K(KEYSERMM06, "", 0x07, "MEDICAMENTO PRINCIPIOACTIVO", "Por medicamento - principio activo") \
    K(KEYSERMM07, "", 0x07, "MEDICAMENTO FARMACOLOGICO", "Por medicamento - farmacologico")
CLINORA_FILE(SERMMEDICAMENTOS, SERMM, 2568, SERMMEDICAMENTOS_FIELDS, SERMMEDICAMENTOS_KEYS);

}  // namespace clinora::core
