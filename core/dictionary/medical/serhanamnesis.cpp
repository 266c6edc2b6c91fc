#include "core/dictionary/medical/serhanamnesis.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(SERHANAMNESIS, SERHA, "SERHAnamnesis", 3) {
    d.name(DCT.SERHANAMNESIS)
        .related("SERHHISTORIA")
        .inList("PUBLICOPRIV", "Detalle (Basico, Intermedio, Especialista)", "]Basico[]Intermedio[]Especialista[",
                "'Basico','Intermedio','Especialista'")
        .inList("TIPODATOEVALUAR", "Tipo de dato a evaluar (Observacion, Si/No, Seleccion)",
                "]Observacion[]Si/No[]Seleccion[", "'Observacion','Si/No','Seleccion'")
        .initial("PUBLICOPRIV", "Basico")
        .initial("TIPODATOEVALUAR", "Observacion");
}

}  // namespace clinora::core
