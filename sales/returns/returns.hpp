#pragma once
// Returns of sales and purchases: a stored invoice or delivery note is picked,
// its lines still returnable are copied into a pending return under a new
// GLO:CONTROL, the user lowers what is not given back, and a totals window
// saves the return in one transaction with its note, stock, costs, party
// balance, statistics, cash box and commissions.
//
// The side is GLO:TIPREG (1 a customer returns, 0 we return to a supplier),
// the source kind DCT:COMPRAVENTA (0 invoice, 1 delivery note).
#include <functional>
#include <string>
#include <string_view>

#include "core/dictionary/globals.hpp"
#include "platform/rt/decimal.hpp"
#include "platform/rt/value.hpp"
#include "sales/globals.hpp"
#include "sales/saving/saving.hpp"

namespace clinora::sales::returns {

// An amount rounded to cents, as the runtime's value.
inline rt::Value v2(const rt::Decimal& d) { return rt::Value(d.round(2)); }

using rt::Decimal;

// The returned document, filled when it is confirmed in the return window
// and read by the totals windows and the fiscal credit note.
struct ReturnGlobals {
    core::CStr<21> FACDEV;         // GLO:FACDEV, its number as shown
    core::CStr<20> CONTROLFACDEV;  // GLO:CONTROLFACDEV
    core::CStr<21> NUMREFFACDEV;   // GLO:NUMREFFACDEV
    core::Dec17_2 TOTALFACDEV;     // GLO:TOTALFACDEV
    core::Dec17_2 PAGADOFAC;       // GLO:PAGADOFAC: total less balance less tax withheld
    core::Dec17_2 PENDIENTEFAC;    // GLO:PENDIENTEFAC: its balance
    core::Dec17_2 RETIMPFACDEV, PORRETIMPFACDEV;
    core::Dec<7, 2> PORDESFACDEV;  // its global discount percentage
    core::CStr<30> NUMFISCALFACDEV, SERIALFACDEV;
    core::Long FECHAFACDEV = 0;
    // The purchase-return window's figures of the invoice.
    core::Dec17_2 MONTOOTRASNDDEV, MONTOPAGOSDEV, MONTOTOTALDEV, MONTORETENCIONESDEV, MONTOSALDODEV;
    core::CStr<21> NUMFACESP;                       // GLO:NUMFACESP: the picker's choice, empty when none
    core::CStr<11> TIPTRAN;                         // GLO:TIPTRAN: the kind the picker lists
    core::CStr<26> codigocliente1, codigocliente2;  // the picker's party bounds
    core::CStr<26> NOTIFYNUMREF, NOTIFYCODIGO;      // the notification's source and party
};
extern ReturnGlobals RGLO;

bool salesSide();         // GLO:TIPREG 1
bool deliveryNoteMode();  // DCT:COMPRAVENTA 1
const char* lineKind();   // "DEVxFAC" or "DEVxN/E"

// --- the pending return (the window's data, no window) ---

// Reads the source header `control` into ACP:. 0 or the runtime error.
int readSource(const std::string& control);
// Fills the source-document globals from ACP: (the purchase window fills
// only the numbers and the fiscal data), the party and the header buffer.
void takeSource(bool purchaseWindow);
// Copies the source's lines into pending lines under GLO:CONTROL, with their
// serials into the station's work list. `missingSerial` tells that a serial
// given back to a supplier is no longer in stock. Returns the lines copied.
int copySourceLines(bool purchaseWindow, bool& missingSerial);
// The pending lines of GLO:CONTROL with their extended descriptions and work
// rows removed.
void dropPending();

struct PendingTotals {
    Decimal products, services, lineDiscounts, globalDiscounts, tax, tax2, tax3, total, taxable, cost, quantity;
    // Of `tax` and `taxable`, what the lines at the station's reduced and luxury rates carry.
    Decimal reducedTax, reducedBase, luxuryTax, luxuryBase;
    int lines = 0, missingSerials = 0;
};
PendingTotals pendingTotals();
// The first serial-tracked line whose serials do not match its quantity, or "".
std::string serialMismatch();
// The header of the return in CPD: from the totals (taxes: `firstTax`, of
// which the reduced and luxury rates' part goes to their own fields).
void prepareHeader(const PendingTotals& t, const Decimal& firstTax);

// --- the return line ---
// The line in DET: recomputed for `quantity` (total, discounts, cost, taxes).
void recomputeLine(const Decimal& quantity);

// --- saving ---
// The return a save stores, handed over as values: the saver reads no window
// global for it.
struct ReturnDraft {
    // Kind InvoiceReturn: its control (its pending lines), its party, the
    // warehouse the goods come back into (go out of, to a supplier).
    saving::Document document;
    std::uint8_t side = 1;  // the party's register (GLO:TIPREG): 1 a customer returns, 0 we return
    int copies = 0;         // the copies printed, asked by the totals window
};
struct InvoiceReturn {
    ReturnDraft draft;  // the return the window handed over
    Decimal refund;     // paid back now: CPD:MONTOPAG with its payment detail in CPD:
    Decimal note;       // applied to the invoice as a credit (debit) note
    Decimal advance;    // kept as the party's advance
    std::string salesperson;
    bool copyInvoice = false;  // the purchase totals window: the header is the invoice's
    std::string returnType;    // with copyInvoice
    core::Long issue = 0;      // with copyInvoice
};
// The return the window holds in its hand-over globals: GLO:CONTROL,
// GLO:CODIGO, GLO:CODALMENT, GLO:TIPREG and GLO:CANCOPIAS.
// A stored return leaves its copies in GLO:CANCOPIAS for the reprints.
ReturnDraft windowReturn();
// The return `r.draft` of an invoice stored with the amounts of `r` (the
// header prepared in CPD:). Stored: GLO:NUMFAC its number, printed or marked for the
// fiscal printer; not stored: nothing kept, the box the caller's to show.
saving::Result saveInvoiceReturn(const InvoiceReturn& r);
// The return `draft` of a delivery note: header prepared in CPD:.
saving::Result saveDeliveryNoteReturn(const ReturnDraft& draft);

// Tests: called inside the transaction after each step ("numero", "cabecera",
// "origen", "lineas", "comisiones", "notas"); non-zero fails the save there.
void setStepHook(std::function<int(std::string_view)> hook);

// --- fiscal credit note ---
// The request of the saved return `control`, with `lastNumber`.
std::string creditNoteRequest(const std::string& control, long lastNumber);
// The saved return DCT:CONTROLPARAFISCAL printed as a fiscal credit note
// through the bridge; its fiscal number stored on the header.
void printFiscalCreditNote();
// The notification of a saved return (sales or purchases).
void notifyReturn();

// --- windows ---
void DevolucionCompraVENTAS_Form();
void DevolucionCOMPRAS_Form();
void MovimientoDevCompraVentas_Frm();
void SeleccFacturaCompraVentas();
void SeleccNE();
// The totals windows of the return `draft` the entry window hands over (its
// header in CPD:); the copies are the window's to ask.
void TotalDev_ComprasVentas(const ReturnDraft& draft);
void TotalDev_COMPRAS(const ReturnDraft& draft);
void TotalDevNE(const ReturnDraft& draft);
void TotalDevNE_COMPRAS(const ReturnDraft& draft);

}  // namespace clinora::sales::returns
