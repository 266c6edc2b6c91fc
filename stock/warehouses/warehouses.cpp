#include "stock/warehouses/warehouses.hpp"

#include "core/dictionary/files/almacen.hpp"
#include "core/forms/parties/table_list.hpp"

namespace clinora::stock {

using namespace core;

void Almacen_Brw() {
    using F = ALMACEN_Record::F;
    // No insert or delete: the set of warehouses is fixed.
    parties::runTableList({.procedure = "Almacen_Brw",
                           .title = "Almacenes",
                           .tabCaption = "Tab 1",
                           .file = &ALMACEN,
                           .key = ALM.KEYALM01,
                           .columns = {{"Código", "@s15", F::CODIGO},
                                       {"Descripción", "@s40", F::NOMBRE},
                                       {"Clase", "@s10", F::CLASE},
                                       {"Responsable", "@s40", F::RESPONSABLE}},
                           .locator = ui::LocatorKind::Step,
                           .select = {},
                           .change = {"&Modificar"},
                           .keysClose = true,
                           .calculator = true,
                           .pad = true,
                           .whenEmpty =
                               [] {
                                   parties::addCodesAndNames(ALMACEN, F::CODIGO, F::NOMBRE,
                                                             {{"01", "Mostrador"},
                                                              {"02", "Almacen 1"},
                                                              {"03", "Almacen 2"},
                                                              {"04", "Almacen 3"},
                                                              {"05", "Almacen 4"}});
                               },
                           .inPlace = {{2, F::NOMBRE}, {3, F::CLASE}, {4, F::RESPONSABLE}}});
}

}  // namespace clinora::stock
