#pragma once
// Helpers shared by the payables postings: the posting's transaction with
// its failure box handed back, the receipt counters and the supplier's data.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/shared/document_text.hpp"
#include "core/shared/document_vat.hpp"
#include "core/shared/save_result.hpp"
#include "core/shared/statistics.hpp"
#include "platform/data/record_file.hpp"
#include "platform/rt/decimal.hpp"

namespace clinora::payables::detail {

// The message of the step that failed; shown after the rollback.
struct Failure {
    std::string text;
    std::string title = "Mensaje de Error";
    // Remembers `text` with the runtime's error text and returns `rc`.
    int operator()(int rc, const std::string& prefix, const char* boxTitle = "Mensaje de Error");
};

// Runs `body` in one transaction over the payables files: stored, or the
// failure's box for the caller to show once everything went back.
core::SaveResult postSaved(const std::function<int(Failure&)>& body);

// The next receipt number of a parameters counter: 0 counts as 1, after
// 999999 comes 1.
int takeReceipt(const char* field, long& number, Failure& fail, const char* prefix);

using core::sixDigits;

// Reads the supplier (PROCLIML) of register type `tipreg`; 0 when found.
int readSupplier(int tipreg, const std::string& code);

// The statistics month of `party` on `date`, its totals 0.
core::PartyMonth supplierMonth(const Party& party, std::int32_t date);

// A new document of `party` in a cleared CPD, under a new control number
// (`control`, and GLO:CONTROL for the print): the first of one, with the
// supplier's party data from PRO, the user, the hour and the station's
// currency.
int newDocument(const Party& party, std::string& control, Failure& fail);

// Reads the document with this control number into CPD; 0 when found.
int readDocument(const std::string& control);

// The marked documents of the party (register type `tipreg`), by number,
// through the alias: 0, or the read that failed (a lost connection is not
// "nothing marked").
int markedPositions(int tipreg, const std::string& code, std::vector<data::Position>& out);

// The base, tax and rate of each rate (general, reduced, luxury) into the
// fields ACP keeps for them.
void putRates(const std::array<core::VatAmounts, 3>& rates);

// The note of `amount` built in ACP on the document in CPD, `withheldNow`
// the VAT withheld of it now: each rate's share of it in that rate's fields,
// its share of the VAT withheld and of taxes 2 and 3, and what it leaves
// untaxed; a document that keeps no bases keeps its own percentages and each
// tax in the proportion of the note's amount before the withholding to its
// total.
void putNoteRates(const rt::Decimal& amount, const rt::Decimal& withheldNow);

// The cheque globals a payment hands to the bank movement form, cleared.
void clearChequeHandOver();

// "Por " and the amount in the picture "n12.2".
std::string forAmount(const rt::Decimal& amount);

}  // namespace clinora::payables::detail
