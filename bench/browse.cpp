// The browse over a product file of 100,000 records. Targets: the first page
// of a browse shown under 30 ms, a locator typed under 10 ms, a page scrolled
// under 5 ms and within 2x of reading one page with the raw SQLite C API (the
// first page within 2x of the raw first page), whatever the file size (the browse reads a page, never the file).
// The list window opened on the Qt view, from its model's making to its rows
// painted, under 10 ms and within 2x of a plain Qt dialog showing the same rows.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "bench/figures.hpp"
#include "bench/raw_sqlite.hpp"
#include "platform/data/filemanager_access.hpp"
#include "platform/data/record_file.hpp"
#include "platform/qtview/app.hpp"
#include "platform/qtview/renderer.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/render.hpp"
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
        : folder(
              (std::filesystem::temp_directory_path() / ("clinora-bench-browse-" + std::to_string(getpid()))).string()),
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
            if (owned.file.add()) std::abort();
        }
        data::commit();
        if (owned.file.records() != kProducts) std::fprintf(stderr, "products not written\n"), std::exit(1);
        writeRaw();
    }
    // The same products in a raw table of the same shape, for the baseline.
    void writeRaw() {
        sqlite3* db = clinora::bench::rawOpen(folder);
        sqlite3_exec(db,
                     "CREATE TABLE t (_id INTEGER PRIMARY KEY, _ver INTEGER NOT NULL DEFAULT 1, CODPRO TEXT, "
                     "CODPRO_F TEXT, DESCRIP TEXT, DESCRIP_F TEXT, TIPINV INTEGER, PRECIO INTEGER);"
                     "CREATE UNIQUE INDEX t1 ON t(CODPRO_F) WHERE CODPRO_F <> '';"
                     "CREATE INDEX t2 ON t(DESCRIP_F, _id) WHERE DESCRIP_F <> '';"
                     "CREATE INDEX t3 ON t(TIPINV, CODPRO_F, _id) WHERE (TIPINV <> 0 OR CODPRO_F <> '');"
                     "BEGIN",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO t (CODPRO, CODPRO_F, DESCRIP, DESCRIP_F, TIPINV, PRECIO) "
                           "SELECT ?1, ?1, ?2, upper(?2), ?3, ?4",
                           -1, &st, nullptr);
        owned.file.setKey(-1);
        while (owned.file.next() == 0) {
            std::string code = owned.record.text(CODPRO), descrip = owned.record.text(DESCRIP);
            sqlite3_bind_text(st, 1, code.data(), int(code.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, descrip.data(), int(descrip.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(st, 3, owned.record.slot(TIPINV).i);
            sqlite3_bind_int64(st, 4, owned.record.slot(PRECIO).i);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    ~Products() {
        fm.Close();
        std::filesystem::remove_all(folder);
    }
};

// Made on first use and closed by main: a static closed at exit would write
// the runtime's error text after the thread's own storage is gone.
std::unique_ptr<Products>& productsHeld() {
    static std::unique_ptr<Products> p;
    return p;
}

Products& products() {
    auto& p = productsHeld();
    if (!p) p = std::make_unique<Products>();
    return *p;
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
BENCHMARK(BM_OpenFirstPage)->Unit(benchmark::kMillisecond)->Repetitions(clinora::bench::repeats());

// The list's first page again, its window already made: what the list itself
// does to show it, against the raw first page below.
void BM_FirstPageShown(benchmark::State& state) {
    Products& p = products();
    ProductList w(p);
    w.brw.Init();
    for (auto _ : state) {
        w.brw.ResetFromTop();
        benchmark::DoNotOptimize(w.window.control(w.list).rows.size());
    }
}
BENCHMARK(BM_FirstPageShown)->Unit(benchmark::kMillisecond)->Repetitions(clinora::bench::repeats());

// The first page read raw: 21 rows by code from the start, every column read.
void BM_FirstPage_RawPage(benchmark::State& state) {
    Products& p = products();
    sqlite3* db = clinora::bench::rawOpen(p.folder);
    sqlite3_stmt* st = clinora::bench::rawPrepare(db,
                                                  "SELECT _id, _ver, CODPRO, DESCRIP, TIPINV, PRECIO FROM t WHERE "
                                                  "CODPRO_F <> '' ORDER BY CODPRO_F LIMIT 21");
    std::string text;
    std::int64_t n = 0;
    for (auto _ : state) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            n += sqlite3_column_int64(st, 0) + sqlite3_column_int64(st, 1) + sqlite3_column_int64(st, 4) +
                 sqlite3_column_int64(st, 5);
            text.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
            text.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
        }
        sqlite3_reset(st);
    }
    benchmark::DoNotOptimize(n);
    sqlite3_finalize(st);
    sqlite3_close(db);
}
BENCHMARK(BM_FirstPage_RawPage)->Unit(benchmark::kMillisecond)->Repetitions(clinora::bench::repeats());

void BM_Locator(benchmark::State& state) {
    Products& p = products();
    ProductList w(p);
    w.brw.Init();
    std::mt19937 rng(11);
    for (auto _ : state) {
        // The first characters of a stored code: each text lands inside the file.
        char text[16];
        std::snprintf(text, sizeof text, "p%06u", unsigned(1 + rng() % kProducts));
        text[5] = '\0';
        w.brw.Locate(text);
        benchmark::DoNotOptimize(w.brw.Records());
    }
}
BENCHMARK(BM_Locator)->Unit(benchmark::kMillisecond)->Repetitions(clinora::bench::repeats());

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
BENCHMARK(BM_PageDown)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(clinora::bench::repeats());

// One page read raw: the next 20 rows by code and the one after, every column
// read, from where the last page ended.
void BM_PageDown_RawPage(benchmark::State& state) {
    Products& p = products();
    sqlite3* db = clinora::bench::rawOpen(p.folder);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT _id, _ver, CODPRO, DESCRIP, TIPINV, PRECIO FROM t WHERE CODPRO_F <> '' AND "
                       "CODPRO_F > ?1 ORDER BY CODPRO_F LIMIT 21",
                       -1, &st, nullptr);
    std::string last, text;
    std::int64_t n = 0;
    for (auto _ : state) {
        sqlite3_bind_text(st, 1, last.data(), int(last.size()), SQLITE_TRANSIENT);
        int rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++rows;
            n += sqlite3_column_int64(st, 0) + sqlite3_column_int64(st, 1) + sqlite3_column_int64(st, 4) +
                 sqlite3_column_int64(st, 5);
            text.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
            if (rows == 20) last.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
        }
        sqlite3_reset(st);
        if (rows < 21) last.clear();
    }
    benchmark::DoNotOptimize(n);
    sqlite3_finalize(st);
    sqlite3_close(db);
}
BENCHMARK(BM_PageDown_RawPage)->Unit(benchmark::kMillisecond)->Repetitions(clinora::bench::repeats());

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
BENCHMARK(BM_PageUpFromTheEnd)->Unit(benchmark::kMillisecond)->Repetitions(clinora::bench::repeats());

void BM_ToTheEnd(benchmark::State& state) {
    Products& p = products();
    ProductList w(p);
    w.brw.Init();
    for (auto _ : state) {
        w.brw.ResetFromBottom();
        w.brw.ResetFromTop();
    }
}
BENCHMARK(BM_ToTheEnd)->Unit(benchmark::kMillisecond)->Repetitions(clinora::bench::repeats());

// ------------------------------------------------- the list window on the Qt view

// One application for the program, offscreen unless told otherwise, with the
// program's look; the renderer installed while the Qt benchmarks run.
QApplication& application() {
    static int argc = 1;
    static char name[] = "bench_browse";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        auto* a = new QApplication(argc, argv);
        qtview::applyLook(*a);
        return a;
    }();
    return *app;
}

