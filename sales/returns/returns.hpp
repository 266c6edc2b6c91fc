#pragma once
// Returns of sales and purchases: a stored invoice or delivery note is picked,
// its lines still returnable are copied into a pending return under a new
// control, the user lowers what is not given back, and a totals window
// saves the return in one transaction with its note, stock, costs, party
// balance, statistics, cash box and commissions.
//
// The side is handed to the window as it opens (1 a customer returns, 0 we
// return to a supplier; the by-name entries take it from GLO:TIPREG), the
// source kind is DCT:COMPRAVENTA (0 invoice, 1 delivery note). The window
// holds its return (`ReturnDraft`) and hands it on; no window global is read
// or written while it is keyed.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/record_value.hpp"
#include "platform/rt/decimal.hpp"
#include "platform/rt/value.hpp"
#include "sales/globals.hpp"
#include "sales/saving/saving.hpp"

namespace clinora::sales::returns {

// An amount rounded to cents, as the runtime's value.
inline rt::Value v2(const rt::Decimal& d) { return rt::Value(d.round(2)); }

using rt::Decimal;

// The picker's globals: what it lists (its kind and party bounds) and what
// was chosen.
struct ReturnGlobals {
    core::CStr<21> NUMFACESP;                       // GLO:NUMFACESP: the picker's choice, empty when none
    core::CStr<11> TIPTRAN;                         // GLO:TIPTRAN: the kind the picker lists
    core::CStr<26> codigocliente1, codigocliente2;  // the picker's party bounds
};
extern ReturnGlobals RGLO;

bool deliveryNoteMode();  // DCT:COMPRAVENTA 1
const char* lineKind();   // "DEVxFAC" or "DEVxN/E"

// The document given back, as it stood when it was confirmed in the return
// window; read by the totals windows, the save and the fiscal credit note.
struct ReturnSource {
    std::string control;  // its control
    std::string number;   // its number as shown, on the return and its notes
    std::string party;    // its party (the purchase window's return has none of its own)
    Decimal total;        // its total
    Decimal paid;         // total less balance less tax withheld
    Decimal pending;      // its balance
    Decimal withheld, withholdingRate;
    Decimal discount;                        // its global discount percentage
    Decimal taxRates[3];                     // its general, second and third tax rates
    std::string fiscalNumber, fiscalSerial;  // on a fiscal station
    core::Long fiscalDate = 0;
    // The purchase window's figures of the invoice.
    Decimal otherNotes, payments, invoiceTotal, withholdings, balance;
};

// The return a window keys and a save stores, held as values: no window
// global decides it.
struct ReturnDraft {
    // Copied, never moved: the header's fields are copied either way.
    ReturnDraft() = default;
    ReturnDraft(const ReturnDraft&) = default;
    ReturnDraft& operator=(const ReturnDraft&) = default;
    ~ReturnDraft() = default;

