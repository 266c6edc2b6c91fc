// A listing of 10,000 rows laid out by the report engine and written to a
// PDF, against a plain QPdfWriter/QPainter loop that draws the same texts at
// the same places. Target: within 2x of the plain loop. The rows come from a
// source that produces them one at a time, as a view does.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/figures.hpp"
#include "platform/report/engine.hpp"
#include "platform/report/output.hpp"
#include "reports/framework/defaults.hpp"

using namespace clinora;

namespace {

constexpr int kRows = 10000;

struct Row {
    std::string code, name, phone;
    rt::Decimal amount;
};

// Row n of the listing, made when it is read.
void makeRow(int n, Row& r) {
    r.code = "C" + std::to_string(100000 + n);
    r.name = "Paciente número " + std::to_string(n);
    r.phone = "0212-" + std::to_string(5550000 + n);
    r.amount = rt::Decimal::fromDouble(n * 1.25, 2);
}

class Rows final : public report::RecordSource {
public:
    explicit Rows(Row& r) : r_(r) {}
    bool open(const std::string&, const std::string&, std::string&) override {
        n_ = 0;
        return true;
    }
    bool next() override {
        if (n_ >= kRows) return false;
        makeRow(n_++, r_);
        return true;
    }

private:
    Row& r_;
    int n_ = 0;
};

std::string file(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

void BM_ListingToPdf(benchmark::State& state) {
    Row row;
    std::string company = "Clínica Las Acacias";
    rt::Bindings b;
    b.bindVariable("PAR:NOMBRE", company);
    b.bindVariable("CODIGO", row.code);
    b.bindVariable("NOMBRE", row.name);
    b.bindVariable("TELEFONO", row.phone);
    b.bindVariable("MONTO", row.amount);
    const report::Definition d = reports::layout::columnListing({"Bench",
                                                                 "Listado de pacientes",
                                                                 "",
                                                                 {{"Código", 30, "CODIGO"},
                                                                  {"Nombre", 90, "NOMBRE"},
                                                                  {"Teléfono", 40, "TELEFONO"},
                                                                  {"Monto", 30, "MONTO", "@n-12.2", true}}});
    const std::string out = file("bench_listing.pdf");
    for (auto _ : state) {
        Rows source(row);
        report::RunResult r = report::process(d, source, b);
        std::string error;
        if (!r.ok || !report::writePdf(r.document, out, {"Listado", "bench", "Bench", "Bench"}, error)) {
            state.SkipWithError((r.error + error).c_str());
            break;
        }
    }
}

// The same texts drawn straight: title, headings on every page, the rows,
// the page numbers.
void BM_ListingToPdf_RawPainter(benchmark::State& state) {
    const std::string out = file("bench_raw.pdf");
    Row row;
    for (auto _ : state) {
        QPdfWriter writer(QString::fromStdString(out));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(300);
        QPainter p(&writer);
        QFont font("DejaVu Sans");
        font.setPointSizeF(9);
        p.setFont(font);
        const double mm = 300 / 25.4;
        auto text = [&](double x, double y, double w, const QString& t, Qt::Alignment a = Qt::AlignLeft) {
            p.drawText(QRectF((10 + x) * mm, (10 + y) * mm, w * mm, 4 * mm), int(a | Qt::AlignVCenter), t);
        };
        const int perPage = 50;
        int page = 1;
        const int pages = (kRows + perPage - 1) / perPage;
        for (int n = 0; n < kRows; ++n) {
            const int onPage = n % perPage;
            if (onPage == 0) {
                if (n) writer.newPage(), ++page;
                text(0, 0, 120, "Clínica Las Acacias");
                text(0, 6, 190, "Listado de pacientes", Qt::AlignHCenter);
                for (auto [x, w, h] : {std::tuple{0.0, 29.0, "Código"},
                                       {30.0, 89.0, "Nombre"},
                                       {120.0, 39.0, "Teléfono"},
                                       {160.0, 29.0, "Monto"}})
                    text(x, 14.5, w, QString::fromUtf8(h));
                p.drawLine(QPointF(10 * mm, 29.5 * mm), QPointF(200 * mm, 29.5 * mm));
                text(0, 277, 190, QString("Página %1 de %2").arg(page).arg(pages), Qt::AlignRight);
            }
            makeRow(n, row);
            const double y = 21 + onPage * 5.0;
            text(0, y, 29, QString::fromStdString(row.code));
            text(30, y, 89, QString::fromStdString(row.name));
            text(120, y, 39, QString::fromStdString(row.phone));
            text(160, y, 29, QString::fromStdString(row.amount.toString(2)), Qt::AlignRight);
        }
    }
}

}  // namespace

BENCHMARK(BM_ListingToPdf)->Unit(benchmark::kMillisecond)->Repetitions(clinora::bench::repeats());
BENCHMARK(BM_ListingToPdf_RawPainter)->Unit(benchmark::kMillisecond)->Repetitions(clinora::bench::repeats());

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    clinora::bench::Figures figures;
    benchmark::RunSpecifiedBenchmarks(&figures);
    benchmark::Shutdown();
    std::printf("\n");
    figures.ratio("BM_ListingToPdf", "BM_ListingToPdf_RawPainter", 2.0, "the plain painter loop");
    return 0;
}
