// Reads by a statement of the program's own (data::readQuery) against the
// store's client library running the same statement, on both stores, over a
// file of 100,000 records: every row, and the first page of 15 rows of a
// read sorted on a column no key orders (ours asks its page of the store;
// the baseline is the statement with LIMIT 15). The raw reads only touch
// each value; ours builds the page's typed cells, and on the server checks
// what the statement calls before it runs (a few fixed round trips).
// Targets: every row within 1.6x of raw SQLite and 2x of raw libpq; the
// first page within 1.5x of the raw LIMIT on either store. The server is a
// private one on a socket (tests/pg_server.hpp); without PostgreSQL
// installed only the embedded store is measured.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/figures.hpp"
#include "platform/data/filemanager_access.hpp"
#include "platform/data/postgres_driver.hpp"
#include "platform/data/read_query.hpp"
#include "platform/data/record_file.hpp"
#include "platform/data/tests/pg_server.hpp"

using namespace clinora;
using namespace clinora::data;

namespace {

// clang-format off
#define READ_FIELDS(F)           \
    F(CODIGO, Long, 0, 0)        \
    F(NOMBRE, CString, 41, 0)    \
    F(DIRECCION, CString, 61, 0) \
    F(FECHA, Long, 0, 0)         \
    F(SALDO, Decimal, 17, 2)
CLINORA_RECORD(ReadRecord, READ_FIELDS);
// clang-format on

constexpr int kRows = 100000;
constexpr int kPage = 15;
const std::string kAll = "SELECT CODIGO, NOMBRE, DIRECCION, FECHA, SALDO FROM FICHAS";
const std::string kSorted = "SELECT CODIGO, NOMBRE, SALDO FROM FICHAS ORDER BY SALDO DESC, CODIGO";
const std::string kRawAll = "SELECT \"CODIGO\", \"NOMBRE\", \"DIRECCION\", \"FECHA\", \"SALDO\" FROM \"FICHAS\"";
const std::string kRawSorted =
    "SELECT \"CODIGO\", \"NOMBRE\", \"SALDO\" FROM \"FICHAS\" ORDER BY \"SALDO\" DESC, \"CODIGO\" LIMIT 15";

// One store's file, filled once, and the manager a read names.
struct Store {
    std::string folder, name;
    FileDef def;
    std::unique_ptr<OwnedRecordFile> owned;
    FileManager fm;

    explicit Store(std::string dataFolder) : folder(std::move(dataFolder)) {
        std::filesystem::create_directories(folder);
        name = physicalFileName(folder, "FICHAS.TPS");
        def.label = "FICHAS";
        def.prefix = "FIC";
        def.fields = ReadRecord::fieldDefs();
        def.keys = {{"KEYFIC01", "", 0x16, {ReadRecord::F::CODIGO}, "Código", false}};
        def.nameVariable = [this] { return name; };
        def.check();
        owned = std::make_unique<OwnedRecordFile>(def);
        RecordFile& f = owned->file;
        if (f.create() || f.open(MODE_SHARED) || logout(10, {&f})) std::abort();
        for (int i = 1; i <= kRows; ++i) {
            owned->record.clear();
            owned->record.setInteger(ReadRecord::F::CODIGO, i);
            owned->record.setText(ReadRecord::F::NOMBRE, "Paciente " + std::to_string(i * 7919 % kRows));
            owned->record.setText(ReadRecord::F::DIRECCION, "Avenida principal, edificio " + std::to_string(i % 500));
            owned->record.setInteger(ReadRecord::F::FECHA, 80000 + i % 3000);
            owned->record.setText(ReadRecord::F::SALDO, std::to_string(i * 7919 % 1000003) + ".25");
            if (f.add()) std::abort();
        }
        if (commit()) std::abort();
        f.close();
        fm.Init(owned->access, "Fichas");
        if (fm.Open() != Level::Benign) std::abort();
    }
};

std::unique_ptr<Store> g_embedded, g_server;

void ours(benchmark::State& state, Store& store, const std::string& sql, int limit, std::size_t rows) {
    QueryRequest r;
    r.place = "?Fichas";
    r.statement = sql;
    r.limit = limit;
    for (auto _ : state) {
        QueryPage page;
        std::string error;
        if (readQuery(store.fm, r, page, error) || page.rows.size() != rows) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(page.rows.data());
    }
}

// Every value of every row touched, as a program that reads them would.
void rawSqlite(benchmark::State& state, const std::string& sql, std::size_t rows) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((g_embedded->folder + "/clinora.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        std::abort();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) std::abort();
        std::size_t n = 0, bytes = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++n;
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                bytes += sqlite3_column_type(st, c) == SQLITE_TEXT ? std::size_t(sqlite3_column_bytes(st, c))
                                                                   : std::size_t(sqlite3_column_int64(st, c));
        }
        sqlite3_finalize(st);
        if (n != rows) std::abort();
        benchmark::DoNotOptimize(bytes);
    }
    sqlite3_close(db);
}

