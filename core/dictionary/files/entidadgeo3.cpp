/*
 * Names PROCLIML and ENTIDADGEO2 as related; ENTIDADGEO2 declares the matching fields.
 */
#include "core/dictionary/files/entidadgeo3.hpp"

namespace clinora::core {

CLINORA_DECLARE(ENTIDADGEO3, ENG3, "EntidadGeo3", 0) {
    d.name(DCT.ENTIDADGEO3).related("PROCLIML").related("ENTIDADGEO2");
}

}  // namespace clinora::core
