// Posting the 50 lines of a saved invoice (stock, costs, product statistics,
// last sale, the header's totals) in one transaction, against a raw SQLite
// transaction that reads and writes the same rows in tables made like the
// engine's (every column and key), and against one on narrow tables of its
// own. CLINORA_BENCH_FIXTURE names a folder to keep, to compare the rows
// both wrote. Figures are kept in docs/sales.md.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/figures.hpp"
#include "bench/raw_sqlite.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/hispro.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/movprod.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/globals.hpp"
#include "core/shared/transaction.hpp"
#include "core/startup/startup.hpp"
#include "platform/rt/date.hpp"
#include "sales/posting/posting.hpp"

using namespace clinora;
using namespace clinora::core;

namespace {

constexpr int kProducts = 1000;
constexpr int kLines = 50;
std::string g_root;

std::string codeOf(int i) {
    char code[16];
    std::snprintf(code, sizeof code, "P%04d", i);
    return code;
}

void exec(sqlite3* db, const std::string& sql) { bench::rawExec(db, sql); }

std::string tableOf(data::RecordFile& f) { return bench::tableOf(f.name()); }
using bench::columnText;

// The lines of a new document: control, stamp and product bound to `insert`.
void addLines(sqlite3_stmt* insert, const std::string& control, int document) {
    for (int i = 0; i < kLines; ++i) {
        bench::bindText(insert, 1, control);
        bench::bindText(insert, 2, control + "-" + std::to_string(100 + i));
        bench::bindText(insert, 3, codeOf(1 + (document * kLines + i) % kProducts));
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
}

// The stored tables the posting reads and writes.
struct Tables {
    std::string product, line, header, month, lastSale, salesperson;
};

struct Station {
    sqlite3* db = nullptr;
    int documents = 0;
    Tables t;

    Station() {
        std::filesystem::create_directories(g_root + "/programa");
        std::filesystem::create_directories(g_root + "/datos");
        std::ofstream(g_root + "/programa/Suite.ini") << "[Sistemas]\nRutaDatos=" << g_root << "/datos\n";
        if (coremod_Load({g_root + "/programa"}) != LoadResult::Ready)
            std::fprintf(stderr, "no station\n"), std::exit(1);
        INVENTML.access().Open();
        DETMOVML.access().Open();
        CPDOCUML.access().Open();
        HISPRO.access().Open();
        MOVPROD.access().Open();
        VENDEDORES.access().Open();
        t = {tableOf(INVENTML.file()), tableOf(DETMOVML.file()), tableOf(CPDOCUML.file()),
             tableOf(HISPRO.file()),   tableOf(MOVPROD.file()),  tableOf(VENDEDORES.file())};
        data::logout(5, {&INVENTML.file()});
        for (int i = 1; i <= kProducts; ++i) {
            INVENTML.buffer().clear();
            INV.CODPRO = codeOf(i);
            INV.DESCRIP1 = "Producto " + std::to_string(i);
            INV.COSTOPRO = rt::Value(rt::Decimal(50));
            INV.EXISTENCIA = rt::Value(rt::Decimal(1000000));
            INVENTML.file().add();
        }
        data::commit();

        db = bench::rawOpen(g_root);
        exec(db,
             "CREATE TABLE n_inv (codpro TEXT PRIMARY KEY, existencia INTEGER, movmes INTEGER, fecven INTEGER, "
             "canven INTEGER, costopro INTEGER);"
             "CREATE TABLE n_det (control TEXT, fechora TEXT, codpro TEXT, cantidad INTEGER, precio INTEGER, "
             "tiptran TEXT, fecemis INTEGER, costopro INTEGER, codven TEXT, nombre TEXT, "
             "PRIMARY KEY (control, fechora));"
             "CREATE TABLE n_hispro (anio INTEGER, mes INTEGER, codpro TEXT, canventa INTEGER, "
             "montoventa INTEGER, PRIMARY KEY (anio, mes, codpro));"
             "CREATE TABLE n_movprod (codpro TEXT, tipinv INTEGER, fecultvent INTEGER, numultvent TEXT, "
             "cantultvent INTEGER, PRIMARY KEY (codpro, tipinv));"
             "CREATE TABLE n_cpd (control TEXT PRIMARY KEY, montocos INTEGER);"
             "BEGIN");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO n_inv VALUES (?, 1000000, 0, 0, 0, 5000)", -1, &st, nullptr);
        for (int i = 1; i <= kProducts; ++i) {
            const std::string code = codeOf(i);
            sqlite3_bind_text(st, 1, code.data(), int(code.size()), SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        exec(db, "COMMIT");
        // The same tables as the engine's, its products copied.
        bench::copyTables(db, g_root + "/datos/clinora.db", {t.product}, true);
        bench::copyTables(db, g_root + "/datos/clinora.db", {t.line, t.header, t.month, t.lastSale, t.salesperson},
                          false);
    }
    ~Station() { sqlite3_close(db); }

    // A new invoice's header and lines, stored as the window leaves them.
    std::string newInvoice() {
        const std::string control = "B" + std::to_string(++documents);
        data::logout(5, {&DETMOVML.file(), &CPDOCUML.file()});
        CPDOCUML.buffer().clear();
        CPD.CONTROL = control;
        CPD.TIPTRAN = "FAC";
        CPD.FECEMIS = rt::date(3, 15, 2026);
        CPD.NUMREF = control;
        CPDOCUML.file().add();
        for (int i = 0; i < kLines; ++i) {
            DETMOVML.buffer().clear();
            DET.CONTROL = control;
            DET.FECHORA = control + "-" + std::to_string(100 + i);
            DET.CODPRO = codeOf(1 + (documents * kLines + i) % kProducts);
            DET.CANTIDAD = rt::Value(rt::Decimal(2));
            DET.PRECOSUNI = rt::Value(rt::Decimal(100));
            DET.CODALENT = "01";
            DETMOVML.file().add();
        }
        data::commit();
        return control;
    }
    // The same header and lines written in the raw copy of the engine's tables.
    std::string newRawInvoice() {
        const std::string control = "R" + std::to_string(++documents);
        exec(db, "BEGIN");
        sqlite3_stmt* st = bench::rawPrepare(
            db, "INSERT INTO \"" + t.line +
                    "\" (CONTROL, \"CONTROL~F\", FECHORA, \"FECHORA~F\", CODPRO, \"CODPRO~F\", CANTIDAD, PRECOSUNI, "
                    "CODALENT) VALUES (?1, ?1, ?2, ?2, ?3, ?3, 2000, 10000, '01')");
        addLines(st, control, documents);
        sqlite3_finalize(st);
        exec(db, "INSERT INTO \"" + t.header +
                     "\" (CONTROL, \"CONTROL~F\", TIPTRAN, \"TIPTRAN~F\", FECEMIS, NUMREF, \"NUMREF~F\") VALUES ('" +
                     control + "', '" + control + "', 'FAC', 'FAC', " + std::to_string(rt::date(3, 15, 2026)) + ", '" +
                     control + "', '" + control + "')");
        exec(db, "COMMIT");
        return control;
    }
    std::string newNarrowInvoice() {
        const std::string control = "R" + std::to_string(++documents);
        exec(db, "BEGIN");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO n_det (control, fechora, codpro, cantidad, precio) VALUES (?, ?, ?, 2, 10000)",
                           -1, &st, nullptr);
        addLines(st, control, documents);
        sqlite3_finalize(st);
        const std::string header = "INSERT INTO n_cpd VALUES ('" + control + "', 0)";
        exec(db, header.c_str());
        exec(db, "COMMIT");
        return control;
    }
};

Station& station() {
    static Station s;
    return s;
}

void BM_PostInvoice_Ours(benchmark::State& state) {
    Station& s = station();
    GLO.MOVIMIENTO = 1;
    GLO.TIPSALIDA = 0;
    GLO.CODALMENT = "01";
    sales::saving::TotalsValues values;
    values.salesperson = "V1";
    for (auto _ : state) {
        state.PauseTiming();
        GLO.CONTROL = s.newInvoice();
        state.ResumeTiming();
        const int rc = withinTransaction({&CPDOCUML.file(), &DETMOVML.file()},
                                         [&] { return sales::posting::postDocumentLines(values); });
        if (rc) {
            state.SkipWithError("posting failed");
            break;
        }
    }
}

// An UPDATE of the columns that changed, by row id: one prepared statement
// for each set of columns, as a hand-written program would keep them.
struct Change {
    const char* column;
    bool changed;
    std::int64_t number = 0;
    std::string text = {};
    bool isText = false;
};
Change number(const char* column, std::int64_t was, std::int64_t now) { return {column, was != now, now}; }
Change text(const char* column, const std::string& was, const std::string& now) {
    return {column, was != now, 0, now, true};
}

class ChangedColumns {
public:
    ChangedColumns(sqlite3* db, std::string table) : db_(db), table_(std::move(table)) {}
    ~ChangedColumns() {
        for (auto& [_, st] : statements_) sqlite3_finalize(st);
    }
    void write(std::int64_t id, const std::vector<Change>& changes) {
        std::string shape;
        for (const Change& c : changes)
            if (c.changed) shape += std::string("\"") + c.column + "\" = ?, ";
        if (shape.empty()) return;
        sqlite3_stmt*& st = statements_[shape];
        if (!st)
            st = bench::rawPrepare(
                db_, "UPDATE \"" + table_ + "\" SET " + shape + "\"_ver\" = \"_ver\" + 1 WHERE \"_id\" = ?");
        int i = 1;
        for (const Change& c : changes) {
            if (!c.changed) continue;
            if (c.isText)
                sqlite3_bind_text(st, i++, c.text.data(), int(c.text.size()), SQLITE_TRANSIENT);
            else
                sqlite3_bind_int64(st, i++, c.number);
        }
        sqlite3_bind_int64(st, i, id);
        bench::rawDone(db_, st);
    }

private:
    sqlite3* db_;
    std::string table_;
    std::map<std::string, sqlite3_stmt*> statements_;
};

// The same rows by hand, in the engine's own tables (every column, every
// key): the header read, each line's product read and its changed columns
// written, the line completed, its month and its last sale read and
// written, then the header's cost. Only the columns used are read.
void BM_PostInvoice_Raw(benchmark::State& state) {
    Station& s = station();
    sqlite3* db = s.db;
    const Tables& t = s.t;
    auto q = [](const std::string& table) { return "\"" + table + "\""; };
    sqlite3_stmt* header =
        bench::rawPrepare(db, "SELECT _id, TIPTRAN, FECEMIS, NUMREF, CODIGO, NOMBRE, CODVEN, PORDES FROM " +
                                  q(t.header) + " WHERE \"CONTROL~F\" = ?1 AND \"CONTROL~F\" <> ''");
    sqlite3_stmt* lines = bench::rawPrepare(
        db, "SELECT _id, CODPRO, CANTIDAD, PRECOSUNI, PORDES, ORIGEN FROM " + q(t.line) +
                " WHERE \"CONTROL~F\" = ?1 AND (\"CONTROL~F\" <> '' OR \"FECHORA~F\" <> '') ORDER BY \"CONTROL~F\", "
                "\"FECHORA~F\"");
    sqlite3_stmt* product = bench::rawPrepare(
        db,
        "SELECT _id, EXISTENCIA, MOVMES, FECVEN, CANVEN, COSTOACT, COSTOPRO, TIPINV, PROCOMPUESTO, USASERIAL, "
        "EXENTO, EXISTENCIA2, EXISTENCIA3, EXISTENCIA4, EXISTENCIA5 FROM " +
            q(t.product) + " WHERE \"CODPRO~F\" = ?1 AND \"CODPRO~F\" <> ''");
    ChangedColumns productPut(db, t.product);
    sqlite3_stmt* seller = bench::rawPrepare(
        db, "SELECT NOMBRE FROM " + q(t.salesperson) + " WHERE \"CODVEN~F\" = ?1 AND \"CODVEN~F\" <> ''");
    sqlite3_stmt* line = bench::rawPrepare(
        db,
        "UPDATE " + q(t.line) +
            " SET COSTOPRO = ?, TIPTRAN = ?2, \"TIPTRAN~F\" = ?2, FECEMIS = ?, FECEMISS = ?, TIPREG = 1, CODVEN = ?, "
            "NOMBRE = ?, \"_ver\" = \"_ver\" + 1 WHERE \"_id\" = ?");
    sqlite3_stmt* month = bench::rawPrepare(
        db, "SELECT _id, CANVENTA, MONTOVENTA FROM " + q(t.month) +
                " WHERE ANIOH = ?1 AND MESH = ?2 AND \"CODPRO~F\" = ?3 AND (ANIOH <> 0 OR MESH <> 0 OR \"CODPRO~F\" "
                "<> '')");
    sqlite3_stmt* monthPut = bench::rawPrepare(
        db, "UPDATE " + q(t.month) + " SET CANVENTA = ?, MONTOVENTA = ?, \"_ver\" = \"_ver\" + 1 WHERE \"_id\" = ?");
    sqlite3_stmt* monthAdd = bench::rawPrepare(
        db, "INSERT INTO " + q(t.month) +
                " (ANIOH, MESH, CODPRO, \"CODPRO~F\", CANINVINICIAL, MONTOINVINICIAL, CANVENTA, MONTOVENTA) "
                "VALUES (?1, ?2, ?3, ?3, ?4, ?5, ?6, ?7)");
    sqlite3_stmt* last = bench::rawPrepare(
        db, "SELECT _id, FECULTVENT, NUMULTVENT, CANTULTVENT, IDCLIEN, NOMCLIENTE, NOMVENDEDOR FROM " + q(t.lastSale) +
                " WHERE \"CODPRO~F\" = ?1 AND TIPINV = 0 AND (\"CODPRO~F\" <> '' OR TIPINV <> 0)");
    ChangedColumns lastPut(db, t.lastSale);
    sqlite3_stmt* lastAdd = bench::rawPrepare(
        db, "INSERT INTO " + q(t.lastSale) +
                " (CODPRO, \"CODPRO~F\", TIPINV, FECULTVENT, NUMULTVENT, CANTULTVENT, IDCLIEN, NOMCLIENTE, "
                "NOMVENDEDOR) VALUES (?1, ?1, 0, ?2, ?3, ?4, ?5, ?6, ?7)");
    sqlite3_stmt* headerPut =
        bench::rawPrepare(db, "UPDATE " + q(t.header) + " SET MONTOCOS = ?, \"_ver\" = \"_ver\" + 1 WHERE \"_id\" = ?");
    using bench::bindText;
    auto done = [db](sqlite3_stmt* st) { bench::rawDone(db, st); };
    struct Line {
        std::int64_t id, quantity, price, discount, origin;
        std::string code;
    };
    std::vector<Line> rows;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string control = s.newRawInvoice();
        state.ResumeTiming();
        exec(db, "BEGIN IMMEDIATE");
        bindText(header, 1, control);
        if (sqlite3_step(header) != SQLITE_ROW) std::exit(1);
        const std::int64_t headerId = sqlite3_column_int64(header, 0);
        const std::string kind = columnText(header, 1), reference = columnText(header, 3),
                          customer = columnText(header, 4), customerName = columnText(header, 5).substr(0, 60);
        const std::int64_t issued = sqlite3_column_int64(header, 2), headerDiscount = sqlite3_column_int64(header, 7);
        sqlite3_reset(header);
        const int year = rt::year(std::int32_t(issued)), monthNo = rt::month(std::int32_t(issued));
        char digits[16];
        std::snprintf(digits, sizeof digits, "%04d%02d%02d", year, monthNo, rt::day(std::int32_t(issued)));
        rows.clear();
        bindText(lines, 1, control);
        while (sqlite3_step(lines) == SQLITE_ROW)
            rows.push_back({sqlite3_column_int64(lines, 0), sqlite3_column_int64(lines, 2),
                            sqlite3_column_int64(lines, 3), sqlite3_column_int64(lines, 4),
                            sqlite3_column_int64(lines, 5), columnText(lines, 1)});
        sqlite3_reset(lines);
        std::int64_t cost = 0;
        for (const Line& l : rows) {
            bindText(product, 1, l.code);
            if (sqlite3_step(product) != SQLITE_ROW) std::exit(1);
            const std::int64_t productId = sqlite3_column_int64(product, 0), onHand = sqlite3_column_int64(product, 1),
                               average = sqlite3_column_int64(product, 6);
            std::int64_t others = 0;
            for (int c = 11; c <= 14; ++c) others += sqlite3_column_int64(product, c);
            const std::int64_t left = l.origin == 1 ? onHand : onHand - l.quantity;
            productPut.write(productId,
                             {number("EXISTENCIA", onHand, left), number("MOVMES", sqlite3_column_int64(product, 2), 1),
                              number("FECVEN", sqlite3_column_int64(product, 3), issued),
                              number("CANVEN", sqlite3_column_int64(product, 4), l.quantity)});
            sqlite3_reset(product);
            // Net price after the line's and the header's discount (2 places).
            std::int64_t net = l.price - (l.price * l.discount + 5000) / 10000;
            net -= (net * headerDiscount + 5000) / 10000;
            const std::int64_t amount = (l.quantity * net + 500) / 1000;
            bindText(month, 3, l.code);
            sqlite3_bind_int(month, 1, year);
            sqlite3_bind_int(month, 2, monthNo);
            if (sqlite3_step(month) == SQLITE_ROW) {
                const std::int64_t id = sqlite3_column_int64(month, 0), sold = sqlite3_column_int64(month, 1),
                                   total = sqlite3_column_int64(month, 2);
                sqlite3_reset(month);
                sqlite3_bind_int64(monthPut, 1, sold + l.quantity);
                sqlite3_bind_int64(monthPut, 2, total + amount);
                sqlite3_bind_int64(monthPut, 3, id);
                done(monthPut);
            } else {
                sqlite3_reset(month);
                const std::int64_t opening = left + others + l.quantity;
                sqlite3_bind_int(monthAdd, 1, year);
                sqlite3_bind_int(monthAdd, 2, monthNo);
                bindText(monthAdd, 3, l.code);
                sqlite3_bind_int64(monthAdd, 4, opening);
                sqlite3_bind_int64(monthAdd, 5, (opening * average + 500) / 1000);
                sqlite3_bind_int64(monthAdd, 6, l.quantity);
                sqlite3_bind_int64(monthAdd, 7, amount);
                done(monthAdd);
            }
            const std::string salesperson = "V1";
            bindText(seller, 1, salesperson);
            const std::string name = sqlite3_step(seller) == SQLITE_ROW ? columnText(seller, 0) : "***";
            sqlite3_reset(seller);
            sqlite3_bind_int64(line, 1, average);
            bindText(line, 2, kind);
            sqlite3_bind_int64(line, 3, issued);
            bindText(line, 4, digits);
            bindText(line, 5, salesperson);
            bindText(line, 6, name);
            sqlite3_bind_int64(line, 7, l.id);
            done(line);
            bindText(last, 1, l.code);
            if (sqlite3_step(last) == SQLITE_ROW) {
                const std::int64_t id = sqlite3_column_int64(last, 0);
                const std::vector<Change> changes{number("FECULTVENT", sqlite3_column_int64(last, 1), issued),
                                                  text("NUMULTVENT", columnText(last, 2), reference),
                                                  number("CANTULTVENT", sqlite3_column_int64(last, 3), l.quantity),
                                                  text("IDCLIEN", columnText(last, 4), customer),
                                                  text("NOMCLIENTE", columnText(last, 5), customerName),
                                                  text("NOMVENDEDOR", columnText(last, 6), name)};
                sqlite3_reset(last);
                lastPut.write(id, changes);
            } else {
                sqlite3_reset(last);
                bindText(lastAdd, 1, l.code);
                sqlite3_bind_int64(lastAdd, 2, issued);
                bindText(lastAdd, 3, reference);
                sqlite3_bind_int64(lastAdd, 4, l.quantity);
                bindText(lastAdd, 5, customer);
                bindText(lastAdd, 6, customerName);
                bindText(lastAdd, 7, name);
                done(lastAdd);
            }
            cost += (average * l.quantity + 500) / 1000;
        }
        sqlite3_bind_int64(headerPut, 1, cost);
        sqlite3_bind_int64(headerPut, 2, headerId);
        done(headerPut);
        exec(db, "COMMIT");
    }
    for (sqlite3_stmt* st : {header, lines, product, seller, line, month, monthPut, monthAdd, last, lastAdd, headerPut})
        sqlite3_finalize(st);
}

// The same work by hand on tables of a few columns and one key each: what
// SQLite costs without the engine's wide rows and many keys.
void BM_PostInvoice_RawNarrow(benchmark::State& state) {
    Station& s = station();
    sqlite3* db = s.db;
    auto prepare = [db](const char* sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) std::exit(1);
        return st;
    };
    sqlite3_stmt* lines =
        prepare("SELECT fechora, codpro, cantidad, precio FROM n_det WHERE control = ? ORDER BY fechora");
    sqlite3_stmt* product = prepare("SELECT existencia, costopro FROM n_inv WHERE codpro = ?");
    sqlite3_stmt* stock =
        prepare("UPDATE n_inv SET existencia = ?, movmes = 1, fecven = 1, canven = ? WHERE codpro = ?");
    sqlite3_stmt* line = prepare(
        "UPDATE n_det SET tiptran = 'FAC', fecemis = 1, costopro = ?, codven = 'V1', "
        "nombre = '***' WHERE control = ? AND fechora = ?");
    sqlite3_stmt* month =
        prepare("SELECT canventa, montoventa FROM n_hispro WHERE anio = 2026 AND mes = 3 AND codpro = ?");
    sqlite3_stmt* monthPut = prepare("INSERT OR REPLACE INTO n_hispro VALUES (2026, 3, ?, ?, ?)");
    sqlite3_stmt* last = prepare("SELECT numultvent FROM n_movprod WHERE codpro = ? AND tipinv = 0");
    sqlite3_stmt* lastPut = prepare("INSERT OR REPLACE INTO n_movprod VALUES (?, 0, 1, ?, ?)");
    sqlite3_stmt* header = prepare("UPDATE n_cpd SET montocos = ? WHERE control = ?");
    auto text = [](sqlite3_stmt* st, int i, const std::string& v) {
        sqlite3_bind_text(st, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
    };
    auto run = [](sqlite3_stmt* st) {
        sqlite3_step(st);
        sqlite3_reset(st);
    };
    for (auto _ : state) {
        state.PauseTiming();
        const std::string control = s.newNarrowInvoice();
        state.ResumeTiming();
        exec(db, "BEGIN IMMEDIATE");
        text(lines, 1, control);
        std::int64_t cost = 0;
        while (sqlite3_step(lines) == SQLITE_ROW) {
            const std::string stamp = reinterpret_cast<const char*>(sqlite3_column_text(lines, 0));
            const std::string code = reinterpret_cast<const char*>(sqlite3_column_text(lines, 1));
            const std::int64_t quantity = sqlite3_column_int64(lines, 2), price = sqlite3_column_int64(lines, 3);
            text(product, 1, code);
            sqlite3_step(product);
            const std::int64_t onHand = sqlite3_column_int64(product, 0), average = sqlite3_column_int64(product, 1);
            sqlite3_reset(product);
            sqlite3_bind_int64(stock, 1, onHand - quantity);
            sqlite3_bind_int64(stock, 2, quantity);
            text(stock, 3, code);
            run(stock);
            sqlite3_bind_int64(line, 1, average);
            text(line, 2, control);
            text(line, 3, stamp);
            run(line);
            text(month, 1, code);
            std::int64_t sold = 0, amount = 0;
            if (sqlite3_step(month) == SQLITE_ROW)
                sold = sqlite3_column_int64(month, 0), amount = sqlite3_column_int64(month, 1);
            sqlite3_reset(month);
            text(monthPut, 1, code);
            sqlite3_bind_int64(monthPut, 2, sold + quantity);
            sqlite3_bind_int64(monthPut, 3, amount + quantity * price);
            run(monthPut);
            text(last, 1, code);
            run(last);
            text(lastPut, 1, code);
            text(lastPut, 2, control);
            sqlite3_bind_int64(lastPut, 3, quantity);
            run(lastPut);
            cost += average * quantity;
        }
        sqlite3_reset(lines);
        sqlite3_bind_int64(header, 1, cost);
        text(header, 2, control);
        run(header);
        exec(db, "COMMIT");
    }
    for (sqlite3_stmt* st : {lines, product, stock, line, month, monthPut, last, lastPut, header}) sqlite3_finalize(st);
}

}  // namespace

// A fixed count of invoices a repetition: every posting finds tables of the
// same size, the baselines' as the engine's (they grow with each invoice).
constexpr int kInvoices = 200;
BENCHMARK(BM_PostInvoice_Ours)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kInvoices)
    ->Repetitions(bench::repeats())
    ->UseRealTime();
BENCHMARK(BM_PostInvoice_Raw)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kInvoices)
    ->Repetitions(bench::repeats())
    ->UseRealTime();
BENCHMARK(BM_PostInvoice_RawNarrow)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kInvoices)
    ->Repetitions(bench::repeats())
    ->UseRealTime();

int main(int argc, char** argv) {
    return clinora::bench::runInFolder(
        argc, argv, "posting", g_root,
        [](const clinora::bench::Figures& f) {
            f.ratio("BM_PostInvoice_Ours", "BM_PostInvoice_Raw", 3.0, "raw, the same rows");
            f.ratio("BM_PostInvoice_Ours", "BM_PostInvoice_RawNarrow", 0, "raw on narrow tables");
        },
        {}, true);
}