    // Kind InvoiceReturn: its control (its pending lines), its party, the
    // warehouse the goods come back into (go out of, to a supplier).
    saving::Document document;
    std::uint8_t side = 1;  // the party's register: 1 a customer returns, 0 we return
    // The caller's output kind as the window opened (GLO:TIPSALIDA, 0 an
    // invoice): at 0 the totals' date steps back to the return type.
    std::uint8_t output = 0;
    int copies = 0;       // the copies printed, asked by the totals window
    ReturnSource source;  // the document given back
    // The header: as the entry window prepared it in its own draft when
    // handed to the totals, as the totals window keyed it in its own copy
    // when handed to the save; what the save completes and stores, whatever
    // the thread's CPD: buffer holds meanwhile.
    core::RecordValue<core::CPDOCUML_Record> header{core::CPDOCUML.def()};
    bool sales() const { return side == 1; }
};

// --- the pending return (the window's data, no window) ---

// Reads the source header `control` into ACP:. 0 or the runtime error.
int readSource(const std::string& control);
// The return's source, party and warehouse taken from ACP: into `draft`
// (the purchase window takes only the numbers and the figures, its party and
// warehouse stay empty) with the party's fields of its header; the party
// stays in PRO: for the totals window's discount limit.
void takeSource(ReturnDraft& draft, bool purchaseWindow);
// Copies the source's lines into pending lines under the draft's control,
// with their serials into the station's work list. `missingSerial` tells that
// a serial given back to a supplier is no longer in stock. Returns the lines
// copied.
int copySourceLines(const ReturnDraft& draft, bool purchaseWindow, bool& missingSerial);
// The pending lines of `control` with their extended descriptions and work
// rows removed.
void dropPending(const std::string& control);

struct PendingTotals {
    Decimal products, services, lineDiscounts, globalDiscounts, tax, tax2, tax3, total, taxable, cost, quantity;
    // Of `tax` and `taxable`, what the lines at the station's reduced and luxury rates carry.
    Decimal reducedTax, reducedBase, luxuryTax, luxuryBase;
    int lines = 0, missingSerials = 0;
};
// Of the pending lines of `control`.
PendingTotals pendingTotals(const std::string& control);
// The first serial-tracked line of `control` whose serials do not match its
// quantity, or "".
std::string serialMismatch(const std::string& control);
// The return's header `h` completed from the totals (taxes: `firstTax`, of
// which the reduced and luxury rates' part goes to their own fields).
void prepareHeader(core::CPDOCUML_Record& h, const PendingTotals& t, const Decimal& firstTax);

// --- the return line ---
// The line in DET: recomputed for `quantity` (total, discounts, cost, taxes).
void recomputeLine(const Decimal& quantity);

// --- saving ---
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
// The return `r.draft` of an invoice stored with the amounts of `r`: the
// save completes its own copy of the draft's header. Stored: after the
// commit the stored header in CPD:, GLO:NUMFAC its number, GLO:TIPREG its
// side, its copies in GLO:CANCOPIAS for the reprints, printed or marked for
// the fiscal printer; not stored: nothing kept, CPD: as the draft's header,
// the box the caller's to show.
core::SaveResult saveInvoiceReturn(const InvoiceReturn& r);
// The return `draft` of a delivery note, the same way.
core::SaveResult saveDeliveryNoteReturn(const ReturnDraft& draft);

// Tests: called inside the transaction after each step ("numero", "cabecera",
// "origen", "lineas", "comisiones", "notas"); non-zero fails the save there.
void setStepHook(std::function<int(std::string_view)> hook);

// --- fiscal credit note ---
// The request of the saved return `control` of `source`, with `lastNumber`.
std::string creditNoteRequest(const std::string& control, long lastNumber, const ReturnSource& source);
// The saved return DCT:CONTROLPARAFISCAL of `source` printed as a fiscal
// credit note through the bridge; its fiscal number stored on the header.
void printFiscalCreditNote(const ReturnSource& source);
// The notification of the saved return `draft` (sales or purchases).
void notifyReturn(const ReturnDraft& draft);

// --- windows ---
// What a return window is opened for.
struct ReturnOpening {
    std::uint8_t side = 1;    // 1 a customer returns, 0 we return to a supplier
    int movement = 3;         // the caller's document kind, named by the exit question
    std::uint8_t output = 0;  // the caller's output kind (ReturnDraft::output)
};
// The by-name entries: opened for GLO:TIPREG, GLO:MOVIMIENTO and
// GLO:TIPSALIDA as their callers set them.
void DevolucionCompraVENTAS_Form();
void DevolucionCOMPRAS_Form();
void DevolucionCompraVENTAS_FormFor(const ReturnOpening& opening);
void DevolucionCOMPRAS_FormFor(const ReturnOpening& opening);
// The line form on the pending line in DET: of the return `draft`.
void MovimientoDevCompraVentas_Frm(const ReturnDraft& draft);
// The pickers of the documents to return, of the side GLO:TIPREG names.
void SeleccFacturaCompraVentas();
void SeleccNE();
// The picker of the delivery notes or the invoices of `side`: the chosen
// document's control (also in GLO:NUMFACESP), empty when none was chosen.
std::string pickSource(bool deliveryNotes, std::uint8_t side);
// The totals windows of the return `draft` the entry window hands over:
// each keys its own copy of the draft's header, whatever the thread's CPD:
// buffer holds meanwhile, and hands it to the save; the copies are theirs
// to ask.
void TotalDev_ComprasVentas(const ReturnDraft& draft);
void TotalDev_COMPRAS(const ReturnDraft& draft);
void TotalDevNE(const ReturnDraft& draft);
void TotalDevNE_COMPRAS(const ReturnDraft& draft);

}  // namespace clinora::sales::returns
