/*
 * Lists and edits the payment instruments kept in TIPOSTAR. Neither function has window code of
 * its own: each fills a definition and hands it to the shared table list or table form in parties,
 * which runs the window. The list names Tarjetas_Frm as its form, and both are set on the same
 * file. While it runs, the list also keeps GLO.SELINFO in step with the order the user searches
 * by.
 */
#include "sales/instruments/instruments.hpp"

#include "core/dictionary/files/tipostar.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/parties/table_list.hpp"

namespace clinora::sales {

using namespace core;

void Tarjetas_Brw() {
    using F = TIPOSTAR_Record::F;
    // Blanked before the list runs, so a value left by an earlier window is not taken for one of
    // this list.
    GLO.CAMPOINFO = "";
    // The main tab is order 1 and the entry in moreTabs order 2, so onOrder turns 2 into "N" and
    // anything else into "C". A tab put ahead of the name tab would shift these numbers, and the
    // test against 2 would have to follow.
    parties::runTableList({.procedure = "Tarjetas_Brw",
                           .title = "Instrumentos de pago",
                           .tabCaption = "&1) Por Código",
                           .listTip = "Lista de registros",
                           .file = &TIPOSTAR,
                           .key = TAR.KEYTAR01,
                           .columns = {{"Código", "@s15", F::CODTAR}, {"Nombre", "@s40", F::NOMBRE}},
                           .locator = ui::LocatorKind::Entry,
                           .locatorPrompt = "&Buscar:",
                           .locatorTip = "Permite Buscar tipos de tarjeta por código.",
                           .locatorStatus = "Código Tarjeta de Crédito",
                           .insert = {"&Agregar"},
                           .change = {"&Modificar"},
                           .remove = {"&Borrar"},
                           .form = Tarjetas_Frm,
                           .sortableHeadings = true,
                           .moreTabs = {{.caption = "&2) Por Descripción",
                                         .key = TAR.KEYTAR02,
                                         .locatorTip = "Permite Buscar tipos de tarjeta por descripción.",
                                         .locatorStatus = "Nombre"}},
                           // The search mode other windows read: by code or by name.
                           .onOrder = [](int order) { GLO.SELINFO = order == 2 ? "N" : "C"; },
                           .whenEmpty =
                               [] {
                                   // Only code and name are passed for the three cards; the
                                   // withholding percentage and the function are left to the form.
                                   parties::addCodesAndNames(
                                       TIPOSTAR, F::CODTAR, F::NOMBRE,
                                       {{"01", "Visa"}, {"02", "Master Card"}, {"03", "American Express"}});
                               }});
}

void Tarjetas_Frm() {
    using F = TIPOSTAR_Record::F;
    const char* use = "Funciona como 0 Tar. Cred., 1 Che., 2 Dep, 3 Tar. Deb., 4 Otros";
    // FUNCION keeps the code beside the caption, not the caption: choosing "Cheque" stores "1". A
    // caption can be reworded freely, but changing a code would give records already on file
    // another meaning.
    parties::runTableForm(
        {.procedure = "Tarjetas_Frm",
         .title = "Medios de pago",
         .file = &TIPOSTAR,
         // The code first: a change keeps it.
         .fields = {{"Código:", "@s4", "Código", "Código", F::CODTAR},
                    {"Nombre:", "@s40", "Nombre Empresa", "Indique el Nombre", F::NOMBRE},
                    {"% retención:", "@n6.2b", "Porcentaje de Retención", "Porcentaje de Retención", F::PORRET},
                    {.prompt = "Función del instrumento",
                     .tip = use,
                     .field = F::FUNCION,
                     .options = {{"T. Crédito", "0"},
                                 {"Cheque", "1"},
                                 {"Depósito", "2"},
                                 {"T. Débito", "3"},
                                 {"Otros", "4"},
                                 {"Cupon", "5"}}}},
         .ok = {"&Aceptar", "Accept data and close the window"},
         .cancel = {"&Salir", "Cancel operation"},
         .onChange = parties::TableFormDef::OnChange::KeepCode,
         .enterAsTab = true,
         // Up, Esc or Shift+Tab: from the code out, from the name back to a new code.
         .backKeysLeave = true});
}

}  // namespace clinora::sales
