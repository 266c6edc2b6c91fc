/*
 * Declares the document file in three steps: links to other files, then rules for field values,
 * then zero starting values. Two aliases follow, of which the second brings a link of its own.
 * Links name keys and fields as text with a file prefix, so a rename in a header must be repeated
 * here.
 */
#include "core/dictionary/files/cpdocuml.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(CPDOCUML, CPD, "CpdocuML", 110) {
    // The action pairs tell the links apart. DETMOVML cascades in both places and CPDOCUAUX in the
    // second; the other keyed links pass None twice, even OBSERVACIONES, which is also matched by
    // CONTROL.
    d.name(DCT.CPDOCUML)
        .relation("SERVIDORES", "SVD:KEYSVD01", Action::None, Action::None, {{"CPD:NOMMED", "SVD:CODSER"}})
        .relation("HCMDIRECTORIO", "HDIR:KEYSICLI01", Action::None, Action::None, {{"CPD:CODCLI", "HDIR:CODCLI"}})
        .related("CLIENTESAMPLIADA")
        .relation("OPERACIONES", "OPE:KEYOPER01", Action::None, Action::None, {{"CPD:OPERACIONES", "OPE:OPERACIONES"}})
        .relation("CPDOCUAUX", "CPA:KEYCPA01", Action::None, Action::Cascade, {{"CPD:CONTROL", "CPA:CONTROL"}})
        .relation("OBSERVACIONES", "OBS:KEYOBS01", Action::None, Action::None, {{"CPD:CONTROL", "OBS:CONTROL"}})
        .relation("CENTROSCOSTOS", "CEN:KEYCEN01", Action::None, Action::None, {{"CPD:CENTROCOSTO", "CEN:CENTROCOSTO"}})
        .related("HCMCONTRATOS")
        .related("TEMPDETMOV")
        .relation("CONCEPTOSRET", "RET:KEYRET01", Action::None, Action::None, {{"CPD:CODRET", "RET:CODRET"}})
        .relation("TIPOSDEVOLUCION", "DEV:KEYDEV01", Action::None, Action::None, {{"CPD:CODDEV", "DEV:CODDEV"}})
        .related("MOVBANCO")
        .relation("BANCOS", "BAN:KEYBAN01", Action::None, Action::None, {{"CPD:CODBANCO", "BAN:CODIGO"}})
        .relation("TIPOSTAR", "TAR:KEYTAR01", Action::None, Action::None, {{"CPD:CODTAR", "TAR:CODTAR"}})
        .relation("DETMOVML", "DET:KEYDET01", Action::Cascade, Action::Cascade, {{"CPD:CONTROL", "DET:CONTROL"}})
        .related("PROCLIML");
    // The code lists are not interchangeable: 3 is Otros in FUNCION1 and FUNCION2, but T. Débito
    // in FUNCIONTAR and the two FUNCIONINSTRU fields, where Otros is 4.
    d.inRange("DIASVEN", "Días de Vencimiento", "0", "999")
        .inList("FUNCION1", "Instrumento1 0 Tar, 1 Che, 2 Dep, 3 Otros", "]0[]1[]2[]3[",
                "'Tarjeta','Cheque','Deposito','Otros'")
        .inList("FUNCION2", "Instrumento2 0 Tar, 1 Che, 2 Dep, 3 Otros", "]0[]1[]2[]3[",
                "'Tarjeta','Cheque','Deposito','Otros'")
        .inList("FUNCIONTAR", "Función del instrumento de pago", "]0[]1[]2[]3[]4[",
                "'T. Crédito','Cheque','Deposito','T. Débito','Otros'")
        .inList("FUNCIONINSTRU1", "Funciona como 0 Tar. Cred., 1 Che, 2 Dep, 3 Tar. Deb., 4 Otros", "]0[]1[]2[]3[]4[",
                "'T. Crédito','Cheque','Deposito','T. Débito','Otros'")
        .inList("FUNCIONINSTRU2", "Funciona como 0 Tar. Cred., 1 Che, 2 Dep, 3 Tar. Deb., 4 Otros", "]0[]1[]2[]3[]4[",
                "'T. Crédito','Cheque','Deposito','T. Débito','Otros'")
        .inRange("DIASPROXREVIS", "Días para la próxima revisión", "0", "365")
        .inList("TIPOREGIMEN", "Tipo regimen Facura (0 normal,1 Regimen1, 2 Regimen2)", "]0[]1[]2[",
                "'Normal','Regimen 1','Regimen 2'");
    // The instrument codes are not among these fields; in their lists 0 already means a card.
    for (const char* f : {"MARCA", "TIPODOC", "COMISV", "COMISC", "ACTBANCO", "MARCARE", "GIROS", "DEVUELTA",
                          "OTRAPLAZA", "AFECTALIBRO", "COMORETIMP", "TIPOREGIMEN"})
        d.initial(f, "0");
}

CLINORA_DECLARE_ALIAS(CPDALIAS, ACP, "CPDAlias", 110, CPDOCUML) {}

// The patient's party record, found by the patient's identity number.
CLINORA_DECLARE_ALIAS(CDPALIAS2, ACDP2, "CDPAlias2", 110, CPDOCUML) {
    // The base declaration names PROCLIML without fields; here KEYPRO03 is matched with
    // CEDPACIENTE, so this alias leads to the patient and not to the party in CODIGO.
    d.relation("PROCLIML", "PRO:KEYPRO03", Action::None, Action::None, {{"ACDP2:CEDPACIENTE", "PRO:CODIGO"}});
}

}  // namespace clinora::core
