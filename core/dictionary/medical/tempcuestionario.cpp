#include "core/dictionary/medical/tempcuestionario.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(TEMPCUESTIONARIO, TMPC, "TEMPCuestionario", 6) {
    d.name(DCT.TEMPCUESTIONARIO)
        .inList("PUBLICOPRIV", "Detalle (Basico, Intermedio, Especialista)", "]Basico[]Intermedio[]Especialista[",
                "'Basico','Intermedio','Especialista'")
        .inList("TIPODATOEVALUAR", "Tipo de dato a evaluar (Observacion, Si/No, Seleccion)",
                "]Observacion[]Si/No[]Seleccion[", "'Observacion','Si/No','Seleccion'")
        .initial("PUBLICOPRIV", "Basico")
        .initial("TIPODATOEVALUAR", "Observacion")
        .initial("DATOFIJO", "0");
}

}  // namespace clinora::core
