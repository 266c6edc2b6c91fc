/*
 * Registers the catalogue of anamnesis items and limits their detail level, speciality and kind of
 * answer. New items start as Basico and Observacion, both members of their lists.
 */
#include "core/dictionary/medical/serbanamnesis.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(SERBANAMNESIS, SERBA, "SERBAnamnesis", 5) {
    // NOMTABLA is linked to SERBHTABLA but has no inFile rule, unlike ESPECIALIDAD_ME, which is
    // declared as a value that must come from SERESPECIALIDAD.
    d.name(DCT.SERBANAMNESIS)
        .relation("SERBHTABLA", "SERBH:KEYSERBH01", Action::None, Action::None, {{"SERBA:NOMTABLA", "SERBH:NOMTABLA"}})
        .related("SERESPECIALIDAD")
        .inList("PUBLICOPRIV", "Detalle (Basico, Intermedio, Especialista)", "]Basico[]Intermedio[]Especialista[",
                "'Basico','Intermedio','Especialista'")
        .inFile("ESPECIALIDAD_ME", "Especialidad", "SERESPECIALIDAD", "SESP:KEYSESP01", "SESP:ESPECIALIDAD_ME",
                "SEREspecialidad")
        .inList("TIPODATOEVALUAR", "Tipo de dato a evaluar (Observacion, Si/No, Seleccion)",
                "]Observacion[]Si/No[]Seleccion[", "'Observacion','Si/No','Seleccion'")
        .initial("PUBLICOPRIV", "Basico")
        .initial("TIPODATOEVALUAR", "Observacion")
        .initial("DATOFIJO", "0");
}

}  // namespace clinora::core
