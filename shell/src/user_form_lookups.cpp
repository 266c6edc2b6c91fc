#include "shell/src/user_form_lookups.hpp"

#include "core/dictionary/files/zonas.hpp"
#include "core/dictionary/medical/serespecialidad.hpp"
#include "core/products/categories.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/picklist.hpp"
#include "shell/src/user_form_support.hpp"

namespace clinora::shell {

namespace {

struct Column {
    const char* field;
    const char* heading;
    const char* picture;
};

int pick(const char* procedure, const char* title, const core::FileHandle& file, int key,
         std::initializer_list<Column> columns, const std::string& start) {
    OpenedFiles open({&file});
    ui::PickList p(procedure, title, file.access(), key);
    for (const Column& c : columns) p.Column(file.buffer(), file.buffer().requireField(c.field), c.heading, c.picture);
    p.LocatorValue = start;
    return p.Run();
}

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

int Zonas_SER_Brw(const std::string& start) {
    return pick("Zonas_SER_Brw", "Zonas", core::ZONAS, core::ZON.KEYZON01,
                {{"CODZON", "Código", "@s4"}, {"NOMBRE", "Nombre", "@s60"}}, start);
}

int Seleccionar_Espec_Brw(const std::string& start) {
    return pick("Seleccionar_Espec_Brw", "Especialidades", core::SERESPECIALIDAD, core::SESP.KEYSESP01,
                {{"ESPECIALIDAD_ME", "Especialidad", "@s40"}}, start);
}

}  // namespace clinora::shell
