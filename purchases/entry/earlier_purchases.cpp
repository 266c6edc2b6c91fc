// "Histórico de compras": the purchase invoices of the INV: buffer's product
// bought from the document's supplier (GLO:CODIGO), oldest first. Reads only,
// through an alias, so the line being keyed is not disturbed.
#include <string>

#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/info/common.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "purchases/entry/entry.hpp"

namespace clinora::purchases {

using core::ALIB;
using core::APR;
using core::GLO;
using core::INV;

namespace {

// The key range narrows DETALIASB to one product's invoices, and a filter then keeps those of one
// supplier. The constructor copies both codes, so INV: and GLO:CODIGO count as they stand when the
// window is built; a later change to either does not alter the list.
class EarlierPurchases : public ui::BrowseWindow {
public:
    EarlierPurchases()
        : BrowseWindow("Ver_ComprasAnteriores"), list_(declare()), brw_(*this, list_, core::DETALIASB.access()) {
        using D = core::DETMOVML_Record::F;
        brw_.AddField(ALIB, D::FECEMIS, "Fecha", "@d06")
            .AddField(ALIB, D::CODIGO, "Proveedor", "@s15")
            .AddColumn("Nombre", "@s60", [] { return supplierName(ALIB.CODIGO.get()); })
            .AddField(ALIB, D::CANTIDAD, "Cantidad", core::info::quantityPicture())
            .AddField(ALIB, D::PRECOSUNI, "Costo Unit.", "@n12.2");
        const int order = brw_.AddSortOrder(ALIB.KEYDET08);
        const std::string product(rt::clip(INV.CODPRO.get()));
        // The range values are added in sequence on the same order: the product first, then the 0
        // and FAC that the filter text below calls TIPREG and TIPTRAN.
        brw_.AddRange(order, product);
        brw_.AddRange(order, std::string("0"));
        brw_.AddRange(order, std::string("FAC"));
        // The supplier is not among the range values, so the filter compares the invoices in range
        // with this copy.
        const std::string supplier(rt::clip(GLO.CODIGO.str()));
        // No supplier chosen yet: nothing to show.
        brw_.AddOrderFilter(
            order, [supplier] { return !supplier.empty() && rt::clip(ALIB.CODIGO.get()) == supplier; },
            "(ALIB:TIPREG = 0 and ALIB:TIPTRAN = 'FAC' and ALIB:CODIGO = glo:codigo)");
    }

private:
    int declare() {
        ui::Window& w = window;
        w.props().title = "Histórico de compras";
        w.props().rect = {0, 0, 560, 300};
        w.prompt("?Prompt:DESCRIP1", "Producto:");
        const std::string product(rt::clip(INV.DESCRIP1.get()));
        w.string("?INV:DESCRIP1").use(core::info::showText([product] { return product; }));
        const int sheet = w.sheet("?CurrentTab").id();
        const int tab = w.tab("?Tab:1", "&1) Transacciones", sheet).id();
        const int list = w.list("?Browse:1", tab).tip("Browsing the DETAliasB file").id();
        CloseControl = w.button("?Close", "&Salir").tip("Cerrar la ventana actual").statusText("Close Window").id();
        return list;
    }

    // Looks the name up through PROALIAS, so the supplier held in PRO: stays as it was. A code not
    // on file gives an empty name, and its row is still listed.
    static std::string supplierName(const std::string& code) {
        data::RecordFile& f = core::PROALIAS.file();
        f.buffer().clear();
        APR.TIPREG = 0;
        APR.CODIGO = code;
        return f.get(APR.KEYPRO01) == 0 ? std::string(rt::clip(APR.NOMBRE.get())) : std::string();
    }

    // Must stay declared before brw_: members are initialised in declaration order, and brw_ is
    // built with the list id that declare() returns.
    int list_;
    ui::BrowseClass brw_;
};

}  // namespace

void Ver_ComprasAnteriores() {
    core::DETALIASB.access().Open();
    core::PROALIAS.access().Open();
    {
        // The inner block destroys the window before the files it reads are closed.
        EarlierPurchases w;
        w.Run();
    }
    core::PROALIAS.access().Close();
    core::DETALIASB.access().Close();
}

}  // namespace clinora::purchases
