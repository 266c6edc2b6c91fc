// The pieces the parts of the supplier's account window share.
#include "payables/windows/account_parts.hpp"

#include <string>

#include "core/shared/transaction.hpp"
#include "payables/saving/saving.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::payables::accounts {

// Declares the captioned totals and one-item popup menus that the tabs share, and takes the marks
// off a supplier's documents, reporting a failed write without stopping the caller.
void total(ui::Window& w, int tab, const std::string& name, const char* caption, Decimal& value, int column) {
    // Dropping the leading question mark turns ?LOC:TOTDEB into ?Prompt:LOC:TOTDEB.
    const int p = w.prompt("?Prompt:" + name.substr(1), caption, tab);
    const int v = w.string(name, tab).picture("@n(15.2)").use(value);
    if (column) {
        w.ref(p).hint(column, 1);
        w.ref(v).hint(column, 2);
    }
}

void ListMenu::declare(ui::Window& w, int list, const char* name, const char* text) {
    w.ref(list).alert(ui::key::MOUSE_RIGHT);
    // The menu starts hidden, and the tab's showMenu reveals it.
    menu = w.menu(name, "").hidden().popup().id();
    item = w.menuItem(std::string(name) + ":1", text, menu).id();
}

void unmarkSupplier(const Party& supplier) {
    if (unmarkSupplierDocuments(supplier.code) != 0)
        core::tellFailedWrite("Las marcas de los documentos del proveedor no se quitaron.");
}

}  // namespace clinora::payables::accounts
