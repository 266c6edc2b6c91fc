#include "core/dictionary/medical/serhclinico.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(SERHCLINICO, SERHC, "SERHClinico", 1) {
    d.name(DCT.SERHCLINICO)
        .related("SERHHISTORIA")
        .inList("TIPOSISTEMA",
                "Tipo "
                "Laboratorio,Respiratorio,Digestivo,Excretor,Esqueletico-Muscular,Cardiovascular-Linfatico,Nervioso-"
                "Hormonal,Tegumentario,Reproductor,Sentidos,Otros",
                "]Laboratorio[]Respiratorio[]Digestivo[]Excretor[]Esqueletico-Muscular[]Cardiovascular-Linfatico[]"
                "Nervioso-Hormonal[]Tegumentario[]Reproductor[]Sentidos[]Otros[",
                "'Laboratorio','Respiratorio','Digestivo','Excretor','Esqueletico-Muscular','Cardiovascular-Linfatico',"
                "'Nervioso-Hormonal','Tegumentario','Reproductor','Sentidos','Otros'")
        .inList("PUBLICOPRIV", "Detalle (Basico, Intermedio, Especialista)", "]Basico[]Intermedio[]Especialista[",
                "'Basico','Intermedio','Especialista'")
        .inList("TIPODATOEVALUAR", "Tipo de dato a evaluar (Observacion, Si/No, Seleccion)",
                "]Observacion[]Si/No[]Seleccion[", "'Observacion','Si/No','Seleccion'")
        .initial("TIPOSISTEMA", "Laboratorio")
        .initial("PUBLICOPRIV", "Basico")
        .initial("TIPODATOEVALUAR", "Observacion");
}

}  // namespace clinora::core
