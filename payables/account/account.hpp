#pragma once
// What the payables window computes over the supplier's documents: the rows
// and totals of the movement list, the ageing of the open balance, and the
// amount-or-percentage entries of the tax fields.
#include <string>
#include <string_view>
#include <vector>

#include "core/dictionary/globals.hpp"
#include "platform/rt/decimal.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"

namespace clinora::payables {

using rt::Decimal;

// --- movement list -----------------------------------------------------------

// Whether a document kind appears in the movement list.
bool listedInMovements(std::string_view kind);

// One row of the movement list, from the document in CPD.
struct MovementRow {
    std::string kind;  // indented for an applied document
    std::string number;
    Decimal debit, credit;
    int icon = 0;  // 1 open, 2 settled, 0 none
    bool advance = false;
};
MovementRow movementRow();

struct AccountTotals {
    Decimal debit, credit, advances;
    Decimal movement() const { return debit + credit; }
    Decimal balance() const { return movement() + advances; }
};
// The totals of every listed document of the supplier; each listed
// document's scratch amounts of the payment lists are set back to 0.
AccountTotals accountTotals(const std::string& supplier);

// --- ageing ------------------------------------------------------------------

struct AgedDocument {
    std::string number;
    core::Long issued = 0, due = 0;
    Decimal balance;
    char mark = '0';  // '0' not due, '1'..'5' the overdue buckets
};
struct Ageing {
    Decimal notDue, overdue, d30, d60, d90, d120, over120;
    std::vector<AgedDocument> documents;  // by mark
};
Ageing computeAgeing(const std::string& supplier, core::Long today);
// The aged documents of a bucket: '0'..'5', or 'V' for every overdue one.
std::vector<AgedDocument> agedIn(const Ageing& a, char bucket);

// --- amount or percentage ----------------------------------------------------

// A tax or withholding amount typed as an amount or as a percentage ("%16",
// "16%"; a leading "%" only when `leadingMarks`). An amount above `cap` or a
// percentage above 100 is refused with the message given; a percentage
// applies to `percentOf`, and an amount gives its rate of `percentOf`.
struct AmountEntry {
    Decimal amount, rate;
    std::string refusal;  // empty when taken
};
struct AmountRules {
    bool leadingMarks = true;
    const char* tooMuch = "Impuesto no puede ser mayor al monto neto de la transacción.";
    const char* leadingAbove100 = "% Impuesto no puede ser mayor al 100 %.";
    const char* trailingAbove100 = "% Impuesto no puede ser mayor al 100 %.";
};
AmountEntry amountOrPercent(std::string_view text, const Decimal& cap, const Decimal& percentOf,
                            const AmountRules& rules = {});

// An amount as the windows show it in a text: formatted, without blanks.
inline std::string shown(const rt::Decimal& v, const char* picture = "@n23.2") {
    return std::string(rt::trim(rt::formatNumber(v, picture)));
}

}  // namespace clinora::payables
