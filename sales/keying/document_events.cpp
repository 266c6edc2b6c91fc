// The events the two sales document windows take alike: the opening and the
// closing, the shared header fields and commands, the document's keys.
#include <string>

#include "cash/cash.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/document_line_form.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/products/support.hpp"
#include "platform/rt/clipped.hpp"
#include "queries/queries.hpp"
#include "receivables/windows/windows.hpp"
#include "sales/keying/document_window.hpp"
#include "sales/pickers/pickers.hpp"

namespace clinora::sales::keying {

using namespace core;
using rt::clipped;
namespace key = ui::key;
namespace level = ui::level;

// The base window must come up first; on any other result the hooks and lookups below are skipped
// and the code goes back to the caller.
int SalesDocumentWindow::Init() {
    doc_.setControl("");
    const int rc = BrowseWindow::Init();
    if (rc != level::Benign) return rc;
    opening();
    SECUSUML.buffer().clear();
    SEC.CODUSER = GLO.CODUSER.str();
    // A failed read leaves the buffer blank, so the cashier name comes out empty instead of
    // showing another user's.
    if (SECUSUML.file().get(SEC.KEYSEC01) != 0) SECUSUML.buffer().clear();
    cashier_ = DCT.USACAJA == 1 ? clipped(SEC.DESCRIP.get()) : "";
    window.setVisible(currency_, DCT.RECONVERSION == 1);
    if (DCT.RECONVERSION == 1) window.setText(currency_, clipped(DCT.NOMBREMONEDA.str()));
    PARAMEML.buffer().clear();
    PAR.CONTROL = 1;
    // The hook is told whether the parameter record was found; a missing one does not stop the
    // window.
    opened(PARAMEML.file().get(PAR.KEYPAR01) == 0);
    return rc;
}

int SalesDocumentWindow::Open() {
    // Both windows offer the system's calculator alone, waited for.
    SharedKeys = products::kSystemCalculatorKey;
    const int rc = BrowseWindow::Open();
    // Opening already selects the first control: a second selection of the
    // code would start a second document.
    if (window.focus() != header_.code) Select(header_.code);
    return rc;
}

// The lines are dropped while doc_ still has its control, because that is the key they are found
// by; emptying it first would leave them behind.
int SalesDocumentWindow::Kill() {
    // Whatever was not stored goes with the window.
    dropLines(doc_.control);
    doc_.setControl("");
    closing();
    return BrowseWindow::Kill();
}

// The customer code and the line list are settled here before the window's own selected() hook is
// asked; the base class gets only what both leave.
int SalesDocumentWindow::TakeSelected() {
    const int f = Field();
    if (f == header_.code) return customerCodeSelected();
    if (f == header_.list) return listSelected();
    if (const int rc = selected(f); rc != Unhandled) return rc;
    return BrowseWindow::TakeSelected();
}

// Here the window's accepted() hook comes first, so it can take over any shared control by
// returning something other than Unhandled. What no branch claims goes to the base class.
int SalesDocumentWindow::TakeAccepted() {
    const int f = Field();
    if (const int rc = accepted(f); rc != Unhandled) return rc;
    if (f == header_.code) return takeCustomer();
    if (f == header_.customerList) return pickCustomer();
    if (f == header_.salesperson || f == header_.salespersonList)
        return lookUpSalesperson(f == header_.salespersonList);
    if (f == header_.warehouse || f == header_.warehouseList) return lookUpWarehouse(f == header_.warehouseList);
    if (f == insert_) return addLines();
    if (f == change_) return changeLine();
    if (f == delete_) return deleteLine();
    if (f == total_) return totalize(shortTotalPressed());
    if (f == hold_) return holdInvoice();
    if (f == reprint_) return reprintLast();
    if (f == quotes_) return importFrom(Source::Quote);
    if (f == held_) return importFrom(Source::Held);
    if (f == balances_) return showBalances();
    // The mode is captured by value before around() runs, and InsertRecord is set inside the call
    // so that it is in force just as the price window starts.
    if (f == prices_)
        return around([returning = mode() == Mode::Return] {
            ui::GlobalRequest = ui::InsertRecord;
            ConsultaPRECIOS_FrmFor(returning);
        });
    if (f == stock_) return around(Inventario_Fac_Brw);
    if (f == daily_) return summary([] { ResumenDiarioFor(1); });
    if (f == monthly_) return summary([] { ResumenMesFor(1); });
    if (f == cashBox_) return around([] { cash::MantenimientoCajaFactura_Brw(); });
    if (f == customers_) return around(queries::ConsultaClientesVentas);
    if (f == receivables_) {
        // Back on the customer code, which starts the next document.
        Update();
        receivables::CuentasPorCobrar();
        refreshTotals();
        Reset(true);
        return selectAndStop(header_.code);
    }
    if (f == currency_) return secondCurrency();
    if (f == exit_) return leave(false);
    if (f == accept_) {
        if (closesOnAccept()) PostClose();
        return level::Notify;
    }
    return BrowseWindow::TakeAccepted();
}

// Going back from the header closes the window when the customer can no longer be changed, as
// there is no earlier field to return to.
int SalesDocumentWindow::backFromHeader() {
    if (customerFree())
        Select(header_.code);
    else
        PostClose();
    return level::Notify;
}

// Takes the first of price group and warehouse that can have the focus. With the price group
// disabled the warehouse is next; with both disabled, the list.
int SalesDocumentWindow::downFromSalesperson() {
    for (int to : {header_.priceGroup, header_.warehouse})
        if (window.focusable(to)) return selectAndStop(to);
    return selectAndStop(header_.list);
}

// The price group is a stop only while no level is set and it may be chosen; then comes the
// salesperson, if the caller allows it, and otherwise the window closes.
int SalesDocumentWindow::backFromWarehouse(bool salespersonMay) {
    if (doc_.priceLevel == 0 && priceLevelFree()) return selectAndStop(header_.priceGroup);
    if (salespersonMay) return selectAndStop(header_.salesperson);
    PostClose();
    return level::Notify;
}

// Order matters: keyFirst() can claim any key, then come keys that work on every field, then those
// tied to a field, and fieldKey() sees only what is left.
int SalesDocumentWindow::TakeAlertKey() {
    const int f = Field();
    const int k = KeyCode();
    if (const int rc = keyFirst(f, k); rc != Unhandled) return rc;
    if (k == key::alt('G')) {
        if (GLO.GAVETA == 1) openCashDrawerAsked();
        return level::Notify;
    }
    const Mode m = mode();
    // A key whose option is off still returns Notify, so it ends here and does not reach the field
    // or the base class. F3, for example, does nothing in a return.
    switch (k) {
    case key::F3: return DCT.FACPRE != 1 && m != Mode::Return ? press(quotes_) : level::Notify;
    case key::F5:
        return (m == Mode::Invoice || m == Mode::DeliveryNote) && DCT.ACTESPERA == 1 && DCT.FACESP != 1 ? press(held_)
                                                                                                        : level::Notify;
    case key::F7:
    case key::F8: return DCT.VERESTA == 1 ? press(k == key::F7 ? daily_ : monthly_) : level::Notify;
    case key::F9: return DCT.FACADD != 1 ? press(balances_) : level::Notify;
    case key::F12: return press(prices_);
    default: break;
    }
    // The menu is prepared for whether there is a customer before the base class handles the
    // click.
    if (f == header_.list && k == key::MOUSE_RIGHT) {
        menu_->Prepare(!noCustomer());
        return BrowseWindow::TakeAlertKey();
    }
    if (f == header_.code && (k == key::ESC || k == key::UP)) return leave(true);
    // On a field other than these three, F2 falls through to the tests below.
    if (k == key::F2) {
        if (f == header_.code) return press(header_.customerList);
        if (f == header_.salesperson) return press(header_.salespersonList);
        if (f == header_.warehouse) return press(header_.warehouseList);
    }
    if (f == header_.salesperson && (k == key::ESC || k == key::UP)) return backFromHeader();
    if (f == header_.salesperson && k == key::DOWN && m == Mode::Invoice) return downFromSalesperson();
    if (f == header_.priceGroup && k == key::DOWN) return selectAndStop(header_.warehouse);
    if (f == header_.list) {
        window.hide(keyHelp_);
        if (k == key::ESC || k == key::shift(key::ESC)) {
            // Shift+Esc asks for the short total in invoice mode only; elsewhere it acts as Esc.
            // With no lines keyed there is nothing to total, and both step back to the header.
            const bool shortTotal = k == key::shift(key::ESC) && m == Mode::Invoice;
            if (brw_->Records() > 0) return totalize(shortTotal);
            return backFromHeader();
        }
        // Enter on a list without a highlighted line is swallowed, so changeLine() is not called
        // with nothing to change.
        if (k == key::ENTER) {
            if (core::highlightedLine(*brw_)) return changeLine();
            return level::Notify;
        }
    }
    if (const int rc = fieldKey(f, k); rc != Unhandled) return rc;
    return BrowseWindow::TakeAlertKey();
}

}  // namespace clinora::sales::keying
