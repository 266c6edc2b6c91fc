/*
 * Names the cost-centre file and lists the three files related to it.
 */
#include "core/dictionary/files/centroscostos.hpp"

namespace clinora::core {

CLINORA_DECLARE(CENTROSCOSTOS, CEN, "CentrosCostos", 2) {
    d.name(DCT.CENTROSCOSTO).related("CONBANCO").related("DETMOVML").related("CPDOCUML");
}

}  // namespace clinora::core
