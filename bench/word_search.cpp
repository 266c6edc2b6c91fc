// The word search of the product lists over 100,000 products: a rare word
// (one product), a word 1,111 descriptions hold and a common one. Ours is
// the search as the list runs it (the index's candidates in code order, each
// read and checked, the first 14), the whole quick list window on the
// scripted driver, and the walk the search used to do for comparison. The
// baseline is one raw FTS5 query on a copy of the engine's own table and
// index (made from its stored CREATE statements): the first 14 matching rows
// in code order, every column. Figures in docs/performance.md.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/figures.hpp"
#include "bench/raw_sqlite.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/tempinventml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/product_lists.hpp"
#include "core/startup/startup.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/testing/script_driver.hpp"

using namespace clinora;
using namespace clinora::core;

namespace {

// 10,000 in the once-run: the three words still one, some and many descriptions.
constexpr int kFiguresProducts = 100000;
const int kProducts = clinora::bench::fixtureSize(kFiguresProducts, 10000);
const char* kWords[] = {"jarabe", "crema", "gasa", "tableta", "gotas", "venda", "suero", "pomada"};

std::string g_root;
sqlite3* g_raw = nullptr;
std::string g_table;  // the products' table, as the engine named it

// A rare word (one description), one of 1,111 and one of some 22,000 (of
// 10,000 products: one, 111 and some 2,200; there are 1,250 "pañales", so the
// rare one is 424).
const char* kRare = kProducts == kFiguresProducts ? "PAÑAL 4242" : "PAÑAL 424";
const char* kSome = "ÑAL 9";
const char* kCommon = "SUERO";

void fixture() {
    std::filesystem::create_directories(g_root + "/programa");
    std::filesystem::create_directories(g_root + "/datos");
    std::ofstream(g_root + "/programa/Suite.ini") << "[Sistemas]\nRutaDatos=" << g_root << "/datos\n";
    if (coremod_Load({g_root + "/programa"}) != LoadResult::Ready) std::fprintf(stderr, "no station\n"), std::exit(1);
    INVENTML.access().Open();
    TEMPINVENTML.access().Open();
    data::logout(5, {&INVENTML.file()});
    std::mt19937 rng(11);
    for (int i = 1; i <= kProducts; ++i) {
        char code[16];
        std::snprintf(code, sizeof code, "P%06d", i);
        INVENTML.buffer().clear();
        INV.CODPRO = code;
        // Every product a word and a number; one in eight a "pañal" of its own number.
        INV.DESCRIP1 = i % 8 ? rt::upper(kWords[rng() % 8]) + " " + std::to_string(rng() % 100000) + " " +
                                   rt::upper(kWords[rng() % 8])
                             : "PAÑAL " + std::to_string(i / 8) + " INFANTIL";
        INV.PRECIO1 = rt::Value(rt::Decimal(100 + i % 900));
        INV.EXISTENCIA = rt::Value(rt::Decimal(1000));
        if (INVENTML.file().add()) std::fprintf(stderr, "not added\n"), std::exit(1);
    }
    data::commit();
    if (INVENTML.file().records() != kProducts) std::fprintf(stderr, "products not written\n"), std::exit(1);
    // The raw copy: the engine's table with its rows and keys, and its word
    // index from the engine's own statement, filled from the rows.
    const std::string engine = g_root + "/datos/clinora.db";
    g_table = bench::tableOf(INVENTML.file().name());
    const std::string words = g_table + "~words";
    g_raw = bench::rawOpen(g_root);
    bench::copyTables(g_raw, engine, {g_table}, true);
    bench::rawExec(g_raw, "ATTACH DATABASE '" + engine + "' AS eng");
    sqlite3_stmt* st = bench::rawPrepare(g_raw, "SELECT sql FROM eng.sqlite_master WHERE name = ?1");
    bench::bindText(st, 1, words);
    if (sqlite3_step(st) != SQLITE_ROW) std::fprintf(stderr, "no word index\n"), std::exit(1);
    const std::string made = bench::columnText(st, 0);
    sqlite3_finalize(st);
    bench::rawExec(g_raw, "DETACH DATABASE eng");
    bench::rawExec(g_raw, made);
    bench::rawExec(g_raw, "INSERT INTO \"" + words + "\"(\"" + words + "\") VALUES ('rebuild')");
}

void station() {
    static bool ready = (fixture(), true);
    (void)ready;
}

// The search's pass: the first 14 in code order whose description holds the text.
int searchPass(const std::string& text, bool& indexed) {
    INVENTML.buffer().clear();
    int found = 0;
    indexed = products::eachProductHolding(text, [&] { return ++found == 14; });
    return found;
}

void BM_WordSearch(benchmark::State& state, const char* text) {
    station();
    bool indexed = false;
    for (auto _ : state) benchmark::DoNotOptimize(searchPass(text, indexed));
    state.SetLabel(indexed ? "index" : "walk");
}

// What the search did before: the walk in code order.
void BM_WordSearch_Walk(benchmark::State& state, const char* text) {
    station();
    const std::string needle = rt::upper(text);
    for (auto _ : state) {
        int found = 0;
        INVENTML.buffer().clear();
        if (INVENTML.file().setKeyFrom(INV.KEYINV01) == 0)
            while (found < 14 && INVENTML.file().next() == 0)
                if (rt::upper(INV.DESCRIP1.get()).find(needle) != std::string::npos) ++found;
        benchmark::DoNotOptimize(found);
    }
}

void BM_WordSearch_RawFts5(benchmark::State& state, const char* text) {
    station();
    const std::string t = "\"" + g_table + "\"", w = "\"" + g_table + "~words\"";
    static sqlite3_stmt* st = bench::rawPrepare(
        g_raw, "SELECT * FROM " + t + " WHERE (\"CODPRO~F\" <> '') AND \"_id\" IN (SELECT rowid FROM " + w + " WHERE " +
                   w + " MATCH ?1) ORDER BY \"CODPRO~F\" LIMIT 14");
    const std::string phrase = "{DESCRIP1} : \"" + std::string(text) + "\"";
    const int columns = sqlite3_column_count(st);
    for (auto _ : state) {
        bench::bindText(st, 1, phrase);
        int found = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            ++found;
        }
        sqlite3_reset(st);
        benchmark::DoNotOptimize(found);
    }
}

