#include "sales/document/shared.hpp"

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/locale.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"
#include "sales/document/routines.hpp"
#include "sales/lines/line_form.hpp"
#include "sales/medical/document.hpp"

namespace clinora::sales::document {

using namespace core;

namespace {
std::string clipped(std::string_view s) { return std::string(rt::clip(s)); }
}  // namespace

OpenFiles::OpenFiles(std::initializer_list<const FileHandle*> files) : files_(files) {
    for (const FileHandle* f : files_) f->access().Open();
}

OpenFiles::~OpenFiles() {
    for (auto it = files_.rbegin(); it != files_.rend(); ++it) (*it)->access().Close();
}

bool readCustomer(const std::string& code) {
    PROCLIML.buffer().clear();
    PRO.TIPREG = 1;
    PRO.CODIGO = clipped(code);
    return !clipped(code).empty() && PROCLIML.file().get(PRO.KEYPRO01) == 0;
}

bool readSalesperson(const std::string& code, std::string& name) {
    VENDEDORES.buffer().clear();
    VEN.CODVEN = clipped(code);
    const bool found = !clipped(code).empty() && VENDEDORES.file().get(VEN.KEYVEN01) == 0;
    name = found ? clipped(VEN.NOMBRE.get()) : "";
    return found;
}

bool readWarehouse(const std::string& code, std::string& name) {
    ALMACEN.buffer().clear();
    ALM.CODIGO = clipped(code);
    const bool found = !clipped(code).empty() && ALMACEN.file().get(ALM.KEYALM01) == 0;
    name = found ? clipped(ALM.NOMBRE.get()) : "";
    return found;
}

void birthdayGreetings() {
    const std::int32_t today = rt::today();
    auto sameDay = [today](std::int32_t d) {
        return d > 0 && rt::day(d) == rt::day(today) && rt::month(d) == rt::month(today);
    };
    if (sameDay(PRO.FECHANAC)) ui::Message("El cliente seleccionado está de cumpleaños..", "Felicitaciones");
    if (sameDay(PRO.FECNACCONTACTO))
        ui::Message("El contacto en el cliente seleccionado está de cumpleaños..", "Felicitaciones");
    if (sameDay(PRO.FECNACGERENTE))
        ui::Message("El gerente en el cliente seleccionado está de cumpleaños..", "Felicitaciones");
}

std::string leaveQuestion(bool keys) {
    return std::string(keys ? "¿Desea salir totalmente del módulo de " : "¿Desea salir del módulo de ") +
           textsOf(currentMode()).module + "?";
}

int LineCommands::runForm(int request) {
    GLO.ESCAPAR = 0;
    ui::GlobalRequest = request;
    w_.window.unhide(keyHelp_);
    // The header and the list stay on screen, current, under the form.
    w_.window.display();
    w_.window.flush();
    if (DCT.ACTIVARTELEFONOS == 1) lines::MovimientoINFO_TELEFONO_Frm();
    else lines::MovimientoINFO_Frm();
    w_.window.hide(keyHelp_);
    return ui::GlobalResponse;
}

bool LineCommands::insertLoop(const std::function<int()>& refresh) {
    for (;;) {
        const int lines = refresh();
        if (currentMode() == Mode::Invoice && DCT.CANMAXITEM != 0 && lines + 1 > DCT.CANMAXITEM) {
            ui::Message("No puede exceder la cantidad máxima de item, configurada para el usuario.|Cantidad máxima = " +
                            std::to_string(int(DCT.CANMAXITEM)),
                        "Mensaje de Advertencia", rt::Icon::Information);
            return false;
        }
        runForm(ui::InsertRecord);
        list_.ResetFromBottom();
        refresh();
        if (GLO.ESCAPAR == 1) return list_.Records() > 0;
        if (GLO.INSERTAR != 1) return false;
    }
}

bool LineCommands::change() {
    if (DCT.FACPUT == 1) return false;
    if (list_.Records() == 0 || !list_.UpdateBuffer(true)) return false;
    runForm(ui::ChangeRecord);
    list_.Refresh();
    return true;
}

bool LineCommands::remove(const std::string& control) {
    if (DCT.FACDEL == 1) return false;
    if (list_.Records() == 0 || !list_.UpdateBuffer(true)) return false;
    const std::string stamp = clipped(DET.FECHORA.get());
    if (!ui::Confirm("¿Está seguro de que desea eliminar el registro resaltado?")) return false;
    // A kit line takes its component lines with it.
    if (int rc = medical::dropLines(control, stamp))
        ui::ShowError("Error: eliminando la línea. Error: " + rt::errorTextFor(rc));
    GLO.INSERTAR = 0;
    list_.ResetFromTop();
    return true;
}

}  // namespace clinora::sales::document
