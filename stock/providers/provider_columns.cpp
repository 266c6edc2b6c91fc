#include "stock/providers/provider_columns.hpp"

#include "core/dictionary/medical/servidores.hpp"

namespace clinora::stock {

void addProviderColumns(ui::BrowseClass& list) {
    using F = core::SERVIDORES_Record::F;
    static const struct {
        int field;
        const char* heading;
        const char* picture;
    } columns[] = {
        {F::DIRECC1, "DIRECC 1", "@s40"},
        {F::DIRECC2, "DIRECC 2", "@s40"},
        {F::NUMTEL, "NUMTEL", "@s40"},
        {F::NUMFAX, "NUMFAX", "@s40"},
        {F::DIRCORREO, "DIRCORREO", "@s100"},
        {F::PORCOMISION, "PORCOMISION", "@n6.2"},
        {F::MONTOCOMISION, "MONTOCOMISION", "@n12.2"},
        {F::CLASE, "CLASE", "@s10"},
        {F::REPRESEN, "REPRESEN", "@s40"},
        {F::LOAFECTARET, "LOAFECTARET", "@n3"},
    };
    for (const auto& c : columns) list.AddField(core::SVD, c.field, c.heading, c.picture);
}

}  // namespace clinora::stock