// The quick word-search list as the line form opens it: the work file
// emptied, the search, the list shown, closed.
void BM_WordSearchWindow(benchmark::State& state, const char* text) {
    station();
    for (auto _ : state) {
        GLO.CAMPOINFO = "*" + std::string(text) + "*";
        ui::GlobalRequest = ui::SelectRecord;
        ui::testing::ScriptDriver d;
        d.close();
        SeleccInventarioEstandarNOMBRE_ASTERISCO_RAPIDA();
        if (!d.ok()) {
            state.SkipWithError(d.account().substr(0, 300).c_str());
            break;
        }
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_WordSearch, Rare, kRare)->Unit(benchmark::kMillisecond)->Repetitions(clinora::bench::repeats());
BENCHMARK_CAPTURE(BM_WordSearch_RawFts5, Rare, kRare)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(clinora::bench::repeats());
BENCHMARK_CAPTURE(BM_WordSearch_Walk, Rare, kRare)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(clinora::bench::repeats());
BENCHMARK_CAPTURE(BM_WordSearchWindow, Rare, kRare)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(clinora::bench::repeats());
BENCHMARK_CAPTURE(BM_WordSearch, Some, kSome)->Unit(benchmark::kMillisecond)->Repetitions(clinora::bench::repeats());
BENCHMARK_CAPTURE(BM_WordSearch_RawFts5, Some, kSome)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(clinora::bench::repeats());
BENCHMARK_CAPTURE(BM_WordSearch_Walk, Some, kSome)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(clinora::bench::repeats());
BENCHMARK_CAPTURE(BM_WordSearch, Common, kCommon)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(clinora::bench::repeats());
BENCHMARK_CAPTURE(BM_WordSearch_RawFts5, Common, kCommon)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(clinora::bench::repeats());

int main(int argc, char** argv) {
    return clinora::bench::runInFolder(argc, argv, "words", g_root, [](const clinora::bench::Figures& f) {
        for (const char* w : {"Rare", "Some", "Common"}) {
            const std::string s = std::string("/") + w;
            f.ratio("BM_WordSearch" + s, "BM_WordSearch_RawFts5" + s, std::string(w) == "Rare" ? 3 : 0, "raw FTS5");
            f.ratio("BM_WordSearch_Walk" + s, "BM_WordSearch" + s, 0, "the indexed search");
        }
        f.under("BM_WordSearch/Rare", 20);
        f.under("BM_WordSearchWindow/Rare", 20);
        if (g_raw) sqlite3_close(g_raw);
    });
}
