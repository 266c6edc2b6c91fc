// Posting the 50 lines of a saved invoice (stock, costs, product statistics,
// last sale, the header's totals) in one transaction, against a raw SQLite
// transaction that reads and writes the same rows in tables made like the
// engine's (every column and key), and against one on narrow tables of its
// own. CLINORA_BENCH_FIXTURE names a folder to keep, to compare the rows
// both wrote. Figures are kept in docs/sales.md.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/figures.hpp"
#include "bench/raw_posting.hpp"
#include "bench/raw_sqlite.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/hispro.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/movprod.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/globals.hpp"
#include "core/shared/transaction.hpp"
#include "core/startup/startup.hpp"
#include "platform/rt/date.hpp"
#include "sales/posting/posting.hpp"

using namespace clinora;
using namespace clinora::core;

namespace {

// Times the posting of prepared invoices in three ways: through the engine, by hand in copies of
// its tables, and by hand in narrow tables. main hands g_root to runInFolder, the first benchmark
// builds the Station in that folder, and each pass then makes a new invoice with the clock stopped
// and posts it with the clock running. The three ways share the Station's document counter, so no
// control is made twice in a run. An invoice is committed before its posting opens a transaction
// of its own.
constexpr int kProducts = 1000;
// Kept at or below kProducts, since the products of an invoice are consecutive codes and would
// otherwise repeat within it.
constexpr int kLines = 50;
// The Station constructor builds its paths from this, so it must hold the folder before station()
// is first called.
std::string g_root;

std::string codeOf(int i) {
    char code[16];
    std::snprintf(code, sizeof code, "P%04d", i);
    return code;
}

void exec(sqlite3* db, const std::string& sql) { bench::rawExec(db, sql); }

std::string tableOf(data::RecordFile& f) { return bench::tableOf(f.name()); }
using bench::columnText;

// The lines of a new document: control, stamp and product bound to `insert`.
void addLines(sqlite3_stmt* insert, const std::string& control, int document) {
    for (int i = 0; i < kLines; ++i) {
        bench::bindText(insert, 1, control);
        // 100 + i runs from 100 to 149, three digits throughout, so the stamps sort as text in the
        // order the lines were made.
        bench::bindText(insert, 2, control + "-" + std::to_string(100 + i));
        // Each document takes the next 50 products and wraps at the end: document 19 has P0951 to
        // P1000 and document 20 starts again at P0001.
        bench::bindText(insert, 3, codeOf(1 + (document * kLines + i) % kProducts));
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
}

using Tables = bench::PostingTables;

struct Station {
    sqlite3* db = nullptr;
    int documents = 0;
    Tables t;

    Station() {
        std::filesystem::create_directories(g_root + "/programa");
        std::filesystem::create_directories(g_root + "/datos");
        std::ofstream(g_root + "/programa/Suite.ini") << "[Sistemas]\nRutaDatos=" << g_root << "/datos\n";
        if (coremod_Load({g_root + "/programa"}) != LoadResult::Ready)
            std::fprintf(stderr, "no station\n"), std::exit(1);
        INVENTML.access().Open();
        DETMOVML.access().Open();
        CPDOCUML.access().Open();
        HISPRO.access().Open();
        MOVPROD.access().Open();
        VENDEDORES.access().Open();
        // The names are filled in by position and are all strings, so a swapped pair would compile
        // and send the raw posting to the wrong table.
        t = {tableOf(INVENTML.file()), tableOf(DETMOVML.file()), tableOf(CPDOCUML.file()),
             tableOf(HISPRO.file()),   tableOf(MOVPROD.file()),  tableOf(VENDEDORES.file())};
        data::logout(5, {&INVENTML.file()});
        for (int i = 1; i <= kProducts; ++i) {
            INVENTML.buffer().clear();
            INV.CODPRO = codeOf(i);
            INV.DESCRIP1 = "Producto " + std::to_string(i);
            INV.COSTOPRO = rt::Value(rt::Decimal(50));
            INV.EXISTENCIA = rt::Value(rt::Decimal(1000000));
            if (INVENTML.file().add()) std::abort();
        }
        // The products are committed before the raw connection is opened, because another
        // connection sees only committed rows of the engine's database.
        data::commit();

        db = bench::rawOpen(g_root);
        // The text ends with BEGIN, so the product rows inserted next share one transaction,
        // closed by the COMMIT after the loop.
        exec(db,
             "CREATE TABLE n_inv (codpro TEXT PRIMARY KEY, existencia INTEGER, movmes INTEGER, fecven INTEGER, "
             "canven INTEGER, costopro INTEGER);"
             "CREATE TABLE n_det (control TEXT, fechora TEXT, codpro TEXT, cantidad INTEGER, precio INTEGER, "
             "tiptran TEXT, fecemis INTEGER, costopro INTEGER, codven TEXT, nombre TEXT, "
             "PRIMARY KEY (control, fechora));"
             "CREATE TABLE n_hispro (anio INTEGER, mes INTEGER, codpro TEXT, canventa INTEGER, "
             "montoventa INTEGER, PRIMARY KEY (anio, mes, codpro));"
             "CREATE TABLE n_movprod (codpro TEXT, tipinv INTEGER, fecultvent INTEGER, numultvent TEXT, "
             "cantultvent INTEGER, PRIMARY KEY (codpro, tipinv));"
             "CREATE TABLE n_cpd (control TEXT PRIMARY KEY, montocos INTEGER);"
             "BEGIN");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO n_inv VALUES (?, 1000000, 0, 0, 0, 5000)", -1, &st, nullptr);
        for (int i = 1; i <= kProducts; ++i) {
            const std::string code = codeOf(i);
            sqlite3_bind_text(st, 1, code.data(), int(code.size()), SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        exec(db, "COMMIT");
        // The same tables as the engine's, its products copied.
        bench::copyTables(db, g_root + "/datos/clinora.db", {t.product}, true);
        // These are made without rows: the constructor has stored only products, and the invoices
        // add the rest.
        bench::copyTables(db, g_root + "/datos/clinora.db", {t.line, t.header, t.month, t.lastSale, t.salesperson},
                          false);
    }
    // sqlite3_close refuses while a statement is still open, so the benchmarks must finalize
    // theirs before the program ends. The folder is not removed here.
    ~Station() { sqlite3_close(db); }

    // A new invoice's header and lines, stored as the window leaves them.
    std::string newInvoice() {
        // The counter is raised first, so the first document is number 1. It goes on across
        // repetitions, where a restart would repeat controls already stored.
        const std::string control = "B" + std::to_string(++documents);
        data::logout(5, {&DETMOVML.file(), &CPDOCUML.file()});
        CPDOCUML.buffer().clear();
        CPD.CONTROL = control;
        CPD.TIPTRAN = "FAC";
        CPD.FECEMIS = rt::date(3, 15, 2026);
        CPD.NUMREF = control;
        if (CPDOCUML.file().add()) std::abort();
        for (int i = 0; i < kLines; ++i) {
            DETMOVML.buffer().clear();
            DET.CONTROL = control;
            DET.FECHORA = control + "-" + std::to_string(100 + i);
            // The same formula as in addLines, so a document number leads to the same products
            // whichever way the invoice is made.
            DET.CODPRO = codeOf(1 + (documents * kLines + i) % kProducts);
            DET.CANTIDAD = rt::Value(rt::Decimal(2));
            DET.PRECOSUNI = rt::Value(rt::Decimal(100));
            DET.CODALENT = "01";
            if (DETMOVML.file().add()) std::abort();
        }
        // The new invoice's own transaction ends here, leaving the posting to open another in the
        // timed part.
        data::commit();
        return control;
    }
    // The same header and lines written in the raw copy of the engine's tables.
    std::string newRawInvoice() {
        const std::string control = "R" + std::to_string(++documents);
        exec(db, "BEGIN");
        // The amounts are the engine's values as scaled integers: 2000 is the quantity 2 and 10000
        // the price 100 that newInvoice sets. Each key text is written twice, in its plain column
        // and in the "~F" one beside it, by using one parameter in both places.
        sqlite3_stmt* st = bench::rawPrepare(
            db, "INSERT INTO \"" + t.line +
                    "\" (CONTROL, \"CONTROL~F\", FECHORA, \"FECHORA~F\", CODPRO, \"CODPRO~F\", CANTIDAD, PRECOSUNI, "
                    "CODALENT) VALUES (?1, ?1, ?2, ?2, ?3, ?3, 2000, 10000, '01')");
        addLines(st, control, documents);
        sqlite3_finalize(st);
        // The control is only the letter R and digits, so it can stand between quotes in the SQL
        // text without escaping. rt::date takes month, day and year.
        exec(db, "INSERT INTO \"" + t.header +
                     "\" (CONTROL, \"CONTROL~F\", TIPTRAN, \"TIPTRAN~F\", FECEMIS, NUMREF, \"NUMREF~F\") VALUES ('" +
                     control + "', '" + control + "', 'FAC', 'FAC', " + std::to_string(rt::date(3, 15, 2026)) + ", '" +
                     control + "', '" + control + "')");
        exec(db, "COMMIT");
        return control;
    }
    std::string newNarrowInvoice() {
        const std::string control = "R" + std::to_string(++documents);
        exec(db, "BEGIN");
        sqlite3_stmt* st = nullptr;
        // The columns left out stay NULL until the posting's UPDATE fills them. The quantity is a
        // plain 2 here, not scaled as in the engine's tables.
        sqlite3_prepare_v2(db,
                           "INSERT INTO n_det (control, fechora, codpro, cantidad, precio) VALUES (?, ?, ?, 2, 10000)",
                           -1, &st, nullptr);
        addLines(st, control, documents);
        sqlite3_finalize(st);
        // The posting only updates the header, so its row has to exist beforehand, with the cost
        // at 0.
        const std::string header = "INSERT INTO n_cpd VALUES ('" + control + "', 0)";
        exec(db, header.c_str());
        exec(db, "COMMIT");
        return control;
    }
};

// A static inside the function is built at the first call, from a benchmark, when main has already
// passed g_root on. A global Station would be built before main, with g_root still empty.
Station& station() {
    static Station s;
    return s;
}

void BM_PostInvoice_Ours(benchmark::State& state) {
    Station& s = station();
    // Movement 1 with output type 0 is an invoice whose lines leave stock. These globals are set
    // once, as the passes change only the control.
    GLO.MOVIMIENTO = 1;
    GLO.TIPSALIDA = 0;
    GLO.CODALMENT = "01";
    sales::saving::TotalsValues values;
    values.salesperson = "V1";
    for (auto _ : state) {
        state.PauseTiming();
        // The control goes into the global first, because the document built next reads it from
        // there.
        GLO.CONTROL = s.newInvoice();
        const sales::saving::Document invoice{sales::saving::DocumentKind::Invoice, GLO.CONTROL.str(), GLO.CODIGO.str(),
                                              "01"};
        state.ResumeTiming();
        // The posting's result comes back through withinTransaction, and anything but zero counts
        // as a failure. The transaction is inside the timed part, as BEGIN and COMMIT are in the
        // baselines.
        const int rc = withinTransaction({&CPDOCUML.file(), &DETMOVML.file()},
                                         [&] { return sales::posting::postDocumentLines(invoice, values); });
        if (rc) {
            state.SkipWithError("posting failed");
            break;
        }
    }
}

// The same rows by hand, in the engine's own tables (every column, every
// key): the header read, each line's product read and its changed columns
// written, the line completed, its month and its last sale read and
// written, then the header's cost. Only the columns used are read.
void BM_PostInvoice_Raw(benchmark::State& state) {
    Station& s = station();
    sqlite3* db = s.db;
    // Made once, outside the loop, so that building it is not timed.
    bench::RawPosting posting(db, s.t);
    for (auto _ : state) {
        state.PauseTiming();
        const std::string control = s.newRawInvoice();
        state.ResumeTiming();
        // IMMEDIATE takes the write lock at the start, where a plain BEGIN would wait until the
        // first write to ask for it.
        exec(db, "BEGIN IMMEDIATE");
        posting.post(control);
        exec(db, "COMMIT");
    }
}

// The same work by hand on tables of a few columns and one key each: what
// SQLite costs without the engine's wide rows and many keys.
void BM_PostInvoice_RawNarrow(benchmark::State& state) {
    Station& s = station();
    sqlite3* db = s.db;
    auto prepare = [db](const char* sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) std::exit(1);
        return st;
    };
    // The order is that of the primary key (control, fechora), so SQLite can walk the key without
    // sorting.
    sqlite3_stmt* lines =
        prepare("SELECT fechora, codpro, cantidad, precio FROM n_det WHERE control = ? ORDER BY fechora");
    sqlite3_stmt* product = prepare("SELECT existencia, costopro FROM n_inv WHERE codpro = ?");
    sqlite3_stmt* stock =
        prepare("UPDATE n_inv SET existencia = ?, movmes = 1, fecven = 1, canven = ? WHERE codpro = ?");
    sqlite3_stmt* line = prepare(
        "UPDATE n_det SET tiptran = 'FAC', fecemis = 1, costopro = ?, codven = 'V1', "
        "nombre = '***' WHERE control = ? AND fechora = ?");
    // Year and month are fixed because the engine's invoices are all dated March 15, 2026.
    sqlite3_stmt* month =
        prepare("SELECT canventa, montoventa FROM n_hispro WHERE anio = 2026 AND mes = 3 AND codpro = ?");
    // REPLACE covers both cases with one statement: a product's first sale of the month inserts
    // the row, later ones overwrite it with the new sums.
    sqlite3_stmt* monthPut = prepare("INSERT OR REPLACE INTO n_hispro VALUES (2026, 3, ?, ?, ?)");
    sqlite3_stmt* last = prepare("SELECT numultvent FROM n_movprod WHERE codpro = ? AND tipinv = 0");
    sqlite3_stmt* lastPut = prepare("INSERT OR REPLACE INTO n_movprod VALUES (?, 0, 1, ?, ?)");
    sqlite3_stmt* header = prepare("UPDATE n_cpd SET montocos = ? WHERE control = ?");
    // SQLITE_TRANSIENT makes SQLite copy the text, so a binding does not depend on how long the
    // caller's string lives.
    auto text = [](sqlite3_stmt* st, int i, const std::string& v) {
        sqlite3_bind_text(st, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
    };
    auto run = [](sqlite3_stmt* st) {
        sqlite3_step(st);
        sqlite3_reset(st);
    };
    for (auto _ : state) {
        state.PauseTiming();
        const std::string control = s.newNarrowInvoice();
        state.ResumeTiming();
        exec(db, "BEGIN IMMEDIATE");
        text(lines, 1, control);
        std::int64_t cost = 0;
        // This cursor stays open while the loop updates rows of the same table. The columns
        // updated are not part of the key it walks, so no line is skipped or met twice.
        while (sqlite3_step(lines) == SQLITE_ROW) {
            // Stamp and code are copied into strings, since SQLite's column pointers end with the
            // next step or reset of the statement.
            const std::string stamp = reinterpret_cast<const char*>(sqlite3_column_text(lines, 0));
            const std::string code = reinterpret_cast<const char*>(sqlite3_column_text(lines, 1));
            const std::int64_t quantity = sqlite3_column_int64(lines, 2), price = sqlite3_column_int64(lines, 3);
            text(product, 1, code);
            sqlite3_step(product);
            const std::int64_t onHand = sqlite3_column_int64(product, 0), average = sqlite3_column_int64(product, 1);
            sqlite3_reset(product);
            // The new stock is worked out here and written as a value: the first sale of a product
            // gives 1000000 - 2 = 999998.
            sqlite3_bind_int64(stock, 1, onHand - quantity);
            sqlite3_bind_int64(stock, 2, quantity);
            text(stock, 3, code);
            run(stock);
            sqlite3_bind_int64(line, 1, average);
            text(line, 2, control);
            text(line, 3, stamp);
            run(line);
            text(month, 1, code);
            // Zeros stand for a month without a row. A first sale then stores 2 units and 2 *
            // 10000 = 20000, and the next sale of that product makes them 4 and 40000.
            std::int64_t sold = 0, amount = 0;
            if (sqlite3_step(month) == SQLITE_ROW)
                sold = sqlite3_column_int64(month, 0), amount = sqlite3_column_int64(month, 1);
            sqlite3_reset(month);
            text(monthPut, 1, code);
            sqlite3_bind_int64(monthPut, 2, sold + quantity);
            sqlite3_bind_int64(monthPut, 3, amount + quantity * price);
            run(monthPut);
            text(last, 1, code);
            // The row read is not used, since the write below replaces it whole; the read is there
            // for its cost.
            run(last);
            text(lastPut, 1, code);
            text(lastPut, 2, control);
            sqlite3_bind_int64(lastPut, 3, quantity);
            run(lastPut);
            // Each line adds 5000 * 2 = 10000, so an invoice of 50 lines ends with a cost of
            // 500000.
            cost += average * quantity;
        }
        // The reset ends the walk before the commit and lets the next pass bind a new control.
        sqlite3_reset(lines);
        sqlite3_bind_int64(header, 1, cost);
        text(header, 2, control);
        run(header);
        exec(db, "COMMIT");
    }
    // All nine statements go here, which lets the Station close its connection at the end.
    for (sqlite3_stmt* st : {lines, product, stock, line, month, monthPut, last, lastPut, header}) sqlite3_finalize(st);
}

}  // namespace

// A fixed count of invoices a repetition: every posting finds tables of the
// same size, the baselines' as the engine's (they grow with each invoice).
constexpr int kInvoices = 200;
// Real time includes the waits for the disk at commit, which CPU time leaves out. At 200 invoices
// of 50 lines, a repetition posts 10,000 lines.
BENCHMARK(BM_PostInvoice_Ours)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kInvoices)
    ->Repetitions(bench::repeats())
    ->UseRealTime();
BENCHMARK(BM_PostInvoice_Raw)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kInvoices)
    ->Repetitions(bench::repeats())
    ->UseRealTime();
BENCHMARK(BM_PostInvoice_RawNarrow)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kInvoices)
    ->Repetitions(bench::repeats())
    ->UseRealTime();

int main(int argc, char** argv) {
    return clinora::bench::runInFolder(
        argc, argv, "posting", g_root,
        [](const clinora::bench::Figures& f) {
            // The engine's figure is set against both baselines by registered name, so these texts
            // must follow any renaming of the functions.
            f.ratio("BM_PostInvoice_Ours", "BM_PostInvoice_Raw", 3.0, "raw, the same rows");
            f.ratio("BM_PostInvoice_Ours", "BM_PostInvoice_RawNarrow", 0, "raw on narrow tables");
        },
        {}, true);
}
