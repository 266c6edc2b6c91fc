// A compiled view filter of the shape the lists and reports use, evaluated
// over a million document lines. Target: at least 5 million evaluations per
// second on one core; 30 million on a record buffer's bound fields.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bench/figures.hpp"
#include "platform/data/record.hpp"
#include "platform/report/binding.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/expr.hpp"

using namespace clinora::rt;

namespace {

struct Line {
    std::string tiptran;
    std::int32_t fecemis;
};

// The record buffer the fields read from: the "current record", moved along
// the table as a view would.
struct Buffer {
    const Line* current = nullptr;
};

struct TiptranField final : BoundField {
    const Buffer* buf;
    explicit TiptranField(const Buffer& b) : buf(&b) {}
    Value value() const override { return Value(buf->current->tiptran); }
    ExprType type() const override { return ExprType::String; }
    std::string_view textValue(std::string&) const override { return buf->current->tiptran; }
};

struct FecemisField final : BoundField {
    const Buffer* buf;
    explicit FecemisField(const Buffer& b) : buf(&b) {}
    Value value() const override { return Value(buf->current->fecemis); }
    ExprType type() const override { return ExprType::Long; }
    std::int64_t longValue() const override { return buf->current->fecemis; }
};

std::vector<Line> makeLines(size_t n) {
    static const char* kinds[] = {"FAC", "N/E", "PRE", "DEV", "CAR"};
    std::vector<Line> lines;
    lines.reserve(n);
    std::int32_t start = date(1, 1, 2024);
    std::uint32_t seed = 12345;
    for (size_t i = 0; i < n; ++i) {
        seed = seed * 1103515245u + 12345u;
        lines.push_back({kinds[(seed >> 16) % 5], start + static_cast<std::int32_t>((seed >> 8) % 365)});
    }
    return lines;
}

void BM_CompiledFilter(benchmark::State& state) {
    const std::vector<Line> lines = makeLines(1'000'000);
    Buffer buf;
    std::int32_t fecha1 = date(3, 1, 2024), fecha2 = date(6, 30, 2024);
    Bindings b;
    b.bindField("DET:TIPTRAN", std::make_shared<TiptranField>(buf));
    b.bindField("DET:FECEMIS", std::make_shared<FecemisField>(buf));
    b.bindVariable("glo:fecha1", fecha1);
    b.bindVariable("glo:fecha2", fecha2);
    Expression filter =
        Expression::compile("(DET:TIPTRAN = 'FAC' AND DET:FECEMIS >= glo:fecha1 AND DET:FECEMIS <= glo:fecha2)", b);
    if (!filter.ok()) {
        state.SkipWithError(filter.errorMessage().c_str());
        return;
    }
    size_t kept = 0;
    for (auto _ : state) {
        kept = 0;
        for (const Line& l : lines) {
            buf.current = &l;
            kept += filter.test();
        }
        benchmark::DoNotOptimize(kept);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * lines.size()));
    state.counters["kept"] = static_cast<double>(kept);
}
BENCHMARK(BM_CompiledFilter)->Unit(benchmark::kMillisecond)->Repetitions(clinora::bench::repeats());

// The same filter reached only through the generic getter, for fields whose
// layer gives no typed fast path.
struct GenericField final : BoundField {
    const Buffer* buf;
    bool text;
    GenericField(const Buffer& b, bool t) : buf(&b), text(t) {}
    Value value() const override { return text ? Value(buf->current->tiptran) : Value(buf->current->fecemis); }
};

void BM_CompiledFilterGenericFields(benchmark::State& state) {
    const std::vector<Line> lines = makeLines(1'000'000);
    Buffer buf;
    std::int32_t fecha1 = date(3, 1, 2024), fecha2 = date(6, 30, 2024);
    Bindings b;
    b.bindField("DET:TIPTRAN", std::make_shared<GenericField>(buf, true));
    b.bindField("DET:FECEMIS", std::make_shared<GenericField>(buf, false));
    b.bindVariable("glo:fecha1", fecha1);
    b.bindVariable("glo:fecha2", fecha2);
    Expression filter =
        Expression::compile("(DET:TIPTRAN = 'FAC' AND DET:FECEMIS >= glo:fecha1 AND DET:FECEMIS <= glo:fecha2)", b);
    for (auto _ : state) {
        size_t kept = 0;
        for (const Line& l : lines) {
            buf.current = &l;
            kept += filter.test();
        }
        benchmark::DoNotOptimize(kept);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * lines.size()));
}
BENCHMARK(BM_CompiledFilterGenericFields)->Unit(benchmark::kMillisecond)->Repetitions(clinora::bench::repeats());

