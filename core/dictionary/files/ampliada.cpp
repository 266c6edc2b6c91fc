/*
 * Registers AMPLIADA and its alias.
 */
#include "core/dictionary/files/ampliada.hpp"

namespace clinora::core {

// AUTONUMBER stamps each upgraded record differently, so records sharing a CONTROL still differ in
// KEYAMP01.
CLINORA_DECLARE(AMPLIADA, AMP, "Ampliada", 6) {
    d.name(DCT.AMPLIADA).related("DETMOVML").newDefault("FECHORA", "AUTONUMBER");
}

CLINORA_DECLARE_ALIAS(AMPALIAS, AAM, "AMPAlias", 6, AMPLIADA) { d.newDefault("FECHORA", "AUTONUMBER"); }

}  // namespace clinora::core
