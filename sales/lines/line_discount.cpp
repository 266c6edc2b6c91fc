// The discount of a sales line as the user types it.
#include "sales/lines/line_discount.hpp"

#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "platform/ui/message.hpp"
#include "sales/lines/line_rules.hpp"

namespace clinora::sales::lines::form {

using namespace core;

// The window is kept by pointer for waive() and take(), so it must outlive this object, and
// neither may be called before this.
void LineDiscount::declare(ui::Window& w) {
    w_ = &w;
    w.prompt("?Prompt:PORDES", "D&escuento:");
    field_ = w.entry("?LOC:PORDESLETRAS", "@s99")
                 .use(text_, 99)
                 .tip(
                     "Indique el monto o porcentaje de descuento|por ejemplo :|1000, para indicar un monto de "
                     "descuento de 1000.|%10 o 10%, para indicar que desea un 10% de descuento.");
}

void LineDiscount::show(const rt::Decimal& percent) { text_ = discountText(percent); }

// Only the discount's own fields and text are emptied; DET.TOTAL is left to the caller.
void LineDiscount::waive() {
    DET.PORDES = rt::Value(rt::Decimal(0));
    DET.MONTODESCUENTO = rt::Value(rt::Decimal(0));
    reset();
    w_->disable(field_);
}

bool LineDiscount::take() {
    // Brings what is on the screen into text_ first, since the reading below works on text_ and
    // not on the control.
    w_->update(field_);
    // The quantity, the price and the customer's maximum come from DET: and PRO:, so all three
    // must be in place before the discount is read. On a refusal DET.TOTAL keeps its earlier
    // value.
    const Discount d = readDiscount(text_, DET.CANTIDAD.get(), DET.PRECOSUNI.get(), PRO.PORMAXDESPAR.get());
    if (!d.accepted) {
        ui::Warn(d.message);
        reset();
        DET.MONTODESCUENTO = rt::Value(rt::Decimal(0));
        DET.PORDES = rt::Value(rt::Decimal(0));
        w_->select(field_);
        return false;
    }
    DET.PORDES = rt::Value(d.percent);
    DET.MONTODESCUENTO = rt::Value(d.amount);
    DET.TOTAL = rt::Value(d.total);
    return true;
}

}  // namespace clinora::sales::lines::form