void rawServer(benchmark::State& state, const std::string& sql, std::size_t rows) {
    const ServerSettings s = serverSettings();
    const std::string info =
        "host=" + s.host + " port=" + std::to_string(s.port) + " dbname=" + s.database + " user=" + s.user;
    PGconn* c = PQconnectdb(info.c_str());
    const std::string path = "SET search_path TO \"" + serverSchemaOf(g_server->folder) + "\"";
    PQclear(PQexec(c, path.c_str()));
    for (auto _ : state) {
        PGresult* r = PQexec(c, sql.c_str());
        if (PQresultStatus(r) != PGRES_TUPLES_OK || std::size_t(PQntuples(r)) != rows) {
            state.SkipWithError(PQerrorMessage(c));
            PQclear(r);
            break;
        }
        std::size_t bytes = 0;
        for (int i = 0; i < PQntuples(r); ++i)
            for (int k = 0; k < PQnfields(r); ++k) bytes += std::size_t(PQgetlength(r, i, k)) + *PQgetvalue(r, i, k);
        benchmark::DoNotOptimize(bytes);
        PQclear(r);
    }
    PQfinish(c);
}

void BM_ReadAll_Embedded(benchmark::State& state) { ours(state, *g_embedded, kAll, -1, kRows); }
void BM_ReadAll_Embedded_Raw(benchmark::State& state) { rawSqlite(state, kAll, kRows); }
void BM_FirstPage_Embedded(benchmark::State& state) { ours(state, *g_embedded, kSorted, kPage, kPage); }
void BM_FirstPage_Embedded_RawLimit(benchmark::State& state) {
    rawSqlite(state, kSorted + " LIMIT " + std::to_string(kPage), kPage);
}
void BM_ReadAll_Server(benchmark::State& state) { ours(state, *g_server, kAll, -1, kRows); }
void BM_ReadAll_Server_Raw(benchmark::State& state) { rawServer(state, kRawAll, kRows); }
void BM_FirstPage_Server(benchmark::State& state) { ours(state, *g_server, kSorted, kPage, kPage); }
void BM_FirstPage_Server_RawLimit(benchmark::State& state) { rawServer(state, kRawSorted, kPage); }

}  // namespace

int main(int argc, char** argv) {
    using namespace clinora::data::testing;
    std::string root;
    const auto prepare = [&] {
        setQueryRights([](std::string_view) { return true; });
        const TestServer& server = testServer();
        if (server.error.empty()) {
            ServerSettings s = settingsFor(server.dir);
            s.folder = root + "/servidor";  // the station's own folder stays embedded
            setServerSettings(s);
            setKeyedDriver(&postgresDriver());
            g_server = std::make_unique<Store>(s.folder);
        } else if (serverRequired()) {
            std::printf("No PostgreSQL server for the benchmark: %s\n", server.error.c_str());
            std::exit(1);
        } else {
            std::printf("no PostgreSQL server: the embedded store alone (%s)\n", server.error.c_str());
        }
        g_embedded = std::make_unique<Store>(root + "/equipo");
        const auto add = [](const char* name, void (*f)(benchmark::State&)) {
            benchmark::RegisterBenchmark(name, f)
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(clinora::bench::repeats())
                ->UseRealTime();
        };
        add("BM_ReadAll_Embedded", BM_ReadAll_Embedded);
        add("BM_ReadAll_Embedded_Raw", BM_ReadAll_Embedded_Raw);
        add("BM_FirstPage_Embedded", BM_FirstPage_Embedded);
        add("BM_FirstPage_Embedded_RawLimit", BM_FirstPage_Embedded_RawLimit);
        if (g_server) {
            add("BM_ReadAll_Server", BM_ReadAll_Server);
            add("BM_ReadAll_Server_Raw", BM_ReadAll_Server_Raw);
            add("BM_FirstPage_Server", BM_FirstPage_Server);
            add("BM_FirstPage_Server_RawLimit", BM_FirstPage_Server_RawLimit);
        }
    };
    const int rc = clinora::bench::runInFolder(
        argc, argv, "reads", root,
        [](const clinora::bench::Figures& f) {
            f.ratio("BM_ReadAll_Embedded", "BM_ReadAll_Embedded_Raw", 1.6, "raw SQLite");
            f.ratio("BM_FirstPage_Embedded", "BM_FirstPage_Embedded_RawLimit", 1.5, "the raw LIMIT 15");
            f.ratio("BM_ReadAll_Server", "BM_ReadAll_Server_Raw", 2.0, "raw libpq");
            f.ratio("BM_FirstPage_Server", "BM_FirstPage_Server_RawLimit", 1.5, "the raw LIMIT 15");
        },
        prepare);
    g_embedded.reset();
    g_server.reset();
    setKeyedDriver(nullptr);
    return rc;
}
