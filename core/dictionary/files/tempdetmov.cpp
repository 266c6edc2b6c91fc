#include "core/dictionary/files/tempdetmov.hpp"

#include "platform/rt/text.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(TEMPDETMOV, DTM, "TEMPDETMOV", 15) {
    d.name(DCT.DETMOVTM)
        .memo("SERIALES", 4055)
        .relation("ALMACEN", "ALM:KEYALM01", Action::None, Action::None, {{"DTM:DEPOSITO", "ALM:CODIGO"}})
        .relation("VENDEDORES", "VEN:KEYVEN01", Action::None, Action::None, {{"DTM:CODVEN", "VEN:CODVEN"}})
        .relation("DEPARTML", "DEP:KEYDEP01", Action::None, Action::None, {{"DTM:CODIGO", "DEP:CODIGO"}})
        .relation("CPDOCUML", "CPD:KEYCPD01", Action::None, Action::None, {{"DTM:CONTROL", "CPD:CONTROL"}})
        .relation("TEMPDETSERIALES1", "DES1:KEYDES101", Action::None, Action::None,
                  {{"DTM:CONTROLDET", "DES1:CONTROLDET"}})
        .relation("PROCLIML", "PRO:KEYPRO03", Action::None, Action::None, {{"DTM:CODPRCL", "PRO:CODIGO"}})
        .relation("INVENTML", "INV:KEYINV01", Action::None, Action::None, {{"DTM:CODPRO", "INV:CODPRO"}})
        .relation("TIPOSDEVOLUCION", "DEV:KEYDEV01", Action::None, Action::None, {{"DTM:CODDEV", "DEV:CODDEV"}})
        .initial("TIPINV", "0")
        .initial("TIPPRO", "0");
}
CLINORA_DECLARE_ALIAS(DTMALIAS, ADTM, "DTMAlias", 15, TEMPDETMOV) {}

void bindSerialMemos(rt::Bindings& b) {
    struct Bound {
        const char* name;
        const char* label;
        std::size_t size;
    };
    for (const Bound& m : {Bound{"DTM:Seriales", "TEMPDETMOV", 4055}, Bound{"ADTM:Seriales", "DTMALIAS", 4055},
                           Bound{"DES1:Seriales", "TEMPDETSERIALES1", 4000}}) {
        if (!findFile(m.label)) continue;
        std::string label = m.label;
        std::size_t size = m.size;
        b.bindGetter(m.name, rt::ExprType::String, [label, size] {
            data::Record* r = threadBuffer(label);
            return rt::Value(r ? rt::utf8Left(r->memo(), size) : std::string_view());
        });
    }
}

}  // namespace clinora::core
