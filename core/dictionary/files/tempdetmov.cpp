#include "core/dictionary/files/tempdetmov.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(TEMPDETMOV, DTM, "TEMPDETMOV", 15) {
    d.name(DCT.DETMOVTM)
        .memo("SERIALES", 4055)
        .relation("ALMACEN", "ALM:KEYALM01", Action::None, Action::None, {{"DTM:DEPOSITO", "ALM:CODIGO"}})
        .relation("VENDEDORES", "VEN:KEYVEN01", Action::None, Action::None, {{"DTM:CODVEN", "VEN:CODVEN"}})
        .relation("DEPARTML", "DEP:KEYDEP01", Action::None, Action::None, {{"DTM:CODIGO", "DEP:CODIGO"}})
        .relation("CPDOCUML", "CPD:KEYCPD01", Action::None, Action::None, {{"DTM:CONTROL", "CPD:CONTROL"}})
        .relation("TEMPDETSERIALES1", "DES1:KEYDES101", Action::None, Action::None, {{"DTM:CONTROLDET", "DES1:CONTROLDET"}})
        .relation("PROCLIML", "PRO:KEYPRO03", Action::None, Action::None, {{"DTM:CODPRCL", "PRO:CODIGO"}})
        .relation("INVENTML", "INV:KEYINV01", Action::None, Action::None, {{"DTM:CODPRO", "INV:CODPRO"}})
        .relation("TIPOSDEVOLUCION", "DEV:KEYDEV01", Action::None, Action::None, {{"DTM:CODDEV", "DEV:CODDEV"}})
        .initial("TIPINV", "0")
        .initial("TIPPRO", "0");
}
CLINORA_DECLARE_ALIAS(DTMALIAS, ADTM, "DTMAlias", 15, TEMPDETMOV) {}

}  // namespace clinora::core
