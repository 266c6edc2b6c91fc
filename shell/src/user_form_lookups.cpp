#include "shell/src/user_form_lookups.hpp"

#include "care/patients/patients.hpp"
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

// The zone and specialty lists are caremod's own; the list opens at its top.
int Zonas_SER_Brw(const std::string&) { return runShared(&care::Zonas_SER_Brw); }

int Seleccionar_Espec_Brw(const std::string&) { return runShared(&care::SelectSEREspecialidad); }

}  // namespace clinora::shell
