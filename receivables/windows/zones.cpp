// "Zonas": the sales zones, picked from and edited on their rows.
#include "core/dictionary/files/zonas.hpp"
#include "core/forms/parties/table_list.hpp"
#include "receivables/windows/windows.hpp"

namespace clinora::receivables {

// Describes the window as data and leaves the browsing and editing to runTableList. The customer
// form's zone hook opens it too, through core::parties::pick, so a change here shows in both
// places.
void Zonas_CxC_Brw() {
    using F = core::ZONAS_Record::F;
    // Designated initializers must follow the order in which the members are declared. The numbers
    // in inPlace are column positions counted from 1 and pair with columns: reordering the columns
    // means renumbering them, or a cell would edit the wrong field.
    core::parties::runTableList({.procedure = "Zonas_CxC_Brw",
                                 .title = "Zonas",
                                 .tabCaption = "Tab 1",
                                 .file = &core::ZONAS,
                                 .key = core::ZON.KEYZON01,
                                 .columns = {{"Código", "@s4", F::CODZON}, {"Nombre", "@s40", F::NOMBRE}},
                                 .locator = ui::LocatorKind::Step,
                                 .select = {"S&eleccionar"},
                                 .insert = {"&Agregar"},
                                 .change = {"&Modificar"},
                                 .remove = {"&Borrar"},
                                 .close = {"&Salir"},
                                 .sortableHeadings = true,
                                 .keysClose = true,
                                 .inPlace = {{1, F::CODZON}, {2, F::NOMBRE}},
                                 .inPlaceBackGivesUp = true,
                                 .inPlaceNextRow = true,
                                 .deleteAsks = false,
                                 .buttonKeys = true});
}

}  // namespace clinora::receivables
