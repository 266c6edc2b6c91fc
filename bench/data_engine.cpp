// The record engine against the raw SQLite C API doing the same work in the
// same run. Targets: stream adds of 100,000 and of 1,000,000 records within
// 1.2x of raw and at least 150,000 records a second on a quiet machine; random gets by a unique
// key and a key-order scan within 2x of raw; the first page of 100 rows from
// the middle of a key under 5 ms. Figures are medians of the repetitions.
#include "platform/data/record_file.hpp"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include "bench/figures.hpp"
#include "bench/raw_sqlite.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace clinora::data;

namespace {

// clang-format off
#define BENCH_FIELDS(F)          \
    F(CODIGO, Long, 0, 0)        \
    F(NOMBRE, CString, 41, 0)    \
    F(CEDULA, CString, 16, 0)    \
    F(DIRECCION, CString, 61, 0) \
    F(TELEFONO, CString, 21, 0)  \
    F(CIUDAD, CString, 31, 0)    \
    F(ZONA, String, 4, 0)        \
    F(FECHA, Long, 0, 0)         \
    F(HORA, Long, 0, 0)          \
    F(VENDEDOR, Long, 0, 0)      \
    F(LIMITE, Decimal, 17, 2)    \
    F(SALDO, Decimal, 17, 2)     \
    F(DESCUENTO, Decimal, 7, 2)  \
    F(IMPUESTO, Decimal, 7, 2)   \
    F(CANTIDAD, Decimal, 11, 3)  \
    F(ACTIVO, Byte, 0, 0)        \
    F(TIPO, Byte, 0, 0)          \
    F(FACTOR, Real, 0, 0)        \
    F(NIVEL, Short, 0, 0)        \
    F(NOTA, CString, 41, 0)
// One list yields the record's members, the field definitions and the field numbers used in the
// keys, so those three stay in step. The raw table, its column list and the raw binds are written
// out by hand and have to be changed along with it.
CLINORA_RECORD(BenchRecord, BENCH_FIELDS);
// clang-format on

// The files the reads run on; the once-run's are smaller, and its adds are of
// that size alone (the figures' adds are of 100,000 and 1,000,000).
constexpr int kFiguresRows = 100000;
// Has to stay above the BENCHMARK lines: addArgs reads it through addSizes during static
// initialisation, which runs from top to bottom within a source file.
const int kRows = clinora::bench::fixtureSize(kFiguresRows, 10000);
// Used both to register the add benchmarks and, in main, to name their results, so the report asks
// for exactly the sizes that ran. With kRows at 10,000 it gives that size alone; at 100,000 it
// gives 100,000 and 1,000,000.
std::vector<int> addSizes() {
    if (kRows != kFiguresRows) return {kRows};
    return {kFiguresRows, 10 * kFiguresRows};
}
void addArgs(benchmark::internal::Benchmark* b) {
    for (int rows : addSizes()) b->Arg(rows);
}

std::string g_root;
// Path of the engine file the shared definition stands for at the moment. Since there is one
// definition and one name, a benchmark has to set this before it creates or opens its RecordFile;
// otherwise it would reach whichever file the previous user left here.
std::string g_name;

// Built and checked once, on the first call, and then shared by every RecordFile. Only the file
// name varies, because the lambda reads g_name each time it is asked. Keys are addressed by
// position from 0: the gets use key 0, by code, and the scan and the first page use key 1, by
// name.
FileDef& benchDef() {
    static FileDef d = [] {
        FileDef f;
        f.label = "CLIENTES";
        f.prefix = "CLI";
        f.fields = BenchRecord::fieldDefs();
        using F = BenchRecord::F;
        f.keys = {{"KEYCLI01", "", 0x16, {F::CODIGO}, "Código", false},
                  {"KEYCLI02", "", 0x07, {F::NOMBRE}, "Nombre", false}};
        f.nameVariable = [] { return g_name; };
        f.check();
        return f;
    }();
    return d;
}

std::string nameOf(int i) {
    // Spread over the alphabet so the name order differs from the code order.
    unsigned h = unsigned(i) * 2654435761u;
    std::string s = "Paciente ";
    s += char('A' + h % 26);
    s += char('a' + (h >> 8) % 26);
    s += " " + std::to_string(i);
    return s;
}

// Every value depends on i alone and matches what rawInsert binds for the same i. Change the two
// together, or the sides no longer store equal rows.
void fill(BenchRecord& r, int i) {
    r.CODIGO = i;
    r.NOMBRE = nameOf(i);
    r.CEDULA = "V-" + std::to_string(10000000 + i);
    r.DIRECCION = "Avenida principal, edificio " + std::to_string(i % 500);
    r.TELEFONO = "0212-555" + std::to_string(i % 10000);
    r.CIUDAD = "Caracas";
    r.ZONA = "01";
    r.FECHA = 80000 + i % 3000;
    r.HORA = 1 + i % 8640000;
    r.VENDEDOR = i % 50;
    // setUnits takes the decimal as a whole number of its smallest unit, the form the raw side
    // binds: 100000 with two decimals is 1000.00, and for CANTIDAD, with three, 500 units are
    // 0.500.
    r.LIMITE.setUnits(100000);
    r.SALDO.setUnits(i * 7);
    r.DESCUENTO.setUnits(500);
    r.IMPUESTO.setUnits(1600);
    r.CANTIDAD.setUnits(i % 1000);
    r.ACTIVO = 1;
    r.TIPO = i % 3;
    r.FACTOR = 1.5;
    r.NIVEL = i % 7;
    r.NOTA = "Sin observaciones";
}

std::string folder(const std::string& name) {
    std::string d = g_root + "/" + name;
    std::filesystem::create_directories(d);
    return d;
}

// --- raw SQLite on a table of the same shape ---

using clinora::bench::rawOpen;

// NOMBRE_F holds the name in capitals and is what the name index sorts by. Adding _id to that
// index gives equal names a fixed order and lets the scan's ORDER BY come straight from it. Both
// indexes are partial, so queries have to repeat their conditions to use them.
const char* kRawTable =
    "DROP TABLE IF EXISTS t; CREATE TABLE t (_id INTEGER PRIMARY KEY, _ver INTEGER NOT NULL DEFAULT 1, "
    "CODIGO INTEGER, NOMBRE TEXT, NOMBRE_F TEXT, CEDULA TEXT, DIRECCION TEXT, TELEFONO TEXT, CIUDAD TEXT, "
    "ZONA TEXT, FECHA INTEGER, HORA INTEGER, VENDEDOR INTEGER, LIMITE INTEGER, SALDO INTEGER, DESCUENTO INTEGER, "
    "IMPUESTO INTEGER, CANTIDAD INTEGER, ACTIVO INTEGER, TIPO INTEGER, FACTOR REAL, NIVEL INTEGER, NOTA TEXT); "
    "CREATE UNIQUE INDEX t1 ON t(CODIGO) WHERE CODIGO <> 0; "
    "CREATE INDEX t2 ON t(NOMBRE_F, _id) WHERE NOMBRE_F <> '';";

// There are 22 columns, the number rawRead loops over. The folded name is left out because it
// serves only for ordering.
const char* kRawCols =
    "_id, _ver, CODIGO, NOMBRE, CEDULA, DIRECCION, TELEFONO, CIUDAD, ZONA, FECHA, HORA, VENDEDOR, LIMITE, SALDO, "
    "DESCUENTO, IMPUESTO, CANTIDAD, ACTIVO, TIPO, FACTOR, NIVEL, NOTA";

// A SELECT of those columns, appended piece by piece: GCC 12 at -O2 -fPIC
// takes the chained + of a temporary for an overflow (-Warray-bounds).
std::string rawSelect(const char* rest) {
    std::string sql = "SELECT ";
    sql += kRawCols;
    sql += rest;
    return sql;
}

// What the raw reader copies out of a row: the same fields our buffer holds.
struct RawRow {
    std::int64_t n[16];
    double r;
    std::string s[8];
};

// Sorts each column by the type SQLite reports, so it needs no knowledge of the column order. The
// remainders keep the indexes inside the arrays and do not wrap with the present 22 columns.
// Reusing one row lets the strings keep their buffers from one record to the next.
void rawRead(sqlite3_stmt* st, RawRow& row) {
    int ni = 0, si = 0;
    for (int c = 0; c < 22; ++c) {
        int t = sqlite3_column_type(st, c);
        if (t == SQLITE_TEXT) {
            row.s[si++ % 8].assign(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                   std::size_t(sqlite3_column_bytes(st, c)));
        } else if (t == SQLITE_FLOAT) {
            row.r = sqlite3_column_double(st, c);
        } else {
            row.n[ni++ % 16] = sqlite3_column_int64(st, c);
        }
    }
}

// The raw adds write the engine's own table (made from its stored CREATE
// statements: AUTOINCREMENT ids, the folded name column, the same partial
// indexes), so the two sides store the same rows in the same layout.
void rawInsert(sqlite3* db, int from, int count, bool engineTable = false) {
    sqlite3_stmt* st = nullptr;
    // The engine's folded column has a ~ in its name, so SQL accepts it only in quotes. Neither
    // form lists _id or _ver, which the table fills in itself.
    std::string sql = engineTable ? "INSERT INTO CLIENTES (CODIGO, NOMBRE, \"NOMBRE~F\", "
                                  : "INSERT INTO t (CODIGO, NOMBRE, NOMBRE_F, ";
    sql +=
        "CEDULA, DIRECCION, TELEFONO, CIUDAD, ZONA, FECHA, HORA, VENDEDOR, LIMITE, SALDO, DESCUENTO, IMPUESTO, "
        "CANTIDAD, ACTIVO, TIPO, FACTOR, NIVEL, NOTA) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
    st = clinora::bench::rawPrepare(db, sql);
    // One transaction around all rows; without it SQLite would commit after each insert and the
    // comparison would measure commits.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    std::string folded;
    for (int i = from; i < from + count; ++i) {
        std::string name = nameOf(i), ced = "V-" + std::to_string(10000000 + i),
                    dir = "Avenida principal, edificio " + std::to_string(i % 500),
                    tel = "0212-555" + std::to_string(i % 10000);
        // Capitals are made for plain a to z only, enough for the names nameOf produces: "Paciente
        // Dl 1" becomes "PACIENTE DL 1". The work sits inside the timed part because the engine
        // has to fill its folded column too.
        folded = name;
        for (char& ch : folded)
            if (ch >= 'a' && ch <= 'z') ch = char(ch - 32);
        // Binds follow the column list strictly in order, 21 in all, so a column added to the SQL
        // needs its bind at the same place. SQLITE_STATIC makes no copy, which works because the
        // strings live until the end of this pass and the statement is stepped before that.
        int c = 1;
        sqlite3_bind_int64(st, c++, i);
        sqlite3_bind_text(st, c++, name.data(), int(name.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, c++, folded.data(), int(folded.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, c++, ced.data(), int(ced.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, c++, dir.data(), int(dir.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, c++, tel.data(), int(tel.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, c++, "Caracas", 7, SQLITE_STATIC);
        sqlite3_bind_text(st, c++, "01", 2, SQLITE_STATIC);
        sqlite3_bind_int64(st, c++, 80000 + i % 3000);
        sqlite3_bind_int64(st, c++, 1 + i % 8640000);
        sqlite3_bind_int64(st, c++, i % 50);
        sqlite3_bind_int64(st, c++, 100000);
        sqlite3_bind_int64(st, c++, std::int64_t(i) * 7);
        sqlite3_bind_int64(st, c++, 500);
        sqlite3_bind_int64(st, c++, 1600);
        sqlite3_bind_int64(st, c++, i % 1000);
        sqlite3_bind_int64(st, c++, 1);
        sqlite3_bind_int64(st, c++, i % 3);
        sqlite3_bind_double(st, c++, 1.5);
        sqlite3_bind_int64(st, c++, i % 7);
        sqlite3_bind_text(st, c++, "Sin observaciones", 17, SQLITE_STATIC);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(st);
}

// The counterpart of rawInsert, for codes from up to from + count - 1. stream() and flush() stand
// where the raw side has BEGIN and COMMIT, so the closing flush is part of the timed work. Any add
// that reports an error ends the run.
void ourInsert(RecordFile& f, BenchRecord& r, int from, int count) {
    f.stream();
    for (int i = from; i < from + count; ++i) {
        fill(r, i);
        if (f.add()) std::abort();
    }
    f.flush();
}

// --- the 100,000-record files read by the other benchmarks ---

struct Loaded {
    std::string ourDir, rawDir;
};
// Fills both read files on the first call and hands out the same two folders afterwards. Readers
// call it before their timing loop, so the loading is not measured. It changes g_name only on that
// first call, which is why each reader sets the name again itself.
const Loaded& loaded() {
    static Loaded l = [] {
        Loaded x{folder("read-ours"), folder("read-raw")};
        g_name = physicalFileName(x.ourDir, "CLIENTES.TPS");
        BenchRecord r(benchDef());
        RecordFile f(benchDef(), r);
        f.create();
        f.open(MODE_SHARED);
        // Codes start at 1 because the raw code index leaves out 0, and because randomCodes draws
        // from 1 to kRows.
        ourInsert(f, r, 1, kRows);
        sqlite3* db = rawOpen(x.rawDir);
        sqlite3_exec(db, kRawTable, nullptr, nullptr, nullptr);
        rawInsert(db, 1, kRows);
        sqlite3_close(db);
        return x;
    }();
    return l;
}

// Each add of a repetition goes into a new folder on both sides: a file
// whose freed pages a dropped table left would make the later repetitions
// of one side cheaper than its first. Opening and closing are not timed.
std::string freshFolder(const char* side) {
    // One counter serves both sides and all sizes, so no folder name comes up twice in a run.
    static int made = 0;
    std::string d = g_root + "/" + side + "-" + std::to_string(++made);
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
}

void BM_Add_Ours(benchmark::State& state) {
    const int rows = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::string dir = freshFolder("add-ours");
        g_name = physicalFileName(dir, "CLIENTES.TPS");
        {
            BenchRecord r(benchDef());
            RecordFile f(benchDef(), r);
            f.create();
            f.open(MODE_SHARED);
            state.ResumeTiming();
            ourInsert(f, r, 1, rows);
            state.PauseTiming();
            f.close();
        }
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// An empty engine file: the CREATE statements the raw adds copy.
const std::string& engineSchema() {
    static std::string db = [] {
        std::string dir = folder("schema");
        g_name = physicalFileName(dir, "CLIENTES.TPS");
        BenchRecord r(benchDef());
        RecordFile f(benchDef(), r);
        f.create();
        f.open(MODE_SHARED);
        f.close();
        return dir + "/clinora.db";
    }();
    return db;
}

void BM_Add_Raw(benchmark::State& state) {
    const int rows = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::string dir = freshFolder("add-raw");
        sqlite3* db = rawOpen(dir);
        clinora::bench::copyTables(db, engineSchema(), {"CLIENTES"}, false);
        state.ResumeTiming();
        // The last argument selects the column names of the copied CLIENTES table; the default
        // form writes to t, which does not exist in this database.
        rawInsert(db, 1, rows, true);
        state.PauseTiming();
        sqlite3_close(db);
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// The fixed seed gives both sides the same codes in the same order. Codes are drawn with
// repetition, so some appear twice and others not at all, but each lies between 1 and kRows and
// therefore has a record. That is why the get benchmarks treat a miss as fatal.
std::vector<int> randomCodes() {
    std::mt19937 gen(42);
    std::uniform_int_distribution<int> pick(1, kRows);
    std::vector<int> v(kRows);
    for (int& x : v) x = pick(gen);
    return v;
}

void BM_Get_Ours(benchmark::State& state) {
    g_name = physicalFileName(loaded().ourDir, "CLIENTES.TPS");
    BenchRecord r(benchDef());
    RecordFile f(benchDef(), r);
    f.open(MODE_SHARED);
    auto codes = randomCodes();
    for (auto _ : state)
        for (int c : codes) {
            // The key value travels in the record itself: get(0) looks up the code found there and
            // fills in the rest.
            r.CODIGO = c;
            if (f.get(0)) std::abort();
        }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_Get_Raw(benchmark::State& state) {
    sqlite3* db = rawOpen(loaded().rawDir);
    sqlite3_stmt* st = nullptr;
    // CODIGO <> 0 looks redundant beside the equality, but SQLite cannot tell that the bound value
    // is not zero. Without the condition it may not use partial index t1, and each get would read
    // the table through.
    sqlite3_prepare_v2(db, rawSelect(" FROM t WHERE CODIGO = ? AND CODIGO <> 0").c_str(), -1, &st, nullptr);
    auto codes = randomCodes();
    RawRow row;
    for (auto _ : state)
        for (int c : codes) {
            sqlite3_bind_int64(st, 1, c);
            if (sqlite3_step(st) != SQLITE_ROW) std::abort();
            rawRead(st, row);
            // The statement stopped on its row, not at the end, and SQLite rejects a new bind
            // until it has been reset.
            sqlite3_reset(st);
        }
    sqlite3_finalize(st);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_Scan_Ours(benchmark::State& state) {
    g_name = physicalFileName(loaded().ourDir, "CLIENTES.TPS");
    BenchRecord r(benchDef());
    RecordFile f(benchDef(), r);
    f.open(MODE_SHARED);
    for (auto _ : state) {
        int n = 0;
        // Choosing the key again puts the position back at its start, so each iteration reads the
        // file from the first name. next() returns nonzero at the end, and the count then proves
        // that no record was missed.
        f.setKey(1);
        while (f.next() == 0) ++n;
        if (n != kRows) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_Scan_Raw(benchmark::State& state) {
    sqlite3* db = rawOpen(loaded().rawDir);
    sqlite3_stmt* st = nullptr;
    // Filter and order are those of index t2, so rows come out already sorted and no separate sort
    // is timed.
    sqlite3_prepare_v2(db, rawSelect(" FROM t WHERE NOMBRE_F <> '' ORDER BY NOMBRE_F, _id").c_str(), -1, &st, nullptr);
    RawRow row;
    for (auto _ : state) {
        int n = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            rawRead(st, row);
            ++n;
        }
        sqlite3_reset(st);
        if (n != kRows) std::abort();
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kRows);
}

// Measures positioning and 100 reads together. M is the thirteenth letter, so the start falls near
// the middle of the scattered names. No record is called exactly "Paciente Mm", as stored names
// end in a number; reading begins with the next name in order. Running out of records before 100
// would abort.
void BM_FirstPageFromTheMiddle_Ours(benchmark::State& state) {
    g_name = physicalFileName(loaded().ourDir, "CLIENTES.TPS");
    BenchRecord r(benchDef());
    RecordFile f(benchDef(), r);
    f.open(MODE_SHARED);
    for (auto _ : state) {
        r.clear();
        r.NOMBRE = "Paciente Mm";
        f.setKeyFrom(1);
        for (int i = 0; i < 100; ++i)
            if (f.next()) std::abort();
    }
}

}  // namespace

using clinora::bench::repeats;
// A single iteration already covers a whole file of adds, so the repetitions supply the spread of
// results. The argument becomes part of the result's name, as in BM_Add_Ours/100000.
BENCHMARK(BM_Add_Ours)
    ->Apply(addArgs)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(repeats())
    ->UseRealTime();
BENCHMARK(BM_Add_Raw)
    ->Apply(addArgs)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(repeats())
    ->UseRealTime();
BENCHMARK(BM_Get_Ours)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(repeats())->UseRealTime();
BENCHMARK(BM_Get_Raw)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(repeats())->UseRealTime();
BENCHMARK(BM_Scan_Ours)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(repeats())->UseRealTime();
BENCHMARK(BM_Scan_Raw)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(repeats())->UseRealTime();
// One page is too short to time once, so the iteration count is left to the library, unlike the
// benchmarks above.
BENCHMARK(BM_FirstPageFromTheMiddle_Ours)->Unit(benchmark::kMillisecond)->Repetitions(repeats())->UseRealTime();

int main(int argc, char** argv) {
    return clinora::bench::runInFolder(argc, argv, "engine", g_root, [](const clinora::bench::Figures& rep) {
        for (int rows : addSizes()) {
            const std::string n = std::to_string(rows);
            // Rebuilds the registered names, function and row count joined by a slash.
            std::string ours = "BM_Add_Ours/" + n, raw = "BM_Add_Raw/" + n;
            rep.ratio(ours, raw, 1.2);
            rep.rate(ours, rows, 150000, "records a second");
            // The rates with 0 carry no target and are there to be read beside the first: the
            // engine's by processor time, and the raw side's by elapsed time.
            rep.rate(ours, rows, 0, "records a second of CPU", true);
            rep.rate(raw, rows, 0, "records a second");
        }
        rep.ratio("BM_Get_Ours", "BM_Get_Raw", 2.0);
        rep.ratio("BM_Scan_Ours", "BM_Scan_Raw", 2.0);
        rep.under("BM_FirstPageFromTheMiddle_Ours", 5);
    });
}
