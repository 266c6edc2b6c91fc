// The monthly inventory close over 100,000 movements of the month: the
// delivery notes checked, every line of the month checked against its
// header, every party's balance recomputed from its documents, every
// product's stock and cost carried forward and the closing date stored, in
// one transaction. Each run closes the same month again at a later date, so
// every run does the same work. The baseline does the same reads and writes
// with the SQLite C API on copies of the engine's tables (its CREATE
// statements and rows), also in one transaction. Figures in docs/performance.md.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_map>

#include "batch/close.hpp"
#include "bench/figures.hpp"
#include "bench/raw_sqlite.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/startup/startup.hpp"
#include "platform/rt/date.hpp"
#include "platform/ui/testing/script_driver.hpp"

using namespace clinora;
using namespace clinora::core;

namespace {

// 1,000 documents in the once-run: every party and product still has lines of the month.
const int kDocs = clinora::bench::fixtureSize(10000, 1000);
constexpr int kLinesPerDoc = 10, kProducts = 5000, kCustomers = 500, kSuppliers = 100;

std::string g_root;
// Stays null until fixture() has written the engine's rows. main tests it because a run that
// reaches neither benchmark never opens it.
sqlite3* g_raw = nullptr;
// Month, day, year: 2024 is a leap year, so the month has 29 days. The fixture spreads its
// documents with i % 29, which must change together with this range.
const std::int32_t kFrom = rt::date(2, 1, 2024), kTo = rt::date(2, 29, 2024);
std::int32_t g_closing = rt::date(1, 31, 2024);  // the last closed day; each run closes a day later

// The format must hold exactly one int conversion. A result longer than 31 characters is cut; the
// codes built here are far shorter.
std::string fmt(const char* f, int i) {
    char b[32];
    std::snprintf(b, sizeof b, f, i);
    return b;
}
// Takes the amount as whole hundredths: dec(1008) is 10.08.
rt::Value dec(std::int64_t cents) { return rt::Value(rt::Decimal::fromRaw(cents, 2)); }

struct Kind {
    int tipreg;
    const char* tiptran;
};
// Document i takes entry i % 5, so one in five has tipreg 0 and gets a supplier code. As 5 divides
// both party counts, a party's number fixes its kind: C0000 gets only FAC documents.
constexpr Kind kKinds[5] = {{1, "FAC"}, {1, "CAR"}, {1, "DES"}, {0, "FAC"}, {1, "DEVxFAC"}};

void exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(g_raw, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "raw: %s\n", err ? err : "?");
        std::exit(1);
    }
}

