// The monthly inventory close over 100,000 movements of the month: the
// delivery notes checked, every line of the month checked against its
// header, every party's balance recomputed from its documents, every
// product's stock and cost carried forward and the closing date stored, in
// one transaction. Each run closes the same month again at a later date, so
// every run does the same work. The baseline does the same reads and writes
// with the SQLite C API on tables of the same shape and keys, also in one
// transaction. Figures in docs/performance.md.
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

constexpr int kDocs = 10000, kLinesPerDoc = 10, kProducts = 5000, kCustomers = 500, kSuppliers = 100;

std::string g_root;
sqlite3* g_raw = nullptr;
const std::int32_t kFrom = rt::date(2, 1, 2024), kTo = rt::date(2, 29, 2024);
std::int32_t g_closing = rt::date(1, 31, 2024);  // the last closed day; each run closes a day later

std::string fmt(const char* f, int i) {
    char b[32];
    std::snprintf(b, sizeof b, f, i);
    return b;
}
rt::Value dec(std::int64_t cents) { return rt::Value(rt::Decimal::fromRaw(cents, 2)); }

struct Kind {
    int tipreg;
    const char* tiptran;
};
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
        std::fprintf(stderr, "raw: %s\n", sqlite3_errmsg(g_raw));
        std::exit(1);
    }
    return st;
}
void text(sqlite3_stmt* st, int i, const std::string& v) {
    sqlite3_bind_text(st, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
}
void run(sqlite3_stmt* st) {
    while (sqlite3_step(st) == SQLITE_ROW) {}
    sqlite3_reset(st);
}

void fixture() {
    std::filesystem::create_directories(g_root + "/programa");
    std::filesystem::create_directories(g_root + "/datos");
    std::ofstream(g_root + "/programa/Suite.ini") << "[Sistemas]\nRutaDatos=" << g_root << "/datos\n";
    if (coremod_Load({g_root + "/programa"}) != LoadResult::Ready) std::fprintf(stderr, "no station\n"), std::exit(1);
    for (const FileHandle* f : {&CPDOCUML, &DETMOVML, &INVENTML, &PARAMEML, &PROCLIML}) f->access().Open();
    g_raw = bench::rawOpen(g_root);
    exec(
        "CREATE TABLE par (control INTEGER PRIMARY KEY, feccierre INTEGER);"
        "CREATE TABLE cpd (control TEXT PRIMARY KEY, tipreg INTEGER, tiptran TEXT, numref TEXT, codigo TEXT, "
        " controldoc TEXT, fecemis INTEGER, devuelta INTEGER, montosal INTEGER);"
        "CREATE INDEX cpd02 ON cpd (tipreg, codigo, controldoc, control, fecemis);"
        "CREATE INDEX cpd09 ON cpd (tiptran, tipreg, fecemis);"
        "CREATE TABLE det (control TEXT, fechora TEXT, codpro TEXT, tipreg INTEGER, tiptran TEXT, "
        " fecemis INTEGER, cantidad INTEGER, devuelta INTEGER, PRIMARY KEY (control, fechora));"
        "CREATE INDEX det03 ON det (control, codpro);"
        "CREATE INDEX det09 ON det (fecemis, tipreg, tiptran, codpro);"
        "CREATE TABLE pro (tipreg INTEGER, codigo TEXT, nombre TEXT, montodeb INTEGER, montocre INTEGER, "
        " PRIMARY KEY (tipreg, codigo));"
        "CREATE TABLE inv (codpro TEXT PRIMARY KEY, existencia INTEGER, existencia2 INTEGER, existencia3 INTEGER, "
        " existencia4 INTEGER, existencia5 INTEGER, existenciaant INTEGER, costopro INTEGER, costoproant INTEGER, "
        " movmes INTEGER, marca INTEGER);");
    exec("BEGIN");
    data::logout(5, {&CPDOCUML.file(), &DETMOVML.file(), &INVENTML.file(), &PARAMEML.file(), &PROCLIML.file()});
    PARAMEML.buffer().clear();
    PAR.CONTROL = 1;
    PAR.FECCIERRE = g_closing;
    PARAMEML.file().add();
    sqlite3_stmt* par = prepare("INSERT INTO par VALUES (1, ?)");
    sqlite3_bind_int64(par, 1, g_closing);
    run(par);
    sqlite3_finalize(par);

    sqlite3_stmt* cpd = prepare("INSERT INTO cpd VALUES (?,?,?,?,?,?,?,0,?)");
    sqlite3_stmt* det = prepare("INSERT INTO det VALUES (?,?,?,?,?,?,?,0)");
    for (int i = 0; i < kDocs; ++i) {
        const Kind& k = kKinds[i % 5];
        const std::string control = fmt("M%06d", i), number = fmt("%06d", i);
        const std::string party = k.tipreg ? fmt("C%04d", i % kCustomers) : fmt("S%04d", i % kSuppliers);
        const std::int32_t day = kFrom + i % 29;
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
        CPDOCUML.file().add();
        text(cpd, 1, control);
        sqlite3_bind_int(cpd, 2, k.tipreg);
        text(cpd, 3, k.tiptran);
        text(cpd, 4, number);
        text(cpd, 5, party);
        text(cpd, 6, control);
        sqlite3_bind_int(cpd, 7, day);
        sqlite3_bind_int64(cpd, 8, balance);
        run(cpd);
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
            DETMOVML.file().add();
            text(det, 1, control);
            text(det, 2, stamp);
            text(det, 3, code);
            sqlite3_bind_int(det, 4, k.tipreg);
            text(det, 5, k.tiptran);
            sqlite3_bind_int(det, 6, day);
            sqlite3_bind_int(det, 7, (1 + j % 3) * 1000);
            run(det);
        }
    }
    sqlite3_finalize(cpd);
    sqlite3_finalize(det);
    sqlite3_stmt* pro = prepare("INSERT INTO pro VALUES (?,?,?,0,0)");
    for (int tipreg : {0, 1})
        for (int i = 0; i < (tipreg ? kCustomers : kSuppliers); ++i) {
            const std::string code = fmt(tipreg ? "C%04d" : "S%04d", i);
            PROCLIML.buffer().clear();
            PRO.TIPREG = tipreg;
            PRO.CODIGO = code;
            PRO.NOMBRE = "Parte " + code;
            PROCLIML.file().add();
            sqlite3_bind_int(pro, 1, tipreg);
            text(pro, 2, code);
            text(pro, 3, "Parte " + code);
            run(pro);
        }
    sqlite3_finalize(pro);
    sqlite3_stmt* inv = prepare("INSERT INTO inv VALUES (?,?,?,0,0,?,0,?,0,1,0)");
    for (int p = 0; p < kProducts; ++p) {
        const std::string code = fmt("P%05d", p);
        INVENTML.buffer().clear();
        INV.CODPRO = code;
        INV.DESCRIP1 = "Producto " + code;
        INV.EXISTENCIA = rt::Value(rt::Decimal(10 + p % 50));
        INV.EXISTENCIA2 = rt::Value(rt::Decimal(p % 7));
        INV.EXISTENCIA5 = rt::Value(rt::Decimal(p % 3));
        INV.COSTOPRO = dec(500 + p % 300);
        INV.MOVMES = 1;
        INVENTML.file().add();
        text(inv, 1, code);
        sqlite3_bind_int(inv, 2, (10 + p % 50) * 1000);
        sqlite3_bind_int(inv, 3, (p % 7) * 1000);
        sqlite3_bind_int(inv, 4, (p % 3) * 1000);
        sqlite3_bind_int(inv, 5, 500 + p % 300);
        run(inv);
    }
    sqlite3_finalize(inv);
    data::commit();
    exec("COMMIT");
    exec("ANALYZE");
    if (DETMOVML.file().records() != std::int64_t(kDocs) * kLinesPerDoc)
        std::fprintf(stderr, "lines not written\n"), std::exit(1);
}

