// The keying order of a product added from a purchase line.
#include "stock/products/master_purchase_keys.hpp"

#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::stock::master {

using core::DCT;
using core::INV;
using rt::clipped;

// Leads the user through the fields in sequence when a product is added from a purchase line. The
// aliases set here make Esc and Up act as Shift+Tab and Down as Tab, and back() then decides where
// a step back lands. order() turns away a field selected too early. The aliases are not held by
// this object, so close() has to follow when the form ends.
void PurchaseKeys::open() const {
    ui::setKeyAlias(ui::key::ESC, ui::key::SHIFT_TAB);
    ui::setKeyAlias(ui::key::UP, ui::key::SHIFT_TAB);
    ui::setKeyAlias(ui::key::DOWN, ui::key::TAB);
    for (int c : {header_.description(0), serial_}) screen_.window().ref(c).alert(ui::key::SHIFT_TAB);
}

void PurchaseKeys::close() { ui::clearKeyAliases(); }

int PurchaseKeys::order(int f) const {
    screen_.update();
    // The rule waits for a department: while CODIGO is blank, a missing group is not reported.
    const bool noGroup = clipped(INV.GRUPOINV.get()).empty() && !clipped(INV.CODIGO.get()).empty();
    if ((f == levels_.control(2) || f == header_.code()) && noGroup)
        return screen_.refuse("No ha indicado el código de " + DCT.NOMCAT2.str(), levels_.control(1),
                              "Mensaje de Adverencia");
    const bool later = f == header_.description(1) || f == header_.description(2) || f == header_.unit() ||
                       f == exempt_ || f == tax_ || f == header_.reference();
    // When the whole form is being accepted, these fields are let through without the checks
    // below.
    if (!later || screen_.form().AcceptingAll()) return 0;
    const bool noCode = !header_.automatic() && clipped(INV.CODPRO.get()).empty();
    if (clipped(INV.DESCRIP1.get()).empty()) {
        warn("No se ha indicado la descripción del producto.");
        // With the code missing as well, control falls through to the refusal below: the user gets
        // both messages and the focus ends on the code, not on the description.
        if (!noCode) {
            screen_.select(header_.description(0));
            return ui::level::Notify;
        }
    }
    if (noCode) return screen_.refuse("No ha indicado el código del producto.", header_.code());
    return 0;
}

int PurchaseKeys::back(int f) const {
    const int description = header_.description(0);
    // When changing a record, the description counts as the first field, so going back from it
    // closes the form.
    if (f == levels_.control(0) || (f == description && screen_.request() == ui::ChangeRecord)) return 0;
    // An automatic code is not keyed, so the step back skips it and lands on the first level.
    if (f == description) return header_.automatic() ? levels_.control(0) : header_.code();
    return f == serial_ ? header_.unit() : -1;
}

}  // namespace clinora::stock::master
