// The sales book of a month of 100 invoices (three lines each, rates A, B and
// exempt; taxpayers and final consumers), with none or 5,000 invoices of
// other months around it, against the same work done with the C API on
// copies of the engine's own tables (every column and key): both work files
// emptied, the month's headers read in date order, each one's customer read
// by its key and its lines by its control, one book line written per
// invoice, the lines counted. Figures are kept in docs/performance.md.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/figures.hpp"
#include "bench/raw_sqlite.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/templibroventas.hpp"
#include "core/dictionary/files/templibroventas1.hpp"
#include "core/dictionary/globals.hpp"
#include "core/startup/startup.hpp"
#include "platform/rt/date.hpp"
#include "reports/books/sales_book.hpp"

using namespace clinora;
using namespace clinora::core;

namespace {

constexpr int kInvoices = 100;
// Tied to the rates listed in invoice(): a higher count would leave null pointers there for
// Decimal::parse.
constexpr int kLines = 3;
constexpr int kCustomers = 20;
// Set through runInFolder in main; the Station reads it when it is built, so it must be filled
// before the first benchmark runs.
std::string g_root;

std::string tableOf(const FileHandle& f) { return bench::tableOf(f.file().name()); }

// A fixture whose records did not all go in measures another book.
void added(const FileHandle& f) {
    // add() answers 0 when the record went in; anything else ends the whole run.
    if (f.file().add() == 0) return;
    std::fprintf(stderr, "a record of %s was not added\n", f.file().name().c_str());
    std::exit(1);
}

// Rows of a table of the engine's database, to check what the fixture holds.
int rows(sqlite3* db, const std::string& table) {
    sqlite3_stmt* st = bench::rawPrepare(db, "SELECT COUNT(*) FROM \"" + table + "\"");
    sqlite3_step(st);
    const int n = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return n;
}

// Holds the same book data twice: in the engine's own files under g_root, and as table copies
// behind `db` for the hand-written loop. Both must hold the same invoices, or the ratio compares
// different work.
struct Station {
    sqlite3* db = nullptr;
    int others = 0;  // invoices of other months stored so far
    std::string header, line, party, book, summary;

    Station() {
        std::filesystem::create_directories(g_root + "/programa");
        std::filesystem::create_directories(g_root + "/datos");
        // The settings must be on disk before coremod_Load is given this folder.
        std::ofstream(g_root + "/programa/Suite.ini")
            << "[Sistemas]\nRutaDatos=" << g_root << "/datos\nIVAA=16\nIVAB=8\nIVAC=31\n";
        if (coremod_Load({g_root + "/programa"}) != LoadResult::Ready)
            std::fprintf(stderr, "no station\n"), std::exit(1);
        GLO.RUTAPROG = g_root + "/programa";
        for (const FileHandle* h : {&CPDOCUML, &DETMOVML, &PROCLIML, &TEMPLIBROVENTAS, &TEMPLIBROVENTAS1})
            h->access().Open();
        header = tableOf(CPDOCUML), line = tableOf(DETMOVML), party = tableOf(PROCLIML);
        book = tableOf(TEMPLIBROVENTAS), summary = tableOf(TEMPLIBROVENTAS1);
        // One transaction around all 420 records (20 customers, 100 headers, 300 lines), ended by
        // the commit below, rather than one for each add.
        data::logout(5, {&PROCLIML.file(), &CPDOCUML.file(), &DETMOVML.file()});
        for (int c = 0; c < kCustomers; ++c) {
            PROCLIML.buffer().clear();
            PRO.TIPREG = 1;
            PRO.CODIGO = "C" + std::to_string(c);
            PRO.NOMBRE = "Cliente " + std::to_string(c);
            // Even customers are taxpayers and odd ones final consumers. Invoice i goes to
            // customer i % 20, so the month splits into 50 invoices of each kind and both sides of
            // the book get filled.
            PRO.TIPOCLI = c % 2 ? "Consumidor Final" : "Contribuyente";
            added(PROCLIML);
        }
        // The days run 1 to 30 and start over: invoice 0 is of September 1, invoice 29 of
        // September 30, invoice 30 of September 1 again. All 100 fall within the month the
        // benchmarks ask for.
        for (int i = 0; i < kInvoices; ++i) invoice("M" + std::to_string(10000 + i), rt::date(9, 1 + i % 30, 2026), i);
        data::commit();
        for (const FileHandle* h : {&CPDOCUML, &DETMOVML, &PROCLIML, &TEMPLIBROVENTAS, &TEMPLIBROVENTAS1})
            h->access().Close();
        db = bench::rawOpen(g_root);
        // The header, line and customer tables live in the datos database, the two work tables in
        // the programa one; the copies all end up in the single database behind `db`.
        bench::copyTables(db, g_root + "/datos/clinora.db", {header, line, party}, true);
        bench::copyTables(db, g_root + "/programa/clinora.db", {book, summary}, false);
    }
    ~Station() { sqlite3_close(db); }