// The thread the window models run on, kept between iterations as the
// program's logic thread is: an open pays no thread start.
class LogicWorker {
public:
    LogicWorker() : thread_([this] { loop(); }) {}
    ~LogicWorker() {
        {
            std::lock_guard lock(m_);
            stop_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }
    void run(std::function<void()> job) {
        {
            std::lock_guard lock(m_);
            job_ = std::move(job);
            idle_ = false;
        }
        cv_.notify_all();
    }
    bool idle() const { return idle_; }

private:
    void loop() {
        std::unique_lock lock(m_);
        for (;;) {
            cv_.wait(lock, [this] { return stop_ || job_; });
            if (stop_) return;
            auto job = std::move(job_);
            job_ = nullptr;
            lock.unlock();
            job();
            idle_ = true;
            // Wakes the GUI thread waiting for it.
            QMetaObject::invokeMethod(
                qApp, [] {}, Qt::QueuedConnection);
            lock.lock();
        }
    }
    std::mutex m_;
    std::condition_variable cv_;
    std::function<void()> job_;
    std::atomic<bool> idle_{true};
    bool stop_ = false;
    std::thread thread_;
};

// Runs the GUI until `done` holds; false when a minute passes first (the
// benchmark then reports an error instead of hanging).
template <class Pred>
bool guiUntil(Pred done) {
    bool late = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&late] { late = true; });
    guard.start(60000);
    while (!done() && !late) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return !late;
}

// Counts the paints of a list's rows.
class RowsPainted final : public QObject {
public:
    QPointer<QTreeWidget> list;
    int rows = 0;
    int painted = 0;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && list && o == list->viewport() && list->topLevelItemCount() >= rows) ++painted;
        return false;
    }
};

void watchRows(RowsPainted& watch, QWidget* list, int rows) {
    watch.list = qobject_cast<QTreeWidget*>(list);
    watch.rows = rows;
    watch.painted = 0;
    if (watch.list) watch.list->viewport()->installEventFilter(&watch);
}

