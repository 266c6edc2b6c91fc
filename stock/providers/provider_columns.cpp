/*
 * Appends one fixed run of columns, read from the shared SVD buffer, to a list whose own first
 * columns the caller has already added.
 */
#include "stock/providers/provider_columns.hpp"

#include "core/dictionary/medical/servidores.hpp"

namespace clinora::stock {

void addProviderColumns(ui::BrowseClass& list) {
    using F = core::SERVIDORES_Record::F;
    // Rows are added from top to bottom, so their order here is the order of the columns.
    static const struct {
        int field;
        const char* heading;
        const char* picture;
    } columns[] = {
        {F::DIRECC1, "Dirección 1", "@s40"},
        {F::DIRECC2, "Dirección 2", "@s40"},
        {F::NUMTEL, "Teléfonos", "@s40"},
        {F::NUMFAX, "Fax", "@s40"},
        {F::DIRCORREO, "e-mail", "@s100"},
        {F::PORCOMISION, "% Comisión", "@n6.2"},
        {F::MONTOCOMISION, "Monto comisión", "@n12.2"},
        {F::CLASE, "Clase", "@s10"},
        {F::REPRESEN, "Representante", "@s40"},
        {F::LOAFECTARET, "Afecta retención", "@n3"},
    };
    for (const auto& c : columns) list.AddField(core::SVD, c.field, c.heading, c.picture);
}

}  // namespace clinora::stock
