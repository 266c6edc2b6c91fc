/*
 * Works out the movement rows, totals, ageing and tax entries of the payables window. The document
 * scans share one pattern over the global CPD record: clear the buffer, set party type 0 and the
 * supplier, position by KEYCPD02, and read until either field changes. movementRow reads whatever
 * document CPD holds, so accountTotals calls it straight after a successful next(). The entry
 * functions at the end work on their arguments alone.
 */
#include "payables/account/account.hpp"

#include <algorithm>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/shared/ageing.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/text.hpp"

namespace clinora::payables {

using namespace core;

// Listing is the default: a kind not named here appears in the list and counts in the totals.
bool listedInMovements(std::string_view kind) {
    for (const char* k : {"DEVxFAC", "N/E", "PED", "DEVxN/E", "SOL"})
        if (kind == k) return false;
    return true;
}

MovementRow movementRow() {
    MovementRow r;
    const std::string kind = CPD.TIPTRAN.get();
    // These kinds stand as documents of their own, under their own reference; the others are
    // indented and show NUMDOC, or NUMREF when that is blank.
    const bool origin = kind == "FAC" || kind == "N/C" || kind == "N/DxP/A" || kind == "GIRO";
    r.advance = kind == "N/DxP/A";
    if (!origin) {
        r.debit = CPD.MONTOTOT.get();
        r.number = rt::blank(CPD.NUMDOC.get()) ? CPD.NUMREF.get() : CPD.NUMDOC.get();
        r.kind = "  " + kind;
    } else {
        r.number = CPD.NUMREF.get();
        r.kind = kind;
        // The sign carries the side: an invoice of 100.00 gives credit -100.00 and an applied
        // document of 40.00 gives debit 40.00, so movement() is -60.00.
        if (r.advance)
            r.debit = CPD.MONTOTOT.get();
        else
            r.credit = -CPD.MONTOTOT.get();
    }
    // An N/D is indented like an applied document, yet its balance is tracked, so it gets an icon
    // too.
    if (origin || kind == "N/D") r.icon = CPD.MONTOSAL.get().isZero() ? 2 : 1;
    return r;
}

AccountTotals accountTotals(const std::string& supplier) {
    AccountTotals t;
    const int cleared = withinTransaction({&CPDOCUML.file()}, [&] {
        // Each run of the body starts from zero; a second run would otherwise add to the sums of
        // the first.
        t = {};
        data::RecordFile& f = CPDOCUML.file();
        CPDOCUML.buffer().clear();
        CPD.TIPREG = 0;
        CPD.CODIGO = supplier;
        std::vector<data::Position> scratch;
        if (f.setKeyFrom(CPD.KEYCPD02) == 0)
            while (f.next() == 0 && CPD.TIPREG.get() == 0 && CPD.CODIGO.get() == supplier) {
                if (!listedInMovements(CPD.TIPTRAN.get())) continue;
                const MovementRow r = movementRow();
                (r.advance ? t.advances : t.debit) += r.debit;
                t.credit += r.credit;
                // Only the position is noted here, so that no get() or put() comes between two
                // next() calls of the scan.
                if (!CPD.TEMP_BASE_IMP.get().isZero() || !CPD.TEMP_PORIMP.get().isZero())
                    scratch.push_back(f.position());
            }
        for (const auto& p : scratch)
            if (f.get(p) == 0) {
                CPD.TEMP_BASE_IMP = rt::Value(Decimal(0));
                CPD.TEMP_PORIMP = rt::Value(Decimal(0));
                if (int rc = f.put()) return rc;
            }
        return 0;
    });
    // The totals are returned all the same: a put() that fails comes after the summing.
    if (cleared != 0) tellFailedWrite("Los montos de trabajo de los pagos del proveedor no volvieron a cero.");
    return t;
}

Ageing computeAgeing(const std::string& supplier, Long today) {
    Ageing a;
    (void)withinTransaction({&CPDOCUML.file()}, [&] {  // a read: nothing to keep or undo
        data::RecordFile& f = CPDOCUML.file();
        CPDOCUML.buffer().clear();
        CPD.TIPREG = 0;
        CPD.CODIGO = supplier;
        if (f.setKeyFrom(CPD.KEYCPD02) != 0) return 0;
        while (f.next() == 0 && CPD.TIPREG.get() == 0 && CPD.CODIGO.get() == supplier) {
            const std::string kind = CPD.TIPTRAN.get();
            const Decimal open = CPD.MONTOSAL.get();
            // Kinds that are not aged, and settled documents, stay out of both the sums and the
            // list.
            if ((kind != "FAC" && kind != "N/D" && kind != "GIRO") || open.isZero()) continue;
            // Day numbers, so the difference is in days; a document due today gives 0 and is not
            // yet overdue.
            const long d = long(today) - long(CPD.FECVENC.get());
            AgedDocument doc{CPD.NUMREF.get(), CPD.FECEMIS.get(), CPD.FECVENC.get(), open, '0'};
            if (d <= 0) {
                a.notDue += open;
            } else {
                a.overdue += open;
                const int bucket = ageBand(d);
                // In band order, so ageBand must give 1 to 5: band 3 adds to d90 and marks the
                // document '3'.
                Decimal* const sums[] = {&a.d30, &a.d60, &a.d90, &a.d120, &a.over120};
                *sums[bucket - 1] += open;
                doc.mark = char('0' + bucket);
            }
            a.documents.push_back(doc);
        }
        return 0;
    });
    // Stable, so documents with the same mark keep the order of the key.
    std::stable_sort(a.documents.begin(), a.documents.end(),
                     [](const AgedDocument& x, const AgedDocument& y) { return x.mark < y.mark; });
    return a;
}

std::vector<AgedDocument> agedIn(const Ageing& a, char bucket) {
    std::vector<AgedDocument> v;
    for (const auto& d : a.documents)
        if (bucket == 'V' ? d.mark != '0' : d.mark == bucket) v.push_back(d);
    return v;
}

namespace {

// The number a text holds: thousands separators and other marks left out.
Decimal numberIn(std::string_view text) {
    // "1,234.50" gives 1234.50, and a percent sign drops out the same way; text that does not
    // parse counts as 0.
    std::string digits;
    for (char c : text)
        if ((c >= '0' && c <= '9') || c == '.' || c == '-') digits.push_back(c);
    bool ok = false;
    const Decimal d = Decimal::parse(digits, &ok);
    return ok ? d : Decimal(0);
}

}  // namespace

AmountEntry amountOrPercent(std::string_view text, const Decimal& cap, const Decimal& percentOf,
                            const AmountRules& rules) {
    AmountEntry e;
    const std::string t(rt::trim(text));
    const bool leading = rules.leadingMarks && !t.empty() && t.front() == '%';
    // Looked at only when no leading mark was taken, so "%16%" follows the leading rule and its
    // message.
    const bool trailing = !leading && !t.empty() && t.back() == '%';
    const Decimal hundred(100);
    if (!leading && !trailing) {
        e.amount = numberIn(t).round(2);
        // A refused entry leaves amount and rate at 0, with the message in `refusal`.
        if (e.amount > cap) {
            e.refusal = rules.tooMuch;
            e.amount = Decimal(0);
            return e;
        }
        // The rate stays 0 when there is no base to divide by; 40.00 of 250.00 gives 16.00.
        if (!e.amount.isZero() && !percentOf.isZero()) e.rate = (e.amount * hundred / percentOf).round(2);
        return e;
    }
    e.rate = numberIn(t).round(2);
    if (e.rate > hundred) {
        e.refusal = leading ? rules.leadingAbove100 : rules.trailingAbove100;
        e.rate = Decimal(0);
        return e;
    }
    // Uses the rate already rounded to two decimals: "16%" of 250.00 gives 40.00.
    e.amount = (percentOf * e.rate / hundred).round(2);
    return e;
}

}  // namespace clinora::payables
