/*
 * Declares the shared file of customers and suppliers: what happens to linked rows, which values
 * its fields accept and what they start with. Since a customer and a supplier may have the same
 * code, a relation is exact only when it pairs TIPREG as well as CODIGO, or is limited by a
 * condition. Two alias positions follow and set only the zone default.
 */
#include "core/dictionary/files/procliml.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(PROCLIML, PRO, "ProCliML", 45) {
    // A when applies to the relation just before it, so it must move with that relation. Deleting
    // a party with TIPREG 1 is refused while HCMCONTRATOS has rows of its code; for another TIPREG
    // that relation does not apply. HISPROCLI pairs both fields and can therefore cascade without
    // touching the namesake's rows. CITAS has no condition, but its actions are None, so a delete
    // leaves the appointments.
    d.name(DCT.PROCLIML)
        .related("CDPALIAS2")
        .relation("ENTIDADGEO1", "ENG1:KEYENG101", Action::None, Action::None,
                  {{"PRO:NOMBREEGEO1", "ENG1:NOMBREEGEO1"}})
        .relation("ENTIDADGEO3", "ENG3:KEYENG302", Action::None, Action::None,
                  {{"PRO:NOMBREEGEO3", "ENG3:NOMBREEGEO3"}})
        .relation("ENTIDADGEO2", "ENG2:KEYENG202", Action::None, Action::None,
                  {{"PRO:NOMBREEGEO2", "ENG2:NOMBREEGEO2"}})
        .relation("TIPOSCOMERCIO", "TIPC:KEYTIPC01", Action::None, Action::None,
                  {{"PRO:TIPOCOMERCIO", "TIPC:TIPOCOMERCIO"}})
        // The rows hold the code alone: a delete would also take the rows of a
        // customer whose code equals a deleted supplier's, so a delete leaves them.
        .relation("CLIENTESAMPLIADA", "CAD:KEYCAD02", Action::None, Action::None, {{"PRO:CODIGO", "CAD:CODIGO"}})
        .related("TEMPVENCIDOS")
        .related("TEMPDETMOV")
        .relation("TEMPCPDOCU", "CPT:KEYCPD02", Action::Cascade, Action::Cascade,
                  {{"PRO:TIPREG", "CPT:TIPREG"}, {"PRO:CODIGO", "CPT:CODIGO"}})
        .relation("HISNOTAS", "HNO:KEYHIS01", Action::None, Action::Cascade,
                  {{"PRO:TIPREG", "HNO:TIPREG"}, {"PRO:CODIGO", "HNO:CODIGO"}})
        .relation("HISPROCLI", "HPC:KEYHPC02", Action::None, Action::Cascade,
                  {{"PRO:TIPREG", "HPC:TIPREG"}, {"PRO:CODIGO", "HPC:CODIGO"}})
        .relation("ZONAS", "ZON:KEYZON01", Action::None, Action::None, {{"PRO:CODZON", "ZON:CODZON"}})
        .related("VENDEDORES")
        // Fiscal documents are never deleted with their party: the delete is refused.
        .relation("CPDOCUML", "CPD:KEYCPD02", Action::Cascade, Action::Restrict,
                  {{"PRO:TIPREG", "CPD:TIPREG"}, {"PRO:CODIGO", "CPD:CODIGO"}})
        // Clinical files hold the code alone: they belong to customers and
        // patients, so a supplier with the same code neither meets nor moves them.
        .relation("HCMCONTRATOS", "HCON:KEYHCON01", Action::None, Action::Restrict, {{"PRO:CODIGO", "HCON:CODIGO"}})
        .when("PRO:TIPREG", "1")
        .relation("SERHHISTORIA", "SERHH:KEYSERHH02", Action::None, Action::Restrict, {{"PRO:CODIGO", "SERHH:CODIGO"}})
        .when("PRO:TIPREG", "1")
        .relation("SERHISTORIAS", "SHIS:KEYSHIS02", Action::None, Action::Restrict, {{"PRO:CODIGO", "SHIS:CODIGO"}})
        .when("PRO:TIPREG", "1")
        .relation("SERHRECIPES", "SERHRC:KEYSERHRC02", Action::None, Action::Restrict,
                  {{"PRO:CODIGO", "SERHRC:CODIGO"}})
        .when("PRO:TIPREG", "1")
        .relation("CITAS", "CIT:KEYCIT02", Action::None, Action::None, {{"PRO:CODIGO", "CIT:CODIGO"}})
        .relation("PROCLIMLCLASES", "PROC:KEYPROC01", Action::None, Action::None, {{"PRO:CODIGO", "PROC:CODIGO"}})
        .relation("SERBAREMOSA", "BARA:KEYBARA01", Action::None, Action::None,
                  {{"PRO:NOMBREBAREMO", "BARA:NOMBREBAREMO"}})
        .related("GYMDCLASES")
        .related("ACDSECCIONESD2")
        .related("HCMCPRESUPUESTOS");
    // The three geographic names are looked up through the same keys that their relations use
    // above, so a key renamed there must be renamed here. In the fixed lists the labels follow the
    // order of the values: SITAFILIADO 2 goes with 'Inactivo'.
    d.inFile("NOMBREEGEO1", "Nombre entidad geografica 1", "ENTIDADGEO1", "ENG1:KEYENG101", "ENG1:NOMBREEGEO1",
             "EntidadGeo1")
        .inFile("NOMBREEGEO2", "Nombre entidad geografica 2", "ENTIDADGEO2", "ENG2:KEYENG202", "ENG2:NOMBREEGEO2",
                "EntidadGeo2")
        .inFile("NOMBREEGEO3", "Nombre entidad geografica 3", "ENTIDADGEO3", "ENG3:KEYENG302", "ENG3:NOMBREEGEO3",
                "EntidadGeo3")
        .inList("TIPOAFILIADO", "Tipo Afiliado Pagador 0, Dependiente 1", "]0[]1[", "'Titular Pagador','Dependiente'")
        .inList("SITAFILIADO", "Situacion Nuevo 0 , Activo 1, Inactivo 2, Exonerado 3", "]0[]1[]2[]3[",
                "'Nuevo','Activo','Inactivo','Exonerado'");
    // The mixed-case SER names are spelled as in PROCLIML_FIELDS.
    for (const char* f : {"PRECIO", "ANTICIPOS", "PERCREDITO", "CALCIMPUESTO", "TIPOPROVEEDOR", "SERFuma",
                          "SERAlergias", "SERDiabetes", "SERSida", "SERTensionBaja", "SERTensionAlta", "SERAsma",
                          "SERProblemasRenales", "SERInfarto", "SEREpilepsia", "SERCancer"})
        d.initial(f, "0");
    // SEROtros1 and SEROtros2 are 40-character text fields, unlike the Byte flags before them, yet
    // they also start with "0".
    d.initial("SEROtros1", "0").initial("SEROtros2", "0").initial("PREFIJO_MOVIL", "414");
    // For TIPOAFILIADO and SITAFILIADO, 0 is an allowed value: a new party starts as 'Titular
    // Pagador' and 'Nuevo'.
    for (const char* f : {"MARKAR", "APLICADSTOFAC", "TIPOAFILIADO", "SITAFILIADO"}) d.initial(f, "0");
    // The zone is text, so both zeros count: "00" is a different code from "0" when matched
    // against ZON:CODZON.
    d.newDefault("CODZON", "00");
}

// Both aliases repeat the zone default of PROCLIML, so a new default has to be set in all three
// declarations to stay the same.
CLINORA_DECLARE_ALIAS(PROALIAS, APR, "PROAlias", 45, PROCLIML) { d.newDefault("CODZON", "00"); }
CLINORA_DECLARE_ALIAS(CLIALIAS2, ACLI2, "CLIAlias2", 45, PROCLIML) { d.newDefault("CODZON", "00"); }

}  // namespace clinora::core
