#include "core/dictionary/medical/acdseccionesh.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(ACDSECCIONESH, ACDSH, "ACDSeccionesH", 16) {
    d.name(DCT.ACDSECCIONESH)
        .relation("ACDDURACIONES", "ACDD:KEYACDD01", Action::None, Action::None,
                  {{"ACDSH:DURACIONCUR", "ACDD:DURACIONCUR"}})
        .relation("ACDSECCIONESD2", "ACDSD2:KEYACDS201", Action::None, Action::Cascade,
                  {{"ACDSH:CODIGOSEC", "ACDSD2:CODIGOSEC"}})
        .relation("ACDSECCIONESD1", "ACDSD1:KEYACDS01", Action::None, Action::Cascade,
                  {{"ACDSH:CODIGOSEC", "ACDSD1:CODIGOSEC"}})
        .relation("ACDCURSOS", "ACDC:KEYACDC01", Action::None, Action::None, {{"ACDSH:CODIGOCUR", "ACDC:CODIGOCUR"}})
        .inFile("CODIGOCUR", "Codigo Curso", "ACDCURSOS", "ACDC:KEYACDC01", "ACDC:CODIGOCUR", "ACDCursos")
        .inList("COBROMES", "Cobro mensual Por curso, Mensual, Por UC materia", "]Por curso[]Mensual[]Por UC materia[",
                "'Por curso','Mensual','Por UC materia'")
        .inList("SITSECC", "Situación Seccion", "]En curso[]Finalizada[", "'En curso','Finalizada'")
        .initial("COBROMES", "Por curso")
        .initial("SITSECC", "En curso");
}

}  // namespace clinora::core
