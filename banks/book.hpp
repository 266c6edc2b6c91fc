#pragma once
// What the bank book and the reconciliation compute over the movements of
// one bank, apart from their windows.
#include <cstdint>
#include <string>

#include "platform/rt/decimal.hpp"

namespace clinora::banks {

// The bank has a deferred movement whose release date is on or before `day`.
bool hasDueDeferred(const std::string& bank, std::int32_t day);

// Releases, in order of release date, the bank's deferred movements due by
// `day`: each one's amount moves from the deferred total to the available
// balance, and the movement is no longer deferred (its release date
// becomes its date). Each movement goes with its bank write; a failed write
// stops the walk with what was released kept. Returns how many.
int releaseDeferred(const std::string& bank, std::int32_t day);

// The search text of the book lists as MATCH takes it: a date "F" written
// dd/mm/yyyy becomes its day number; empty is "*"; a text without "*"
// is trimmed and gets "*" appended.
std::string searchText(const std::string& kind, const std::string& typed);

// The last day of a statement month (month 12 ends the year).
std::int32_t lastDayOfMonth(int month, int year);
// "Marzo del 2024"; empty for a month outside 1..12.
std::string monthText(int month, int year);
std::string monthName(int month);

// A statement's summary: the marked movements reconciled now and the
// others in transit, with cheques, debit notes and tax negative.
struct Reconciliation {
    rt::Decimal deposits, credits, cheques, debits, tax;                 // marked
    rt::Decimal depositsOut, creditsOut, chequesOut, debitsOut, taxOut;  // in transit
    rt::Decimal balance;                                                 // previous reconciled balance + the marked
    rt::Decimal difference;                                              // balance - statement balance
    std::int32_t limit = 0;  // last day of the statement month when only up to it
    void recompute(const rt::Decimal& previous, const rt::Decimal& statement);
};

// Over the bank in the BAN buffer and its pending statement.
Reconciliation summarize(bool statementOnly);

// Reconciles the marked movements into the statement month of the BAN
// buffer, adds the month's balance record and moves the bank forward.
// 0 when everything was written; a failure shows its message.
int reconcile(const Reconciliation& r, bool statementOnly);

}  // namespace clinora::banks
