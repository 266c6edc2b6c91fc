// Pictures and decimal sums run on every list row and report line.
#include "platform/rt/date.hpp"
#include "platform/rt/decimal.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/value.hpp"

#include <benchmark/benchmark.h>

#include "bench/figures.hpp"

#include <vector>

using namespace clinora::rt;

namespace {

// With the 1000 amounts each caller asks for, the raw numbers never reach the modulus: they climb
// in steps of 7919 from -50000000 to -42088919, that is -500000.00, -499920.81 and so on up to
// -420889.19, the same on each run.
std::vector<Decimal> amounts(std::size_t n) {
    std::vector<Decimal> v;
    v.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        v.push_back(Decimal::fromRaw(static_cast<long long>(i * 7919 % 100000000) - 50000000, 2));
    return v;
}

void BM_FormatAmounts(benchmark::State& state, const char* picture) {
    auto values = amounts(1000);
    for (auto _ : state) {
        // 1000 rounds over 1000 amounts make the 1000000 items reported below; change one and the
        // other must follow, or the item rate is wrong.
        for (int round = 0; round < 1000; ++round)
            for (const Decimal& d : values) benchmark::DoNotOptimize(formatNumber(d, picture));
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK_CAPTURE(BM_FormatAmounts, grouped, "@n-23.2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FormatAmounts, swapped, "n12.`2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FormatAmounts, blank_fill, "@n-_19.2")->Unit(benchmark::kMillisecond);

void BM_FormatValues(benchmark::State& state) {
    auto values = amounts(1000);
    // Wrapped as Value before the timed loop, so the formatting is measured and not the
    // conversion.
    std::vector<Value> generic(values.begin(), values.end());
    for (auto _ : state) {
        for (int round = 0; round < 1000; ++round)
            for (const Value& v : generic) benchmark::DoNotOptimize(format(v, "@n18.2b"));
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_FormatValues)->Unit(benchmark::kMillisecond);

void BM_FormatDates(benchmark::State& state) {
    for (auto _ : state) {
        // From 80000 up to but not including 1080000 is exactly 1000000 numbers, each formatted
        // once per iteration.
        for (std::int32_t d = 80000; d < 1080000; ++d) benchmark::DoNotOptimize(formatDate(d, "@d06b"));
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_FormatDates)->Unit(benchmark::kMillisecond);

void BM_DeformatAmounts(benchmark::State& state) {
    auto values = amounts(1000);
    std::vector<std::string> texts;
    // Written with the same picture deformat reads them back with, and outside the timed loop.
    for (const Decimal& d : values) texts.push_back(formatNumber(d, "@n-15.2"));
    for (auto _ : state) {
        for (int round = 0; round < 1000; ++round)
            for (const std::string& t : texts) benchmark::DoNotOptimize(deformat(t, "@n-15.2"));
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_DeformatAmounts)->Unit(benchmark::kMillisecond);

void BM_SumDecimals(benchmark::State& state) {
    auto values = amounts(1000);
    for (auto _ : state) {
        // Starts afresh in each iteration, so the sum does not grow with the number of iterations.
        Decimal total;
        for (int round = 0; round < 1000; ++round)
            for (const Decimal& d : values) total += d;
        // Without this use of the sum the compiler could drop the additions altogether.
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_SumDecimals)->Unit(benchmark::kMillisecond);

// Price times quantity, rounded to the amount's places, as a document line does.
void BM_LineTotals(benchmark::State& state) {
    auto prices = amounts(1000);
    // 1250 with three places is 1.250. The second price, -499920.81, gives -624901.0125, which
    // round(2) brings to -624901.01 before it is added.
    Decimal qty = Decimal::fromRaw(1250, 3);
    for (auto _ : state) {
        Decimal total;
        for (int round = 0; round < 1000; ++round)
            for (const Decimal& p : prices) total += (p * qty).round(2);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_LineTotals)->Unit(benchmark::kMillisecond);

}  // namespace

// No targets of their own: the figures say what a list row's cells cost.
int main(int argc, char** argv) {
    return clinora::bench::runAndReport(argc, argv, "values", [](const clinora::bench::Figures&) {});
}
