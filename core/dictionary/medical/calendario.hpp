#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define CALENDARIO_FIELDS(F) F(FECHA, Long, 0, 0)
#define CALENDARIO_KEYS(K) K(KEYCAL01, "", 0x12, "FECHA", "Por Fecha")
CLINORA_FILE(CALENDARIO, CAL, 4, CALENDARIO_FIELDS, CALENDARIO_KEYS);

}  // namespace clinora::core
