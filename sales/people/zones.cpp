// The sales zones: the list that also picks a customer's zone, and its form.
#include "core/dictionary/files/zonas.hpp"
#include "core/forms/parties/table_list.hpp"
#include "sales/people/people.hpp"

namespace clinora::sales {

// The window is described wholly by this definition and run by the shared table list. Its form is
// Update_Zonas, so adding, changing and deleting a zone all pass through the routine below.
void Zonas_Brw() {
    using F = core::ZONAS_Record::F;
    // The code's four-character picture appears in the column, in the locator and again in the
    // form; a longer code means changing all three together.
    core::parties::runTableList({.procedure = "Zonas_Brw",
                                 .title = "Zonas",
                                 .tabCaption = "Detalle",
                                 .file = &core::ZONAS,
                                 .key = core::ZON.KEYZON01,
                                 .columns = {{"Código", "@s4", F::CODZON}, {"Nombre", "@s40", F::NOMBRE}},
                                 .locator = ui::LocatorKind::Entry,
                                 .locatorPrompt = "&Buscar:",
                                 .locatorPicture = "@s4",
                                 .locatorTip = "Nombre de Zona",
                                 .select = {"S&eleccionar"},
                                 .insert = {"&Agregar"},
                                 .change = {"&Modificar"},
                                 .remove = {"&Borrar"},
                                 .close = {"&Salir"},
                                 .form = Update_Zonas,
                                 .sortableHeadings = true,
                                 .keysClose = true});
}

void Update_Zonas() {
    using F = core::ZONAS_Record::F;
    // KeepCode holds the code fixed on a change, so records that refer to the zone by its code
    // still find it; only the name can be edited then.
    core::parties::runTableForm(
        {.procedure = "Update_Zonas",
         .title = "Datos zona",
         .file = &core::ZONAS,
         .fields = {{"Código:", "@s4", "", "", F::CODZON, {}, {}, false, true}, {"Nombre:", "@s40", "", "", F::NOMBRE}},
         .ok = {"&Aceptar"},
         .cancel = {"&Cancelar"},
         .onChange = core::parties::TableFormDef::OnChange::KeepCode,
         .enterAsTab = true});
}

}  // namespace clinora::sales
