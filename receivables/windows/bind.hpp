#pragma once
// What the receivables windows share: bindings of their entries to the
// fixed-width globals (the core ones), the customer left for the prints, a
// keyed read, the classifier picker.
#include <memory>
#include <string>

#include "core/dictionary/dictionary.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/global_binding.hpp"
#include "core/forms/parties/parties.hpp"
#include "platform/rt/decimal.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/window.hpp"

namespace clinora::receivables::detail {

using core::bindGlobal;

// A value shown, never typed.
inline std::unique_ptr<ui::Binding> shown(std::function<std::string()> get) {
    return ui::bindWith(std::move(get), [](const std::string&) { return true; });
}

// The customer keyed, where the print formats read the party (GLO:TIPREG,
// GLO:CODIGO): before a print, and before a save that prints once stored.
inline void publishCustomer(const std::string& customer) {
    core::GLO.TIPREG = 1;
    core::GLO.CODIGO = customer;
}

// Reads a record by its key into the buffer, opening its file for the read
// when it is not open; false when missing.
inline bool found(const core::FileHandle& h, int key) {
    data::RecordFile& f = h.file();
    const bool opened = !f.isOpen();
    if (opened && f.openOrCreate()) return false;
    const bool ok = f.get(key) == 0;
    if (opened) f.close();
    return ok;
}

// The document classifiers to pick from; the choice in OPE.
inline int pickClassifier() {
    core::Tipos_Operaciones();
    return int(ui::GlobalResponse);
}

// Up and Esc step back a field and Down goes on, while a keyed part of a
// window (a tab's entries, a form) has the focus.
inline void keyedAliases() {
    ui::setKeyAlias(ui::key::UP, ui::key::SHIFT_TAB);
    ui::setKeyAlias(ui::key::ESC, ui::key::SHIFT_TAB);
    ui::setKeyAlias(ui::key::DOWN, ui::key::TAB);
}

}  // namespace clinora::receivables::detail
