#include "sales/document/casual_buyer.hpp"

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::sales::document {

using core::CPD;
using core::GLO;
using rt::clipped;
namespace key = ui::key;

namespace {

using C = core::CPDOCUML_Record::F;

}  // namespace

void CasualBuyer::declare(ui::Window& w, int head) {
    w_ = &w;
    name_ = w.entry("?CPD:NOMBRE", "@s50", head)
                .use(ui::bindField(CPD, C::NOMBRE))
                .hidden()
                .tip("Nombre del cliente eventual")
                .alert(key::ESC)
                .alert(key::UP)
                .alert(key::DOWN)
                .id();
    fiscalIdGroup_ = w.group("?GRUPORIF", "", head).hidden().id();
    w.string("?GLO:IDFISCAL", fiscalIdGroup_)
        .use(ui::bindWith([] { return clipped(GLO.IDFISCAL.str()) + ":"; }, [](const std::string&) { return true; }));
    fiscalId_ = w.entry("?CPD:RIF", "@s20", fiscalIdGroup_)
                    .use(ui::bindField(CPD, C::RIF))
                    .alert(key::ESC)
                    .alert(key::UP)
                    .alert(key::DOWN)
                    .id();
    addressPrompt_ = w.prompt("?CPD:DIRECCION:PROMPT", "Dirección:", head).hidden().id();
    address_ = w.entry("?CPD:DIRECCION", "@s60", head)
                   .use(ui::bindField(CPD, C::DIRECCION))
                   .hidden()
                   .alert(key::ESC)
                   .alert(key::UP)
                   .alert(key::DOWN)
                   .id();
    address2_ = w.entry("?CPD:DIRECCION2", "@s40", head)
                    .use(ui::bindField(CPD, C::DIRECCION2))
                    .hidden()
                    .alert(key::ESC)
                    .alert(key::UP)
                    .alert(key::DOWN)
                    .alert(key::ENTER)
                    .id();
    phonesPrompt_ = w.prompt("?CPD:TELEFCLIEV:PROMPT", "Teléfonos:", head).hidden().id();
    phones_ = w.entry("?CPD:TELEFCLIEV", "@s40", head)
                  .use(ui::bindField(CPD, C::TELEFCLIEV))
                  .hidden()
                  .alert(key::ESC)
                  .alert(key::UP)
                  .alert(key::DOWN)
                  .alert(key::ENTER)
                  .alert(key::TAB)
                  .id();
}

bool CasualBuyer::take(const std::string& name) {
    const bool casual = !name.empty() && name[0] == '?';
    if (casual) {
        CPD.NOMBRE = "";
        CPD.DIRECCION = "";
        CPD.DIRECCION2 = "";
        CPD.TELEFCLIEV = "";
    }
    return casual;
}

void CasualBuyer::show(bool on) {
    on_ = on;
    for (int c : {name_, addressPrompt_, address_, address2_, phonesPrompt_, phones_}) w_->setVisible(c, on);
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
