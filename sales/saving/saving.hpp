#pragma once
// The saver of a totalled sales document. The totals window hands it a draft
// (the header as keyed and totalled, its own values, the document's control
// and customer, the kind) and gets back whether it was stored and with which
// number. A save stores the whole document in one transaction or nothing.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/record_value.hpp"
#include "core/shared/document_text.hpp"
#include "core/shared/save_result.hpp"
#include "platform/data/record.hpp"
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
    core::Dec17_2 advancesToApply;  // advances the invoice uses
    // CPD:MONTOPAG as the user left it in the window, change included: what a
    // delivery note and a held invoice store as paid. 0 for a held invoice
    // the document window parks, which has no payment.
    core::Dec17_2 amountPaid;
};

enum class DocumentKind { Invoice, DeliveryNote, Quote, CustomerOrder, InvoiceReturn, HeldInvoice };

// What the sales window keeps beside the header, which the save stores with
// it: the window sets it as it keys the document, the totals window adds its
// classifier and the bills the financing window left.
struct WindowKept {
    std::string customerKind;  // the customer's tax kind ("Exento", ...)
    std::string walkInName;    // the name a walk-in customer was keyed with
    std::string sources;       // the source documents the lines came from ("PRE=000007,...")
    std::string operations;    // the invoice's classifier, as the totals window took it
    // The VAT withholding note's receiving warehouse and cheque control: no
    // sales window keys either, so another module's left in GLO:CODALMREC or
    // GLO:CONTROLCH is never the sale's.
    std::string receivingWarehouse;
    std::string chequeControl;
    // The bills of exchange as the financing window left them (GLO:DESCRIPGIR,
    // GLO:VENDEDOR, GLO:FECHA, GLO:DIASGIR), taken as it closes.
    std::string billsDescription;
    std::string billsCollector;
    std::int32_t billsIssue = 0;
    std::int32_t billsDays = 0;
};

// What the document window summed of its lines as it hands the document to
// the totals: the gross, the taxable bases by VAT rate and the rates of the
// second and third tax on the general base.
struct LineSums {
    core::Dec17_2 gross;
    core::Dec17_2 baseGeneral, baseReduced, baseLuxury;
    core::Dec17_2 rateTax2, rateTax3;
    // The header's first rate and the taxes as the document window set them
    // with these sums: with the gross and the rates above, what it gives its
    // header back when nothing was stored.
    core::Dec17_2 rateTax1, tax1, tax2, tax3;
};

// What a totals window answers the document window that opened it: whether
// it stored the document and, for a stored sale, its total, customer and
// number (the notice of a sale over the maximum names them). A window that
// answers only whether it stored converts from and to that bool.
struct Totalled {
    Totalled(bool stored = false) : stored(stored) {}
    operator bool() const { return stored; }
    bool stored = false;
    core::Dec17_2 total;
    std::string customer, number;
    // The window showed the second or third tax, off at the station, as
    // none: the header goes back so when nothing was stored.
    bool tax2None = false, tax3None = false;
};

// The credit of the document's customer as the window read it with the
// customer: the limit (0: none), the balance owed and whether it may buy on
// credit at all. The totals' credit check reads it.
struct CustomerCredit {
    core::Dec17_2 limit;
    core::Dec17_2 balance;
    bool allowed = false;
};

// The document a save works on, handed to each step it calls.
struct Document {
    DocumentKind kind = DocumentKind::Invoice;
    std::string control;    // its control number, under which its lines are stored
    std::string customer;   // the customer's code
    std::string warehouse;  // the delivering warehouse (a return's receiving one)
    // Keyed in the medical invoice window: its totals window asks the
    // patient's share, its invoice prints the salesperson's format.
    bool medical = false;
    // The tax regime the window started it under (DCT:TIPOREGIMEN: 0 normal,
    // 1 and 2 the company's others): its counter, its header, its format.
    std::uint8_t regime = 0;
    WindowKept kept{};
    LineSums sums{};
    CustomerCredit credit{};
    // The price level its lines are keyed at: 0 free price, 1..3 fixed.
    std::uint8_t priceLevel = 0;
};

// What a save stores. The lines are the document's stored rows under
// `control`, written by the line form as they were keyed; the save posts
// them in place.
struct Draft {
    // Copied, never moved: the header's fields are copied either way.
    Draft() = default;
    Draft(const Draft&) = default;
    Draft& operator=(const Draft&) = default;
    ~Draft() = default;

    // The document with what its window kept beside the header.
    Document document;
    // The CPDOCUML header as the totals window leaves it: what the save
    // completes and stores, whatever the thread's CPD: buffer holds by then.
    core::RecordValue<core::CPDOCUML_Record> header{core::CPDOCUML.def()};
    TotalsValues values;
    int copies = 0;  // the copies the totals window asked for
};

// The draft of `document` (what its window kept with it) with `header`,
// `values` and the `copies` the totals window asked for (sales/totals/
// draft.cpp, the windows' side of the hand-over).
Draft draftOf(const Document& document, const core::CPDOCUML_Record& header, const TotalsValues& values = {},
              int copies = 0);
// The same with the header in the CPD: buffer: a document window's, which
// keys its header there (the held invoice it stores without totals).
Draft draftOf(const Document& document, const TotalsValues& values = {}, int copies = 0);

// Stores the draft. A held invoice is asked for first ("Desea guardar como
// factura en espera."). The box of a failed save is the caller's to show
// (core::showFailure); the notices of a stored one are shown after the commit.
// Each step the save calls is handed the draft's document; no window global
// is written before the commit, and the CPD: buffer is only where the file's
// writes take their record from. After the commit the stored document is
// published to the globals the print formats and the observations read
// (GLO:CONTROL, GLO:CODIGO, GLO:NUMFAC, GLO:CANCOPIAS, an invoice's totals
// and number; the stored header in CPD:), then the formats, the drawer and
// the station's work files follow, and GLO:CONTROL and GLO:CODIGO are
// emptied. A save that stored nothing leaves CPD: as the draft's header.
core::SaveResult save(const Draft& draft);

// --- the shared steps, for savers of their own (the cash-only window) ---
// Inside the saver's transaction, 0 or the runtime error: the stored
// `header` into the month of `customer` (negated for "DEVxFAC"), as the
// party of register type `tipreg`, dated by the header's issue date.
int customerStatistics(const core::CPDOCUML_Record& header, const std::string& customer, std::uint8_t tipreg = 1);
// One cash-box entry per payment part of `header` (when the station keeps a
// cash box and something was paid); `outgoing`: the returns', money leaving
// the cash box (negative amounts).
int cashBoxEntries(const core::CPDOCUML_Record& header, const std::string& customer, bool outgoing = false);
// The customer's "N/CxP/A" notes consumed for `amount`, oldest number
// first; what no note covers stays in `amount`.
int applyAdvanceCreditNotes(const std::string& customer, rt::Decimal& amount);
// After the commit: the station's print copy of `header`.
void fillPrintCopy(const data::Record& header);
void emptyPrintCopy();
// DCT:CONTROLPARAFISCAL = `control`.
void markForFiscalPrinter(const std::string& control);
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
