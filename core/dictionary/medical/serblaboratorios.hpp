#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define SERBLABORATORIOS_FIELDS(F) \
    F(NOM_LAB, CString, 126, 0)    \
    F(TELF_LAB, CString, 31, 0)    \
    F(DIR_LAB, CString, 81, 0)
#define SERBLABORATORIOS_KEYS(K) K(KEYSERBL01, "", 0x16, "NOM_LAB", "Por Laboratorio")
CLINORA_FILE(SERBLABORATORIOS, SERBL, 238, SERBLABORATORIOS_FIELDS, SERBLABORATORIOS_KEYS);

}  // namespace clinora::core
