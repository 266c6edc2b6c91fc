#include "shell/src/user_form_lookups.hpp"

#include "care/patients/patients.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/products/categories.hpp"
#include "platform/ui/events.hpp"

namespace clinora::shell {

namespace {

// The classification levels use the product lookups' own pickers, which
// search by name rather than position on a typed text.
int runShared(void (*picker)()) {
    ui::GlobalRequest = ui::SelectRecord;
    picker();
    return ui::GlobalResponse;
}

}  // namespace

int SelecDepartamentos(const std::string&) { return runShared(&core::SelecDepartamentos); }
int SelecGrupos(const std::string&) { return runShared(&core::SelecGrupos); }
int SelecLineas(const std::string&) { return runShared(&core::SelecLineas); }

// The zone list is caremod's own, the specialties' the stock's; each opens at its top.
int Zonas_SER_Brw(const std::string&) { return runShared(&care::Zonas_SER_Brw); }

int Seleccionar_Espec_Brw(const std::string&) { return runShared(&core::Seleccionar_Espec_Brw); }

}  // namespace clinora::shell
