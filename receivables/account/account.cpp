/*
 * Reads a customer's documents and turns them into movement rows, debit and credit totals and
 * balances by age, and keeps the marks set on documents for payments and credits. Totals and
 * ageing walk the documents through one alias reader, while a single row comes from the caller's
 * current CPD record. Row and totals share one rule for which side an amount falls on, so they
 * agree. The number helpers read a counter without advancing it.
 */
#include "receivables/account/account.hpp"

#include <algorithm>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/shared/ageing.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/text.hpp"
#include "platform/rt/value.hpp"
#include "receivables/saving/saving.hpp"

namespace clinora::receivables {

using namespace core;

namespace {

using rt::clipped;

// Runs `fn` on every document of the customer in KEYCPD02 order, read
// through the alias so the caller's CPD buffer keeps its document.
template <class Fn>
void eachDocument(const std::string& customer, Fn fn) {
    data::RecordFile& f = CPDALIAS.file();
    const bool opened = !f.isOpen();
    // When the file cannot be opened `fn` is not called, so totals and ageing come out empty.
    if (opened && f.openOrCreate()) return;
    CPDALIAS.buffer().clear();
    ACP.TIPREG = 1;
    ACP.CODIGO = customer;
    if (f.setKeyFrom(ACP.KEYCPD02) == 0)
        while (f.next() == 0 && ACP.TIPREG == 1 && rt::clip(ACP.CODIGO.get()) == rt::clip(customer)) fn();
    if (opened) f.close();
}

}  // namespace

bool isDebitKind(const std::string& kind) { return kind == "FAC" || kind == "N/D" || kind == "GIRO"; }

bool isListedInMovements(const std::string& kind) {
    // A list of exceptions: a kind not named here, even an unknown one, is listed.
    static const char* const kLeftOut[] = {"DEVxFAC", "N/E", "PRE", "FACxESP", "PEDxCLI", "DEVxN/E"};
    for (const char* k : kLeftOut)
        if (kind == k) return false;
    return true;
}

namespace {

MovementRow rowOf(const std::string& kind, const Decimal& total, const Decimal& balance, const std::string& numref,
                  const std::string& numdoc) {
    MovementRow r;
    if (isDebitKind(kind)) {
        r.debit = total;
        r.number = numref;
        r.kind = kind;
    } else if (kind == "N/CxP/A") {
        // Negated, so a stored total of -50 becomes a credit of 50.
        r.credit = -total;
        r.number = numref;
        r.kind = kind;
        r.advance = true;
    } else {
        r.credit = -total;
        r.number = numdoc.empty() ? numref : numdoc;
        r.kind = "  " + kind;
    }
    // Here 2 means a zero balance and 1 a balance that is not; kinds outside this test keep the
    // default icon.
    if (isDebitKind(kind) || kind == "N/C" || kind == "N/CxP/A") r.icon = balance.isZero() ? 2 : 1;
    return r;
}

}  // namespace

MovementRow movementRow() {
    return rowOf(clipped(CPD.TIPTRAN.get()), CPD.MONTOTOT.get(), CPD.MONTOSAL.get(), clipped(CPD.NUMREF.get()),
                 clipped(CPD.NUMDOC.get()));
}

MovementTotals movementTotals(const std::string& customer) {
    MovementTotals t;
    eachDocument(customer, [&] {
        const std::string kind = clipped(ACP.TIPTRAN.get());
        if (!isListedInMovements(kind)) return;
        const MovementRow r = rowOf(kind, ACP.MONTOTOT.get(), ACP.MONTOSAL.get(), "", "");
        t.debits += r.debit;
        (r.advance ? t.advances : t.credits) += r.credit;
    });
    return t;
}

// Positive when overdue: due on day 100 and seen on day 145 gives 45. Widening first keeps the
// subtraction from overflowing.
char ageBucket(std::int32_t due, std::int32_t date) { return ageBucketOfDays(std::int64_t(date) - due); }

char ageBucketOfDays(std::int64_t d) { return char('0' + core::ageBand(d)); }

Ageing ageBalances(const std::string& customer, std::int32_t date) {
    Ageing a;
    eachDocument(customer, [&] {
        if (!isDebitKind(clipped(ACP.TIPTRAN.get()))) return;
        const Decimal balance = ACP.MONTOSAL.get();
        if (balance.isZero()) return;
        const char b = ageBucket(ACP.FECVENC.get(), date);
        // The order has to match the digits of ageBucket: '0' is not due, '5' is over 120 days.
        Decimal* const buckets[] = {&a.notDue, &a.days30, &a.days60, &a.days90, &a.days120, &a.over120};
        *buckets[b - '0'] += balance;
        if (b != '0') a.overdue += balance;
        a.documents.push_back({clipped(ACP.NUMREF.get()), ACP.FECEMIS.get(), ACP.FECVENC.get(), balance, b});
    });
    // A stable sort keeps the KEYCPD02 order inside each bucket.
    std::stable_sort(a.documents.begin(), a.documents.end(),
                     [](const AgedDocument& x, const AgedDocument& y) { return x.bucket < y.bucket; });
    return a;
}

// '*' asks for all that is overdue, that is every bucket but '0'.
std::vector<AgedDocument> Ageing::of(char bucket) const {
    std::vector<AgedDocument> out;
    for (const AgedDocument& d : documents)
        if (d.bucket == bucket || (bucket == '*' && d.bucket != '0')) out.push_back(d);
    return out;
}

std::int64_t nextNumber(const char* field) {
    data::RecordFile& f = PARAMEML.file();
    const bool opened = !f.isOpen();
    if (opened && f.openOrCreate()) return 0;
    // This overwrites the shared PAR buffer, so unsaved values in it are lost.
    PARAMEML.buffer().clear();
    PAR.CONTROL = 1;
    std::int64_t n = 0;
    if (f.get(PAR.KEYPAR01) == 0) n = PARAMEML.buffer().value(field).toLong();
    if (opened) f.close();
    return n;
}

std::int64_t nextCreditNoteNumber(bool salesBook) {
    const std::int64_t n = nextNumber(creditNoteCounter(salesBook));
    return salesBook && n == 0 ? 1 : n;  // the book's counter starts at 0 on old data: 0 counts as 1
}

void Marks::set(const std::string& control, const Mark& m) {
    // A zero amount removes the mark together with its base, so neither sum counts it any more.
    if (m.amount.isZero())
        marks_.erase(control);
    else
        marks_[control] = m;
}

const Mark* Marks::find(const std::string& control) const {
    auto it = marks_.find(control);
    // Points into the list itself, so it must not be used after set() erases that mark.
    return it == marks_.end() ? nullptr : &it->second;
}

Decimal Marks::total() const {
    Decimal t;
    for (const auto& [c, m] : marks_) t += m.amount;
    return t;
}

Decimal Marks::bases() const {
    Decimal t;
    for (const auto& [c, m] : marks_) t += m.base;
    return t;
}

Marks& paymentMarks() {
    // One list for the whole program, made on first use and separate from the credit marks.
    static Marks m;
    return m;
}

Marks& creditMarks() {
    static Marks m;
    return m;
}

}  // namespace clinora::receivables
