// The browse over a product file of 100,000 records. Targets: the first page
// of a browse shown under 30 ms, a locator typed under 10 ms, a page scrolled
// under 5 ms, whatever the file size (the browse reads a page, never the file).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "platform/data/filemanager_access.hpp"
#include "platform/data/record_file.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/tests/browse_sample.hpp"

using namespace clinora;

namespace {

using namespace clinora::ui::test;
enum { CODPRO = INV_CODPRO, DESCRIP = INV_DESCRIP, TIPINV = INV_TIPINV, PRECIO = INV_PRECIO };
constexpr int kProducts = 100000;

struct Products {
    std::string folder;
    data::FileDef def;
    data::OwnedRecordFile owned;
    data::FileManager fm;

    Products()
        : folder((std::filesystem::temp_directory_path() / ("clinora-bench-browse-" + std::to_string(getpid())))
                     .string()),
          def((std::filesystem::create_directories(folder), productsDef(folder))),
          owned(def) {
        fm.Init(owned.access, def.labelText);
        fm.Open();
        data::logout(2, {&owned.file});
        std::mt19937 rng(7);
        for (int i = 1; i <= kProducts; ++i) {
            char code[16];
            std::snprintf(code, sizeof code, "P%06d", i);
            owned.record.clear();
            owned.record.setText(CODPRO, code);
            owned.record.setText(DESCRIP, "Producto " + std::string(1, char('A' + rng() % 26)) + std::to_string(rng()));
            owned.record.setInteger(TIPINV, i % 2);
            owned.record.setText(PRECIO, std::to_string(i % 1000) + ".25");
            owned.file.add();
        }
        data::commit();
        if (owned.file.records() != kProducts) std::fprintf(stderr, "products not written\n"), std::exit(1);
    }
    ~Products() {
        fm.Close();
        std::filesystem::remove_all(folder);
    }
};

Products& products() {
    static Products p;
    return p;
}

class ProductList : public ui::BrowseWindow {
public:
    std::string locator;
    int sheet = window.sheet("?Sheet");
    int tabAll = window.tab("?Tab1", "&1) Su Selección", sheet);
    int tabServices = window.tab("?Tab2", "&2) Solo Servicios", sheet);
    int entry = window.entry("?Locator", "@s40").use(locator).id();
    int list = window.list("?List");
    ui::BrowseClass brw;
    explicit ProductList(Products& p) : BrowseWindow("SeleccInventarioEstandar"), brw(*this, list, p.fm) {
        brw.AddField(p.owned.record, CODPRO, "Código", "@s15")
            .AddField(p.owned.record, DESCRIP, "Descripción", "@s60")
            .AddField(p.owned.record, PRECIO, "Precio", "@n-12.2")
            .AddColumn("Total", "@n-12.2", [&p] { return p.owned.record.text(PRECIO); });
        brw.ItemsPerPage = 20;
        brw.AddLocator(brw.AddSortOrder(0, tabAll), ui::LocatorKind::Entry, entry);
        int services = brw.AddSortOrder(2, tabServices);
        brw.AddRange(services, "1");
    }
};

void BM_OpenFirstPage(benchmark::State& state) {
    Products& p = products();
    for (auto _ : state) {
        ProductList w(p);
        w.brw.Init();
        benchmark::DoNotOptimize(w.window.control(w.list).rows.size());
    }
    ProductList w(p);
    w.brw.Init();
    state.counters["rows"] = double(w.window.control(w.list).rows.size());
}
BENCHMARK(BM_OpenFirstPage)->Unit(benchmark::kMillisecond);

void BM_Locator(benchmark::State& state) {
    Products& p = products();
    ProductList w(p);
    w.brw.Init();
    std::mt19937 rng(11);
    for (auto _ : state) {
        char text[16];
        std::snprintf(text, sizeof text, "p%04u", unsigned(rng() % 10000));
        w.brw.Locate(text);
        benchmark::DoNotOptimize(w.brw.Records());
    }
}
BENCHMARK(BM_Locator)->Unit(benchmark::kMillisecond);

void BM_PageDown(benchmark::State& state) {
    Products& p = products();
    ProductList w(p);
    w.brw.SetOrder(int(state.range(0)));
    w.brw.Init();
    w.brw.SetOrder(int(state.range(0)));
    for (auto _ : state) {
        if (w.brw.AtBottom()) {
            state.PauseTiming();
            w.brw.ResetFromTop();
            state.ResumeTiming();
        }
        w.brw.PageDown();
    }
}
BENCHMARK(BM_PageDown)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_PageUpFromTheEnd(benchmark::State& state) {
    Products& p = products();
    ProductList w(p);
    w.brw.Init();
    w.brw.ResetFromBottom();
    for (auto _ : state) {
        if (w.brw.AtTop()) {
            state.PauseTiming();
            w.brw.ResetFromBottom();
            state.ResumeTiming();
        }
        w.brw.PageUp();
    }
}
BENCHMARK(BM_PageUpFromTheEnd)->Unit(benchmark::kMillisecond);

void BM_ToTheEnd(benchmark::State& state) {
    Products& p = products();
    ProductList w(p);
    w.brw.Init();
    for (auto _ : state) {
        w.brw.ResetFromBottom();
        w.brw.ResetFromTop();
    }
}
BENCHMARK(BM_ToTheEnd)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
