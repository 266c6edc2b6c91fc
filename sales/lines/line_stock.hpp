#pragma once
// The stock checks of a sales line on invoices and delivery notes: the
// warehouse's stock against the quantity (unless the station sells without
// stock), the stock window when the line's warehouse is short, and the
// line's serials dropped when its warehouse changes.
#include "sales/lines/line_kind.hpp"
#include "sales/lines/line_store.hpp"

namespace clinora::sales::lines::form {

class LineStock {
public:
    // The checks of a line of `document` taken from `warehouse`, which the
    // stock window may change (the form's, which outlive them).
    LineStock(const LineContext& document, std::string& warehouse) : document_(document), warehouse_(warehouse) {}
    // The quantity keyed may leave; false when the line is short. An open
    // product has no stock.
    bool allows(bool openProduct);
    // F6 behind the user's right (said in the kind's words when refused, on
    // the quantity or on the price).
    static bool mayChangeWarehouse(const LineKind& kind, bool fromQuantity);
    // The line counts stock where the warehouse may be changed.
    bool counted(bool openProduct) const;
    // F6: the stock window chooses the warehouse; a short line's quantity is
    // refused and set to 0 unless the station sells without stock.
    void changeWarehouse();

private:
    bool lineShort();
    void availability();
    bool invoiceOrNote() const;
    bool warehouseChanged() const;
    static void dropSerialsIfSerial();

    const LineContext& document_;
    std::string& warehouse_;
    bool short_ = false;  // the line's warehouse had less than its quantity
};

}  // namespace clinora::sales::lines::form
