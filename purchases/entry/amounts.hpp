#pragma once
// The arithmetic of the purchase window and its totals window, on the
// header record the window keys (`h`) and buymod's globals. No window here.
#include <string>
#include <string_view>

#include "platform/rt/decimal.hpp"
#include "platform/rt/value.hpp"
#include "purchases/saving/saving.hpp"

namespace clinora::purchases {

using rt::dec;

using rt::Decimal;

// The three rates of the first tax of the station ("Suite.ini" of the
// program folder, section "Sistemas", "IVAA", "IVAB", "IVAC"; missing is 0).
struct StationRates {
    Decimal general, reduced, third;
};
StationRates stationRates();
// GLO:IDIMPUESTO & "(" & rate & "%)", the rate without trailing zeros.
std::string rateCaption(const Decimal& rate);

// The sums of the pending lines of a document.
struct LineTotals {
    Decimal gross, tax2, tax3;
    Decimal taxGeneral, taxReduced, taxThird;
    Decimal baseGeneral, baseReduced, baseThird;
    Decimal unmatchedTax, unmatchedBase;  // lines whose rate is none of the station's
    long lines = 0, missingSerials = 0;
    Decimal total() const { return gross + taxGeneral + taxReduced + taxThird + tax2 + tax3; }
};
// Each line's first tax goes to the rate it equals exactly. A line whose
// rate is none of the three keeps its tax in the general tax and base, so
// neither its tax nor its base is ever lost from the document.
LineTotals sumLines(const std::string& control, const StationRates& rates);

// The line's three sale prices and margins (DET:) from its product's (INV:).
void linePricesFromProduct();
// The product's (INV:) average cost after the line (DET:): stock and cost
// weighed with the line's quantity and unit cost; the unit cost when the
// product has no average cost or no stock.
Decimal averageCostAfterLine();
// The line's three prices and margins proposed from the average cost the
// product would have after the line (stock and average cost of INV:, the
// line's quantity and unit cost), each price by the product's margin and
// GLO:REDONDEO. A unit cost of 0 proposes zeros; a negative one keeps the
// line's prices and recomputes only their margins.
void CreaPrecioCosto();

// The header completed for the totals window (dates, subtotal, rates as tax
// x 100 / base, 0 on a zero base, totals) and buymod's shared copies, which
// the totals window opened alone reads; the bases and rates it starts from.
PurchaseBases completeHeader(core::CPDOCUML_Record& h, const LineTotals& t);
// The bases and rates buymod's shared copies hold (the last completeHeader's),
// for the totals window opened alone by name.
PurchaseBases publishedBases();

// A text of the totals window: an amount ("1000"), or a percentage marked
// by a "%" at its end ("10%") or, where `leading` is allowed, at its start
// ("%10"). `ok` false for a text that is no number.
struct Typed {
    bool percent = false, ok = true;
    Decimal value;
};
Typed readTyped(std::string_view text, bool leading);

// The totals of the window: MONTOSUB, MONTOTOT (full payment proposed
// again, all of it in cash) and MONTOSAL.
void recomputeTotals(core::CPDOCUML_Record& h);
// The taxes of the first tax from the header's three bases at the rates of
// `start`, the second and third from the general base, and the VAT
// withholding at `vatPercent`.
void taxesFromBases(core::CPDOCUML_Record& h, const Decimal& vatPercent, const PurchaseBases& start);

// The global discount or surcharge typed, scaling the bases of `start`; ""
// when applied, else the warning to show (the values are then back to 0).
std::string applyDiscount(core::CPDOCUML_Record& h, const Typed& t, const Decimal& vatPercent,
                          const PurchaseBases& start);
std::string applySurcharge(core::CPDOCUML_Record& h, const Typed& t, const Decimal& vatPercent,
                           const PurchaseBases& start);
// The VAT withholding typed; "" or the warning.
std::string applyVatWithholding(core::CPDOCUML_Record& h, const Typed& t, const Decimal& vatPercent);

// A withholding group filled from its concept (CONCEPTOSRET by code) for a
// supplier of person kind `personKind`; false when the concept is missing.
bool withholdingFromConcept(const core::CPDOCUML_Record& h, Withholding& w, int personKind);
// The group into the header's fields (income tax: `which` 0; others 1, 2).
void withholdingToHeader(core::CPDOCUML_Record& h, const Withholding& w, int which);

// Amount paid above the total: the warning; else "" and the balance, with
// every means of payment back to cash.
std::string applyPayment(core::CPDOCUML_Record& h);
// Cash the whole amount paid, every other means of payment cleared.
void allInCash(core::CPDOCUML_Record& h);
// The means of payment (cash, cheque, card, advance, bills, the two
// instruments) add up to the amount paid.
bool meansAddUp(const core::CPDOCUML_Record& h);

}  // namespace clinora::purchases
