// Posting a charge of 200 lines, each with a serial: the counter, the header,
// the stock of each product, the serial into the stock and its movement
// record, the completed lines and the header totals, in one transaction.
// The baselines do the same with the SQLite C API in one transaction: one
// on tables made like the engine's (every column and key) and seeded from
// its files, one on narrow tables of its own. CLINORA_BENCH_FIXTURE names a
// folder to keep, to compare the rows both wrote. Figures in
// docs/performance.md.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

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
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/startup/startup.hpp"
#include "platform/rt/date.hpp"
#include "stock/movements/saving.hpp"

using namespace clinora;
using namespace clinora::core;

namespace {

// Times the posting of one 200-line charge in three ways: through stock::saveMovement, through SQL
// on tables copied from the engine's, and through SQL on small tables of its own. station() sets
// up the engine's files once and has to run before SameRows is built, because that copies tables
// out of the station's databases. Pending lines and serials are written with the timer paused; the
// narrow baseline has no pending step. The three share g_root, the line count, the product codes
// and one document counter. main() compares their median times as ratios.
constexpr int kLines = 200;
// Set by runInFolder through the reference main() passes, before the benchmarks start. The paths
// below are built from it, so station() and the constructors of Raw and SameRows can't run during
// static initialization.
std::string g_root;
// Raised before each use and not reset between repetitions, so a control is new within the run.
// The letters B, S and R tell the three benchmarks' documents apart.
long g_document = 0;

// Takes the table name from the engine's own file object, so the SQL below follows the engine's
// naming.
std::string tableOf(data::RecordFile& f) { return bench::tableOf(f.name()); }

// Four padded digits make text order the same as number order: 7 gives P0007 and 200 gives P0200.
std::string codeOf(int i) {
    char code[16];
    std::snprintf(code, sizeof code, "P%04d", i);
    return code;
}

// The library calls a benchmark function again for each repetition, and two benchmarks call this
// one. The flag keeps the counter and the products from being added a second time.
void station() {
    static bool ready = false;
    if (ready) return;
    ready = true;
    std::filesystem::create_directories(g_root + "/programa");
    std::filesystem::create_directories(g_root + "/datos");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before coremod_Load is given the folder. The folders come first because ofstream doesn't
    // create them.
    std::ofstream(g_root + "/programa/Suite.ini") << "[Sistemas]\nRutaDatos=" << g_root << "/datos\n";
    if (coremod_Load({g_root + "/programa"}) != LoadResult::Ready) std::exit(1);
    // The same seven files whose tables SameRows names and copies.
    for (const FileHandle* f : {&INVENTML, &DETMOVML, &PARAMEML, &CPDOCUML, &SERIALES, &DETSERIALES, &TEMPDETSERIALES})
        f->access().Open();
    PARAMEML.buffer().clear();
    // The counter row. SameRows looks it up by CONTROL = 1 and exits the program if it isn't
    // there.
    PAR.CONTROL = 1;
    PAR.NROINICAR = 1;
    if (PARAMEML.file().add()) std::abort();
    for (int i = 1; i <= kLines; ++i) {
        INVENTML.buffer().clear();
        INV.CODPRO = codeOf(i);
        INV.DESCRIP1 = "Equipo " + codeOf(i);
        // SameRows writes serials just for products with 1 here, so all 200 lines take the longer
        // path.
        INV.USASERIAL = 1;
        INV.COSTOPRO = rt::Value(rt::Decimal(5));
        if (INVENTML.file().add()) std::abort();
    }
}

// A pending charge: its lines and their serials, as the line form leaves them.
std::string pendingCharge() {
    // The control is part of the line stamps and serials too, so a product posted again in a later
    // document gets a new serial: B3-S17, then B4-S17.
    const std::string control = "B" + std::to_string(++g_document);
    for (int i = 1; i <= kLines; ++i) {
        DETMOVML.buffer().clear();
        DET.CONTROL = control;
        // CONTROL and FECHORA together identify a line, B3 and B3-17 for example. The waiting
        // serial below carries the same stamp.
        DET.FECHORA = control + "-" + std::to_string(i);
        DET.CODPRO = codeOf(i);
        DET.CANTIDAD = rt::Value(rt::Decimal(1));
        DET.TOTAL = rt::Value(rt::Decimal(5));
        if (DETMOVML.file().add()) std::abort();
        // One waiting serial for each line, tied to it by control and product code.
        // SameRows::pending writes the same pair by hand.
        TEMPDETSERIALES.buffer().clear();
        TDE.CONTROL = control;
        TDE.CODPRO = codeOf(i);
        TDE.SERIAL = control + "-S" + std::to_string(i);
        TDE.FECHORA = control + "-" + std::to_string(i);
        if (TEMPDETSERIALES.file().add()) std::abort();
    }
    return control;
}

void BM_PostCharge200WithSerials(benchmark::State& state) {
    station();
    for (auto _ : state) {
        // The 400 inserts of the pending charge stay out of the measured time.
        state.PauseTiming();
        const std::string control = pendingCharge();
        // The name and date of the header go in through the CPDOCUML record buffer, not through
        // the request. No header row is added here: writing it is part of the posting being timed.
        CPDOCUML.buffer().clear();
        CPD.NOMBRE = "Bench";
        // The date and the warehouse below match the 80000 and '02' of both baselines, so the rows
        // can be compared.
        CPD.FECEMIS = 80000;
        stock::SavingRequest r;
        r.kind = stock::Movement::Charge;
        r.control = control;
        r.warehouse = "02";
        state.ResumeTiming();
        // An error ends this run's loop, and Figures leaves runs with an error out of its medians.
        // If no run is left, the ratios in main() print nothing.
        if (!stock::saveMovement(r).saved.stored) state.SkipWithError("posting failed");
    }
}

// The same writes by hand on narrow tables of their own, with no keys
// beyond each primary one: what SQLite costs without the wide rows.
struct Raw {
    sqlite3* db = nullptr;
    // Prepared once in the constructor and reused by each post(), so the timed loop binds and
    // steps without compiling SQL.
    sqlite3_stmt *counter = nullptr, *header = nullptr, *readProduct = nullptr, *writeProduct = nullptr,
                 *serial = nullptr, *move = nullptr, *line = nullptr, *totals = nullptr;
    Raw() {
        std::filesystem::create_directories(g_root + "/raw");
        db = bench::rawOpen(g_root + "/raw");
        // The tables have to exist before the statements further down are prepared, since SQLite
        // compiles a statement against the current schema.
        sqlite3_exec(
            db,
            "CREATE TABLE par (control INTEGER PRIMARY KEY, nroinicar INTEGER);"
            "INSERT INTO par VALUES (1, 1);"
            "CREATE TABLE cpd (control TEXT PRIMARY KEY, numref TEXT, nombre TEXT, fecemis INTEGER, "
            " montotot INTEGER);"
            "CREATE TABLE inv (codpro TEXT PRIMARY KEY, existencia2 INTEGER, movmes INTEGER, costopro INTEGER);"
            "CREATE TABLE ser (codigo TEXT, codpro TEXT, serial TEXT, PRIMARY KEY (codigo, codpro, serial));"
            "CREATE TABLE des (id INTEGER PRIMARY KEY, control TEXT, codpro TEXT, serial TEXT, fechora TEXT);"
            "CREATE TABLE det (control TEXT, fechora TEXT, codpro TEXT, cantidad INTEGER, tiptran TEXT, "
            " fecemis INTEGER, codalrec TEXT, PRIMARY KEY (control, fechora));",
            nullptr, nullptr, nullptr);
        // Without a transaction around them, the 200 inserts would each be a commit of their own.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 1; i <= kLines; ++i)
            sqlite3_exec(db, ("INSERT INTO inv VALUES ('" + codeOf(i) + "', 0, 0, 5)").c_str(), nullptr, nullptr,
                         nullptr);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        auto prep = [this](const char* sql, sqlite3_stmt** st) { sqlite3_prepare_v2(db, sql, -1, st, nullptr); };
        // RETURNING makes this update yield a row, which is why step() loops until no more rows
        // come.
        prep("UPDATE par SET nroinicar = nroinicar + 1 WHERE control = 1 RETURNING nroinicar", &counter);
        prep("INSERT INTO cpd VALUES (?, ?, 'Bench', 80000, 0)", &header);
        prep("SELECT existencia2 FROM inv WHERE codpro = ?", &readProduct);
        prep("UPDATE inv SET existencia2 = ?, movmes = 1 WHERE codpro = ?", &writeProduct);
        prep("INSERT INTO ser VALUES ('02', ?, ?)", &serial);
        prep("INSERT INTO des (control, codpro, serial, fechora) VALUES (?, ?, ?, ?)", &move);
        // This baseline has no pending lines, so with a new control the insert branch runs. The
        // update branch is for a line already there under the same control and stamp.
        prep(
            "INSERT INTO det VALUES (?, ?, ?, 1, 'CAR', 80000, '02') ON CONFLICT (control, fechora) DO UPDATE "
            "SET tiptran = 'CAR', fecemis = 80000, codalrec = '02'",
            &line);
        prep("UPDATE cpd SET montotot = ? WHERE control = ?", &totals);
    }
    // SQLITE_TRANSIENT has SQLite copy the bytes during the call, so a temporary such as the
    // "000001" in post() can be passed. Parameter numbers start at 1.
    static void text(sqlite3_stmt* st, int i, const std::string& v) {
        sqlite3_bind_text(st, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
    }
    // Runs the statement to its end and resets it for the next use. A reset keeps the bound
    // values, so callers bind each parameter again before the next step.
    static void step(sqlite3_stmt* st) {
        while (sqlite3_step(st) == SQLITE_ROW) {}
        sqlite3_reset(st);
    }
    void post(const std::string& control) {
        // IMMEDIATE takes the write lock at the start, so the stock read later in the transaction
        // can't be followed by a failed upgrade from reading to writing.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        step(counter);
        text(header, 1, control);
        text(header, 2, "000001");
        step(header);
        for (int i = 1; i <= kLines; ++i) {
            const std::string code = codeOf(i), stamp = control + "-" + std::to_string(i);
            text(readProduct, 1, code);
            // A product that isn't found counts as stock 0. The value is taken before the reset,
            // which ends access to the row.
            sqlite3_int64 stock = sqlite3_step(readProduct) == SQLITE_ROW ? sqlite3_column_int64(readProduct, 0) : 0;
            sqlite3_reset(readProduct);
            // 1000 is a quantity of 1 with three decimals, the form SameRows uses too. Three
            // postings bring a product from 0 to 3000.
            sqlite3_bind_int64(writeProduct, 1, stock + 1000);
            text(writeProduct, 2, code);
            step(writeProduct);
            const std::string s = control + "-S" + std::to_string(i);
            text(serial, 1, code);
            text(serial, 2, s);
            step(serial);
            text(move, 1, control);
            text(move, 2, code);
            text(move, 3, s);
            text(move, 4, stamp);
            step(move);
            text(line, 1, control);
            text(line, 2, stamp);
            text(line, 3, code);
            step(line);
        }
        // Each line is worth 5, held as 500 with two decimals, so 200 lines make 100000.
        sqlite3_bind_int64(totals, 1, kLines * 500);
        text(totals, 2, control);
        step(totals);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
};

// The same rows by hand, in tables made like the engine's (every column and
// key) and seeded from its files: the station's waiting serials read, the
// counter, the header, each line's product read and its changed columns
// written, the serial into the stock and its movement, the line completed,
// the header's totals; one transaction, then the waiting serials dropped.
struct SameRows {
    sqlite3* db = nullptr;
    std::string product, line, header, counter, stockSerial, serialMove, waiting;
    // Holds the statements made by prep() for the destructor to finalize. Those in productWrites
    // are prepared apart from it and finalized separately.
    std::vector<sqlite3_stmt*> all;

    sqlite3_stmt* prep(const std::string& sql) {
        all.push_back(bench::rawPrepare(db, sql));
        return all.back();
    }
    // Quotes an identifier for SQL. It doesn't double a quote inside the name, so the name must
    // not contain one.
    static std::string q(const std::string& t) { return "\"" + t + "\""; }
    static void text(sqlite3_stmt* st, int i, const std::string& v) { bench::bindText(st, i, v); }
    void done(sqlite3_stmt* st) { bench::rawDone(db, st); }
    static std::string column(sqlite3_stmt* st, int i) { return bench::columnText(st, i); }

    sqlite3_stmt *addLine, *addWaiting, *readWaiting, *dropWaiting, *readCounter, *writeCounter, *addHeader, *lines,
        *readProduct, *addSerial, *addMove, *writeLine, *readHeader, *writeHeader;
    // At most two entries: "m" for the update that also sets MOVMES and "-" for the one that
    // doesn't. Each is prepared at its first use.
    std::map<std::string, sqlite3_stmt*> productWrites;

    // Needs station() to have run: the names come from its files and the tables from its two
    // databases.
    SameRows() {
        product = tableOf(INVENTML.file());
        line = tableOf(DETMOVML.file());
        header = tableOf(CPDOCUML.file());
        counter = tableOf(PARAMEML.file());
        stockSerial = tableOf(SERIALES.file());
        serialMove = tableOf(DETSERIALES.file());
        waiting = tableOf(TEMPDETSERIALES.file());
        std::filesystem::create_directories(g_root + "/rawsame");
        db = bench::rawOpen(g_root + "/rawsame");
        // The last argument is true for the two tables whose rows post() has to find: it exits if
        // the counter or a product is missing. The others are filled by pending() and post().
        bench::copyTables(db, g_root + "/datos/clinora.db", {counter, product}, true);
        bench::copyTables(db, g_root + "/datos/clinora.db", {line, header, stockSerial, serialMove}, false);
        // The waiting serials live in the program folder's database, not in the data folder's as
        // the other six tables do.
        bench::copyTables(db, g_root + "/programa/clinora.db", {waiting}, false);
        // Text columns used in lookups come in pairs, CODPRO and "CODPRO~F", and the searches
        // below go by the second. Binding ?1 once fills both, so they can't differ. The values
        // 1000 and 500 are the quantity 1 and total 5 of pendingCharge(), with three and two
        // decimals.
        addLine = prep("INSERT INTO " + q(line) +
                       " (CONTROL, \"CONTROL~F\", FECHORA, \"FECHORA~F\", CODPRO, \"CODPRO~F\", CANTIDAD, TOTAL) "
                       "VALUES (?1, ?1, ?2, ?2, ?3, ?3, 1000, 500)");
        addWaiting =
            prep("INSERT INTO " + q(waiting) +
                 " (CONTROL, \"CONTROL~F\", CODPRO, \"CODPRO~F\", SERIAL, \"SERIAL~F\", FECHORA, \"FECHORA~F\") "
                 "VALUES (?1, ?1, ?2, ?2, ?3, ?3, ?4, ?4)");
        // The order is by product and then serial, which is the order post() inserts the serials
        // in. The tests against '' hold for any control that isn't empty.
        readWaiting = prep("SELECT _id, CODPRO, SERIAL, FECHORA FROM " + q(waiting) +
                           " WHERE \"CONTROL~F\" = ?1 AND (\"CONTROL~F\" <> '' OR \"CODPRO~F\" <> '' OR \"SERIAL~F\" "
                           "<> '') ORDER BY \"CONTROL~F\", \"CODPRO~F\", \"SERIAL~F\"");
        dropWaiting = prep("DELETE FROM " + q(waiting) + " WHERE _id = ?");
        readCounter = prep("SELECT _id, NROINICAR FROM " + q(counter) + " WHERE CONTROL = 1 AND CONTROL <> 0");
        // The updates in this struct all raise "_ver" by one along with their change; a new update
        // should do so too.
        writeCounter = prep("UPDATE " + q(counter) + " SET NROINICAR = ?, \"_ver\" = \"_ver\" + 1 WHERE _id = ?");
        // ?1 fills four columns, the control and the document control with their pairs. The date
        // goes in twice, as the number ?3 and as the digits ?4.
        addHeader = prep("INSERT INTO " + q(header) +
                         " (CONTROL, \"CONTROL~F\", CONTROLDOC, \"CONTROLDOC~F\", TIPREG, CODIGO, \"CODIGO~F\", "
                         "TIPTRAN, \"TIPTRAN~F\", NUMREF, \"NUMREF~F\", CONTADOR, FECEMIS, FECEMISS, FECVENCS, "
                         "CODALREC, HORA, NOMBRE) VALUES (?1, ?1, ?1, ?1, 1, '..........', '..........', 'CAR', "
                         "'CAR', ?2, ?2, 1, ?3, ?4, '0', '02', ?5, 'Bench')");
        lines = prep("SELECT _id, CODPRO, CANTIDAD, TOTAL FROM " + q(line) +
                     " WHERE \"CONTROL~F\" = ?1 AND (\"CONTROL~F\" <> '' OR \"FECHORA~F\" <> '') ORDER BY "
                     "\"CONTROL~F\", \"FECHORA~F\"");
        // post() reads these by position: 1 is the stock, 2 MOVMES, 3 USASERIAL and 5 COSTOPRO.
        // Changing the order of the list changes what it gets.
        readProduct = prep(
            "SELECT _id, EXISTENCIA2, MOVMES, USASERIAL, COSTOACT, COSTOPRO, TIPINV, TIPPRO, CODIGO, "
            "GRUPOINV, LINEAINV FROM " +
            q(product) + " WHERE \"CODPRO~F\" = ?1 AND \"CODPRO~F\" <> ''");
        addSerial = prep("INSERT INTO " + q(stockSerial) +
                         " (CODIGO, \"CODIGO~F\", CODPRO, \"CODPRO~F\", SERIAL, \"SERIAL~F\") "
                         "VALUES ('02', '02', ?1, ?1, ?2, ?2)");
        addMove = prep("INSERT INTO " + q(serialMove) +
                       " (CONTROL, \"CONTROL~F\", CODPRO, \"CODPRO~F\", SERIAL, \"SERIAL~F\", FECHORA, \"FECHORA~F\", "
                       "FECHACOMPRAVENTA, CODIGOPROVCLI, NUMREF, \"NUMREF~F\") "
                       "VALUES (?1, ?1, ?2, ?2, ?3, ?3, ?4, ?4, ?5, '..........', ?6, ?6)");
        writeLine = prep("UPDATE " + q(line) +
                         " SET COSTOPRO = ?1, TIPTRAN = 'CAR', \"TIPTRAN~F\" = 'CAR', FECEMIS = ?2, FECEMISS = ?3, "
                         "TIPREG = 1, CODIGO = '..........', CODALREC = '02', \"_ver\" = \"_ver\" + 1 WHERE _id = ?4");
        readHeader = prep("SELECT _id FROM " + q(header) + " WHERE \"CONTROL~F\" = ?1 AND \"CONTROL~F\" <> ''");
        writeHeader = prep("UPDATE " + q(header) +
                           " SET MONTOBRU = ?1, MONTOSUB = ?1, MONTOTOT = ?1, \"_ver\" = \"_ver\" + 1 WHERE _id = ?2");
    }
    // Statements go first, because sqlite3_close refuses to close a connection that still has
    // unfinalized ones.
    ~SameRows() {
        for (auto& [_, st] : productWrites) sqlite3_finalize(st);
        for (sqlite3_stmt* st : all) sqlite3_finalize(st);
        sqlite3_close(db);
    }

    // Has to run before post() with the same control, which finds its lines and serials by it.
    void pending(const std::string& control) {
        bench::rawExec(db, "BEGIN");
        for (int i = 1; i <= kLines; ++i) {
            const std::string stamp = control + "-" + std::to_string(i), code = codeOf(i);
            text(addLine, 1, control);
            text(addLine, 2, stamp);
            text(addLine, 3, code);
            done(addLine);
            text(addWaiting, 1, control);
            text(addWaiting, 2, code);
            text(addWaiting, 3, control + "-S" + std::to_string(i));
            text(addWaiting, 4, stamp);
            done(addWaiting);
        }
        bench::rawExec(db, "COMMIT");
    }

    // The product's stock, and its month mark when that changed.
    void writeProduct(std::int64_t id, std::int64_t stock, bool mark) {
        // A new key gives a null pointer in the map, and the reference lets the statement prepared
        // below be stored straight into that slot.
        sqlite3_stmt*& st = productWrites[mark ? "m" : "-"];
        if (!st)
            st = bench::rawPrepare(db, "UPDATE " + q(product) + " SET EXISTENCIA2 = ?" + (mark ? ", MOVMES = 1" : "") +
                                           ", \"_ver\" = \"_ver\" + 1 WHERE _id = ?");
        sqlite3_bind_int64(st, 1, stock);
        sqlite3_bind_int64(st, 2, id);
        done(st);
    }

    struct Waiting {
        std::int64_t id;
        std::string serial, stamp;
    };

    // Reads the waiting serials first, then does the posting in one transaction and drops those
    // serials in a second one. A missing counter, product or header exits the program.
    void post(const std::string& control, std::int32_t date) {
        std::map<std::string, std::vector<Waiting>> serials;
        std::vector<std::int64_t> waitingRows;
        text(readWaiting, 1, control);
        while (sqlite3_step(readWaiting) == SQLITE_ROW) {
            waitingRows.push_back(sqlite3_column_int64(readWaiting, 0));
            // Grouped by product code, so a line finds its serials with one lookup instead of a
            // query. The row ids are also kept in waitingRows for the deletes at the end.
            serials[column(readWaiting, 1)].push_back(
                {waitingRows.back(), column(readWaiting, 2), column(readWaiting, 3)});
        }
        sqlite3_reset(readWaiting);
        const std::string digits = stock::dateDigits(date);
        bench::rawExec(db, "BEGIN IMMEDIATE");
        if (sqlite3_step(readCounter) != SQLITE_ROW) std::exit(1);
        const std::int64_t counterId = sqlite3_column_int64(readCounter, 0),
                           number = sqlite3_column_int64(readCounter, 1);
        sqlite3_reset(readCounter);
        sqlite3_bind_int64(writeCounter, 1, number + 1);
        sqlite3_bind_int64(writeCounter, 2, counterId);
        done(writeCounter);
        // The document takes the number as read, before the increment: with the counter at 1 it
        // gets 1, and the row is left at 2.
        const std::string reference = stock::sixDigits(number);
        text(addHeader, 1, control);
        text(addHeader, 2, reference);
        sqlite3_bind_int64(addHeader, 3, date);
        text(addHeader, 4, digits);
        sqlite3_bind_int64(addHeader, 5, rt::clock());
        done(addHeader);
        struct Line {
            std::int64_t id, quantity, total;
            std::string code;
        };
        // The lines are read in full before any is changed, because writeLine updates the same
        // table this query walks.
        std::vector<Line> rows;
        text(lines, 1, control);
        while (sqlite3_step(lines) == SQLITE_ROW)
            rows.push_back({sqlite3_column_int64(lines, 0), sqlite3_column_int64(lines, 2),
                            sqlite3_column_int64(lines, 3), column(lines, 1)});
        sqlite3_reset(lines);
        std::int64_t total = 0;
        for (const Line& l : rows) {
            text(readProduct, 1, l.code);
            if (sqlite3_step(readProduct) != SQLITE_ROW) std::exit(1);
            const std::int64_t id = sqlite3_column_int64(readProduct, 0), stock = sqlite3_column_int64(readProduct, 1),
                               cost = sqlite3_column_int64(readProduct, 5);
            // A null MOVMES reads as 0 and so is marked too. Once it is 1, later postings use the
            // shorter update.
            const bool mark = sqlite3_column_int64(readProduct, 2) != 1,
                       usesSerial = sqlite3_column_int64(readProduct, 3) == 1;
            sqlite3_reset(readProduct);
            writeProduct(id, stock + l.quantity, mark);
            if (usesSerial) {
                auto it = serials.find(l.code);
                if (it != serials.end()) {
                    for (const Waiting& w : it->second) {
                        text(addSerial, 1, l.code);
                        text(addSerial, 2, w.serial);
                        done(addSerial);
                        text(addMove, 1, control);
                        text(addMove, 2, l.code);
                        text(addMove, 3, w.serial);
                        text(addMove, 4, w.stamp);
                        sqlite3_bind_int64(addMove, 5, date);
                        text(addMove, 6, reference);
                        done(addMove);
                    }
                    // If two lines had the same product, the first would take all its serials.
                    // Erasing them keeps the second from inserting the same serials again.
                    serials.erase(it);
                }
            }
            // The line keeps the product's COSTOPRO as it stood at posting.
            sqlite3_bind_int64(writeLine, 1, cost);
            sqlite3_bind_int64(writeLine, 2, date);
            text(writeLine, 3, digits);
            sqlite3_bind_int64(writeLine, 4, l.id);
            done(writeLine);
            total += l.total;
        }
        // The header is found again by its control to get its _id, which the update of the totals
        // goes by.
        text(readHeader, 1, control);
        if (sqlite3_step(readHeader) != SQLITE_ROW) std::exit(1);
        const std::int64_t headerId = sqlite3_column_int64(readHeader, 0);
        sqlite3_reset(readHeader);
        sqlite3_bind_int64(writeHeader, 1, total);
        sqlite3_bind_int64(writeHeader, 2, headerId);
        done(writeHeader);
        bench::rawExec(db, "COMMIT");
        // Runs after the posting is committed, so a failure before that point leaves the waiting
        // serials in place.
        bench::rawExec(db, "BEGIN");
        for (std::int64_t id : waitingRows) {
            sqlite3_bind_int64(dropWaiting, 1, id);
            done(dropWaiting);
        }
        bench::rawExec(db, "COMMIT");
    }
};

void BM_PostCharge200WithSerials_Raw(benchmark::State& state) {
    station();
    // Built when control first reaches this line, so it must stay below station(). Being static,
    // it keeps its tables and statements through the repetitions, and its setup falls outside the
    // timed loop.
    static SameRows raw;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string control = "S" + std::to_string(++g_document);
        raw.pending(control);
        state.ResumeTiming();
        raw.post(control, 80000);
    }
}

void BM_PostCharge200WithSerials_RawNarrow(benchmark::State& state) {
    // Makes and seeds its own tables, so it doesn't need station(). Nothing is pending for it, and
    // the loop runs without pauses.
    static Raw raw;
    for (auto _ : state) raw.post("R" + std::to_string(++g_document));
}

}  // namespace

// The tables grow with each posting, so a fixed count gives the three benchmarks the same growth:
// 10 postings in 5 repetitions are 50 documents and 10,000 lines. Real time includes the waits for
// the disk, which CPU time would leave out.
BENCHMARK(BM_PostCharge200WithSerials)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10)
    ->Repetitions(clinora::bench::repeats());
BENCHMARK(BM_PostCharge200WithSerials_Raw)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10)
    ->Repetitions(clinora::bench::repeats());
BENCHMARK(BM_PostCharge200WithSerials_RawNarrow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10)
    ->Repetitions(clinora::bench::repeats());

int main(int argc, char** argv) {
    // g_root goes in by reference and is filled before the benchmarks run. The final true lets
    // CLINORA_BENCH_FIXTURE name the folder, which is then not removed.
    return clinora::bench::runInFolder(
        argc, argv, "movements", g_root,
        [](const clinora::bench::Figures& f) {
            // Divides the two medians: 30 ms against 12 ms would be 2.5x and meet the target of
            // 3.0.
            f.ratio("BM_PostCharge200WithSerials", "BM_PostCharge200WithSerials_Raw", 3.0, "raw, the same rows");
            // With a target of 0 the ratio is shown without being judged.
            f.ratio("BM_PostCharge200WithSerials", "BM_PostCharge200WithSerials_RawNarrow", 0, "raw on narrow tables");
        },
        {}, true);
}
