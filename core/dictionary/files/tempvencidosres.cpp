/*
 * Declares TEMPVENCIDOSRES with the range and initial values of TEMPVENCIDOS, but without its
 * relation to PROCLIML.
 */
#include "core/dictionary/files/tempvencidosres.hpp"

namespace clinora::core {

CLINORA_DECLARE(TEMPVENCIDOSRES, CPV1, "TEMPVENCIDOSRES", 41) {
    d.name(DCT.CPDOCVENTMPRES)
        .inRange("DIASVEN", "Días de Vencimiento", "0", "999")
        .initial("MARCARE", "0")
        .initial("TIPO_ANALISIS", "0");
}

}  // namespace clinora::core
