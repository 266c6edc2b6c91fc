#pragma once
// What the parts of the supplier's account window share: the few calls they
// make back into the window, and the small pieces of screen they declare
// alike. Each tab of the window is a part of its own (account_*.hpp).
#include <cstddef>
#include <string>
#include <type_traits>

#include "payables/saving/saving.hpp"
#include "platform/rt/decimal.hpp"
#include "platform/ui/window.hpp"

namespace clinora::payables::accounts {

using rt::Decimal;

// What a part of the account window asks of the window itself.
class AccountHost {
public:
    virtual bool supplierLoaded() const = 0;
    // The supplier keyed in the header, whose account every tab works on.
    virtual Party supplier() const = 0;
    virtual const std::string& supplierName() const = 0;
    // Every control's text into its value, as the window's update does.
    virtual void takeScreen() = 0;
    // The supplier's totals read again, after something was stored.
    virtual void accountChanged() = 0;
    // The movements tab chosen, with the focus on the supplier's code.
    virtual void backToMovements() = 0;
    // The focus to the movements' tab itself (a document's "Cancelar").
    virtual void selectMovements() = 0;

protected:
    ~AccountHost() = default;
};

// A prompt and its entry on a tab, bound to `var`.
template <class V>
int promptedEntry(ui::Window& w, int tab, const char* name, const char* caption, const char* picture, V& var,
                  int chars) {
    w.prompt(std::string("?Prompt:") + (name + 1), caption, tab);
    if constexpr (std::is_same_v<V, std::string>)
        return int(w.entry(name, picture, tab).use(var, std::size_t(chars)));
    else
        return int(w.entry(name, picture, tab).use(var));
}

// A total under its caption; with `column`, in that column of a band.
void total(ui::Window& w, int tab, const std::string& name, const char* caption, Decimal& value, int column = 0);

// A popup menu of one item, shown by a right click on its list.
struct ListMenu {
    int menu = 0, item = 0;
    void declare(ui::Window& w, int list, const char* name, const char* text);
};

// Takes the marks off the supplier's documents, telling when they stay.
void unmarkSupplier(const Party& supplier);

}  // namespace clinora::payables::accounts
