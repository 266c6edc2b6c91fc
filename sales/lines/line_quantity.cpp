// The sales line form's quantity: its checks, the stock and the serials of
// the line, and the keys on the quantity and the price.
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/prices.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"
#include "sales/lines/line_form_layers.hpp"
#include "sales/lines/line_globals.hpp"
#include "sales/lines/price_levels.hpp"

namespace clinora::sales::lines::form {

using namespace core;
using rt::clipped;

void LineQuantity::quantityEntered() {
    window.update(description_);
    if (!clipped(DET.CODPRO.get()).empty() || !clipped(DET.DESCRIP1.get()).empty()) {
        LastLineProductCode = clipped(DET.CODPRO.get());
    } else {
        Select(code_);
        return;
    }
    if (phone_ && !phoneDataGiven(0)) return;
    window.setTouched(quantity_);
    if (INV.PVPPORESCALA == 1) DET.PRECOSUNI = rt::Value(zero());
}

bool LineQuantity::phoneDataGiven(int where) {
    if (DET.CONLINEA == 0) {
        DET.NUMCONTRATO = "";
        DET.NUMTELEFONO = "";
        return true;
    }
    static const std::array<std::array<const char*, 2>, 3> texts{
        {{"No ha indicado el numero de contrato.", "No ha indicado el numero del teléfono."},
         {"No ha indicado el numero de contrato.", "No ha indicado el numero del telefono."},
         {"No ha indicado el número de contrato.", "No ha indicado el numero del teléfono."}}};
    if (clipped(DET.NUMCONTRATO.get()).empty()) {
        ui::Warn(texts[std::size_t(where)][0]);
        Select(contract_);
        return false;
    }
    if (clipped(DET.NUMTELEFONO.get()).empty()) {
        ui::Warn(texts[std::size_t(where)][1]);
        Select(phoneNo_);
        return false;
    }
    return true;
}

void LineQuantity::refuseQuantity(const std::string& message, const rt::Decimal& back) {
    ui::Warn(message);
    DET.CANTIDAD = rt::Value(back);
    backTo(quantity_);
}

void LineQuantity::quantityAccepted() {
    if (clipped(DET.CODPRO.get()).empty()) {
        Select(code_);
        return;
    }
    const rt::Decimal q = DET.CANTIDAD.get();
    if (q.sign() <= 0) {
        // A negative quantity has no meaning on a sales line; returns are their own document.
        refuseQuantity(q.isZero() ? "Cantidad no puede se cero (0)." : "La cantidad no puede ser negativa.");
        return;
    }
    if (phone_ && DET.CONLINEA == 1 && q != rt::Decimal(1)) {
        refuseQuantity("La cantidad valida para venta con linea es de uno (1).", rt::Decimal(1));
        return;
    }
    if (isKit() && q != rt::Decimal(1)) {
        refuseQuantity("La cantidad para productos compuestos es 1 .");
        return;
    }
    if (!insert_ && DET.TIPODET == 1 && q > delivered_) {
        refuseQuantity(
            "Este producto fué tomado de una nota de entega.|La cantidad modificada no puede ser "
            "mayor a la cantidad entregada.",
            delivered_);
        return;
    }
    if (isKit()) {
        kitQuantity(q);
        return;
    }
    const Proposal p =
        proposeOnQuantity(ProductTerms::of(INVENTML.buffer()), priceContext(), q, insert_, LinePriceChosen == 1);
    if (p.refused) {
        refuseQuantity(p.message);
        return;
    }
    applyProposal(p);
    if (DET.PRECOSUNI.get().isZero() && !openProduct_ && doc() != DocumentKind::DeliveryNote)
        ui::Warn("Advertencia : Este producto no posee precio.");
    proposed_ = DET.PRECOSUNI.get();
    if (!stockAllows()) {
        refuseQuantity(MSG_NO_STOCK);
        return;
    }
    afterStock(q);
}

void LineQuantity::afterStock(const rt::Decimal& q) {
    if (serialsKept() && INV.USASERIAL == 1 && DET.TIPODET != 1) {
        DCT.CODPRO = DET.CODPRO.get();
        DCT.CODIGO = GLO.CODALMNEW.str();
        GLO.FECHORA = DET.FECHORA.get();
        if (windows().serials)
            windows().serials();
        else
            GLO.TOTALSERIALES = serialCount(DET.FECHORA.get());
        if (rt::Decimal(GLO.TOTALSERIALES) != q) {
            MensajeSeriales();
            backTo(quantity_);
            return;
        }
        if (DET.TIPODET == 2 || DET.TIPODET == 3) DET.TIPODET = 0;
    }
    DET.CODIGO = GLO.CODIGO.str();
    if (doc() == DocumentKind::DeliveryNote) {
        DET.TIPTRAN = "N/E";
        if (DCT.PRECIONE == 1) {
            if (hasWarranty())
                toWarranty();
            else
                zeroPriceStore();
            return;
        }
    } else if (doc() == DocumentKind::CustomerOrder) {
        DET.TIPTRAN = "PEDxCLI";
    }
    if (tooLarge(quantity_, "Indique una cantidad menor.")) return;
    DET.TOTAL = rt::Value((q * DET.PRECOSUNI.get()).round(2));
    if (openProduct_ || (!phone_ && DCT.ALLPVP == 1)) {
        window.enable(price_);
        Select(price_);
    } else if (DCT.ACTDESCTOPAR == 0 && GLO.PRECIO != 0) {
        DET.PORDES = rt::Value(zero());
        discountText_ = "0.00";
        window.disable(discount_);
        directStore();
    } else {
        Select(window.nextFocusable(quantity_, 1));
    }
}

int LineQuantity::quantityLeft() {
    if (insert_) {
        dropSerials(DET.FECHORA.get());
        return closeLine(false);
    }
    if (serialsKept() && INV.USASERIAL == 1 && DET.TIPODET != 1 && DET.TIPODET != 2 &&
        rt::Decimal(serialCount(DET.FECHORA.get())) != DET.CANTIDAD.get()) {
        GLO.TOTALSERIALES = serialCount(DET.FECHORA.get());
        MensajeSeriales();
        Select(quantity_);
        return ui::level::Notify;
    }
    return closeLine(false);
}

bool LineQuantity::lineShort() {
    rt::Decimal stock;
    return warehouseStock(GLO.CODALMNEW.str(), stock) && DET.CANTIDAD.get() > stock;
}

void LineQuantity::availabilityCheck() {
    if (DCT.ACTEXISTENCIAS != 1 || DET.ORIGEN != 0) return;
    if (DET.CANTIDAD.get() > totalStock() && !INV.EXIMINIMA.get().isZero() && DCT.MAXMIN == 1) MinMax();
    rt::Decimal stock;
    if (warehouseStock(GLO.CODALMENT.str(), stock) && DET.CANTIDAD.get() > stock && windows().availability)
        windows().availability();
}

bool LineQuantity::warehouseChanged() const { return rt::clip(GLO.CODALMNEW.str()) != rt::clip(DET.CODALENT.get()); }

void LineQuantity::dropSerialsIfSerial() {
    if (INV.USASERIAL == 1 && DET.TIPODET != 1) dropSerials(DET.FECHORA.get());
}

bool LineQuantity::stockAllows() {
    if (!invoiceOrNote() || INV.TIPINV == 1 || openProduct_) return true;
    if (DCT.ACTFACEXI != 0) {
        if (DCT.ACTEXISTENCIAS == 1) {
            if (!DET.CANTIDAD.get().isZero())
                availabilityCheck();
            else
                dropSerialsIfSerial();
        }
        if (warehouseChanged()) dropSerialsIfSerial();
        return true;
    }
    short_ = lineShort();
    if (DCT.ACTEXISTENCIAS == 1) {
        availabilityCheck();
        if (warehouseChanged()) {
            dropSerialsIfSerial();
            short_ = lineShort();
        }
    }
    return !short_;
}

int LineQuantity::changeWarehouse(int f) {
    if (DCT.CAMBIARDEPOSITO != 1) {
        ui::Warn(phone_ ? (f == quantity_ ? "Ud. no esta autorizado para cambiar almacen"
                                          : "Ud. no esta autorizado para cambiar de almacen")
                        : "Ud. no esta autorizado para cambiar depósito");
        return ui::level::Notify;
    }
    if (GLO.MOVIMIENTO == 1 && DCT.ACTEXISTENCIAS == 1 && INV.TIPINV != 1 && !openProduct_ && DET.ORIGEN == 0) {
        window.update(quantity_);
        const bool allowed = DCT.ACTFACEXI != 0;
        if (allowed && DET.CANTIDAD.get().isZero()) {
            dropSerialsIfSerial();
        } else {
            if (!allowed) short_ = lineShort();
            if (windows().availability) windows().availability();
            if (warehouseChanged()) {
                dropSerialsIfSerial();
                DET.CODALENT = GLO.CODALMNEW.str();
            }
            if (!allowed && (short_ = lineShort())) {
                ui::Warn(MSG_NO_STOCK);
                DET.CANTIDAD = rt::Value(zero());
            }
        }
    }
    return backTo(f);
}

int LineQuantity::priceLevels(int f) {
    if (DCT.CAMBIARPRECIO != 1) {
        ui::Warn("Ud. no esta autorizado para cambiar precio");
        return ui::level::Notify;
    }
    Precios();
    LinePriceChosen = 1;
    return backTo(f);
}

bool LineQuantity::serialsIncomplete() const {
    return INV.USASERIAL == 1 && serialsKept() && DET.TIPODET != 1 &&
           rt::Decimal(GLO.TOTALSERIALES) != DET.CANTIDAD.get();
}

void LineQuantity::priceOrDiscountEntered(int f) {
    if (serialsIncomplete()) {
        MensajeSeriales();
        Select(quantity_);
        return;
    }
    if (phone_ && !phoneDataGiven(f == price_ ? 1 : 2)) return;
    LastLineProductCode = clipped(DET.CODPRO.get());
    window.setTouched(f);
}

}  // namespace clinora::sales::lines::form