void station() {
    static bool ready = (fixture(), true);
    (void)ready;
}

void BM_MonthlyClose(benchmark::State& state) {
    station();
    for (auto _ : state) {
        state.PauseTiming();
        GLO.FECCIERRE = g_closing;
        GLO.FECPRODES = kFrom;
        GLO.FECPROHAS = kTo;
        GLO.FECHADESDE = ++g_closing;
        ui::testing::ScriptDriver d;
        d.answer(rt::BUTTON_OK);  // "Proceso finalizado....."
        batch::Progress p;
        state.ResumeTiming();
        const bool closed = batch::RunMonthlyClose(p);
        if (!closed || !d.ok()) {
            state.SkipWithError(("not closed: " + d.account().substr(0, 300)).c_str());
            break;
        }
    }
}

// The same passes with the C API: each line of the month read with its
// header fetched by control once, each party's documents read and its record
// written, every product written, the closing date written.
struct RawClose {
    sqlite3_stmt *notes, *par, *undated, *lines, *header, *parties, *docs, *party, *products, *closing;
    RawClose() {
        notes = prepare("SELECT control, devuelta FROM cpd WHERE tiptran = ? AND tipreg = ? AND fecemis <= ?");
        par = prepare("SELECT feccierre FROM par WHERE control = 1");
        undated = prepare("SELECT control, fechora FROM det WHERE fecemis = 0");
        lines = prepare(
            "SELECT control, tiptran, fecemis, codpro FROM det WHERE fecemis BETWEEN ? AND ? "
            "ORDER BY fecemis, tipreg, tiptran, codpro");
        header = prepare("SELECT 1 FROM cpd WHERE control = ?");
        parties = prepare("SELECT tipreg, codigo, nombre FROM pro WHERE tipreg = ? ORDER BY codigo");
        docs = prepare(
            "SELECT tiptran, numref, montosal FROM cpd WHERE tipreg = ? AND codigo = ? "
            "ORDER BY controldoc, control, fecemis");
        party = prepare("UPDATE pro SET montodeb = ?, montocre = ? WHERE tipreg = ? AND codigo = ?");
        products = prepare(
            "UPDATE inv SET movmes = 0, marca = 0, existenciaant = existencia + existencia2 + existencia3 + "
            "existencia4 + existencia5, costoproant = costopro");
        closing = prepare("UPDATE par SET feccierre = ? WHERE control = 1");
    }
    void walkNotes(const char* type, int tipreg) {
        text(notes, 1, type);
        sqlite3_bind_int(notes, 2, tipreg);
        sqlite3_bind_int(notes, 3, kTo);
        run(notes);
    }
    void close(std::int32_t day) {
        exec("BEGIN IMMEDIATE");
        walkNotes("N/E", 1);
        walkNotes("N/E", 1);
        walkNotes("N/E", 0);
        run(par);
        run(undated);
        sqlite3_bind_int(lines, 1, kFrom);
        sqlite3_bind_int(lines, 2, kTo);
        std::int64_t orphans = 0;
        std::unordered_map<std::string, bool> missing;
        while (sqlite3_step(lines) == SQLITE_ROW) {
            auto [known, added] = missing.try_emplace(reinterpret_cast<const char*>(sqlite3_column_text(lines, 0)));
            if (added) {
                text(header, 1, known->first);
                known->second = sqlite3_step(header) != SQLITE_ROW;
                sqlite3_reset(header);
            }
            orphans += known->second;
        }
        sqlite3_reset(lines);
        benchmark::DoNotOptimize(orphans);
        for (int tipreg : {1, 0}) {
            sqlite3_bind_int(parties, 1, tipreg);
            while (sqlite3_step(parties) == SQLITE_ROW) {
                const std::string code = reinterpret_cast<const char*>(sqlite3_column_text(parties, 1));
                sqlite3_bind_int(docs, 1, tipreg);
                text(docs, 2, code);
                std::int64_t sum = 0;
                while (sqlite3_step(docs) == SQLITE_ROW) {
                    const std::string t = reinterpret_cast<const char*>(sqlite3_column_text(docs, 0));
                    if (t != "FAC" && t != (tipreg ? "N/D" : "N/C")) continue;
                    const std::int64_t bal = sqlite3_column_int64(docs, 2);
                    if (bal > 0) sum += bal;
                }
                sqlite3_reset(docs);
                sqlite3_bind_int64(party, 1, tipreg ? sum : 0);
                sqlite3_bind_int64(party, 2, tipreg ? 0 : sum);
                sqlite3_bind_int(party, 3, tipreg);
                text(party, 4, code);
                run(party);
            }
            sqlite3_reset(parties);
        }
        run(products);
        for (const char* type : {"N/E", "DEVxN/E"})
            for (int tipreg : {0, 1}) walkNotes(type, tipreg);
        sqlite3_bind_int(closing, 1, day);
        run(closing);
        exec("COMMIT");
    }
};

void BM_MonthlyClose_RawSqlite(benchmark::State& state) {
    station();
    static RawClose raw;
    std::int32_t day = rt::date(3, 1, 2024);
    for (auto _ : state) raw.close(++day);
}

}  // namespace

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

int main(int argc, char** argv) {
    return clinora::bench::runInFolder(argc, argv, "close", g_root, [](const clinora::bench::Figures& f) {
        f.ratio("BM_MonthlyClose", "BM_MonthlyClose_RawSqlite", 0);
        if (g_raw) sqlite3_close(g_raw);
    });
}
