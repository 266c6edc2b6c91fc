/*
 * Declares the withholding concepts and gives the four kinds of person the same two-value rule.
 */
#include "core/dictionary/files/conceptosret.hpp"

namespace clinora::core {

CLINORA_DECLARE(CONCEPTOSRET, RET, "ConceptosRet", 8) {
    d.name(DCT.CONCEPTOSRET).related("TEMPCPDOCU").related("CPDOCUML");
    // The std::string wrap is needed because two char pointers cannot be added. For PNR the loop
    // yields the field PNR_APLICAR, where 0 is shown as Base Imponible.
    for (const char* kind : {"PNR", "PJD", "PNNR", "PJND"})
        d.inList(std::string(kind) + "_APLICAR",
                 std::string("Aplicar a 0 Base Imponible, 1 Total mas impuestos ") + kind, "]0[]1[",
                 "'Base Imponible','Total mas impuestos'");
    for (const char* f :
         {"AUTOMATIZAR", "ACTIVARCORRELATIVO", "PNR_APLICAR", "PJD_APLICAR", "PNNR_APLICAR", "PJND_APLICAR"})
        d.initial(f, "0");
}

}  // namespace clinora::core
