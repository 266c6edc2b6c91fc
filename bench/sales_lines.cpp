// What the sales line form does on a file of 100,000 products: find a
// product by code, by the name locator (a page of 20 from a prefix), by
// words (the first 14 whose description holds a word, through the word
// index), and store a line with its stock check; a raw keyed SQLite read of
// the same rows is the baseline. Figures and ratios are kept in docs/sales.md.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/figures.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/products/product_lists.hpp"
#include "core/startup/startup.hpp"
#include "platform/rt/text.hpp"
#include "sales/lines/line_globals.hpp"
#include "sales/lines/line_store.hpp"

using namespace clinora;
using namespace clinora::core;

namespace {

// Runs its benchmarks on one shared set of products, with a raw SQLite table as the baseline for
// keyed reads. The first benchmark to call station() builds the folder, the files and kProducts
// products, and later ones reuse them. Records pass through global buffers: a caller clears a
// buffer, sets the key fields, and the file call then works on that same buffer, so the clearing
// has to come first. A find by code that misses aborts the run, so no figure comes from failed
// lookups.
const int kProducts = clinora::bench::fixtureSize(100000, 10000);
const char* kWords[] = {"jarabe", "crema", "gasa", "tableta", "gotas", "venda", "suero", "pomada"};

// Six digits with leading zeros make the text order of codes the same as their number order: 7
// gives P000007, which sorts before P000010.
std::string codeOf(int i) {
    char code[16];
    std::snprintf(code, sizeof code, "P%06d", i);
    return code;
}

struct Station {
    std::string root, raw;
    sqlite3* db = nullptr;

