#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define SERESPECIALIDAD_FIELDS(F) F(ESPECIALIDAD_ME, CString, 41, 0)
#define SERESPECIALIDAD_KEYS(K) K(KEYSESP01, "", 0x16, "ESPECIALIDAD_ME", "Por Especialidad")
CLINORA_FILE(SERESPECIALIDAD, SESP, 41, SERESPECIALIDAD_FIELDS, SERESPECIALIDAD_KEYS);

}  // namespace clinora::core
