#pragma once
// The data side of the sales document window: the kinds it keys, what an
// earlier document or an insurance claim brings into the open document, the
// electronic-payment VAT reduction, the stock check, the overdue-invoice
// check, the notice of a sale over the maximum, the deletes of the document
// pickers and the clean-up of a document a station left unsaved. No window
// here; the messages go through the runtime's boxes.
#include <cstdint>
#include <string>
#include <vector>

#include "core/dictionary/files/cpdocuml.hpp"
#include "platform/rt/decimal.hpp"
#include "sales/lines/line_store.hpp"

namespace clinora::sales::keying {

// The document the caller chose (GLO:MOVIMIENTO, GLO:TIPSALIDA): read once,
// as a window opened from the menu starts.
enum class Mode { Invoice, DeliveryNote, Quote, Return, Order };
Mode currentMode();

struct ModeTexts {
    const char* prompt;     // the number's caption
    const char* title;      // the window's title
    const char* module;     // the word of the leave question
    const char* exhausted;  // the counter at 999999
    const char* reprint;    // the question of "&Imprimir" (empty: no reprint)
};
ModeTexts textsOf(Mode m);

// --- copying an earlier document --------------------------------------------

// The kind of the source (SGLO.CopySourceKind).
enum class Source : std::uint8_t { Invoice = 0, DeliveryNote = 1, Quote = 2, Order = 3, Held = 4 };
const char* sourceCode(Source s);  // "FAC", "N/E", "PRE", "PEDxCLI", "FACxESP"

struct CopyRequest {
    std::string source;  // the source's control number
    Source kind = Source::Quote;
    bool updatePrices = false;  // today's prices instead of the source's
    bool takeHeader = false;    // the source's customer and header data too
};
// The lines of the source added to the open document `into` in one
// transaction (kit components, extended descriptions; the serials into the
// station's work list after the commit), with DET:NROSNEDET and, but for an
// invoice source, DET:FHIMPORTAR naming the source line, so that the saver
// consumes it. Taking the header, the source's customer, its price level and
// tax kind (when on file) and warehouse (when given) come back in `into`. Returns how many lines were
// listed, -1 when nothing was added (its box was shown). The source's number
// and, taking the header, its party's fields and salesperson go to `header`.
int copyDocument(const CopyRequest& request, lines::LineContext& into, core::CPDOCUML_Record& header);
// "," + kind + "=" + number added to DCT:NROSNE (no comma when empty).
void noteImported(Source kind, const std::string& number);

// The lines of the repair order of claim `claimNumber` added to the open
// `document` at the order's unit costs, in one transaction. Lines added, -1
// on a refusal (its box was shown), 0 without a claim number.
int loadClaimLines(const lines::LineContext& document, const std::string& claimNumber);

// --- the automatic service -----------------------------------------------------

// What the formula of the automatic service (PAR:CODPROFOR) can use.
struct ServiceAmounts {
    rt::Decimal products, services, tax, total;  // MONTOPRODUCTOS, MONTOSERVICIOS, MONTOIMPUESTO, MONTOTOTALFACTURA
};
// One line of the service PAR:CODPRO priced by the formula, added to the open
// `document`; a service with a provider asks for it through the line form's
// provider prompt. False when refused (its box was shown, nothing stored).
bool addAutomaticService(const ServiceAmounts& amounts, const lines::LineContext& document);

// --- the electronic-payment VAT reduction ------------------------------------

// The reduced rate for a taxable base at the general rate, 0 when none
// applies (no right, not enabled, no bands, outside the bands).
rt::Decimal reducedRate(const rt::Decimal& baseA, const rt::Decimal& rateB, const rt::Decimal& rateC);
// The lines of `control` at `from` set to `to`, their tax recomputed, in one
// transaction; their stamps are added to `stamps`. With `onlyListed`, only
// the lines whose stamps `stamps` holds (the undo of a reduction leaves a
// line that was at `from` before it alone). 0 or the runtime error (nothing
// changed).
int retaxLines(const std::string& control, const rt::Decimal& from, const rt::Decimal& to,
               std::vector<std::string>* stamps = nullptr, bool onlyListed = false);

// --- checks -------------------------------------------------------------------

// The first product whose quantity over the document's lines (services, kit
// lines and lines from delivery notes left out) is above its stock in the
// five warehouses; empty when none.
std::string productShortOfStock(const std::string& control);
// Whether customer `code` has an invoice not returned, with a balance, whose
// due date plus `graceDays` is before `today`.
bool hasOverdueInvoice(const std::string& code, std::int32_t graceDays, std::int32_t today);
// The users subscribed to sales over a maximum that this sale exceeds get a
// notice (the last invoice in SGLO). Nothing is told to the cashier.
void notifySaleOverMaximum(const rt::Decimal& amount, const std::string& number, const std::string& customer);

// --- the document pickers' deletes ------------------------------------------

// A quote, a held invoice or a customer order deleted with its lines, their
// extended descriptions and serial records, in one transaction; an order
// gives the committed quantity of its lines back under the same lock. 0 or
// the runtime error (nothing deleted).
int deleteDocument(const std::string& control, bool releaseCommitted);

// --- documents a station left unsaved ---------------------------------------

// The open document of this station is noted in the program folder while it
// is keyed; a note left by a crash is cleaned at the next start: the lines of
// a document that has no stored header go with what they took.
void noteOpenDocument(const std::string& control);
// Returns how many lines were cleaned.
int dropLeftDocument();

}  // namespace clinora::sales::keying