    Station() {
        // The process id in the name gives runs made at the same time separate folders.
        root = (std::filesystem::temp_directory_path() / ("clinora-bench-lines-" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(root + "/programa");
        std::filesystem::create_directories(root + "/datos");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before coremod_Load is given the folder.
        std::ofstream(root + "/programa/Suite.ini") << "[Sistemas]\nRutaDatos=" << root << "/datos\n";
        if (coremod_Load({root + "/programa"}) != LoadResult::Ready) std::fprintf(stderr, "no station\n"), std::exit(1);
        INVENTML.access().Open();
        DETMOVML.access().Open();
        PARAMEML.access().Open();
        PARAMEML.access().PrimeRecord();
        PAR.CONTROL = 1;
        if (PARAMEML.file().add()) std::abort();

        raw = root + "/raw.db";
        sqlite3_open(raw.c_str(), &db);
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; CREATE TABLE t (CODPRO TEXT PRIMARY KEY, DESCRIP1 TEXT, "
                     "PRECIO1 INTEGER, EXISTENCIA INTEGER, IMPPOR INTEGER)",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?,?,?,?,?)", -1, &st, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        // One transaction covers the whole load, as BEGIN does on the raw side; a commit for each
        // product would make the setup far slower.
        data::logout(5, {&INVENTML.file()});
        // The seed is fixed, so runs of one build get the same descriptions, of the form "crema
        // 48213 gasa".
        std::mt19937 rng(11);
        for (int i = 1; i <= kProducts; ++i) {
            const std::string code = codeOf(i);
            const std::string name =
                std::string(kWords[rng() % 8]) + " " + std::to_string(rng() % 100000) + " " + kWords[rng() % 8];
            INVENTML.buffer().clear();
            INV.CODPRO = code;
            INV.DESCRIP1 = name;
            INV.PRECIO1 = rt::Value(rt::Decimal(100 + i % 900));
            INV.IMPPOR = rt::Value(rt::Decimal(16));
            INV.EXISTENCIA = rt::Value(rt::Decimal(1000000));
            if (INVENTML.file().add()) std::abort();
            sqlite3_bind_text(st, 1, code.data(), int(code.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, name.data(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(st, 3, 10000 + i % 90000);
            sqlite3_bind_int64(st, 4, 1000000);
            sqlite3_bind_int64(st, 5, 1600);
            sqlite3_step(st);
            // A stepped statement has to be reset before it takes new bindings on the next pass.
            sqlite3_reset(st);
        }
        data::commit();
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_finalize(st);
        // The benchmarks draw codes from the whole range, so a short load is caught here, before
        // anything is timed.
        if (INVENTML.file().records() != kProducts) std::fprintf(stderr, "products not written\n"), std::exit(1);
    }
    // The connection is closed before its file goes with the folder. The error_code form of
    // remove_all keeps a failed removal from throwing, which would end the program inside a
    // destructor.
    ~Station() {
        sqlite3_close(db);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

// The static is built on the first call, and each benchmark makes that call before its timing
// loop, so the load stays out of the figures.
Station& station() {
    static Station s;
    return s;
}

// With a fixed seed the engine and the raw benchmark look up the same codes in the same order. The
// remainder is 0 to kProducts - 1 and the added 1 makes it a stored product: 0 becomes P000001.
std::vector<std::string> randomCodes(int n) {
    std::mt19937 rng(5);
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) v.push_back(codeOf(1 + int(rng() % kProducts)));
    return v;
}

void BM_FindByCode(benchmark::State& state) {
    station();
    const auto codes = randomCodes(1000);
    for (auto _ : state)
        for (const auto& c : codes) {
            INVENTML.buffer().clear();
            INV.CODPRO = c;
            if (INVENTML.file().get(INV.KEYINV01) != 0) std::abort();
        }
    state.SetItemsProcessed(state.iterations() * 1000);
}

void BM_FindByCode_RawSqlite(benchmark::State& state) {
    sqlite3* db = station().db;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT CODPRO, DESCRIP1, PRECIO1, EXISTENCIA, IMPPOR FROM t WHERE CODPRO = ?", -1, &st,
                       nullptr);
    const auto codes = randomCodes(1000);
    std::string name;
    for (auto _ : state)
        for (const auto& c : codes) {
            // SQLITE_STATIC makes no copy: the text belongs to codes, which stays unchanged while
            // the statement uses it.
            sqlite3_bind_text(st, 1, c.data(), int(c.size()), SQLITE_STATIC);
            if (sqlite3_step(st) != SQLITE_ROW) std::abort();
            // Columns count from 0 and parameters from 1, so column 1 is DESCRIP1. The text is
            // copied because SQLite's pointer does not outlast the reset.
            name.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            benchmark::DoNotOptimize(sqlite3_column_int64(st, 2));
            sqlite3_reset(st);
        }
    sqlite3_finalize(st);
    state.SetItemsProcessed(state.iterations() * 1000);
}

// The name locator: the key's order from a typed prefix, one page of 20.
void BM_FindByNameLocator(benchmark::State& state) {
    station();
    std::size_t w = 0;
    for (auto _ : state) {
        INVENTML.buffer().clear();
        // The words take turns, so passes start at different places in the key: "jarabe 5", then
        // "crema 5". At least 20 records must follow each start, or next() fails and the run
        // aborts.
        INV.DESCRIP1 = std::string(kWords[w++ % 8]) + " 5";
        if (INVENTML.file().setKeyFrom(INV.KEYINV02) != 0) std::abort();
        for (int i = 0; i < 20; ++i)
            if (INVENTML.file().next() != 0) std::abort();
    }
}

// The word search as the lists run it: the first 14 products in code order
// whose description holds a number (a rare text), through the word index.
void BM_FindByWords(benchmark::State& state) {
    station();
    std::size_t w = 0;
    bool indexed = false;
    for (auto _ : state) {
        // A five-digit number from 10000 to 99998, in steps of 7919 that wrap around: 10000,
        // 17919, 25838. As 7919 and 89999 share no factor, a number returns only after 89,999
        // passes.
        const std::string word = std::to_string(10000 + (w++ * 7919) % 89999);
        int found = 0;
        INVENTML.buffer().clear();
        // The callback counts the matches and returns true on the 14th. A number with fewer
        // matches just leaves found lower; that is no error here.
        indexed = products::eachProductHolding(word, [&] { return ++found == 14; });
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(indexed ? "index" : "walk");
}

// A line of 2 units stored with its stock check, as the line form stores it.
void BM_StoreLineWithStockCheck(benchmark::State& state) {
    station();
    const auto codes = randomCodes(100000);
    static std::size_t n = 0;  // stamps stay unique across the runs of this function
    GLO.CODIGO = "C1";
    GLO.CONTROL = "BENCH";
    for (auto _ : state) {
        INVENTML.buffer().clear();
        // n is raised only at the stamp below, so both use the same value: the first pass takes
        // codes[0] and stamp B0. The remainder starts the codes again after 100,000 lines.
        INV.CODPRO = codes[n % codes.size()];
        if (INVENTML.file().get(INV.KEYINV01) != 0) std::abort();
        rt::Decimal stock;
        if (!sales::lines::warehouseStock("01", stock) || stock < rt::Decimal(2)) std::abort();
        DETMOVML.buffer().clear();
        DET.CONTROL = GLO.CONTROL.str();
        DET.FECHORA = "B" + std::to_string(n++);
        DET.CODPRO = INV.CODPRO.get();
        DET.CANTIDAD = rt::Value(rt::Decimal(2));
        DET.PRECOSUNI = rt::Value(INV.PRECIO1.get());
        DET.TIPTRAN = "FAC";
        const std::string failure = sales::lines::storeLine(true, sales::lines::MSG_ADD_DIRECT);
        // An empty text means the line was stored. SkipWithError does not leave the loop by
        // itself, hence the break.
        if (!failure.empty()) {
            state.SkipWithError(failure.c_str());
            break;
        }
    }
}

}  // namespace

// One iteration is 1,000 finds, so milliseconds here read as microseconds per find.
BENCHMARK(BM_FindByCode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindByCode_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindByNameLocator)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindByWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreLineWithStockCheck)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return clinora::bench::runAndReport(argc, argv, "saleslines", [](const clinora::bench::Figures& f) {
        // These names are the ones BENCHMARK registers above, so a renamed function needs its text
        // changed here too.
        f.ratio("BM_FindByCode", "BM_FindByCode_RawSqlite", 0, "raw keyed reads");
        f.under("BM_FindByWords", 20);
    });
}
