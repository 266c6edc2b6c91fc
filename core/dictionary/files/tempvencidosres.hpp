#pragma once
#include "core/dictionary/dictionary.hpp"
#include "core/dictionary/files/tempvencidos.hpp"

namespace clinora::core {

// The per-party summary: the same fields as the schedule.
#define TEMPVENCIDOSRES_FIELDS(F) TEMPVENCIDOS_FIELDS(F)
#define TEMPVENCIDOSRES_KEYS(K) K(KEYCPV01, "", 0x16, "CODIGO", "Por Codigo")
CLINORA_FILE(TEMPVENCIDOSRES, CPV1, 225, TEMPVENCIDOSRES_FIELDS, TEMPVENCIDOSRES_KEYS);

}  // namespace clinora::core