sqlite3_stmt* prepare(const char* sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(g_raw, sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "raw: %s: %s\n", sql, sqlite3_errmsg(g_raw));
        std::exit(1);
    }
    return st;
}
// Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may be a
// temporary or change before the statement is stepped.
void text(sqlite3_stmt* st, int i, const std::string& v) {
    sqlite3_bind_text(st, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
}
// Steps to the end and drops the rows, so a SELECT costs its full walk and an UPDATE is carried
// out. The reset makes the statement ready for its next use.
void run(sqlite3_stmt* st) {
    while (sqlite3_step(st) == SQLITE_ROW) {}
    sqlite3_reset(st);
}

// The order matters: the ini file must exist before the station loads, the files must be open
// before rows are added, and the rows must be committed before the raw copy is made from the
// database file.
void fixture() {
    std::filesystem::create_directories(g_root + "/programa");
    std::filesystem::create_directories(g_root + "/datos");
    std::ofstream(g_root + "/programa/Suite.ini") << "[Sistemas]\nRutaDatos=" << g_root << "/datos\n";
    if (coremod_Load({g_root + "/programa"}) != LoadResult::Ready) std::fprintf(stderr, "no station\n"), std::exit(1);
    for (const FileHandle* f : {&CPDOCUML, &DETMOVML, &INVENTML, &PARAMEML, &PROCLIML}) f->access().Open();
    // Names every file that gets rows below; data::commit() after the products ends what this
    // starts.
    data::logout(5, {&CPDOCUML.file(), &DETMOVML.file(), &INVENTML.file(), &PARAMEML.file(), &PROCLIML.file()});
    PARAMEML.buffer().clear();
    PAR.CONTROL = 1;
    PAR.FECCIERRE = g_closing;
    if (PARAMEML.file().add()) std::abort();
    for (int i = 0; i < kDocs; ++i) {
        const Kind& k = kKinds[i % 5];
        const std::string control = fmt("M%06d", i), number = fmt("%06d", i);
        const std::string party = k.tipreg ? fmt("C%04d", i % kCustomers) : fmt("S%04d", i % kSuppliers);
        const std::int32_t day = kFrom + i % 29;
        // One document in four has an open balance: document 8 gets 1008 cents, or 10.08, and
        // document 9 gets none.
        const std::int64_t balance = i % 4 ? 0 : 1000 + i % 500;
        CPDOCUML.buffer().clear();
        CPD.CONTROL = control;
        CPD.TIPREG = k.tipreg;
        CPD.TIPTRAN = k.tiptran;
        CPD.NUMREF = number;
        CPD.CODIGO = party;
        CPD.CONTROLDOC = control;
        CPD.FECEMIS = day;
        CPD.MONTOSAL = dec(balance);
        if (CPDOCUML.file().add()) std::abort();
        for (int j = 0; j < kLinesPerDoc; ++j) {
            const std::string stamp = control + fmt("-%02d", j), code = fmt("P%05d", (i * 7 + j * 131) % kProducts);
            DETMOVML.buffer().clear();
            DET.CONTROL = control;
            DET.FECHORA = stamp;
            DET.CODPRO = code;
            DET.TIPREG = k.tipreg;
            DET.TIPTRAN = k.tiptran;
            DET.FECEMIS = day;
            DET.CODIGO = party;
            DET.CANTIDAD = rt::Value(rt::Decimal(1 + j % 3));
            if (DETMOVML.file().add()) std::abort();
        }
    }
    // These codes must be formatted exactly as in the documents above, because a party finds its
    // documents by tipreg and code.
    for (int tipreg : {0, 1})
        for (int i = 0; i < (tipreg ? kCustomers : kSuppliers); ++i) {
            const std::string code = fmt(tipreg ? "C%04d" : "S%04d", i);
            PROCLIML.buffer().clear();
            PRO.TIPREG = tipreg;
            PRO.CODIGO = code;
            PRO.NOMBRE = "Parte " + code;
            if (PROCLIML.file().add()) std::abort();
        }
    for (int p = 0; p < kProducts; ++p) {
        const std::string code = fmt("P%05d", p);
        INVENTML.buffer().clear();
        INV.CODPRO = code;
        INV.DESCRIP1 = "Producto " + code;
        // Three of the five stock fields are filled, with different cycles, so the carried total
        // varies: product 100 has 10, 2 and 1, which the close adds up to 13.
        INV.EXISTENCIA = rt::Value(rt::Decimal(10 + p % 50));
        INV.EXISTENCIA2 = rt::Value(rt::Decimal(p % 7));
        INV.EXISTENCIA5 = rt::Value(rt::Decimal(p % 3));
        INV.COSTOPRO = dec(500 + p % 300);
        INV.MOVMES = 1;
        if (INVENTML.file().add()) std::abort();
    }
    data::commit();
    // The count is taken after the commit; too few or too many lines would make the timings mean
    // something else, so the run ends here.
    if (DETMOVML.file().records() != std::int64_t(kDocs) * kLinesPerDoc)
        std::fprintf(stderr, "lines not written\n"), std::exit(1);
    // The baseline's tables are the engine's own: its CREATE statements
    // (every column, folded key columns, partial indexes) and its rows.
    g_raw = bench::rawOpen(g_root);
    std::vector<std::string> tables;
    for (const FileHandle* f : {&CPDOCUML, &DETMOVML, &INVENTML, &PARAMEML, &PROCLIML})
        tables.push_back(bench::tableOf(f->file().name()));
    bench::copyTables(g_raw, g_root + "/datos/clinora.db", tables, true);
}

// The static initialiser runs the fixture once, for whichever benchmark comes first. Both call
// this, so either can be run alone.
void station() {
    static bool ready = (fixture(), true);
    (void)ready;
}

// Setting the globals and scripting the answer happen with the timer paused. The answer must be
// queued before the close starts, since the close runs to its end within one call.
void BM_MonthlyClose(benchmark::State& state) {
    station();
    for (auto _ : state) {
        state.PauseTiming();
        // Read before the increment below: the first run has 31 January here and 1 February in
        // FECHADESDE, the next run one day later in both.
        GLO.FECCIERRE = g_closing;
        GLO.FECPRODES = kFrom;
        GLO.FECPROHAS = kTo;
        GLO.FECHADESDE = ++g_closing;
        ui::testing::ScriptDriver d;
        d.answer(rt::BUTTON_OK);  // "Proceso finalizado....."
        batch::Progress p;
        state.ResumeTiming();
        const bool closed = batch::RunMonthlyClose(p);
        // SkipWithError does not leave the loop by itself, hence the break.
        if (!closed || !d.ok()) {
            state.SkipWithError(("not closed: " + d.account().substr(0, 300)).c_str());
            break;
        }
    }
}

// The same passes with the C API on the engine's tables, through the same
// indexes (their partial conditions included, so SQLite takes them): each
// line of the month read with its header fetched by control once, each
// party's documents read and its record written, every product written, the
// closing date written. Only the columns a pass uses are read.
std::string tableOf(const FileHandle& f) { return "\"" + bench::tableOf(f.file().name()) + "\""; }
// The name is table, tilde, key. The quotes are needed because a tilde is not allowed in a bare
// SQL name.
std::string indexOf(const FileHandle& f, const char* key) {
    return "\"" + bench::tableOf(f.file().name()) + "~" + key + "\"";
}
// The partial condition of an engine index, so that SQLite takes the index.
std::string partOf(const FileHandle& f, const char* key) {
    // Unquoted, unlike in indexOf: here the name is compared as a value with sqlite_master, not
    // used as an identifier.
    const std::string index = bench::tableOf(f.file().name()) + "~" + key;
    sqlite3_stmt* st = prepare("SELECT sql FROM sqlite_master WHERE name = ?1");
    sqlite3_bind_text(st, 1, index.c_str(), -1, SQLITE_TRANSIENT);
    std::string sql = sqlite3_step(st) == SQLITE_ROW ? bench::columnText(st, 0) : std::string();
    sqlite3_finalize(st);
    const auto at = sql.find(" WHERE ");
    // The 7 skips the length of " WHERE ". The brackets keep an OR inside the condition from
    // mixing with the AND that callers add. An index without a condition gives "1", which is true
    // for every row, so callers can join it the same way.
    return at == std::string::npos ? std::string("1") : "(" + sql.substr(at + 7) + ")";
}

// Holds the baseline's statements, prepared once and reused by every close. It can only be built
// after station(), which opens g_raw and copies the tables. Each pass must reset what it steps, or
// the next run would go on from the old position.
struct RawClose {
    sqlite3_stmt *notes, *par, *undated, *lines, *header, *parties, *docs, *party, *products, *closing;
    sqlite3_stmt* prep(const std::string& sql) { return prepare(sql.c_str()); }
    RawClose() {
        const std::string cpd = tableOf(CPDOCUML), det = tableOf(DETMOVML);
        const std::string cpd09 = partOf(CPDOCUML, "KEYCPD09"), cpd02 = partOf(CPDOCUML, "KEYCPD02"),
                          det09 = partOf(DETMOVML, "KEYDET09");
        // Compares the folded type column, so the types must be bound in upper case, as in
        // "DEVXN/E".
        notes = prep("SELECT \"CONTROL\", \"DEVUELTA\" FROM " + cpd + " INDEXED BY " + indexOf(CPDOCUML, "KEYCPD09") +
                     " WHERE " + cpd09 + " AND \"TIPTRAN~F\" = ?1 AND \"TIPREG\" = ?2 AND \"FECEMIS\" <= ?3 " +
                     "ORDER BY \"TIPTRAN~F\", \"TIPREG\", \"FECEMIS\", \"_id\"");
        par = prep("SELECT \"_id\", \"FECCIERRE\" FROM " + tableOf(PARAMEML) + " WHERE \"CONTROL\" = 1");
        undated = prep("SELECT \"_id\", \"CONTROL\" FROM " + det + " INDEXED BY " + indexOf(DETMOVML, "KEYDET09") +
                       " WHERE " + det09 + " AND \"FECEMIS\" = 0");
        lines = prep("SELECT \"CONTROL\", \"TIPTRAN\", \"FECEMIS\", \"CODPRO\" FROM " + det + " INDEXED BY " +
                     indexOf(DETMOVML, "KEYDET09") + " WHERE " + det09 +
                     " AND \"FECEMIS\" BETWEEN ?1 AND ?2 ORDER BY \"FECEMIS\", \"TIPREG\", \"TIPTRAN~F\", "
                     "\"CODPRO~F\", \"_id\"");
        // Only the existence of the header counts, so no column is fetched.
        header = prep("SELECT 1 FROM " + cpd + " INDEXED BY " + indexOf(CPDOCUML, "KEYCPD01") + " WHERE " +
                      partOf(CPDOCUML, "KEYCPD01") + " AND \"CONTROL~F\" = ?1");
        parties = prep("SELECT \"_id\", \"CODIGO\", \"NOMBRE\" FROM " + tableOf(PROCLIML) + " INDEXED BY " +
                       indexOf(PROCLIML, "KEYPRO01") + " WHERE " + partOf(PROCLIML, "KEYPRO01") +
                       " AND \"TIPREG\" = ?1 ORDER BY \"TIPREG\", \"CODIGO~F\"");
        docs = prep("SELECT \"TIPTRAN\", \"NUMREF\", \"MONTOSAL\" FROM " + cpd + " INDEXED BY " +
                    indexOf(CPDOCUML, "KEYCPD02") + " WHERE " + cpd02 +
                    " AND \"TIPREG\" = ?1 AND \"CODIGO~F\" = ?2 ORDER BY \"TIPREG\", \"CODIGO~F\", "
                    "\"CONTROLDOC~F\", \"CONTROL~F\", \"FECEMIS\", \"_id\"");
        // Runs while the parties cursor is still open on the same table. It sets none of the
        // columns that cursor is ordered by, so the updated row keeps its place in the walk.
        party = prep("UPDATE " + tableOf(PROCLIML) +
                     " SET \"MONTODEB\" = ?1, \"MONTOCRE\" = ?2, \"_ver\" = \"_ver\" + 1 WHERE \"_id\" = ?3");
        // No WHERE, so every product is written. The right-hand sides read the row's values from
        // before the update.
        products = prep(
            "UPDATE " + tableOf(INVENTML) +
            " SET \"MOVMES\" = 0, \"MARCA\" = 0, \"EXISTENCIAANT\" = \"EXISTENCIA\" + "
            "\"EXISTENCIA2\" + \"EXISTENCIA3\" + \"EXISTENCIA4\" + \"EXISTENCIA5\", \"COSTOPROANT\" = \"COSTOPRO\", "
            "\"_ver\" = \"_ver\" + 1");
        closing =
            prep("UPDATE " + tableOf(PARAMEML) + " SET \"FECCIERRE\" = ?1, \"_ver\" = \"_ver\" + 1 WHERE \"_id\" = ?2");
    }
    // The fixture adds no documents of the types asked for here, so each walk is an index search
    // that finds nothing.
    void walkNotes(const char* type, int tipreg) {
        text(notes, 1, type);
        sqlite3_bind_int(notes, 2, tipreg);
        sqlite3_bind_int(notes, 3, kTo);
        run(notes);
    }
    void close(std::int32_t day) {
        // IMMEDIATE takes the write lock at the start instead of at the first UPDATE.
        exec("BEGIN IMMEDIATE");
        walkNotes("N/E", 1);
        walkNotes("N/E", 1);
        walkNotes("N/E", 0);
        sqlite3_int64 parId = 0;
        if (sqlite3_step(par) == SQLITE_ROW) parId = sqlite3_column_int64(par, 0);
        sqlite3_reset(par);
        run(undated);
        sqlite3_bind_int(lines, 1, kFrom);
        sqlite3_bind_int(lines, 2, kTo);
        std::int64_t orphans = 0;
        // Keyed by control, true when no header was found. The lines come by date, type and
        // product, so those of one document are scattered and remembering just the last control
        // would not do. With ten lines per document, 100,000 lines need 10,000 lookups.
        std::unordered_map<std::string, bool> missing;
        while (sqlite3_step(lines) == SQLITE_ROW) {
            // The key is copied into the map, since SQLite's pointer is valid only until the
            // statement moves on.
            auto [known, added] = missing.try_emplace(reinterpret_cast<const char*>(sqlite3_column_text(lines, 0)));
            if (added) {
                text(header, 1, known->first);  // the codes are upper case: folded as stored
                known->second = sqlite3_step(header) != SQLITE_ROW;
                sqlite3_reset(header);
            }
            // Adds 0 or 1 for each line, so a missing header counts once per line, not once per
            // document.
            orphans += known->second;
        }
        sqlite3_reset(lines);
        benchmark::DoNotOptimize(orphans);
        for (int tipreg : {1, 0}) {
            sqlite3_bind_int(parties, 1, tipreg);
            while (sqlite3_step(parties) == SQLITE_ROW) {
                const sqlite3_int64 id = sqlite3_column_int64(parties, 0);
                const std::string code = bench::columnText(parties, 1);
                sqlite3_bind_int(docs, 1, tipreg);
                text(docs, 2, code);
                std::int64_t sum = 0;
                while (sqlite3_step(docs) == SQLITE_ROW) {
                    const std::string t = bench::columnText(docs, 0);
                    // FAC counts on both sides, N/D only for tipreg 1 and N/C only for tipreg 0.
                    // Of the fixture's types, CAR, DES and DEVxFAC are passed over.
                    if (t != "FAC" && t != (tipreg ? "N/D" : "N/C")) continue;
                    const std::int64_t bal = sqlite3_column_int64(docs, 2);
                    if (bal > 0) sum += bal;
                }
                sqlite3_reset(docs);
                // The sum goes to MONTODEB for tipreg 1 and to MONTOCRE for tipreg 0, with the
                // other set to 0. With 10,000 documents C0000 has 20 FAC of 10.00, so its debit
                // becomes 200.00.
                sqlite3_bind_int64(party, 1, tipreg ? sum : 0);
                sqlite3_bind_int64(party, 2, tipreg ? 0 : sum);
                sqlite3_bind_int64(party, 3, id);
                run(party);
            }
            sqlite3_reset(parties);
        }
        run(products);
        for (const char* type : {"N/E", "DEVXN/E"})
            for (int tipreg : {0, 1}) walkNotes(type, tipreg);
        sqlite3_bind_int(closing, 1, day);
        sqlite3_bind_int64(closing, 2, parId);
        run(closing);
        exec("COMMIT");
    }
};

// The day goes only into the closing row; the passes stay on the month from kFrom to kTo. It is
// local, so each call starts again and first stores 2 March.
void BM_MonthlyClose_RawSqlite(benchmark::State& state) {
    station();
    static RawClose raw;
    std::int32_t day = rt::date(3, 1, 2024);
    for (auto _ : state) raw.close(++day);
}

}  // namespace

// Real time, so waiting for the disk counts as well as processor time. Keep these settings equal
// to the baseline's below, as main sets the two against each other.
BENCHMARK(BM_MonthlyClose)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(clinora::bench::repeats());
BENCHMARK(BM_MonthlyClose_RawSqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(clinora::bench::repeats());

// The names given to ratio must match the registered functions.
int main(int argc, char** argv) {
    return clinora::bench::runInFolder(argc, argv, "close", g_root, [](const clinora::bench::Figures& f) {
        f.ratio("BM_MonthlyClose", "BM_MonthlyClose_RawSqlite", 3);
        if (g_raw) sqlite3_close(g_raw);
    });
}
