/*
 * Declares the parameter file in two stages: first the values that fields may take, then the
 * values they start with. Numbered fields are handled in loops that build their names with fmt.
 * The field names are text, so they must follow any renaming in the field list by hand.
 */
#include "core/dictionary/files/parameml.hpp"

#include <fmt/format.h>

namespace clinora::core {

// NOLINTNEXTLINE(readability-function-size): a table of the parameters and their allowed values
CLINORA_DECLARE(PARAMEML, PAR, "ParameML", 102) {
    // In an allowed list each value stands between a closing and an opening bracket, and the
    // labels follow in the same order. For RECONVERSION, ]2[ is the third value and goes with
    // 'Fase II'.
    d.name(DCT.PARAMEML)
        .inList("PVPMENOR", "Precio Menor", "]1[]2[]3[", "'1','2','3'")
        .inList("RECONVERSION", "0 Normal, 1 Fase 1, 2 Fase 2, 3 Fase 3", "]0[]1[]2[]3[",
                "'Normal','Fase I','Fase II','Fase III'")
        .inList("MASKDECCANT", "Mascara para decimales en cantidad", "]@n-12[]@n-12.1[]@n-12.2[]@n-12.3[",
                "'Sin decimales','Un decimal','Dos decimales','Tres decimales'");
    // The format {:02} pads to two digits, so i = 1 gives DESAMP01 and i = 10 gives DESAMP10. An
    // unpadded number would name a different field.
    for (int i = 1; i <= 10; ++i)
        d.inRange(fmt::format("DESAMP{:02}", i), fmt::format("Longitud de línea {:02}", i), "2", "80");
    // Observation line 5 takes one character more than the others.
    for (int i = 1; i <= 10; ++i)
        d.inRange(fmt::format("LNGOBS{:02}", i), fmt::format("PAR:LNGOBS{:02}", i), "1", i == 5 ? "61" : "60");
    // The stored value is the sign or digit, not the label: MULTIPLICA_DIVIDE keeps * or /, and
    // TIPOVENCMTO keeps 1 for 'Vencimiento segun dia pago'.
    d.inList("MULTIPLICA_DIVIDE", "Multiplica o divide", "]*[]/[", "'Multiplica','Divide'")
        .inList("TIPOVENCMTO", "Tipo Vencimiento 0 Dia Fijo segun inscripcion, 1 Segun fecha de pago, 2 Dia fijo",
                "]0[]1[]2[", "'Vencimiento en dia fijo','Vencimiento segun dia pago','Dia fijo'")
        .inList("INSCRIPCIONVENCETIPO",
                "Tipo de vencimiento de inscripcion 0 dia y mes fijo, 1 dias inactivo, 2 al año de la inscripcion",
                "]0[]1[]2[",
                "'Dia y mes fijo del cada año(ddmm)','Dias inactivo (sin cancelar)','Al año de la inscripcion'");

    // "@n-17.2" is outside the list above on purpose: the parameters window
    // makes the user pick one of the four pictures.
    d.initial("MASKDECCANT", "@n-17.2").initial("NOMBRETABLAADIC", "Vehiculos");
    // The field number is padded but the caption is not: i = 3 sets NOMCAMPTEX03 to "Texto 3".
    for (int i = 1; i <= 5; ++i) d.initial(fmt::format("NOMCAMPTEX{:02}", i), fmt::format("Texto {}", i));
    d.initial("NOMCAMPFEC01", "Fecha 1").initial("NOMCAMPFEC02", "Fecha 2");
    d.initial("NOMCAMPNUM01", "Numero 1").initial("NOMCAMPNUM02", "Numero 2");
    // The * is one of the two values allowed above; a starting value for this field has to stay
    // within that list.
    d.initial("MULTIPLICA_DIVIDE", "*").initial("PREFIJO_MOVIL1", "414").initial("PREFIJO_MOVIL2", "414");
    d.initial("LEER_CAN_PRE_EN", "Codigo");
    // PVPMENOR belongs in this group because its list allows 1, 2 and 3, so a 0 would fall outside
    // it.
    for (const char* f : {"USACONTABILIDAD", "USACXCGEN", "USACXPGEN", "USAINVPER", "USACAJA", "CAT1", "PVPMENOR"})
        d.initial(f, "1");
    // TIPOVENCMTO and INSCRIPCIONVENCETIPO are limited to 0, 1 and 2 above, so their 0 selects the
    // first choice of each list.
    for (const char* f : {"IMPVENTAS",
                          "IMPCOMPRAS",
                          "ACTPRECIO1",
                          "ACTPRECIO2",
                          "ACTPRECIO3",
                          "CODPROAU",
                          "OBSERVACION",
                          "REDONDEO",
                          "CAT2",
                          "CAT3",
                          "CAT4",
                          "CAT5",
                          "USANE",
                          "ACTIMP2",
                          "ACTIMP3",
                          "CONTRIFORMAL",
                          "OPEROBLIGA",
                          "USACAMPOSADD",
                          "VERCAMPTEXTADD02",
                          "VERCAMPTEXTADD03",
                          "VERCAMPTEXTADD04",
                          "VERCAMPTEXTADD05",
                          "VERCAMPTEXTADD06",
                          "VERCAMPFECADD01",
                          "VERCAMPFECADD02",
                          "VERCAMPNUMADD01",
                          "VERCAMPNUMADD02",
                          "ACTIVIDADAUTOMOTRIZ",
                          "ACT_MSN",
                          "MSN_VENTAS_MENOS_COSTO",
                          "MSN_VENTAS_MENOS_MINIMO",
                          "MSN_CHE_MONTO_MAX",
                          "MSN_CHE_MONTO",
                          "MSN_RES_VENTAS",
                          "APLICAESTADPROD",
                          "SEGENEROESTD",
                          "VALMAS1",
                          "VALMAS2",
                          "VALMAS3",
                          "VALMAS4",
                          "VALGRA1",
                          "POS_INICIAL_CODREF",
                          "LARGO_CODREF",
                          "POS_INICIAL_MEDIDA",
                          "LARGO_MEDIDA",
                          "ACTIVARORVEXBEACON",
                          "FACXREGIMEN",
                          "NROINIFAC2",
                          "CODPROALE",
                          "TIPOVENCMTO",
                          "ACTIVARCUMPLE",
                          "INSCRIPCIONVENCE",
                          "INSCRIPCIONVENCETIPO",
                          "INSCRIPCIONFECHADIAS"})
        d.initial(f, "0");
    // CAT1 is given 1 both here and in the loop of ones above; a change to one has to be repeated
    // in the other to keep them equal.
    d.newDefault("CAT1", "1").newDefault("NOMCAT1", "Departamento");
}

}  // namespace clinora::core
