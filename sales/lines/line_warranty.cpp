// The warranty of a sales line.
#include "sales/lines/line_warranty.hpp"

#include <cstdint>

#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "platform/rt/date.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"

namespace clinora::sales::lines::form {

using namespace core;

// Has to run before the other non-static methods, which use the window and control handles kept
// here. The group starts hidden until `show` finds a product with warranty.
void LineWarranty::declare(ui::Window& w) {
    using DF = DETMOVML_Record::F;
    w_ = &w;
    group_ = w.group("?GarantiaGroup", "Garantía").hidden();
    w.prompt("?Prompt:MESVENC", "Días garantía:", group_);
    days_ = w.entry("?DET:MESVENC", "@n3", group_).use(ui::bindField(DET, DF::MESVENC));
    w.prompt("?Prompt:FECHAVENCE", "Fec. vcto. garantía:", group_);
    ends_ = w.string("?DET:FECHAVENCE", group_).picture("@d06b").use(ui::bindField(DET, DF::FECHAVENCE));
}

bool LineWarranty::applies() { return INV.GARANTIA == 1; }

void LineWarranty::show(bool serialsKept) { w_->setVisible(group_, serialsKept && applies()); }

void LineWarranty::hide() { w_->hide(group_); }

void LineWarranty::ask() {
    w_->setTouched(days_);
    w_->select(days_);
}

bool LineWarranty::take() {
    // The end date counts from today, not from a date of the document: 30 days entered today end
    // 30 days from now.
    const std::int32_t days = DET.MESVENC;
    if (days != 0) {
        DET.FECHAVENCE = rt::today() + days;
    } else if (ui::Confirm("No indicó el vencimiento, está seguro de continuar?")) {
        DET.MESVENC = 0;
        // The date is cleared along with the days, so a line confirmed without warranty keeps no
        // earlier end date.
        DET.FECHAVENCE = 0;
    } else {
        ask();
        // False keeps the caller from storing; the user is back on the days field.
        return false;
    }
    return true;
}

}  // namespace clinora::sales::lines::form
