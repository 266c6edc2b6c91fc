#pragma once
// The savers of a totalled sales document. The totals window leaves the
// header in the thread's CPD: buffer and its own values in windowValues(),
// then calls the saver of the document's kind. A saver stores the whole
// document in one transaction or nothing.
#include <string>

#include "core/dictionary/globals.hpp"

namespace clinora::sales::saving {

// The totals window's values at acceptance, read by the savers.
struct TotalsValues {
    core::CStr<16> salesperson;                      // the salesperson code
    core::Dec17_2 baseGeneral, baseReduced, baseLuxury, baseSum;  // taxable bases
    core::Dec17_2 rateGeneral, rateReduced, rateLuxury;           // VAT rates
    core::Dec17_2 vatGeneral, vatReduced, vatLuxury;              // VAT amounts
    core::Dec17_2 vatWithholding, vatWithholdingPercent;          // the VAT withholding
    core::Dec17_2 exempt;                                         // exempt total
    core::Dec17_2 rateTax2, rateTax3;                             // second and third tax
    core::Long issueDate = 0;
    std::string discountText;    // LOC:MONTODES: the global discount or the patient share
    std::string logEntry;        // the 100-character entry of the sales error log
    core::Dec17_2 advancesToApply;  // advances the invoice uses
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

}  // namespace clinora::sales::saving