    // Stores one header and its lines through the engine's shared record buffers. The caller must
    // have opened CPDOCUML and DETMOVML, and wraps the calls in a transaction. Each buffer is
    // cleared first so that no field of the previous record carries over.
    static void invoice(const std::string& control, std::int32_t day, int i) {
        CPDOCUML.buffer().clear();
        // The hand-written loop takes the last two characters of the control as the NROCAJA of the
        // book line, here 01.
        CPD.CONTROL = control + "01";
        CPD.TIPTRAN = "FAC";
        CPD.TIPREG = 1;
        CPD.CODIGO = "C" + std::to_string(i % kCustomers);
        CPD.FECEMIS = day;
        CPD.NUMREF = std::to_string(1000 + i);
        CPD.NOMBRE = "Cliente " + std::to_string(i % kCustomers);
        CPD.RIF = "J-" + std::to_string(i);
        // The sum of the three lines below: 116 at rate 16, 108 at rate 8 and 100 exempt.
        CPD.MONTOTOT = rt::Value(rt::Decimal(324));
        added(CPDOCUML);
        const char* rates[kLines] = {"16", "8", "0"};
        for (int l = 0; l < kLines; ++l) {
            DETMOVML.buffer().clear();
            DET.CONTROL = control + "01";
            // Every line its own stamp, as the saver gives them: the stamp is a unique key.
            static int stamp = 0;
            // The counter is static, so it runs on from the month's invoices into those
            // otherMonths adds later.
            DET.FECHORA = std::to_string(1000000 + ++stamp);
            DET.CODPRO = "P" + std::to_string((i * kLines + l) % 500);
            DET.CANTIDAD = rt::Value(rt::Decimal(1));
            DET.PRECOSUNI = rt::Value(rt::Decimal(100));
            DET.IMPPOR = rt::Value(rt::Decimal::parse(rates[l]));
            // With one unit at 100 the tax amount equals the rate, so the same text serves for
            // both fields.
            DET.MONTOIMP = rt::Value(rt::Decimal::parse(rates[l]));
            DET.TOTAL = rt::Value(rt::Decimal(100) + rt::Decimal::parse(rates[l]));
            added(DETMOVML);
        }
    }
    // Invoices of August and October, with their lines, in both stores.
    void otherMonths(int count) {
        // Only ever adds: once 5000 are stored, a call with 0 leaves them in place. The benchmarks
        // must therefore be registered from the smallest size to the largest.
        if (others >= count) return;
        for (const FileHandle* h : {&CPDOCUML, &DETMOVML}) h->access().Open();
        data::logout(5, {&CPDOCUML.file(), &DETMOVML.file()});
        // `others` is both the loop counter and the lasting total, so a larger count later goes on
        // where this one stopped. Odd numbers fall in August and even ones in October, on days 1
        // to 28, outside the range of the book.
        for (; others < count; ++others)
            invoice("O" + std::to_string(100000 + others), rt::date(others % 2 ? 8 : 10, 1 + others % 28, 2026),
                    others);
        data::commit();
        for (const FileHandle* h : {&CPDOCUML, &DETMOVML}) h->access().Close();
        // The copies are emptied and filled again whole from the engine's tables, not topped up,
        // so the month's own rows are not doubled.
        bench::rawExec(db, "DELETE FROM \"" + header + "\"; DELETE FROM \"" + line + "\"");
        sqlite3_close(db);
        db = bench::rawOpen(g_root);
        // SELECT * pairs columns by position, which holds because the copies have the engine's
        // columns. COMMIT comes before DETACH, as SQLite refuses to detach inside a transaction.
        bench::rawExec(db, "ATTACH DATABASE '" + g_root + "/datos/clinora.db' AS eng; BEGIN; INSERT INTO \"" + header +
                               "\" SELECT * FROM eng.\"" + header + "\"; INSERT INTO \"" + line +
                               "\" SELECT * FROM eng.\"" + line + "\"; COMMIT; DETACH DATABASE eng");
        // For 5000 other invoices this expects 5100 headers and 15300 lines.
        if (rows(db, header) != kInvoices + count || rows(db, line) != (kInvoices + count) * kLines) {
            std::fprintf(stderr, "the fixture holds %d invoices and %d lines\n", rows(db, header), rows(db, line));
            std::exit(1);
        }
    }
};

// Built on the first call, when g_root is already set, and shared by all the benchmarks. They call
// it before their timed loop, so the fixture's cost is not measured.
Station& station() {
    static Station s;
    return s;
}

void BM_SalesBook(benchmark::State& state) {
    Station& s = station();
    s.otherMonths(int(state.range(0)));
    for (auto _ : state) {
        const int n = reports::BuildSalesBookLines(rt::date(9, 1, 2026), rt::date(9, 30, 2026));
        // The call's result is compared with the month's 100 invoices, so a book that took in
        // other months or lost an invoice is not reported as a time.
        if (n != kInvoices) {
            state.SkipWithError("wrong book");
            break;
        }
    }
}

// The same reads and writes by hand in one transaction: the rates as the
// book sums them (A 16 on the taxpayer's or consumer's side, exempt), one
// INSERT a book line with the columns the book sets.
void BM_SalesBook_Raw(benchmark::State& state) {
    Station& s = station();
    s.otherMonths(int(state.range(0)));
    // Read only after otherMonths, which closes the connection and opens a new one when it adds
    // invoices.
    sqlite3* db = s.db;
    auto q = [](const std::string& t) { return "\"" + t + "\""; };
    // The loop below reads these columns by position, 0 for CONTROL to 11 for NROCONTROLCOMPRA, so
    // their order must stay. _id comes last in the sort to settle the order of equal keys.
    sqlite3_stmt* docs = bench::rawPrepare(
        db,
        "SELECT CONTROL, TIPTRAN, TIPREG, CODIGO, FECEMIS, NUMREF, NOMBRE, RIF, TIPODOC, AFECTALIBRO, COM_FISCAL, "
        "NROCONTROLCOMPRA FROM " +
            q(s.header) +
            " WHERE FECEMIS >= ?1 AND FECEMIS <= ?2 AND (FECEMIS <> 0 OR \"TIPTRAN~F\" <> '' OR TIPREG <> 0) "
            "ORDER BY FECEMIS, \"TIPTRAN~F\", TIPREG, _id");
    sqlite3_stmt* party = bench::rawPrepare(db, "SELECT TIPOCLI FROM " + q(s.party) +
                                                    " WHERE TIPREG = 1 AND \"CODIGO~F\" = ?1 AND (TIPREG <> 0 OR "
                                                    "\"CODIGO~F\" <> '')");
    sqlite3_stmt* lines = bench::rawPrepare(
        db, "SELECT IMPPOR, TOTAL, CANTIDAD, PRECOSUNI, MONTOIMP FROM " + q(s.line) +
                " WHERE \"CONTROL~F\" = ?1 AND (\"CONTROL~F\" <> '' OR \"CODPRO~F\" <> '') ORDER BY \"CONTROL~F\", "
                "\"CODPRO~F\", _id");
    // Parameters 7 to 10 are the taxpayer's four sums and 11 to 14 the same four in the NO_
    // columns; the side offset below relies on this order. ?2 and ?3 each fill a column and its ~F
    // twin.
    sqlite3_stmt* add = bench::rawPrepare(
        db, "INSERT INTO " + q(s.book) +
                " (TIPREG, FECHALIBRO, NROCAJA, \"NROCAJA~F\", NRODOC_DESDE, NRODOC_HASTA, TIPODOC, NRODOC, "
                "\"NRODOC~F\", TIPOCLI, RAZONSOCIAL, RIFCED, CONEXENTAS, "
                "CONBASE_A, CONIVA_A, CONBASEIVA_A, NO_CONEXENTAS, NO_CONBASE_A, NO_CONIVA_A, NO_CONBASEIVA_A, "
                "TIPTRAN, NROCONTROLCOMPRA) VALUES (1, ?1, ?2, ?2, '0', '0', 1, ?3, ?3, ?4, ?5, ?6, ?7, ?8, "
                "?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16)");
    sqlite3_stmt* count = bench::rawPrepare(db, "SELECT COUNT(*) FROM " + q(s.book));
    const std::int32_t from = rt::date(9, 1, 2026), to = rt::date(9, 30, 2026);
    using bench::bindText;
    using bench::columnText;
    for (auto _ : state) {
        // Each iteration empties the work tables first, so the count at the end is that of one
        // book and not of several.
        bench::rawExec(db, "BEGIN IMMEDIATE; DELETE FROM " + q(s.book) + "; DELETE FROM " + q(s.summary));
        sqlite3_bind_int(docs, 1, from);
        sqlite3_bind_int(docs, 2, to);
        while (sqlite3_step(docs) == SQLITE_ROW) {
            if (columnText(docs, 1) != "FAC" || sqlite3_column_int(docs, 2) != 1 || sqlite3_column_int(docs, 8) == 3 ||
                sqlite3_column_int(docs, 9) != 0)
                continue;
            const std::string control = columnText(docs, 0);
            bindText(party, 1, columnText(docs, 3));
            if (sqlite3_step(party) != SQLITE_ROW) {
                // A statement that has returned a row must be reset before it can be bound again,
                // hence the reset on both ways out of this lookup.
                sqlite3_reset(party);
                continue;
            }
            const std::string kind = columnText(party, 0);
            sqlite3_reset(party);
            const bool taxpayer = kind == "Contribuyente";
            // Exempt, base A, tax A on the customer's side (the columns as
            // the book keeps them: hundredths).
            std::array<std::int64_t, 3> sums{};
            bindText(lines, 1, control);
            while (sqlite3_step(lines) == SQLITE_ROW) {
                // Rates are in hundredths too: 16 is stored as 1600. The line at 8 (800) matches
                // neither branch, so it is read but not summed.
                const std::int64_t rate = sqlite3_column_int64(lines, 0);
                if (rate == 0) {
                    sums[0] += sqlite3_column_int64(lines, 1);
                } else if (rate == 1600) {
                    // Quantity times price carries three places more than the hundredths kept
                    // here, and the division drops them. Each invoice ends with 10000 exempt,
                    // 10000 base and 1600 tax, that is 100.00, 100.00 and 16.00.
                    sums[1] += sqlite3_column_int64(lines, 2) * sqlite3_column_int64(lines, 3) / 1000;
                    sums[2] += sqlite3_column_int64(lines, 4);
                }
            }
            sqlite3_reset(lines);
            sqlite3_bind_int(add, 1, sqlite3_column_int(docs, 4));
            // Needs a control of at least two characters, or substr throws; M1000001 gives 01.
            bindText(add, 2, control.substr(control.size() - 2));
            char number[16];
            // Padded with zeros to ten digits: 1000 becomes 0000001000.
            std::snprintf(number, sizeof number, "%010d", std::atoi(columnText(docs, 5).c_str()));
            bindText(add, 3, number);
            bindText(add, 4, kind);
            bindText(add, 5, columnText(docs, 6));
            bindText(add, 6, columnText(docs, 7));
            // SQLite keeps bindings from one execution to the next, so all eight sums are zeroed
            // first; otherwise the previous invoice's figures would stay on the side this customer
            // does not use.
            for (int c = 0; c < 8; ++c) sqlite3_bind_int64(add, 7 + c, 0);
            const int side = taxpayer ? 0 : 4;
            sqlite3_bind_int64(add, 7 + side, sums[0]);
            sqlite3_bind_int64(add, 8 + side, sums[1]);
            sqlite3_bind_int64(add, 9 + side, sums[2]);
            sqlite3_bind_int64(add, 10 + side, sums[1] + sums[2]);
            bindText(add, 15, "FAC");
            bindText(add, 16, columnText(docs, 11));
            bench::rawDone(db, add);
        }
        sqlite3_reset(docs);
        // Counted before COMMIT: the connection sees its own uncommitted rows, and the count
        // belongs to the timed work.
        sqlite3_step(count);
        const int n = sqlite3_column_int(count, 0);
        sqlite3_reset(count);
        bench::rawExec(db, "COMMIT");
        if (n != kInvoices) {
            state.SkipWithError("wrong raw book");
            break;
        }
    }
    // Also reached after the break above. Statements left open would keep sqlite3_close from
    // closing the connection.
    for (sqlite3_stmt* st : {docs, party, lines, add, count}) sqlite3_finalize(st);
}

}  // namespace

// Each size's pair in turn: the other months are added before the second.
BENCHMARK(BM_SalesBook)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(clinora::bench::repeats());
BENCHMARK(BM_SalesBook_Raw)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(clinora::bench::repeats());
BENCHMARK(BM_SalesBook)->Arg(5000)->Unit(benchmark::kMillisecond)->Repetitions(clinora::bench::repeats());
BENCHMARK(BM_SalesBook_Raw)->Arg(5000)->Unit(benchmark::kMillisecond)->Repetitions(clinora::bench::repeats());

int main(int argc, char** argv) {
    return clinora::bench::runInFolder(argc, argv, "salesbook", g_root, [](const clinora::bench::Figures& f) {
        // The suffixes are the Arg values of the registrations above, as the library adds them to
        // the names; a new size needs its suffix here to be compared.
        for (const char* n : {"/0", "/5000"})
            f.ratio(std::string("BM_SalesBook") + n, std::string("BM_SalesBook_Raw") + n, 5.0,
                    "the same reads and writes by hand");
    });
}