struct QtScreen {
    QApplication& app = application();
    qtview::QtRenderer renderer;
    ui::Renderer* old = ui::setRenderer(&renderer);
    ~QtScreen() {
        ui::setRenderer(old);
        renderer.setViewListener({});
    }
};

// From the window's model made on its logic thread to its first page painted
// on the view, settled: what the user waits for when a list opens.
void BM_ListWindowOpen(benchmark::State& state) {
    Products& p = products();
    QtScreen screen;
    LogicWorker logic;
    RowsPainted watch;
    std::atomic<int> window{0};
    screen.renderer.setViewListener([&](int id, QWidget*) {
        window = id;
        watchRows(watch, screen.renderer.controlWidget(id, screen.renderer.controlId(id, "?List")), 20);
    });
    for (auto _ : state) {
        window = 0;
        logic.run([&p] { ProductList(p).Run(); });
        const bool shown = guiUntil([&] { return window && watch.painted > 0 && screen.renderer.settled(window); });
        state.PauseTiming();
        if (!shown) {
            state.SkipWithError("the list window did not show its rows");
            break;
        }
        ui::Input close;
        close.kind = ui::Input::Kind::Close;
        ui::sendInput(window, close);
        guiUntil([&] { return logic.idle() && screen.renderer.windows().empty(); });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ListWindowOpen)->Unit(benchmark::kMillisecond)->Repetitions(clinora::bench::repeats());

// The same window as a plain Qt dialog: the tabs, the entry and the list with
// its headings, filled from the same first page read raw, shown and painted.
void BM_ListWindowOpen_PlainDialog(benchmark::State& state) {
    Products& p = products();
    application();
    sqlite3* db = clinora::bench::rawOpen(p.folder);
    sqlite3_stmt* st = clinora::bench::rawPrepare(db,
                                                  "SELECT CODPRO, DESCRIP, PRECIO FROM t WHERE CODPRO_F <> '' "
                                                  "ORDER BY CODPRO_F LIMIT 20");
    RowsPainted watch;
    for (auto _ : state) {
        auto* d = new QDialog;
        d->setWindowTitle("SeleccInventarioEstandar");
        auto* box = new QVBoxLayout(d);
        auto* tabs = new QTabWidget;
        tabs->addTab(new QWidget, "&1) Su Selección");
        tabs->addTab(new QWidget, "&2) Solo Servicios");
        box->addWidget(tabs);
        box->addWidget(new QLineEdit);
        auto* list = new QTreeWidget;
        list->setRootIsDecorated(false);
        list->setUniformRowHeights(true);
        list->setHeaderLabels({"Código", "Descripción", "Precio", "Total"});
        QList<QTreeWidgetItem*> rows;
        while (sqlite3_step(st) == SQLITE_ROW) {
            auto* item = new QTreeWidgetItem;
            const QString price = QString::number(sqlite3_column_int64(st, 2) / 100.0, 'f', 2);
            item->setText(0, QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
            item->setText(1, QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
            item->setText(2, price);
            item->setText(3, price);
            item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
            item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
            rows << item;
        }
        sqlite3_reset(st);
        list->addTopLevelItems(rows);
        for (int i = 0; i < 3; ++i) list->resizeColumnToContents(i);
        box->addWidget(list);
        watchRows(watch, list, 20);
        d->show();
        const bool shown = guiUntil([&] { return watch.painted > 0; });
        state.PauseTiming();
        delete d;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!shown) {
            state.SkipWithError("the dialog did not show its rows");
            break;
        }
        state.ResumeTiming();
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}
BENCHMARK(BM_ListWindowOpen_PlainDialog)->Unit(benchmark::kMillisecond)->Repetitions(clinora::bench::repeats());

}  // namespace

int main(int argc, char** argv) {
    return clinora::bench::runAndReport(argc, argv, "browse", [](const clinora::bench::Figures& figures) {
        productsHeld().reset();
        figures.under("BM_OpenFirstPage", 30);
        figures.under("BM_Locator", 10);
        figures.under("BM_PageDown/1", 5);
        figures.under("BM_PageUpFromTheEnd", 5);
        figures.ratio("BM_PageDown/1", "BM_PageDown_RawPage", 2.0, "one raw page");
        figures.ratio("BM_FirstPageShown", "BM_FirstPage_RawPage", 2.0, "the raw first page");
        figures.ratio("BM_OpenFirstPage", "BM_FirstPage_RawPage", 0, "the raw first page");
        figures.ratio("BM_PageDown/2", "BM_PageDown_RawPage", 0, "one raw page (order with a range)");
        figures.under("BM_ListWindowOpen", 10);
        figures.ratio("BM_ListWindowOpen", "BM_ListWindowOpen_PlainDialog", 2.0, "a plain Qt dialog");
    });
}
