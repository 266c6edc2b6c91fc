#pragma once
// The savers of a totalled sales document. The totals window leaves the
// header in the thread's CPD: buffer and its own values in windowValues(),
// then calls the saver of the document's kind. A saver stores the whole
// document in one transaction or nothing.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/dictionary/globals.hpp"
#include "core/shared/document_text.hpp"
#include "sales/globals.hpp"

namespace clinora::sales::saving {

// The totals window's values at acceptance, read by the savers.
struct TotalsValues {
    core::CStr<16> salesperson;                                   // the salesperson code
    core::Dec17_2 baseGeneral, baseReduced, baseLuxury, baseSum;  // taxable bases
    core::Dec17_2 rateGeneral, rateReduced, rateLuxury;           // VAT rates
    core::Dec17_2 vatGeneral, vatReduced, vatLuxury;              // VAT amounts
    core::Dec17_2 vatWithholding, vatWithholdingPercent;          // the VAT withholding
    core::Dec17_2 exempt;                                         // exempt total
    core::Dec17_2 rateTax2, rateTax3;                             // second and third tax
    core::Long issueDate = 0;
    std::string discountText;       // LOC:MONTODES: the global discount or the patient share
    std::string logEntry;           // the 100-character entry of the sales error log
    core::Dec17_2 advancesToApply;  // advances the invoice uses
    core::Dec17_2 amountPaid;       // the amount paid the window kept (delivery note, held invoice)
};
// The calling thread's values.
TotalsValues& windowValues();

// The invoice: 0 stored, 1 failed (the window's error flag).
int saveInvoice();
// Delivery note, quote, customer order, return of an invoice: 0 stored, else failed.
int saveDeliveryNote();
int saveQuote();
int saveCustomerOrder();
int saveInvoiceReturn();
// The held invoice: 1 stored, 0 the user declined or it failed.
int saveHeldInvoice();

// --- the shared steps, for savers of their own (the cash-only window) ---
// Inside the saver's transaction, 0 or the runtime error:
// the stored header in CPD: into its customer's month (negated for "DEVxFAC").
int customerStatistics();
// One cash-box entry per payment part of the header in CPD: (when the
// station keeps a cash box and something was paid).
int cashBoxEntries();
// The returns' variants: the party of register type `tipreg`; the payment
// parts posted as money leaving the cash box (negative amounts).
int customerStatistics(std::uint8_t tipreg);
int cashBoxEntries(bool outgoing);
// The customer GLO:CODIGO's "N/CxP/A" notes consumed for `amount`, oldest
// number first; what no note covers stays in `amount`.
int applyAdvanceCreditNotes(rt::Decimal& amount);
// After the commit: the station's print copy of the header in CPD:.
void fillPrintCopy();
void emptyPrintCopy();
// DCT:CONTROLPARAFISCAL = GLO:CONTROL.
void markForFiscalPrinter();
// The station's cash drawer (drawerkick, or the fiscal printer's on a fiscal
// station), not waited for.
void openCashDrawer();

// Tests: called inside the transaction after each step of a save, with the
// step's name ("numero", "cabecera", "estadisticas", "caja", "satelites",
// "giros", "lineas", "comisiones", "saldos"); a code other than 0 fails the
// save there, as a failed write would. An empty hook turns it off.
using StepHook = std::function<int(std::string_view step)>;
void setStepHook(StepHook hook);

using core::dateDigits;
using core::sixDigits;

}  // namespace clinora::sales::saving
