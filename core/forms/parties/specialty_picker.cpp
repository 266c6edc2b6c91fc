// The medical specialties' picker: the specialists' forms of the stock and the
// clinic windows both choose a specialty through it.
#include "core/dictionary/medical/serespecialidad.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/forms/parties/table_list.hpp"

namespace clinora::core {

void SelectSEREspecialidad() {
    using F = SERESPECIALIDAD_Record::F;
    parties::runTableList({.procedure = "SelectSEREspecialidad",
                           .title = "Especialidades disponibles",
                           .tabCaption = "&1) Por Especialidad",
                           .listTip = "Browsing the SEREspecialidad file",
                           .file = &SERESPECIALIDAD,
                           .key = SESP.KEYSESP01,
                           .columns = {{"Especialidad", "@s40", F::ESPECIALIDAD_ME}},
                           .locator = ui::LocatorKind::Step,
                           .select = {"&Seleccionar"},
                           .close = {"&Cerrar"}});
}

}  // namespace clinora::core