// The same filter on a record buffer's fields as the lists and reports bind
// them (bindRecordFields). The buffer takes each line's values in place (the
// kinds are all three letters), as cheap as the pointer moved above, so the
// figure is the binding's own; the engine's reads are measured with the
// engine. Target: at least 30 million a second.
void BM_CompiledFilterRecordFields(benchmark::State& state) {
    const std::vector<Line> lines = makeLines(1'000'000);
    clinora::data::FileDef def;
    def.label = "CPDETALL";
    def.prefix = "DET";
    def.fields = {{"NUMREF", clinora::data::FieldType::Long, 0, 0},
                  {"TIPTRAN", clinora::data::FieldType::String, 3, 0},
                  {"CODIGO", clinora::data::FieldType::CString, 21, 0},
                  {"FECEMIS", clinora::data::FieldType::Long, 0, 0},
                  {"CANTIDAD", clinora::data::FieldType::Decimal, 11, 3}};
    def.check();
    clinora::data::Record rec(def);
    std::int32_t fecha1 = date(3, 1, 2024), fecha2 = date(6, 30, 2024);
    Bindings b;
    clinora::report::bindRecordFields(b, rec);
    b.bindVariable("glo:fecha1", fecha1);
    b.bindVariable("glo:fecha2", fecha2);
    Expression filter =
        Expression::compile("(DET:TIPTRAN = 'FAC' AND DET:FECEMIS >= glo:fecha1 AND DET:FECEMIS <= glo:fecha2)", b);
    if (!filter.ok()) {
        state.SkipWithError(filter.errorMessage().c_str());
        return;
    }
    std::string& tiptran = rec.slot(2).s;
    tiptran.assign(3, ' ');
    std::int64_t& fecemis = rec.slot(4).i;
    size_t kept = 0;
    for (auto _ : state) {
        kept = 0;
        for (const Line& l : lines) {
            std::memcpy(tiptran.data(), l.tiptran.data(), 3);
            fecemis = l.fecemis;
            kept += filter.test();
        }
        benchmark::DoNotOptimize(kept);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * lines.size()));
    state.counters["kept"] = static_cast<double>(kept);
}
BENCHMARK(BM_CompiledFilterRecordFields)->Unit(benchmark::kMillisecond)->Repetitions(clinora::bench::repeats());

// The search filter of the selection lists: a wildcard match without regard
// to case of a description against the typed text.
void BM_SearchFilter(benchmark::State& state) {
    static const char* names[] = {"Aspirina 500 mg", "Acetaminofén 650", "Ibuprofeno 400 mg",
                                  "Amoxicilina 500", "Loratadina 10 mg", "Omeprazol 20 mg"};
    std::string descrip;
    std::string campoinfo = "*ina*";
    Bindings b;
    b.bindVariable("INV:DESCRIP1", descrip);
    b.bindVariable("glo:campoinfo", campoinfo);
    Expression filter = Expression::compile("MATCH(INV:DESCRIP1, glo:campoinfo, 17)", b);
    size_t i = 0;
    for (auto _ : state) {
        descrip = names[i++ % 6];
        benchmark::DoNotOptimize(filter.test());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_SearchFilter);

// ALL() of a long text: one pass, 300,000 characters well under a millisecond's tens.
void BM_AllLongText(benchmark::State& state) {
    Bindings b;
    Expression e = Expression::compile("ALL('añ', 300000)", b);
    for (auto _ : state) benchmark::DoNotOptimize(e.evaluate());
}
BENCHMARK(BM_AllLongText)->Unit(benchmark::kMillisecond);

}  // namespace

// Evaluations a second of one core: the filters run on the thread that reads.
int main(int argc, char** argv) {
    return clinora::bench::runAndReport(argc, argv, "filter", [](const clinora::bench::Figures& f) {
        const char* what = "evaluations a second of CPU";
        f.rate("BM_CompiledFilter", 1e6, 5e6, what, true);
        f.rate("BM_CompiledFilterGenericFields", 1e6, 0, what, true);
        f.rate("BM_CompiledFilterRecordFields", 1e6, 30e6, what, true);
    });
}
