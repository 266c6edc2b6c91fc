// The query browse over a product file of 100,000 records with a filter that
// half the rows pass. Targets: the first page under 30 ms, a page read on
// under 5 ms, a locator typed under 10 ms (the read starts where the text
// begins), the bottom page under 30 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/figures.hpp"
#include "platform/data/filemanager_access.hpp"
#include "platform/data/record_file.hpp"
#include "platform/ui/sqlbrowse.hpp"
#include "platform/ui/testing/sample_files.hpp"

using namespace clinora;
using namespace clinora::ui::test;

namespace {

constexpr int kProducts = 100000;

// Members initialise in declaration order, and each needs the one before it: the folder path, the
// definition placed in it, then the record file opened over that definition. The process id in the
// path keeps simultaneous runs apart.
struct Products {
    std::string folder =
        (std::filesystem::temp_directory_path() / ("clinora-bench-sqlbrowse-" + std::to_string(getpid()))).string();
    // The comma operator creates the folder before productsDef receives its path.
    data::FileDef def = (std::filesystem::create_directories(folder), productsDef(folder));
    data::OwnedRecordFile owned{def};
    data::FileManager fm;
    Products() {
        fm.Init(owned.access, def.labelText);
        fm.Open();
        // One logout and commit bracket the whole load, rather than one pair per record.
        data::logout(2, {&owned.file});
        for (int i = 1; i <= kProducts; ++i) {
            char code[16];
            // Zero padding makes text order equal numeric order, from P000001 to P100000.
            std::snprintf(code, sizeof code, "P%06d", i);
            owned.record.clear();
            owned.record.setText(INV_CODPRO, code);
            // 7919 shares no factor with 100,000, so each description is distinct and their order
            // differs from that of the codes: 1 gives 7919, 2 gives 15838, 13 gives 2947. The
            // largest product, 791,900,000, still fits an int.
            owned.record.setText(INV_DESCRIP, "Producto " + std::to_string(i * 7919 % kProducts));
            // Odd records get 1 and pass the filter set in Host, which leaves 50,000 rows.
            owned.record.setInteger(INV_TIPINV, i % 2);
            owned.record.setText(INV_PRECIO, std::to_string(i % 1000) + ".25");
            if (owned.file.add()) std::abort();
        }
        data::commit();
    }
    ~Products() { std::filesystem::remove_all(folder); }
};

Products& products() {
    // Built on the first call and shared by the benchmarks after it, so the load runs once,
    // outside their timed loops.
    static Products p;
    return p;
}

struct Host : ui::WindowManager {
    std::string typed;
    int list = window.list("?List");
    int entry = window.entry("?Locator", "@s20").use(typed).id();
    ui::LocatorManager locators;
    ui::SqlBrowse brw;
    explicit Host(Products& p) : WindowManager("ConsultaSQL"), brw(*this, list, p.fm, "INV") {
        brw.AddColumn("INV:CODPRO", "Código", "@s10", KEYINV01);
        brw.AddColumn("INV:DESCRIP", "Descripción", "@s30", KEYINV02);
        brw.AddColumn("INV:PRECIO", "Precio", "@n10.2");
        brw.Rows = 15;
        brw.InitLocator(entry, 0, ui::LocatorType::Replace, &locators);
        brw.ApplyOrder(false);
        brw.ForceGlobalFilter(ui::Condition::compare(brw.Field("INV:TIPINV"), ui::CompareOp::Equal, {1}));
    }
};

void BM_FirstPage(benchmark::State& state) {
    Host h(products());
    for (auto _ : state) {
        h.brw.Reset(true);
        benchmark::DoNotOptimize(h.brw.Records());
    }
}
BENCHMARK(BM_FirstPage)->Unit(benchmark::kMillisecond)->Repetitions(clinora::bench::repeats());

void BM_PageOn(benchmark::State& state) {
    Host h(products());
    h.brw.Reset(true);
    for (auto _ : state) {
        // Moves to the last record loaded, so that PageDown has to read on instead of moving
        // within rows already held.
        h.brw.SelectRow(h.brw.Records());
        h.brw.PageDown();
        // Starting again past 3,000 records bounds the list, and the pause keeps that first page
        // out of the figure.
        if (h.brw.Records() > 3000) {
            state.PauseTiming();
            h.brw.Reset(true);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PageOn)->Unit(benchmark::kMillisecond)->Repetitions(clinora::bench::repeats());

void BM_Locator(benchmark::State& state) {
    Host h(products());
    int i = 0;
    for (auto _ : state) {
        char code[16];
        // The number cycles from 10 to 98, so the text is always four characters: P010, the start
        // of P010000 to P010999, up to P098, then P010 again.
        std::snprintf(code, sizeof code, "P0%d", 10 + (i++ % 89));
        h.window.setValue(h.entry, code);
        h.locators.Locate();
        benchmark::DoNotOptimize(h.brw.Records());
    }
}
BENCHMARK(BM_Locator)->Unit(benchmark::kMillisecond)->Repetitions(clinora::bench::repeats());

void BM_Bottom(benchmark::State& state) {
    Host h(products());
    for (auto _ : state) {
        h.brw.ScrollBottom();
        benchmark::DoNotOptimize(h.brw.Records());
    }
}
BENCHMARK(BM_Bottom)->Unit(benchmark::kMillisecond)->Repetitions(clinora::bench::repeats());

}  // namespace

int main(int argc, char** argv) {
    return clinora::bench::runAndReport(argc, argv, "sqlbrowse", [](const clinora::bench::Figures& figures) {
        // Names must match the registered functions; limits are in milliseconds, the unit each
        // registration sets.
        figures.under("BM_FirstPage", 30);
        figures.under("BM_PageOn", 5);
        figures.under("BM_Locator", 10);
        figures.under("BM_Bottom", 30);
    });
}
