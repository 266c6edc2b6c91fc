// The sales line form's quantity: its checks in their order, the serials of
// the line, and the keys on the quantity and the price (F5 price levels, F6
// warehouse; F4 is the base's extended text).
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/prices.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"
#include "sales/lines/line_form_window.hpp"
#include "sales/lines/line_globals.hpp"
#include "sales/lines/line_windows.hpp"

namespace clinora::sales::lines::form {

using namespace core;
using rt::clipped;

void LineForm::quantityEntered() {
    // Brings the typed description into DET first, since a line without a code counts as filled
    // when it has a description.
    window.update(product_.description());
    if (!clipped(DET.CODPRO.get()).empty() || !clipped(DET.DESCRIP1.get()).empty()) {
        LastLineProductCode = clipped(DET.CODPRO.get());
    } else {
        Select(product_.code());
        return;
    }
    if (phoneData_ && !phoneData_->given(PhoneLineData::From::Quantity)) return;
    window.setTouched(quantity_);
    // A price by scale is unknown until the quantity is, so the old one is cleared here and
    // quantityAccepted sets it from the range that matches.
    if (INV.PVPPORESCALA == 1) DET.PRECOSUNI = rt::Value(zero());
}

// Puts `back` in place of the refused quantity before returning to the entry, so the refused
// figure does not stay on the line.
void LineForm::refuseQuantity(const std::string& message, const rt::Decimal& back) {
    ui::Warn(message);
    DET.CANTIDAD = rt::Value(back);
    backTo(quantity_);
}

// Checks run from the cheapest to those that change the line: sign, phone line, kit, delivery
// note, then price and stock. Each refusal returns, so afterStock sees only a quantity that passed
// them all.
void LineForm::quantityAccepted() {
    if (clipped(DET.CODPRO.get()).empty()) {
        Select(product_.code());
        return;
    }
    const rt::Decimal q = DET.CANTIDAD.get();
    if (q.sign() <= 0) {
        // A negative quantity has no meaning on a sales line; returns are their own document.
        refuseQuantity(q.isZero() ? "Cantidad no puede se cero (0)." : "La cantidad no puede ser negativa.");
        return;
    }
    if (phoneData_ && PhoneLineData::oneUnit() && q != rt::Decimal(1)) {
        refuseQuantity("La cantidad valida para venta con linea es de uno (1).", rt::Decimal(1));
        return;
    }
    if (isKit() && q != rt::Decimal(1)) {
        refuseQuantity("La cantidad para productos compuestos es 1 .");
        return;
    }
    // A kept line that came from a delivery note may go down but not above what was delivered:
    // with 5 delivered, 6 is refused and 5 is put back.
    if (!insert_ && DET.TIPODET == 1 && q > delivered_) {
        refuseQuantity(
            "Este producto fué tomado de una nota de entega.|La cantidad modificada no puede ser "
            "mayor a la cantidad entregada.",
            delivered_);
        return;
    }
    // Kits leave here for their own path, so the scale, price and stock steps below never see one.
    if (isKit()) {
        kitQuantity(q);
        return;
    }
    const Proposal p =
        proposeOnQuantity(ProductTerms::of(INVENTML.buffer()), price_.context(), q, insert_, LinePriceChosen == 1);
    if (p.refused) {
        refuseQuantity(p.message);
        return;
    }
    price_.apply(p, product_.open());
    // Only a warning, the line goes on. Open products are left out because their price is still to
    // be typed.
    if (DET.PRECOSUNI.get().isZero() && !product_.open() && doc() != DocumentKind::DeliveryNote)
        ui::Warn("Advertencia : Este producto no posee precio.");
    // The price just applied becomes the one typed prices are compared with, so the tax question
    // comes up only if the user changes it afterwards.
    price_.proposeCurrent();
    if (!stock_.allows(product_.open())) {
        refuseQuantity(MSG_NO_STOCK);
        return;
    }
    afterStock(q);
}

// Settles the serials, then the document type, then decides whether the line is stored at once or
// the user goes on to the price or discount.
void LineForm::afterStock(const rt::Decimal& q) {
    if (serialsKept() && INV.USASERIAL == 1 && DET.TIPODET != 1) {
        // The serials window has to leave its count in GLO.TOTALSERIALES, which is compared right
        // after; without a window the stored serials are counted instead.
        if (windows().serials)
            windows().serials({document_.control, DET.FECHORA.get(), clipped(DET.CODPRO.get()), clipped(warehouse_)},
                              serialFlow(doc()));
        else
            GLO.TOTALSERIALES = serialCount(DET.FECHORA.get());
        if (chosenSerials_) chosenSerials_->show(DET.FECHORA.get());
        // Serials must match the quantity exactly: 3 units with 2 serials go back to the quantity.
        if (rt::Decimal(GLO.TOTALSERIALES) != q) {
            MensajeSeriales();
            backTo(quantity_);
            return;
        }
        // Once reset to 0, the line is no longer exempt from the serial count in quantityLeft,
        // which skips 2.
        if (DET.TIPODET == 2 || DET.TIPODET == 3) DET.TIPODET = 0;
    }
    DET.CODIGO = document_.customer;
    if (doc() == DocumentKind::DeliveryNote) {
        DET.TIPTRAN = "N/E";
        // A delivery note without prices ends here: it gets no total from this method and opens
        // neither price nor discount.
        if (DCT.PRECIONE == 1) {
            if (LineWarranty::applies())
                warranty_.ask();
            else
                store(&LineStoring::atNoPrice);
            return;
        }
    } else if (doc() == DocumentKind::CustomerOrder) {
        DET.TIPTRAN = "PEDxCLI";
    }
    if (tooLarge(quantity_, "Indique una cantidad menor.")) return;
    // Rounded to cents before any discount: 3 x 2.333 = 6.999 gives 7.00.
    DET.TOTAL = rt::Value((q * DET.PRECOSUNI.get()).round(2));
    // An open product or a price editable at a level stops at the price. With a fixed level and
    // ACTDESCTOPAR at 0 the line is stored directly. Otherwise the focus moves to the next entry.
    if (product_.open() || (kind_.freePrice && DCT.ALLPVP == 1)) {
        window.enable(price_.field());
        Select(price_.field());
    } else if (DCT.ACTDESCTOPAR == 0 && document_.priceLevel != 0) {
        discount_.waive();  // the direct store computes the amount again
        store(&LineStoring::direct);
    } else {
        Select(window.nextFocusable(quantity_, 1));
    }
}

int LineForm::quantityLeft() {
    if (insert_) {
        // A new line that is given up must not leave its serials behind; they are found by the
        // line's FECHORA, so they go before it closes.
        dropSerials(DET.FECHORA.get());
        return closeLine(false);
    }
    // A kept line cannot be left while its serials and quantity differ. They are counted again
    // here, as the quantity may have changed since GLO.TOTALSERIALES was set.
    if (serialsKept() && INV.USASERIAL == 1 && DET.TIPODET != 1 && DET.TIPODET != 2 &&
        rt::Decimal(serialCount(DET.FECHORA.get())) != DET.CANTIDAD.get()) {
        GLO.TOTALSERIALES = serialCount(DET.FECHORA.get());
        MensajeSeriales();
        Select(quantity_);
        return ui::level::Notify;
    }
    return closeLine(false);
}

int LineForm::changeWarehouse(int f) {
    if (!LineStock::mayChangeWarehouse(kind_, f == quantity_)) return ui::level::Notify;
    if (stock_.counted(product_.open())) {
        // Brings the typed quantity into DET before the warehouse changes, so the change does not
        // work with the earlier figure.
        window.update(quantity_);
        stock_.changeWarehouse();
    }
    // The field is checked again even if the product is not counted in stock.
    return backTo(f);
}

int LineForm::priceLevels(int f) { return LinePrice::levels() ? backTo(f) : ui::level::Notify; }

// Uses the count last left in GLO.TOTALSERIALES and does not count again, unlike quantityLeft.
bool LineForm::serialsIncomplete() const {
    return INV.USASERIAL == 1 && serialsKept() && DET.TIPODET != 1 &&
           rt::Decimal(GLO.TOTALSERIALES) != DET.CANTIDAD.get();
}

void LineForm::priceOrDiscountEntered(int f) {
    // The price or discount can be reached without accepting the quantity, so missing serials send
    // the user back there.
    if (serialsIncomplete()) {
        MensajeSeriales();
        Select(quantity_);
        return;
    }
    if (phoneData_ &&
        !phoneData_->given(f == price_.field() ? PhoneLineData::From::Price : PhoneLineData::From::Discount))
        return;
    LastLineProductCode = clipped(DET.CODPRO.get());
    window.setTouched(f);
}

}  // namespace clinora::sales::lines::form
