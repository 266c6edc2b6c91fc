/*
 * Registers the catalogue of clinical items and limits their body system, speciality, detail level
 * and kind of answer. Its starting values, Laboratorio, Basico and Observacion, are members of
 * their lists.
 */
#include "core/dictionary/medical/serbclinico.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(SERBCLINICO, SERBC, "SERBClinico", 7) {
    // C++ joins neighbouring string literals, so each long TIPOSISTEMA text is one argument spread
    // over lines; a comma between the pieces would shift the arguments after it. The bracketed
    // text even breaks between the brackets before Nervioso-Hormonal. It has eleven values,
    // matched by position to the labels.
    d.name(DCT.SERBCLINICO)
        .related("SERESPECIALIDAD")
        .inList("TIPOSISTEMA",
                "Tipo "
                "Laboratorio,Respiratorio,Digestivo,Excretor,Esqueletico-Muscular,Cardiovascular-Linfatico,Nervioso-"
                "Hormonal,Tegumentario,Reproductor,Sentidos,Otros",
                "]Laboratorio[]Respiratorio[]Digestivo[]Excretor[]Esqueletico-Muscular[]Cardiovascular-Linfatico[]"
                "Nervioso-Hormonal[]Tegumentario[]Reproductor[]Sentidos[]Otros[",
                "'Laboratorio','Respiratorio','Digestivo','Excretor','Esqueletico-Muscular','Cardiovascular-Linfatico',"
                "'Nervioso-Hormonal','Tegumentario','Reproductor','Sentidos','Otros'")
        .inFile("ESPECIALIDAD_ME", "Especialidad", "SERESPECIALIDAD", "SESP:KEYSESP01", "SESP:ESPECIALIDAD_ME",
                "SEREspecialidad")
        .inList("PUBLICOPRIV", "Detalle (Basico,Intermedio,Especialista)", "]Basico[]Intermedio[]Especialista[",
                "'Basico','Intermedio','Especialista'")
        .inList("TIPODATOEVALUAR", "Tipo de dato a evaluar (Observacion, Si/No, Seleccion)",
                "]Observacion[]Si/No[]Seleccion[", "'Observacion','Si/No','Seleccion'")
        .initial("TIPOSISTEMA", "Laboratorio")
        .initial("PUBLICOPRIV", "Basico")
        .initial("TIPODATOEVALUAR", "Observacion")
        .initial("DATOFIJO", "0");
}

}  // namespace clinora::core
