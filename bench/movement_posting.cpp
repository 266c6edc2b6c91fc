// Posting a charge of 200 lines, each with a serial: the counter, the header,
// the stock of each product, the serial into the stock and its movement
// record, the completed lines and the header totals, in one transaction.
// The baseline does the same writes with the SQLite C API in one
// transaction on tables of the same shape. Figures in docs/performance.md.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/figures.hpp"
#include "bench/raw_sqlite.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/startup/startup.hpp"
#include "stock/movements/posting.hpp"

using namespace clinora;
using namespace clinora::core;

namespace {

constexpr int kLines = 200;
std::string g_root;
long g_document = 0;

std::string codeOf(int i) {
    char code[16];
    std::snprintf(code, sizeof code, "P%04d", i);
    return code;
}

void station() {
    static bool ready = false;
    if (ready) return;
    ready = true;
    std::filesystem::create_directories(g_root + "/programa");
    std::filesystem::create_directories(g_root + "/datos");
    std::ofstream(g_root + "/programa/Suite.ini") << "[Sistemas]\nRutaDatos=" << g_root << "/datos\n";
    if (coremod_Load({g_root + "/programa"}) != LoadResult::Ready) std::exit(1);
    for (const FileHandle* f : {&INVENTML, &DETMOVML, &PARAMEML, &CPDOCUML, &SERIALES, &DETSERIALES, &TEMPDETSERIALES})
        f->access().Open();
    PARAMEML.buffer().clear();
    PAR.CONTROL = 1;
    PAR.NROINICAR = 1;
    PARAMEML.file().add();
    for (int i = 1; i <= kLines; ++i) {
        INVENTML.buffer().clear();
        INV.CODPRO = codeOf(i);
        INV.DESCRIP1 = "Equipo " + codeOf(i);
        INV.USASERIAL = 1;
        INV.COSTOPRO = rt::Value(rt::Decimal(5));
        INVENTML.file().add();
    }
}

// A pending charge: its lines and their serials, as the line form leaves them.
std::string pendingCharge() {
    const std::string control = "B" + std::to_string(++g_document);
    for (int i = 1; i <= kLines; ++i) {
        DETMOVML.buffer().clear();
        DET.CONTROL = control;
        DET.FECHORA = control + "-" + std::to_string(i);
        DET.CODPRO = codeOf(i);
        DET.CANTIDAD = rt::Value(rt::Decimal(1));
        DET.TOTAL = rt::Value(rt::Decimal(5));
        DETMOVML.file().add();
        TEMPDETSERIALES.buffer().clear();
        TDE.CONTROL = control;
        TDE.CODPRO = codeOf(i);
        TDE.SERIAL = control + "-S" + std::to_string(i);
        TDE.FECHORA = control + "-" + std::to_string(i);
        TEMPDETSERIALES.file().add();
    }
    return control;
}

void BM_PostCharge200WithSerials(benchmark::State& state) {
    station();
    for (auto _ : state) {
        state.PauseTiming();
        const std::string control = pendingCharge();
        CPDOCUML.buffer().clear();
        CPD.NOMBRE = "Bench";
        CPD.FECEMIS = 80000;
        stock::PostingRequest r;
        r.kind = stock::Movement::Charge;
        r.control = control;
        r.warehouse = "02";
        stock::PostingResult out;
        state.ResumeTiming();
        if (stock::postMovement(r, out) != 0) state.SkipWithError("posting failed");
    }
}

struct Raw {
    sqlite3* db = nullptr;
    sqlite3_stmt *counter = nullptr, *header = nullptr, *readProduct = nullptr, *writeProduct = nullptr,
                 *serial = nullptr, *move = nullptr, *line = nullptr, *totals = nullptr;
    Raw() {
        std::filesystem::create_directories(g_root + "/raw");
        db = bench::rawOpen(g_root + "/raw");
        sqlite3_exec(
            db,
            "CREATE TABLE par (control INTEGER PRIMARY KEY, nroinicar INTEGER);"
            "INSERT INTO par VALUES (1, 1);"
            "CREATE TABLE cpd (control TEXT PRIMARY KEY, numref TEXT, nombre TEXT, fecemis INTEGER, "
            " montotot INTEGER);"
            "CREATE TABLE inv (codpro TEXT PRIMARY KEY, existencia2 INTEGER, movmes INTEGER, costopro INTEGER);"
            "CREATE TABLE ser (codigo TEXT, codpro TEXT, serial TEXT, PRIMARY KEY (codigo, codpro, serial));"
            "CREATE TABLE des (id INTEGER PRIMARY KEY, control TEXT, codpro TEXT, serial TEXT, fechora TEXT);"
            "CREATE TABLE det (control TEXT, fechora TEXT, codpro TEXT, cantidad INTEGER, tiptran TEXT, "
            " fecemis INTEGER, codalrec TEXT, PRIMARY KEY (control, fechora));",
            nullptr, nullptr, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 1; i <= kLines; ++i)
            sqlite3_exec(db, ("INSERT INTO inv VALUES ('" + codeOf(i) + "', 0, 0, 5)").c_str(), nullptr, nullptr,
                         nullptr);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        auto prep = [this](const char* sql, sqlite3_stmt** st) { sqlite3_prepare_v2(db, sql, -1, st, nullptr); };
        prep("UPDATE par SET nroinicar = nroinicar + 1 WHERE control = 1 RETURNING nroinicar", &counter);
        prep("INSERT INTO cpd VALUES (?, ?, 'Bench', 80000, 0)", &header);
        prep("SELECT existencia2 FROM inv WHERE codpro = ?", &readProduct);
        prep("UPDATE inv SET existencia2 = ?, movmes = 1 WHERE codpro = ?", &writeProduct);
        prep("INSERT INTO ser VALUES ('02', ?, ?)", &serial);
        prep("INSERT INTO des (control, codpro, serial, fechora) VALUES (?, ?, ?, ?)", &move);
        prep(
            "INSERT INTO det VALUES (?, ?, ?, 1, 'CAR', 80000, '02') ON CONFLICT (control, fechora) DO UPDATE "
            "SET tiptran = 'CAR', fecemis = 80000, codalrec = '02'",
            &line);
        prep("UPDATE cpd SET montotot = ? WHERE control = ?", &totals);
    }
    static void text(sqlite3_stmt* st, int i, const std::string& v) {
        sqlite3_bind_text(st, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
    }
    static void step(sqlite3_stmt* st) {
        while (sqlite3_step(st) == SQLITE_ROW) {}
        sqlite3_reset(st);
    }
    void post(const std::string& control) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        step(counter);
        text(header, 1, control);
        text(header, 2, "000001");
        step(header);
        for (int i = 1; i <= kLines; ++i) {
            const std::string code = codeOf(i), stamp = control + "-" + std::to_string(i);
            text(readProduct, 1, code);
            sqlite3_int64 stock = sqlite3_step(readProduct) == SQLITE_ROW ? sqlite3_column_int64(readProduct, 0) : 0;
            sqlite3_reset(readProduct);
            sqlite3_bind_int64(writeProduct, 1, stock + 1000);
            text(writeProduct, 2, code);
            step(writeProduct);
            const std::string s = control + "-S" + std::to_string(i);
            text(serial, 1, code);
            text(serial, 2, s);
            step(serial);
            text(move, 1, control);
            text(move, 2, code);
            text(move, 3, s);
            text(move, 4, stamp);
            step(move);
            text(line, 1, control);
            text(line, 2, stamp);
            text(line, 3, code);
            step(line);
        }
        sqlite3_bind_int64(totals, 1, kLines * 500);
        text(totals, 2, control);
        step(totals);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
};

void BM_PostCharge200WithSerials_RawSqlite(benchmark::State& state) {
    static Raw raw;
    for (auto _ : state) raw.post("R" + std::to_string(++g_document));
}

}  // namespace

BENCHMARK(BM_PostCharge200WithSerials)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10)
    ->Repetitions(clinora::bench::repeats());
BENCHMARK(BM_PostCharge200WithSerials_RawSqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10)
    ->Repetitions(clinora::bench::repeats());

int main(int argc, char** argv) {
    return clinora::bench::runInFolder(argc, argv, "movements", g_root, [](const clinora::bench::Figures& f) {
        f.ratio("BM_PostCharge200WithSerials", "BM_PostCharge200WithSerials_RawSqlite", 3.0);
    });
}
