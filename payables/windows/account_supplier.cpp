// The supplier's code and header on the account window.
#include "payables/windows/account_supplier.hpp"

#include "core/dictionary/files/procliml.hpp"
#include "core/forms/global_binding.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/forms/parties/party_form.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::payables::accounts {

using namespace core;
using P = PROCLIML_Record::F;

// Keeps the supplier part of a window its caller owns: the code entry with its lookup button, and
// a group of texts about the supplier. choose() turns a typed code or a pick into a record read
// into PRO, then copies out the code and the name. The representative and the address are bound to
// PRO itself, so they follow whatever record is read there later, while the name is a copy and
// stays.
void SupplierHeader::declare() {
    ui::Window& w = w_;
    w.prompt("?Prompt:GLO:CODIGO", "Pro&veedor:");
    code_ = w.entry("?GLO:CODIGO", "@s25").use(bindGlobal(typed_)).tip("Indique el código del proveedor.");
    w.ref(code_).alert(ui::key::F2).alert(ui::key::ESC).alert(ui::key::UP);
    lookup_ = w.button("?BuscarProveedor", "...").tip("[F2] Para buscar.");
    header_ = w.group("?Encabezado", "");
    w.prompt("?Prompt:LOC:NOMBRE", "Nombre:", header_);
    w.string("?LOC:NOMBRE", header_).picture("@s40").use(name_, 40);
    w.prompt("?Prompt:PRO:REPRESEN", "Representante:", header_);
    w.string("?PRO:REPRESEN", header_).picture("@s40").use(ui::bindField(PRO, P::REPRESEN));
    w.prompt("?Prompt:PRO:DIRECC1", "Dirección:", header_);
    w.string("?PRO:DIRECC1", header_).picture("@s60").use(ui::bindField(PRO, P::DIRECC1));
    w.string("?PRO:DIRECC2", header_).picture("@s60").use(ui::bindField(PRO, P::DIRECC2));
}

void SupplierHeader::clear() {
    PROCLIML.buffer().clear();
    typed_ = "";
    name_.clear();
    loaded_ = false;
}

bool SupplierHeader::choose(bool pick) {
    // The reserved party's code is no supplier: it empties the code and waits there.
    if (!pick && rt::clip(typed_.str()) == parties::kReservedCode) {
        typed_ = "";
        w_.display();
        w_.select(code_);
        return false;
    }
    bool found = false;
    // A blank code skips the read and goes to the list, as does a code with no record under TIPREG
    // 0.
    if (!pick && !rt::blank(typed_.str())) {
        PRO.TIPREG = 0;
        PRO.CODIGO = typed_.str();
        found = PROCLIML.file().get(PRO.KEYPRO01) == 0;
    }
    if (!found) {
        ui::GlobalRequest = ui::SelectRecord;
        SelecProveedores();
        found = ui::GlobalResponse == ui::RequestCompleted;
        if (found) {
            // The list leaves its choice in PRO.
            typed_ = PRO.CODIGO.get();
            // The choice is read again by its full key, so one that is not stored under TIPREG 0
            // counts as no supplier.
            PRO.TIPREG = 0;
            PRO.CODIGO = typed_.str();
            found = PROCLIML.file().get(PRO.KEYPRO01) == 0;
        }
    }
    if (!found) {
        typed_ = "";
        w_.display();
        w_.select(code_);
        return false;
    }
    // The code kept is the record's own, not the text as typed.
    typed_ = PRO.CODIGO.get();
    name_ = PRO.NOMBRE.get().substr(0, 40);
    loaded_ = true;
    return true;
}

void SupplierHeader::showFor(bool movements, bool header) {
    // The code stays in view, merely disabled, while the header group is hidden outright.
    w_.setEnabled(code_, movements);
    w_.setVisible(header_, header);
}

}  // namespace clinora::payables::accounts
