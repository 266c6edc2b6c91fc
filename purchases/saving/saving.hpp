#pragma once
// Posting of a totalled purchase document: the supplier invoice ("FAC"), the
// received delivery note ("N/E"), the purchase order ("PED"), the purchase
// return ("DEVxFAC") and the price request ("SOL").
//
// The whole document is stored in one transaction on the data folder: the
// numbers taken under the parameters lock, the header and its auxiliary
// record, the supplier statistics, the payment, advance and withholding
// documents, every line with the stock, costs and prices of its product and
// its serials, the supplier's totals and advances, and the consumption of the
// documents the purchase was loaded from. A failed write rolls all of it back,
// so no stock moves without its document and no number is taken twice. The
// copies, the withholding receipts and the bank movement of a cheque come
// after the commit (finishPurchase), so no station waits on an open box.
#include <functional>
#include <string>
#include <string_view>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/record_value.hpp"
#include "core/shared/save_result.hpp"
#include "core/shared/withholding.hpp"
#include "platform/rt/decimal.hpp"

namespace clinora::purchases {

// An amount to cents, as the document stores it.
inline rt::Decimal r2(const rt::Decimal& d) { return d.round(2); }

enum class Kind { Invoice, DeliveryNote, Order, Return, PriceRequest };

// The kind of GLO:MOVIMIENTO and GLO:TIPCOMPRA.
Kind documentKind(int movimiento, int tipcompra);
// "FAC", "N/E", "PED", "DEVxFAC", "SOL".
const char* typeOf(Kind kind);

// One withholding group of the totals window.
using Withholding = core::ConceptWithholding;

// The figures the totals window starts from, as the lines gave them: the
// three bases and the purchase's rates (of the first tax at each base, of
// the second and third on the general one). A discount or surcharge scales
// the bases from these.
struct PurchaseBases {
    rt::Decimal general, reduced, third;
    rt::Decimal rate, rateReduced, rateThird, rate2, rate3;
};

// The purchase document a window keys: the purchase window owns it from the
// document's start (its kind and control), the totals window fills its part
// by reference and hands the header over, the saver and finishPurchase take
// it as it stands.
struct PurchaseInput {
    // Copied, never moved: the header's fields are copied either way.
    PurchaseInput() = default;
    PurchaseInput(const PurchaseInput&) = default;
    PurchaseInput& operator=(const PurchaseInput&) = default;
    ~PurchaseInput() = default;

    Kind kind = Kind::Invoice;
    std::string control;    // the pending document, its lines' control
    std::string supplier;   // the supplier's code
    std::string number;     // the supplier's document number
    std::string warehouse;  // the receiving warehouse; empty posts to "01"
    int registerType = 0;   // the parties' register its lists show: 0, the suppliers
    Withholding islr, other1, other2;
    rt::Decimal discount, surcharge;  // the window's discount and surcharge texts
    std::string loaded;               // DCT:NROSNE: the documents loaded into this one
    std::string order, note;          // the order and delivery note loaded
    int copies = 1;                   // the copies printed after the save (the totals window's "Copias")
    PurchaseBases bases;              // what the totals window starts from (the window's lines)
    // The header, keyed here by the purchase window, its totals window and
    // payment detail: what the save completes and stores, whatever the
    // thread's CPD: buffer holds meanwhile.
    core::RecordValue<core::CPDOCUML_Record> header{core::CPDOCUML.def()};
};

// What the posting wrote, beside its SaveResult (stored or not, the
// document's number as stored, the box the caller shows).
struct PurchaseWritten {
    std::string chequeControl;    // GLO:CONTROLCH of the posting
    std::string paymentControl;   // the payment document, when one was made
    std::string withholdingNote;  // the last income-tax or other withholding note
    std::string vatNote;          // the VAT withholding note
    std::string partyName;        // the name the documents carry
};

// Posts the document, completing its own copy of `input.header`. Stored:
// after the commit CPD: holds the header as stored, for the formats and the
// observations. Not stored: the result's code is the failed step's runtime
// error and CPD: holds the header as handed.
core::Saved<PurchaseWritten> savePurchase(const PurchaseInput& input);

// A supplier invoice saved on hold ("FACxESP"), in one transaction: its
// number from PAR:NROFACESP, the header, the lines retyped with the taxes at
// their products' current rates, the waiting serials moved to DETSERIALES.
// The header is `input.header`; CPD: afterwards as savePurchase leaves it.
core::Saved<PurchaseWritten> holdInvoice(const PurchaseInput& input);

// After the commit: the copies of the document in its kind's format, the
// offers to print the withholding receipts, the bank movement and cheque of
// a payment by cheque (through the banks' own movement window and save), and
// the withholding notes unmarked.
void finishPurchase(const PurchaseInput& input, const core::Saved<PurchaseWritten>& result);

// The supplier's balance of every open document, by due date: see
// purchases/entry/balance.hpp for the window.

// Tests: called inside the transaction after each step ("numero",
// "cabecera", "pagos", "lineas", "saldos", "consumo"); a code other than 0
// fails the posting there, as a failed write would.
void setPurchaseStepHook(std::function<int(std::string_view step)> hook);

}  // namespace clinora::purchases
