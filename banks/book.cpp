/*
 * Releases deferred movements and reconciles monthly statements for one bank, apart from the
 * windows. Movements are walked through MOVALIAS and its buffer AMOV, while the bank's totals go
 * through the shared BAN buffer. A reconciliation takes two steps: summarize adds up the marked
 * and unmarked movements for the statement in BAN, then reconcile stores those totals together
 * with the movement flags and the bank's new balance. The date and text helpers serve these steps
 * as well as searches and captions.
 */
#include "banks/book.hpp"

#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/movbanco.hpp"
#include "core/dictionary/files/saldobancos.hpp"
#include "core/forms/banks/bank_list.hpp"
#include "core/forms/banks/movement_save.hpp"
#include "core/shared/transaction.hpp"
#include "platform/data/errorclass.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/text.hpp"

namespace clinora::banks {

namespace {

using core::AMOV;
using core::BAN;
using core::MOV;
using core::SAB;

using rt::dec;

// The first deferred movement of the bank in release-date order, in AMOV.
bool firstDeferred(const std::string& bank) {
    // Positions at the lowest key with this bank, deferred flag 1 and release date 0, then reads
    // one record. When the bank has no deferred movement the record found can be a neighbour with
    // another bank or flag, so callers pair this with dueIn.
    data::RecordFile& f = core::MOVALIAS.file();
    core::MOVALIAS.buffer().clear();
    AMOV.CODIGO = bank;
    AMOV.DIFERIDO = 1;
    AMOV.FECHALIB = 0;
    return f.setKeyFrom(AMOV.KEYMOV05) == 0 && f.next() == 0;
}

// Turns down such a neighbouring record; a release date equal to `day` already counts as due.
bool dueIn(const std::string& bank, std::int32_t day) {
    return AMOV.CODIGO.get() == bank && AMOV.DIFERIDO == 1 && AMOV.FECHALIB.get() <= day;
}

}  // namespace

bool hasDueDeferred(const std::string& bank, std::int32_t day) {
    core::banks::OpenFiles open({}, {&core::MOVALIAS});
    // One read is enough: in release-date order, if the earliest deferred movement is not due, no
    // later one is.
    return firstDeferred(bank) && dueIn(bank, day);
}

int releaseDeferred(const std::string& bank, std::int32_t day) {
    core::banks::OpenFiles open({}, {&core::MOVALIAS, &core::BANCOS});
    int released = 0;
    // Searches from the start on every pass. Clearing DIFERIDO takes the written movement out of
    // the deferred range, so the next search finds the one after it; without that write the loop
    // would meet the same movement again.
    while (firstDeferred(bank) && dueIn(bank, day)) {
        const int rc = core::withinTransaction({&core::BANCOS.file(), &core::MOVALIAS.file()}, [&] {
            BAN.CODIGO = bank;
            const std::string kind = AMOV.TIPOREF.get();
            // A kind that moves no balances skips the bank record and just loses its deferred
            // flag.
            if (core::banks::movesBalances(kind)) {
                if (int r = core::BANCOS.file().get(BAN.KEYBAN01)) return r;
                // The movement's tax travels with its credit: credits of 1000 with a MONTOIDB of 5
                // pass 1005.
                core::banks::releaseInBank(kind, AMOV.DEBITOS.get(), AMOV.CREDITOS.get() + AMOV.MONTOIDB.get());
                if (int r = core::BANCOS.file().put()) {
                    core::banks::errors().FileError("Actualizando archivo de bancos.|El proceso se cancelará|");
                    return r;
                }
            }
            AMOV.DIFERIDO = 0;
            AMOV.FECHALIB = AMOV.FECHA.get();
            return core::MOVALIAS.file().put();
        });
        if (rc != 0) break;
        ++released;
    }
    return released;
}

std::string searchText(const std::string& kind, const std::string& typed) {
    std::string v(rt::clip(typed));
    // "05/03/2024" gives d 5, m 3 and y 2024 from positions 0, 3 and 6, then the day number of 5
    // March with "*" after it. A date text under ten characters stays as typed.
    if (kind == "F" && v.size() >= 10) {
        const int d = std::atoi(v.substr(0, 2).c_str()), m = std::atoi(v.substr(3, 2).c_str()),
                  y = std::atoi(v.substr(6, 4).c_str());
        v = std::to_string(rt::date(m, d, y));
    }
    if (v.empty()) return "*";
    if (v.find('*') == std::string::npos) v = std::string(rt::trim(v)) + "*";
    return v;
}

std::int32_t lastDayOfMonth(int month, int year) {
    // The first day of the next month less one, which settles leap years: month 2 of 2024 is 1
    // March less one, 29 February.
    return month >= 12 ? rt::date(1, 1, year + 1) - 1 : rt::date(month + 1, 1, year) - 1;
}

std::string monthName(int month) {
    static const char* names[] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                  "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    return month >= 1 && month <= 12 ? names[month - 1] : "";
}

std::string monthText(int month, int year) {
    if (month < 1 || month > 12) return {};
    return monthName(month) + " del " + std::to_string(year);
}

void Reconciliation::recompute(const rt::Decimal& previous, const rt::Decimal& statement) {
    // Outgoing totals are already negative, so everything is added. A previous balance of 1000
    // with deposits 500, cheques -200 and tax -1 gives 1299; against a statement of 1300 the
    // difference is -1.
    balance = previous + deposits + credits + cheques + debits + tax;
    difference = balance - statement;
}

Reconciliation summarize(bool statementOnly) {
    Reconciliation r;
    const bool tax = BAN.IDB == 1;
    if (statementOnly) r.limit = lastDayOfMonth(BAN.MESEDO, BAN.ANIOEDO);
    const std::string bank = BAN.CODIGO.get();
    core::banks::OpenFiles open({}, {&core::MOVALIAS});
    data::RecordFile& f = core::MOVALIAS.file();
    core::MOVALIAS.buffer().clear();
    AMOV.CODIGO = bank;
    // Starting at mark 0 takes in the unmarked movements and then the marked ones, up to the
    // bank's last.
    AMOV.MARCAR = 0;
    if (f.setKeyFrom(AMOV.KEYMOV03) == 0)
        while (f.next() == 0 && AMOV.CODIGO.get() == bank) {
            // Reconciled movements had their mark cleared by reconcile, so they lie in this range
            // too and must not count again.
            if (AMOV.CONCILIADA == 1 || (statementOnly && AMOV.FECHA.get() > r.limit)) continue;
            const bool marked = AMOV.MARCAR == 1;
            const std::string kind = AMOV.TIPOREF.get();
            if (kind == "DP")
                (marked ? r.deposits : r.depositsOut) += AMOV.DEBITOS.get();
            else if (kind == "NC")
                (marked ? r.credits : r.creditsOut) += AMOV.DEBITOS.get();
            else if (kind == "CH")
                (marked ? r.cheques : r.chequesOut) -= AMOV.CREDITOS.get();
            else if (kind == "ND")
                (marked ? r.debits : r.debitsOut) -= AMOV.CREDITOS.get();
            // Tax has its own totals beside those of the kinds, and just for a bank with IDB 1.
            if (tax && core::banks::takesOut(kind)) (marked ? r.tax : r.taxOut) -= AMOV.MONTOIDB.get();
        }
    r.recompute(BAN.SALANTCON.get(), BAN.SALDOEDO.get());
    return r;
}

// `r` must come from summarize with the same statementOnly and with the marks unchanged since: its
// totals are stored as given, while the movements are looked up afresh here.
int reconcile(const Reconciliation& r, bool statementOnly) {
    data::ErrorClass& errors = core::banks::errors();
    core::banks::OpenFiles open({}, {&core::MOVALIAS, &core::BANCOS, &core::SALDOBANCOS});
    const std::string bank = BAN.CODIGO.get();
    // The statement as keyed, whatever the stored record says of it.
    const int month = BAN.MESEDO, year = BAN.ANIOEDO;
    const rt::Decimal statement = BAN.SALDOEDO.get();
    const std::int32_t closing = lastDayOfMonth(month, year);
    return core::withinTransaction(
        {&core::BANCOS.file(), &core::MOVALIAS.file(), &core::SALDOBANCOS.file()}, [&]() -> int {
            if (int rc = core::BANCOS.file().get(BAN.KEYBAN01)) {
                errors.FileError("Leyendo archivo de bancos.|El proceso se cancelará|");
                return rc;
            }
            const std::int32_t previousDate = BAN.FECHACON.get();
            const rt::Decimal previousBalance = BAN.SALANTCON.get();
            data::RecordFile& f = core::MOVALIAS.file();
            for (;;) {
                core::MOVALIAS.buffer().clear();
                AMOV.CODIGO = bank;
                AMOV.MARCAR = 1;
                // Each reconciled movement leaves the marked range: start again.
                bool found = false;
                if (f.setKeyFrom(AMOV.KEYMOV03) == 0)
                    while (f.next() == 0 && AMOV.CODIGO.get() == bank && AMOV.MARCAR == 1) {
                        // Marked movements after the limit keep their mark for a later statement.
                        // The outer loop ends once a pass meets nothing else.
                        if (AMOV.CONCILIADA == 1 || (statementOnly && AMOV.FECHA.get() > r.limit)) continue;
                        found = true;
                        break;
                    }
                if (!found) break;
                AMOV.CONCILIADA = 1;
                AMOV.MARCAR = 0;
                AMOV.FECHACON = closing;
                if (AMOV.DIFERIDO == 1) {
                    // This changes the BAN buffer; the put at the end stores the sum of these
                    // releases along with the new reconciled balance.
                    core::banks::releaseInBank(AMOV.TIPOREF.get(), AMOV.DEBITOS.get(),
                                               AMOV.CREDITOS.get() + AMOV.MONTOIDB.get());
                    AMOV.DIFERIDO = 0;
                    AMOV.FECHALIB = AMOV.FECHA.get();
                }
                if (int rc = f.put()) {
                    errors.FileError("Actualizando archivo de movimiento bancos.|El proceso se cancelará|");
                    return rc;
                }
            }
            core::SALDOBANCOS.buffer().clear();
            SAB.CODIGO = bank;
            SAB.FECHACON = closing;
            SAB.ANIOCON = year;
            SAB.MESCON = month;
            SAB.FECHACONANT = previousDate;
            SAB.SALDOCONANT = dec(previousBalance);
            SAB.DEPOCON = dec(r.deposits);
            SAB.NCCON = dec(r.credits);
            SAB.CHCON = dec(r.cheques);
            SAB.NDCON = dec(r.debits);
            SAB.SALDOCONACT = dec(r.balance);
            SAB.SALDOEDOCTA = dec(statement);
            SAB.DEPOTRA = dec(r.depositsOut);
            SAB.NCTRA = dec(r.creditsOut);
            SAB.CHTRA = dec(r.chequesOut);
            SAB.NDTRA = dec(r.debitsOut);
            SAB.SALLIBROACT = dec(BAN.SALACTLIB.get());
            SAB.IDBCON = dec(r.tax);
            SAB.IDBTRA = dec(r.taxOut);
            if (int rc = core::SALDOBANCOS.file().add()) {
                errors.FileError("Agregando Histórico de saldos.");
                return rc;
            }
            // The balance reached becomes the starting point of the next statement, and the keyed
            // month, year and balance are emptied.
            BAN.SALANTCON = dec(r.balance);
            BAN.MESEDO = 0;
            BAN.ANIOEDO = 0;
            BAN.SALDOEDO = dec(0);
            BAN.FECHACON = closing;
            if (int rc = core::BANCOS.file().put()) {
                errors.FileError("Actualizando archivo de bancos.");
                return rc;
            }
            return 0;
        });
}

}  // namespace clinora::banks
