// The sales line form's last steps: the price, the discount and the
// warranty days, a kit's components, and the line stored.
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/line_store.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/ui/message.hpp"
#include "sales/lines/line_form_window.hpp"

namespace clinora::sales::lines::form {

using namespace core;
using rt::clipped;

// True means the box was shown and the focus sent back to `field`, so the caller has to stop
// there; false lets the line go on.
bool LineForm::tooLarge(int field, std::string_view hint) {
    const std::string refusal = LineStoring::tooLarge(hint);
    if (refusal.empty()) return false;
    ui::Warn(refusal);
    backTo(field);
    return true;
}

void LineForm::refusePrice(const std::string& message) {
    ui::Warn(message);
    // The refused price is cleared from the buffer, so no later step can compute or store with it.
    DET.PRECOSUNI = rt::Value(zero());
    backTo(price_.field());
}

// Checks the price first, then the size of the line, and only then picks the next step: the
// warranty days if the product has them, else the discount field, else the store at once.
void LineForm::priceAccepted() {
    if (const std::string refusal = price_.refusal(); !refusal.empty()) {
        refusePrice(refusal);
        return;
    }
    if (tooLarge(price_.field(), "Indique una cantidad o un precio menor.")) return;
    price_.proposeCurrent();
    // Set before the branches because `prepare` computes the taxes on this total: 3 units at 2.50
    // give 7.50.
    DET.TOTAL = rt::Value((DET.CANTIDAD.get() * DET.PRECOSUNI.get()).round(2));
    if (LineWarranty::applies()) {
        if (DCT.ACTDESCTOPAR == 0) discount_.waive();
        storing_.prepare(insert_);  // the warranty store writes what the line holds
        warranty_.ask();
    } else if (DCT.ACTDESCTOPAR == 1) {
        Select(discount_.field());
    } else {
        discount_.waive();
        store(&LineStoring::direct);
    }
}

void LineForm::discountAccepted() {
    if (clipped(DET.CODPRO.get()).empty()) {
        Select(product_.code());
        return;
    }
    if (!discount_.take()) return;
    // A click into another field of the line goes to correct it: the line
    // is stored when the discount is left on (Tab, Enter), not before.
    if (const int to = LeftFor(); to && window.has(to) && ui::takesTyping(window.control(to).type)) return;
    storing_.prepare(insert_);
    if (!LineWarranty::applies())
        store(&LineStoring::afterDiscount);
    else
        warranty_.ask();
}

// Both ways to the warranty field run `prepare` before asking, so the line already has its taxes
// and warehouse and only the store is left to choose.
void LineForm::warrantyAccepted() {
    if (!warranty_.take()) return;
    if (doc() == DocumentKind::DeliveryNote) {
        DET.TIPTRAN = "N/E";
        if (DCT.PRECIONE == 1) {
            store(&LineStoring::atNoPrice);
            return;
        }
    }
    store(&LineStoring::afterDiscount);
}

void LineForm::kitQuantity(const rt::Decimal& q) {
    if (!kit_.take(q, insert_)) {
        Select(product_.code());
        return;
    }
    DET.CODIGO = document_.customer;
    if (doc() == DocumentKind::DeliveryNote) {
        DET.TIPTRAN = "N/E";
        // Notes without prices skip the discount step and are stored here; the other kinds,
        // returns excepted, go on through `discountAccepted`.
        if (DCT.PRECIONE == 1) {
            store(&LineStoring::atNoPrice);
            return;
        }
    } else if (doc() == DocumentKind::CustomerOrder) {
        DET.TIPTRAN = "PEDxCLI";
    }
    if (doc() != DocumentKind::Return) discountAccepted();
}

// `how` is one of the three stores of `LineStoring`. The form closes only after a successful one;
// a failure leaves it open on the product code.
void LineForm::store(bool (LineStoring::*how)(bool) const) {
    window.update(product_.description());
    if ((storing_.*how)(insert_))
        finish(insert_);
    else
        Select(product_.code());
}

void LineForm::finish(bool added) {
    kit_.lineStored();
    window.update(product_.description());
    showOnPoleDisplay(DET.TOTAL.get(), DET.DESCRIP1.get());
    core::rememberLine(*this);
    // Tells whoever opened the form whether a line was added: 1 for a new line, 0 for a changed
    // one, as after a failed store.
    GLO.INSERTAR = added ? 1 : 0;
    PostClose();
}

}  // namespace clinora::sales::lines::form
