/*
 * Gives batch windows their arrow keys and numbered texts, and looks codes up through one table of
 * file, code field, key and picker. Both lookups work in the file's own record buffer: the code
 * goes in before the read or the picker, and the result is taken from the same buffer afterwards.
 * A description is therefore an existence check followed by a look at the record it left there.
 */
#include "batch/windows_common.hpp"

#include "batch/batch.hpp"
#include "batch/module.hpp"
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/grupos.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/lineas.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/message.hpp"

namespace clinora::batch {

BatchWindow::BatchWindow(const std::string& procedure, bool arrowKeys) : WindowManager(procedure), arrows_(arrowKeys) {
    batchmod().ownWindow(procedure);
}

int BatchWindow::Init() {
    if (arrows_) {
        ui::setKeyAlias(ui::key::DOWN, ui::key::TAB);
        ui::setKeyAlias(ui::key::UP, ui::key::SHIFT_TAB);
    }
    return WindowManager::Init();
}

int BatchWindow::Kill() {
    // Only a window that set the aliases clears them, so closing one without arrowKeys leaves
    // those in force alone.
    if (arrows_) ui::clearKeyAliases();
    return WindowManager::Kill();
}

void BatchWindow::texts(std::initializer_list<const char*> lines) {
    // The count runs on between calls: two lines and then one more give ?Texto1, ?Texto2 and
    // ?Texto3.
    for (const char* l : lines) window.prompt("?Texto" + std::to_string(++texts_), l);
}

bool reportFailure(int rc) {
    if (!rc) return false;
    // The text promises that no record changed, so rc must come from a pass that was undone whole.
    ui::ShowError("El proceso no pudo completarse. Error: " + rt::errorText() +
                  "|No se modificó ningún registro; puede ejecutarlo de nuevo.");
    return true;
}

namespace {

struct Lookup {
    const core::FileHandle* file;
    const char* field;
    const char* key;
    void (*run)();
};

const Lookup& lookup(int n) {
    static const Lookup l[] = {{&core::DEPARTML, "CODIGO", "KeyDep01", &SelecProCat1},
                               {&core::GRUPOS, "GRUPOINV", "KeyGRU01", &SelecProCat2},
                               {&core::LINEAS, "LINEAINV", "KeyLIN01", &SelecProCat3},
                               {&core::INVENTML, "CODPRO", "KeyInv01", &SeleccInventarioDep}};
    // n must be 1 to 4, as it is not checked here; 4 gives l[3], the products.
    return l[n - 1];
}

}  // namespace

bool exists(int n, const std::string& code) {
    const Lookup& l = lookup(n);
    data::Record& r = l.file->buffer();
    bool found = false;
    (void)core::withinTransaction({&l.file->file()}, [&] {  // a read: nothing to keep or undo
        r.clear();
        r.setText(r.requireField(l.field), code);
        // Any nonzero result counts as not found, a read error included.
        found = l.file->file().get(l.key) == 0;
        return 0;
    });
    return found;
}

bool pick(int n, std::string& code) {
    const Lookup& l = lookup(n);
    data::Record& r = l.file->buffer();
    r.clear();
    r.setText(r.requireField(l.field), code);
    ui::GlobalRequest = ui::SelectRecord;
    l.run();
    // Without a completed choice, code keeps what the caller passed.
    if (ui::GlobalResponse != ui::RequestCompleted) return false;
    code = r.text(r.requireField(l.field));
    return true;
}

std::string productDescription(const std::string& code) {
    if (code.empty() || !exists(4, code)) return {};
    // Relies on exists() having just read the product.
    return core::INV.DESCRIP1.get();
}

}  // namespace clinora::batch
