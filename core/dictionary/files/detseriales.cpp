/*
 * Names INVENTML and DETMOVML as related and starts two flags at "0"; the matching on FECHORA is
 * declared on the DETMOVML side.
 */
#include "core/dictionary/files/detseriales.hpp"

namespace clinora::core {

CLINORA_DECLARE(DETSERIALES, DES, "DetSeriales", 13) {
    d.name(DCT.DETSERIALES).related("INVENTML").related("DETMOVML");
    d.initial("PROCOMPUESTO", "0").initial("DEVUELTA", "0");
}

}  // namespace clinora::core
