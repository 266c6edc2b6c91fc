// A listing of 10,000 rows laid out by the report engine and written to a
// PDF, against a plain QPdfWriter/QPainter loop that draws the same texts at
// the same places on as many pages (checked: a loop drawing another layout
// is no measure). Target: within 2x of the plain loop. The rows come from a
// source that produces them one at a time, as a view does.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <tuple>

#include "bench/figures.hpp"
#include "platform/report/engine.hpp"
#include "platform/report/output.hpp"
#include "platform/rt/picture.hpp"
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

// The run's own folder (runInFolder): two runs at once never share a file.
std::string g_root;
std::string file(const char* name) { return (std::filesystem::path(g_root) / name).string(); }

// The pages a PDF file holds: its page objects (Qt writes their
// dictionaries uncompressed).
int pdfPages(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static const std::regex page(R"(/Type\s*/Page\b(?!s))");
    return int(std::distance(std::sregex_iterator(data.begin(), data.end(), page), std::sregex_iterator()));
}

// The listing laid out by the engine and written to `out`; false with the
// reason in `error`.
bool writeListing(const std::string& out, std::string& error) {
    Row row;
    std::string company = "Clínica Las Acacias";
    rt::Bindings b;
    b.bindVariable("PAR:NOMBRE", company);
    b.bindVariable("CODIGO", row.code);
    b.bindVariable("NOMBRE", row.name);
    b.bindVariable("TELEFONO", row.phone);
    b.bindVariable("MONTO", row.amount);
    static const report::Definition d = reports::layout::columnListing({"Bench",
                                                                        "Listado de pacientes",
                                                                        "",
                                                                        {{"Código", 30, "CODIGO"},
                                                                         {"Nombre", 90, "NOMBRE"},
                                                                         {"Teléfono", 40, "TELEFONO"},
                                                                         {"Monto", 30, "MONTO", "@n-12.2", true}}});
    Rows source(row);
    report::RunResult r = report::process(d, source, b);
    if (!r.ok) {
        error = r.error;
        return false;
    }
    return report::writePdf(r.document, out, {"Listado", "bench", "Bench", "Bench"}, error);
}

int g_listingPages = 0;  // the pages of the engine's output, once it has been written

