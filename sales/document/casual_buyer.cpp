/*
 * Lets a sales document name a buyer in its own header, for a customer name that starts with "?".
 * The entries are declared hidden and bound to the header record; take recognises the mark and
 * empties buyer fields, show reveals or hides the entries together, and moveFrom gives the control
 * a key leads to. declare must run before the others that use controls, since it stores the window
 * and the ids they work with.
 */
#include "sales/document/casual_buyer.hpp"

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::sales::document {

using core::GLO;
using rt::clipped;
namespace key = ui::key;

namespace {

using C = core::CPDOCUML_Record::F;

}  // namespace

void CasualBuyer::declare(ui::Window& w, int head, core::CPDOCUML_Record& header) {
    w_ = &w;
    // Each entry moves the focus up and down between them.
    auto entry = [&w, &header](const char* name, const char* picture, int parent, int field) {
        return w.entry(name, picture, parent)
            .use(ui::bindField(header, field))
            .alert(key::ESC)
            .alert(key::UP)
            .alert(key::DOWN);
    };
    name_ = entry("?CPD:NOMBRE", "@s50", head, C::NOMBRE).hidden().tip("Nombre del cliente eventual").id();
    fiscalIdGroup_ = w.group("?GRUPORIF", "", head).hidden().id();
    // The label is worked out from GLO.IDFISCAL when shown, and the setter stores nothing.
    w.string("?GLO:IDFISCAL", fiscalIdGroup_)
        .use(ui::bindWith([] { return clipped(GLO.IDFISCAL.str()) + ":"; }, [](const std::string&) { return true; }));
    fiscalId_ = entry("?CPD:RIF", "@s20", fiscalIdGroup_, C::RIF).id();
    addressPrompt_ = w.prompt("?CPD:DIRECCION:PROMPT", "Dirección:", head).hidden().id();
    address_ = entry("?CPD:DIRECCION", "@s60", head, C::DIRECCION).hidden().id();
    address2_ = entry("?CPD:DIRECCION2", "@s40", head, C::DIRECCION2).hidden().alert(key::ENTER).id();
    phonesPrompt_ = w.prompt("?CPD:TELEFCLIEV:PROMPT", "Teléfonos:", head).hidden().id();
    phones_ = entry("?CPD:TELEFCLIEV", "@s40", head, C::TELEFCLIEV).hidden().alert(key::ENTER).alert(key::TAB).id();
}

bool CasualBuyer::take(const std::string& name, core::CPDOCUML_Record& header) {
    // "?" or "?Ana" is casual, "Ana" is not. The length is tested before the first character is
    // read.
    const bool casual = !name.empty() && name[0] == '?';
    if (casual) {
        header.NOMBRE = "";
        header.DIRECCION = "";
        header.DIRECCION2 = "";
        header.TELEFCLIEV = "";
    }
    return casual;
}

void CasualBuyer::show(bool on) {
    on_ = on;
    for (int c : {name_, addressPrompt_, address_, address2_, phonesPrompt_, phones_}) w_->setVisible(c, on);
    // Hiding the group hides the label and the entry inside it.
    w_->setVisible(fiscalIdGroup_, on && idFiscal());
}

bool CasualBuyer::idFiscal() { return !clipped(GLO.IDFISCAL.str()).empty(); }

int CasualBuyer::moveFrom(int f, int k) const {
    const bool back = k == key::ESC || k == key::UP;
    if (f == name_ && k == key::DOWN) return idFiscal() ? fiscalId_ : address_;
    if ((f == fiscalId_ || f == address_) && back) return name_;
    if (f == fiscalId_ && k == key::DOWN) return address_;
    if (f == address_ && k == key::DOWN) return address2_;
    if (f == address2_ && back) return address_;
    if (f == address2_ && (k == key::DOWN || k == key::ENTER)) return phones_;
    return 0;
}

}  // namespace clinora::sales::document
