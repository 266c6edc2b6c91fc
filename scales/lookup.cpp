// The products and services an item of a scale may price: by description, by
// code, the products alone and the services alone, one "Localizar:" entry
// locating in whichever order is shown.
#include "core/dictionary/files/inventml.hpp"
#include "core/forms/parties/table_list.hpp"
#include "scales/common.hpp"
#include "scales/scales.hpp"

namespace clinora::scales {

using core::INV;

void Seleccionar_Productos_Servicios() {
    using F = core::INVENTML_Record::F;
    Running running("Seleccionar_Productos_Servicios");
    // The kind's column carries the service icon; the department code is
    // what the products and services tabs locate on, carried unseen.
    static const core::parties::TableListDef d{
        .procedure = "Seleccionar_Productos_Servicios",
        .title = "Productos y servicios",
        .tabCaption = "&1) Por descripción",
        .file = &core::INVENTML,
        .key = INV.KEYINV02,
        .columns = {{"", "@n1", F::TIPINV},
                    {"Nombre", "@s60", F::DESCRIP1},
                    {"", "@s60", F::DESCRIP2},
                    {"", "@s60", F::DESCRIP3},
                    {"Código", "@s15", F::CODPRO}},
        .style = [] { return ui::RowStyle{INV.TIPINV == 1 ? "Servicio.ico" : ""}; },
        .locator = ui::LocatorKind::Entry,
        .locatorPrompt = "Localizar:",
        .locatorPicture = "@s60",
        .locatorTip = "Ingrese la descripción 1 del producto",
        .locatorStatus = "Descripcion1",
        .select = {"&Seleccionar"},
        .close = {"&Cerrar"},
        .sortableHeadings = true,
        .moreTabs =
            {{.caption = "&2) Por código", .key = INV.KEYINV01},
             {.caption = "&3) Solo productos", .key = INV.KEYINV04, .ranges = {[] { return std::string("0"); }}},
             {.caption = "&4) Solo servicios", .key = INV.KEYINV04, .ranges = {[] { return std::string("1"); }}}},
        .keepsPosition = false,
    };
    core::parties::runTableList(d);
}

}  // namespace clinora::scales
