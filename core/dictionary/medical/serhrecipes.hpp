#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

// CONTROLCHIS is text numbered as a number: primePrescription (core/medical/numbering.hpp) numbers it.
#define SERHRECIPES_FIELDS(F)      \
    F(CONTROLCHIS, CString, 20, 0) \
    F(CODIGO, CString, 26, 0)      \
    F(FECHAHISTORIA, Long, 0, 0)   \
    F(CODSER, CString, 16, 0)      \
    F(ESPECIALIDAD_ME, CString, 41, 0)
#define SERHRECIPES_KEYS(K)                                      \
    K(KEYSERHRC01, "", 0x16, "CONTROLCHIS", "Por control unico") \
    K(KEYSERHRC02, "", 0x07, "CODIGO FECHAHISTORIA", "Por paciente - fecha")
CLINORA_FILE(SERHRECIPES, SERHRC, 107, SERHRECIPES_FIELDS, SERHRECIPES_KEYS);

}  // namespace clinora::core
