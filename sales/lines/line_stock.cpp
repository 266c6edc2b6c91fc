// The stock checks of a sales line.
#include "sales/lines/line_stock.hpp"

#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/prices.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"
#include "sales/lines/line_store.hpp"
#include "sales/lines/line_windows.hpp"

namespace clinora::sales::lines::form {

using namespace core;

// A warehouse code that warehouseStock does not know never counts as short. Stock equal to the
// quantity is enough: 5 of 5 passes, 6 of 5 is short.
bool LineStock::lineShort() {
    rt::Decimal stock;
    return warehouseStock(warehouse_, stock) && DET.CANTIDAD.get() > stock;
}

bool LineStock::invoiceOrNote() const {
    return document_.kind == DocumentKind::Invoice || document_.kind == DocumentKind::DeliveryNote;
}

// Changes only warehouse_, never DET.CODALENT, so callers can still see the change through
// warehouseChanged(). The window opens on the stock of the document's warehouse, even when the
// line has already moved to another.
void LineStock::availability() {
    if (DCT.ACTEXISTENCIAS != 1 || DET.ORIGEN != 0) return;
    if (DET.CANTIDAD.get() > totalStock() && !INV.EXIMINIMA.get().isZero() && DCT.MAXMIN == 1)
        MinMaxFor(true);  // a sale's line, whatever register another window left
    rt::Decimal stock;
    if (warehouseStock(document_.warehouse, stock) && DET.CANTIDAD.get() > stock && windows().availability)
        warehouse_ = windows().availability(warehouse_);
}

bool LineStock::warehouseChanged() const { return rt::clip(warehouse_) != rt::clip(DET.CODALENT.get()); }

// TIPODET 1 lines keep their serials; the others lose the rows found under the line's stamp.
void LineStock::dropSerialsIfSerial() {
    if (INV.USASERIAL == 1 && DET.TIPODET != 1) dropSerials(DET.FECHORA.get());
}

// With ACTFACEXI set the answer is always true and the stock window is only an offer. Otherwise
// the result is the shortage of the warehouse the line ends up in.
bool LineStock::allows(bool openProduct) {
    if (!invoiceOrNote() || INV.TIPINV == 1 || openProduct) return true;
    if (DCT.ACTFACEXI != 0) {
        if (DCT.ACTEXISTENCIAS == 1) {
            if (!DET.CANTIDAD.get().isZero())
                availability();
            else
                dropSerialsIfSerial();
        }
        if (warehouseChanged()) dropSerialsIfSerial();
        return true;
    }
    short_ = lineShort();
    if (DCT.ACTEXISTENCIAS == 1) {
        availability();
        if (warehouseChanged()) {
            dropSerialsIfSerial();
            // Measured again because the first result belonged to the warehouse just left: 5
            // wanted with 3 in "01" is short, but with 8 in "02" it passes.
            short_ = lineShort();
        }
    }
    return !short_;
}

bool LineStock::mayChangeWarehouse(const LineKind& kind, bool fromQuantity) {
    if (DCT.CAMBIARDEPOSITO == 1) return true;
    ui::Warn(kind.phoneLines ? (fromQuantity ? "Ud. no esta autorizado para cambiar almacen"
                                             : "Ud. no esta autorizado para cambiar de almacen")
                             : "Ud. no esta autorizado para cambiar depósito");
    return false;
}

bool LineStock::counted(bool openProduct) const {
    return invoiceOrNote() && DCT.ACTEXISTENCIAS == 1 && INV.TIPINV != 1 && !openProduct && DET.ORIGEN == 0;
}

void LineStock::changeWarehouse() {
    const bool allowed = DCT.ACTFACEXI != 0;
    if (allowed && DET.CANTIDAD.get().isZero()) {
        dropSerialsIfSerial();
        return;
    }
    if (!allowed) short_ = lineShort();
    if (windows().availability) warehouse_ = windows().availability(warehouse_);
    // The comparison and the dropping of serials come before CODALENT is overwritten; after that
    // the two codes would be equal and the change unseen.
    if (warehouseChanged()) {
        dropSerialsIfSerial();
        DET.CODALENT = warehouse_;
    }
    if (!allowed && (short_ = lineShort())) {
        ui::Warn(MSG_NO_STOCK);
        DET.CANTIDAD = rt::Value(rt::Decimal(0));
    }
}

}  // namespace clinora::sales::lines::form
