/*
 * Declares VENDEDORES with its relations, range and starting values, and an alias of it.
 */
#include "core/dictionary/files/vendedores.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(VENDEDORES, VEN, "Vendedores", 14) {
    d.name(DCT.VENDEDORES)
        .relation("TPCOMVEN", "TPC:KEY_TCP02", Action::None, Action::None, {{"VEN:CODVEN", "TPC:CODVEN"}})
        .related("DETMOVML")
        .related("HCMCONTRATOSAF")
        .related("HCMCONTRATOS")
        .related("TEMPDETMOV")
        .relation("PROCLIML", "PRO:KEYPRO04", Action::Cascade, Action::Restrict, {{"VEN:CODVEN", "PRO:CODVEN"}});
    d.inRange("PORVENBAJO", "Porcentaje de Venta bajo el mínimio", "0", "100");
    d.initial("USATABCOBROS", "0").initial("USATABLAVENTAS", "0");
    // Builds the 30 names TCR1D to TVR5CAL: two tables, five ranges, three parts. "TCR", 3 and
    // "CAL" give TCR3CAL; a name must match a field of the record exactly.
    for (const char* table : {"TCR", "TVR"})
        for (int range = 1; range <= 5; ++range)
            for (const char* part : {"D", "H", "CAL"}) d.initial(table + std::to_string(range) + part, "0");
}

CLINORA_DECLARE_ALIAS(VENALIAS, AVE, "VENAlias", 14, VENDEDORES) {}

}  // namespace clinora::core
