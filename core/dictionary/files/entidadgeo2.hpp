/*
 * Describes a level-2 region by two names, its parent's and its own, both as wide as the name in
 * ENTIDADGEO1.
 */
#pragma once
// ENTIDADGEO2: level-2 regions under their level-1 name.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define ENTIDADGEO2_FIELDS(F)      \
    F(NOMBREEGEO1, CString, 41, 0) \
    F(NOMBREEGEO2, CString, 41, 0)
// KEYENG201 lists the regions of one parent; KEYENG202 finds a region by its own name when the
// parent is not known.
#define ENTIDADGEO2_KEYS(K)                                               \
    K(KEYENG201, "", 0x16, "NOMBREEGEO1 NOMBREEGEO2", "Por Entidad 1 -2") \
    K(KEYENG202, "", 0x07, "NOMBREEGEO2", "Por Entidad 2")
CLINORA_FILE(ENTIDADGEO2, ENG2, 82, ENTIDADGEO2_FIELDS, ENTIDADGEO2_KEYS);

}  // namespace clinora::core