void BM_ListingToPdf(benchmark::State& state) {
    const std::string out = file("bench_listing.pdf");
    for (auto _ : state) {
        std::string error;
        if (!writeListing(out, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    g_listingPages = pdfPages(out);
    state.counters["paginas"] = g_listingPages;
}

// The same layout drawn straight, as a hand-written program would: the
// company and the title on the first page, the headings and their rule on
// every page, 50 rows on the first page and 52 on the others (5 mm each
// between the headings and the page number), the totals under the last row,
// the page numbers; the same fonts, sizes, boxes and alignments.
void BM_ListingToPdf_RawPainter(benchmark::State& state) {
    const std::string out = file("bench_raw.pdf");
    constexpr int firstRows = 50, rowsPerPage = 52;
    constexpr double detail = 5, footerTop = 281, summary = 12;
    Row row;
    for (auto _ : state) {
        QPdfWriter writer(QString::fromStdString(out));
        writer.setResolution(300);
        writer.setPageSize(QPageSize(QSizeF(210, 297), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle("Listado");
        writer.setCreator("bench");
        QPainter p(&writer);
        const double mm = 300 / 25.4;
        QPen pen(Qt::black);
        pen.setWidthF(0.2 * mm);
        p.setPen(pen);
        QFont plain("DejaVu Sans"), bold("DejaVu Sans"), big("DejaVu Sans");
        plain.setPixelSize(38);  // 9 points at 300 dots to the inch
        bold.setPixelSize(38);
        bold.setBold(true);
        big.setPixelSize(50);  // 12 points
        big.setBold(true);
        auto text = [&](double x, double y, double w, double h, const QString& t, Qt::Alignment a = Qt::AlignLeft) {
            p.drawText(QRectF((10 + x) * mm, y * mm, w * mm, h * mm), int(a | Qt::AlignVCenter | Qt::TextSingleLine),
                       t);
        };
        auto rule = [&](double y) { p.drawLine(QPointF(10 * mm, y * mm), QPointF(200 * mm, y * mm)); };
        // The last page must hold the totals under its rows too.
        const int rest = kRows - firstRows;
        int pages = 1 + (rest + rowsPerPage - 1) / rowsPerPage;
        const int onLast = rest - (pages - 2) * rowsPerPage;
        if (17 + onLast * detail + summary > footerTop) ++pages;
        int page = 1, onPage = 0;
        double y = 10;
        auto headings = [&] {
            p.setFont(bold);
            for (auto [x, w, h, a] : {std::tuple{0.0, 29.0, "Código", Qt::AlignLeft},
                                      {30.0, 89.0, "Nombre", Qt::AlignLeft},
                                      {120.0, 39.0, "Teléfono", Qt::AlignLeft},
                                      {160.0, 29.0, "Monto", Qt::AlignRight}})
                text(x, y + 0.5, w, 4, QString::fromUtf8(h), a);
            rule(y + 5.5);
            y += 7;
        };
        auto pageNumber = [&] {
            p.setFont(plain);
            text(0, footerTop + 0.5, 190, 4, QString("Página %1 de %2").arg(page).arg(pages), Qt::AlignRight);
        };
        p.setFont(bold);
        text(0, y + 0.5, 114, 4, "Clínica Las Acacias");
        p.setFont(big);
        text(0, y + 6, 190, 6, "Listado de pacientes", Qt::AlignHCenter);
        y += 14;
        headings();
        rt::Decimal sum;
        for (int n = 0; n < kRows; ++n) {
            if (onPage == (page == 1 ? firstRows : rowsPerPage)) {
                pageNumber();
                writer.newPage();
                ++page, onPage = 0, y = 10;
                headings();
            }
            makeRow(n, row);
            sum = sum + row.amount;
            p.setFont(plain);
            text(0, y + 0.5, 29, 4, QString::fromStdString(row.code));
            text(30, y + 0.5, 89, 4, QString::fromStdString(row.name));
            text(120, y + 0.5, 39, 4, QString::fromStdString(row.phone));
            text(160, y + 0.5, 29, 4, QString::fromStdString(rt::formatNumber(row.amount, "@n-11.2")), Qt::AlignRight);
            y += detail, ++onPage;
        }
        if (y + summary > footerTop) {
            pageNumber();
            writer.newPage();
            ++page, y = 10;
            headings();
        }
        rule(y + 0.5);
        p.setFont(bold);
        text(160, y + 1.5, 29, 4, QString::fromStdString(rt::formatNumber(sum, "@n-11.2")), Qt::AlignRight);
        text(0, y + 1.5, 40, 4, "Totales:");
        text(0, y + 6.5, 40, 4, "Total registros:");
        p.setFont(plain);
        text(40, y + 6.5, 20, 4, QString::fromStdString(rt::formatNumber(rt::Decimal(kRows), "@n6")));
        pageNumber();
    }
    const int pages = pdfPages(out);
    state.counters["paginas"] = pages;
    if (!g_listingPages) {
        std::string error;
        if (!writeListing(file("bench_listing.pdf"), error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        g_listingPages = pdfPages(file("bench_listing.pdf"));
    }
    if (pages != g_listingPages)
        state.SkipWithError(
            ("the plain loop drew " + std::to_string(pages) + " pages, the listing " + std::to_string(g_listingPages))
                .c_str());
}

}  // namespace

BENCHMARK(BM_ListingToPdf)->Unit(benchmark::kMillisecond)->Repetitions(clinora::bench::repeats());
BENCHMARK(BM_ListingToPdf_RawPainter)->Unit(benchmark::kMillisecond)->Repetitions(clinora::bench::repeats());

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return clinora::bench::runInFolder(argc, argv, "listing", g_root, [](const clinora::bench::Figures& figures) {
        figures.ratio("BM_ListingToPdf", "BM_ListingToPdf_RawPainter", 2.0, "the plain painter loop");
    });
}
