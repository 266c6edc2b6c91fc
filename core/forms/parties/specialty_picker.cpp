// The medical specialties' picker. The clinic windows and the stock's
// (specialists, the users form) each open it under their own name and words.
#include "core/dictionary/medical/serespecialidad.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/forms/parties/table_list.hpp"

namespace clinora::core {

// Both entry points below end here, so the file, key, column and locator are the same for the
// clinic and the stock, and a change to them reaches both. Only the procedure name and the wording
// come from the caller.
void runSpecialityPicker(const SpecialityPicker& texts) {
    using F = SERESPECIALIDAD_Record::F;
    // Designated initializers must follow the order in which the members are declared, so a new
    // setting has to go in its declared place or the call does not compile.
    parties::runTableList({.procedure = texts.procedure,
                           .title = texts.title,
                           .tabCaption = "&1) Por Especialidad",
                           .listTip = "Browsing the SEREspecialidad file",
                           .file = &SERESPECIALIDAD,
                           .key = SESP.KEYSESP01,
                           .columns = {{texts.heading, "@s40", F::ESPECIALIDAD_ME}},
                           .locator = ui::LocatorKind::Step,
                           .select = {"&Seleccionar", texts.selectTip},
                           .close = {texts.close, texts.closeTip}});
}

// Leaves both tips out, so they keep their empty defaults.
void SelectSEREspecialidad() {
    runSpecialityPicker({.procedure = "SelectSEREspecialidad",
                         .title = "Especialidades disponibles",
                         .heading = "Especialidad",
                         .close = "&Cerrar"});
}

// Differs from the clinic's picker in its texts alone, tips included; the rows and their order are
// the same.
void Seleccionar_Espec_Brw() {
    runSpecialityPicker({.procedure = "Seleccionar_Espec_Brw",
                         .title = "Especialidades",
                         .heading = "Especialidades",
                         .selectTip = "Select the Record",
                         .close = "&Salir",
                         .closeTip = "Close Window"});
}

}  // namespace clinora::core
