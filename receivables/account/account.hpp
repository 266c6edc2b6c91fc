#pragma once
// What the account window reads of a customer's documents: the movement
// rows with their totals, the ageing of the open balance, the counters'
// next numbers, and this station's marks of the documents being collected
// or credited.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/rt/decimal.hpp"

namespace clinora::receivables {

using rt::Decimal;

// "FAC", "N/D" and "GIRO": the kinds that owe, are collected and age.
bool isDebitKind(const std::string& kind);
// The kinds the Movimiento list leaves out (quotes, held invoices, returns...).
bool isListedInMovements(const std::string& kind);

// One row of the Movimiento list, from the document in the CPD buffer.
struct MovementRow {
    std::string kind;       // LOC:TIPTRAN: credit-side kinds indented by two blanks
    std::string number;     // LOC:NUMDOC
    Decimal debit, credit;  // credits negative
    int icon = 0;           // 0 none, 1 with balance, 2 settled
    bool advance = false;   // an advance note "N/CxP/A"
};
MovementRow movementRow();

struct MovementTotals {
    Decimal debits, credits, advances;                                // credits and advances negative
    Decimal balance() const { return debits + credits; }              // "Saldo movimiento:"
    Decimal customerBalance() const { return balance() + advances; }  // "Saldo cliente:"
};
// Over every listed document of the customer.
MovementTotals movementTotals(const std::string& customer);

// The open balance by age at `date`: bucket '0' not yet due, '1' 1-30 days
// overdue, '2' 31-60, '3' 61-90, '4' 91-120, '5' more.
struct AgedDocument {
    std::string number;
    std::int32_t issue = 0, due = 0;
    Decimal balance;
    char bucket = '0';
};
struct Ageing {
    Decimal notDue, overdue, days30, days60, days90, days120, over120;
    std::vector<AgedDocument> documents;  // in bucket order
    // The documents of a bucket; '*' every overdue one.
    std::vector<AgedDocument> of(char bucket) const;
};
char ageBucket(std::int32_t due, std::int32_t date);
char ageBucketOfDays(std::int64_t daysLate);
Ageing ageBalances(const std::string& customer, std::int32_t date);

// The number the next document of a counter takes (a preview: the posting
// takes its own), read from the company record.
std::int64_t nextNumber(const char* field);
// The number the next credit note takes, in the sales book or not.
std::int64_t nextCreditNoteNumber(bool salesBook);

// A document taken into the collection or credit note being prepared on
// this station, with its amount and the base and rate of its tax. The marks
// live in the station, not in the shared file, so no station clears another's.
struct Mark {
    Decimal amount, base, rate, withholdingRate;
};
class Marks {
public:
    // An amount of 0 takes the document out.
    void set(const std::string& control, const Mark& m);
    const Mark* find(const std::string& control) const;
    void clear() { marks_.clear(); }
    bool empty() const { return marks_.empty(); }
    int count() const { return int(marks_.size()); }
    Decimal total() const;
    Decimal bases() const;
    const std::map<std::string, Mark>& all() const { return marks_; }

private:
    std::map<std::string, Mark> marks_;
};
Marks& paymentMarks();
Marks& creditMarks();

}  // namespace clinora::receivables
