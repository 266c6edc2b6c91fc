#pragma once
// ENTIDADGEO1: level-1 regions (the company names the levels).
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define ENTIDADGEO1_FIELDS(F) F(NOMBREEGEO1, CString, 41, 0)
#define ENTIDADGEO1_KEYS(K) K(KEYENG101, "", 0x16, "NOMBREEGEO1", "Por Entidad 1")
CLINORA_FILE(ENTIDADGEO1, ENG1, 41, ENTIDADGEO1_FIELDS, ENTIDADGEO1_KEYS);

}  // namespace clinora::core
