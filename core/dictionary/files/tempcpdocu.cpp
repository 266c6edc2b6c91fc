#include "core/dictionary/files/tempcpdocu.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(TEMPCPDOCU, CPT, "TEMPCPDOCU", 55) {
    d.name(DCT.CPDOCUTM)
        .related("CLIENTESAMPLIADA")
        .related("OBSERVACIONES")
        .relation("CONCEPTOSRET", "RET:KEYRET01", Action::None, Action::None, {{"CPT:CODRET", "RET:CODRET"}})
        .relation("TIPOSDEVOLUCION", "DEV:KEYDEV01", Action::None, Action::None, {{"CPT:CODDEV", "DEV:CODDEV"}})
        .related("MOVBANCO")
        .relation("BANCOS", "BAN:KEYBAN01", Action::None, Action::None, {{"CPT:CODIGO", "BAN:CODIGO"}})
        .relation("TIPOSTAR", "TAR:KEYTAR01", Action::None, Action::None, {{"CPT:CODTAR", "TAR:CODTAR"}})
        .related("PROCLIML")
        // A work header is a copy of a stored one with the same control
        // number: the entry towards the stored lines is a join path only, so
        // removing or rewriting a copy never touches the lines.
        .relation("DETMOVML", "DET:KEYDET01", Action::None, Action::None, {{"CPT:CONTROL", "DET:CONTROL"}})
        .inRange("DIASVEN", "Días de Vencimiento", "0", "999")
        .inList("FUNCION1", "Instrumento1 0 Tar, 1 Che, 2 Dep, 3 Otros", "]0[]1[]2[]3[",
                "'Tarjeta','Cheque','Deposito','Otros'")
        .inList("FUNCION2", "Instrumento2 0 Tar, 1 Che, 2 Dep, 3 Otros", "]0[]1[]2[]3[",
                "'Tarjeta','Cheque','Deposito','Otros'")
        .inRange("DIASPROXREVIS", "Días proxima revisión", "0", "365")
        .inList("TIPOREGIMEN", "Tipo regimen Facura (0 normal,1 Regimen1, 2 Regimen2)", "]0[]1[]2[",
                "'Normal','Regimen 1','Regimen 2'");
    for (const char* f : {"MARCA", "TIPODOC", "COMISV", "COMISC", "ACTBANCO", "MARCARE", "GIROS", "DEVUELTA",
                          "OTRAPLAZA", "AFECTALIBRO", "COMORETIMP", "TIPOREGIMEN"})
        d.initial(f, "0");
}

}  // namespace clinora::core
