/*
 * Describes a level-3 region by its parent's name and its own. Level 1 is not stored here and has
 * to be reached through ENTIDADGEO2.
 */
#pragma once
// ENTIDADGEO3: level-3 regions under their level-2 name.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define ENTIDADGEO3_FIELDS(F)      \
    F(NOMBREEGEO2, CString, 41, 0) \
    F(NOMBREEGEO3, CString, 41, 0)
// NOMBREEGEO2 stays first in KEYENG301, since ENTIDADGEO2 finds its level-3 regions by that
// component alone.
#define ENTIDADGEO3_KEYS(K)                                                \
    K(KEYENG301, "", 0x16, "NOMBREEGEO2 NOMBREEGEO3", "Por Entidad 2 - 3") \
    K(KEYENG302, "", 0x07, "NOMBREEGEO3", "Por Entidad 3")
CLINORA_FILE(ENTIDADGEO3, ENG3, 82, ENTIDADGEO3_FIELDS, ENTIDADGEO3_KEYS);

}  // namespace clinora::core
