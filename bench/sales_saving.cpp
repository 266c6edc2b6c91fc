// Saving a 50-line invoice paid in cash and by card, with a global discount
// spread over its lines: number, header, payment document, customer
// statistics, two cash-box entries and the customer's balances in one
// transaction. The baseline is one raw SQLite transaction writing the same
// rows (same tables, same columns) and reading the same products. The line
// posting (stock) is measured only once it is built; the figures are kept in
// docs/performance.md. With CLINORA_BENCH_SERVIDOR=1 the station keeps its
// data on a PostgreSQL server started for the run (a socket of this
// computer), and the save's round trips to the server are counted: what a
// network multiplies. Target there: at most 60 for the 50 lines.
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
#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/ampliada.hpp"
#include "core/dictionary/files/cajah.hpp"
#include "core/dictionary/files/cajam.hpp"
#include "core/dictionary/files/cpdocuaux.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/hisprocli.hpp"
#include "core/dictionary/files/hisresumen.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/files/tempcpdocu.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/dictionary/files/tempultdocumento.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/shared/control_number.hpp"
#include "core/startup/startup.hpp"
#include "platform/data/connection_counts.hpp"
#include "platform/data/tests/pg_server.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/message.hpp"
#include "sales/saving/saving.hpp"
#include "sales/serials/serials.hpp"

using namespace clinora;
using namespace clinora::core;

namespace {

constexpr int kLines = 50;
constexpr double kRoundTripsTarget = 60;
std::string g_root;
double g_roundTrips = -1;  // a save's on the server, the last repetition's mean

bool onServerRun() {
    const char* v = std::getenv("CLINORA_BENCH_SERVIDOR");
    return v && std::string(v) == "1";
}

class Answer final : public rt::MessageSink {
public:
    unsigned ask(const rt::MessageRequest& r) override { return rt::firstButton(r.buttons); }
};

std::string codeOf(int i) {
    char code[16];
    std::snprintf(code, sizeof code, "P%03d", i);
    return code;
}

struct Station {
    Answer answer;
    sqlite3* db = nullptr;

    Station() {
        rt::setMessageSink(&answer);
        std::filesystem::create_directories(g_root + "/programa");
        std::filesystem::create_directories(g_root + "/datos");
        std::ofstream ini(g_root + "/programa/Suite.ini");
        ini << "[Sistemas]\nRutaDatos=" << g_root << "/datos\n";
        if (onServerRun()) {
            const auto& server = data::testing::testServer();
            if (!server.error.empty())
                std::fprintf(stderr, "no PostgreSQL server: %s\n", server.error.c_str()), std::exit(1);
            const auto settings = data::testing::settingsFor(server.dir);
            ini << "[ServidorDatos]\nUsar=1\nServidor=" << settings.host << "\nPuerto=" << settings.port
                << "\nBase=" << settings.database << "\nUsuario=" << settings.user << "\n";
        }
        ini.close();
        if (coremod_Load({g_root + "/programa"}) != LoadResult::Ready)
            std::fprintf(stderr, "no station\n"), std::exit(1);
        for (const FileHandle* h :
             {&INVENTML, &DETMOVML, &PARAMEML, &PROCLIML, &CPDOCUML, &CAJAH, &CAJAM, &HISPROCLI, &HISRESUMEN})
            h->access().Open();
        // What the sales window keeps open besides.
        for (const FileHandle* h :
             {&CPDOCUAUX, &DETSERIALES, &TEMPCPDOCU, &TEMPDETSERIALES, &TEMPULTDOCUMENTO, &CPDALIAS, &CDPALIAS2,
              &DETALIAS, &AMPLIADA, &SERIALES, &VENDEDORES, &ALMACEN, &INVALIAS})
            h->access().Open();
        SELLOCONTROL.file().openOrCreate();
        sales::SERIALRESERVA.file().openOrCreate();
        PARAMEML.access().PrimeRecord();
        PAR.CONTROL = 1;
        PAR.NROINIFAC = 1;
        PARAMEML.file().add();
        PROCLIML.buffer().clear();
        PRO.TIPREG = 1;
        PRO.CODIGO = "C1";
        PRO.NOMBRE = "Ana Pérez";
        PROCLIML.file().add();
        for (int i = 1; i <= kLines; ++i) {
            INVENTML.buffer().clear();
            INV.CODPRO = codeOf(i);
            INV.DESCRIP1 = "Producto " + std::to_string(i);
            INV.IMPPOR = rt::Value(rt::Decimal(16));
            INVENTML.file().add();
        }
        DCT.USACAJA = 1;
        DCT.IDCAJERO = "CAJA1";
        DCT.ESTACION = "B1";
        GLO.CODALMENT = "01";
        GLO.CODUSER = "ANA";
        GLO.TIPOCLI = "Contribuyente";
        core::GLO.CANCOPIAS = 0;
        rawTables();
    }
    ~Station() {
        for (auto& [table, st] : statements) sqlite3_finalize(st);
        sqlite3_close(db);
    }

    // The raw copy of every file the save writes: one column per field.
    void rawTables() {
        db = bench::rawOpen(g_root);
        for (const FileHandle* h :
             {&INVENTML, &DETMOVML, &PARAMEML, &PROCLIML, &CPDOCUML, &CAJAH, &CAJAM, &HISPROCLI, &HISRESUMEN}) {
            std::string sql = "CREATE TABLE " + h->decl().label + " (id INTEGER PRIMARY KEY";
            for (const auto& f : h->def().fields) sql += ", \"" + f.name + "\"";
            sql += ")";
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        }
        sqlite3_exec(
            db,
            "CREATE UNIQUE INDEX l1 ON DETMOVML (CONTROL, FECHORA); CREATE UNIQUE INDEX i1 ON INVENTML (CODPRO);"
            "CREATE UNIQUE INDEX c1 ON CPDOCUML (CONTROL)",
            nullptr, nullptr, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 1; i <= kLines; ++i) {
            INVENTML.buffer().clear();
            INV.CODPRO = codeOf(i);
            INVENTML.file().get(INV.KEYINV01);
            insert(INVENTML, 0);
        }
        for (const FileHandle* h : {&PARAMEML, &PROCLIML}) {
            h->file().set();
            h->file().next();
            insert(*h, 1);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    // The buffer of h as a raw row (id 0: a new one).
    void insert(const FileHandle& h, std::int64_t id) {
        const int n = h.buffer().fieldCount();
        std::string sql = "INSERT OR REPLACE INTO " + h.decl().label + " VALUES (?";
        for (int i = 0; i < n; ++i) sql += ",?";
        sql += ")";
        sqlite3_stmt*& st = statements[h.decl().label];
        if (!st) sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
        if (id)
            sqlite3_bind_int64(st, 1, id);
        else
            sqlite3_bind_null(st, 1);
        for (int i = 1; i <= n; ++i) {
            const std::string v = h.buffer().text(i);
            sqlite3_bind_text(st, i + 1, v.data(), int(v.size()), SQLITE_TRANSIENT);
        }
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    std::map<std::string, sqlite3_stmt*> statements;
};

Station& station() {
    static Station s;
    return s;
}

// The lines of a new invoice, as the line form left them.
void keyInvoice(const std::string& control) {
    data::logout(5, {&DETMOVML.file()});
    for (int i = 1; i <= kLines; ++i) {
        DETMOVML.buffer().clear();
        DET.CONTROL = control;
        DET.FECHORA = std::to_string(1000 + i);
        DET.CODPRO = codeOf(i);
        DET.CANTIDAD = rt::Value(rt::Decimal(1));
        DET.TOTAL = rt::Value(rt::Decimal(100));
        DET.IMPPOR = rt::Value(rt::Decimal(16));
        DET.MONTOIMP = rt::Value(rt::Decimal(16));
        DETMOVML.file().add();
    }
    data::commit();
    CPDOCUML.buffer().clear();
    GLO.CONTROL = control;
    GLO.CODIGO = "C1";
    CPD.FECEMIS = rt::today();
    CPD.FECVENC = rt::today();
    CPD.PORDES = rt::Value(rt::Decimal(10));
    CPD.MONTOBRU = rt::Value(rt::Decimal(5000));
    CPD.MONTODES = rt::Value(rt::Decimal(500));
    CPD.MONTOIMP = rt::Value(rt::Decimal(720));
    CPD.MONTOTOT = rt::Value(rt::Decimal(5220));
    CPD.MONTOPAG = rt::Value(rt::Decimal(5220));
    CPD.MONTOEFE = rt::Value(rt::Decimal(2220));
    CPD.MONTOTAR = rt::Value(rt::Decimal(3000));
    CPD.NUMTAR = "4111";
    sales::saving::windowValues().salesperson = "V1";
}

void BM_SaveInvoice50Lines(benchmark::State& state) {
    station();
    static int n = 0;
    std::uint64_t trips = 0, saves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        keyInvoice("BENCH" + std::to_string(++n));
        const std::uint64_t before = data::serverRoundTrips();
        state.ResumeTiming();
        if (sales::saving::saveInvoice() != 0) {
            state.SkipWithError("save failed");
            break;
        }
        state.PauseTiming();
        trips += data::serverRoundTrips() - before;
        ++saves;
        state.ResumeTiming();
    }
    if (onServerRun() && saves) {
        g_roundTrips = double(trips) / double(saves);
        state.counters["idas_y_vueltas"] = g_roundTrips;
    }
}

// The same save with other documents' lines after its own in key order
// (later controls): the save must not read them, whatever their number.
void BM_SaveInvoice50Lines_Following(benchmark::State& state) {
    station();
    static int following = 0, n = 0;
    if (following < state.range(0)) {
        data::logout(5, {&DETMOVML.file()});
        for (; following < state.range(0); ++following) {
            DETMOVML.buffer().clear();
            DET.CONTROL = "ZF" + std::to_string(100000 + following / 10);
            DET.FECHORA = std::to_string(1000 + following % 10);
            DET.CODPRO = codeOf(1 + following % kLines);
            DET.TOTAL = rt::Value(rt::Decimal(100));
            DETMOVML.file().add();
        }
        data::commit();
    }
    for (auto _ : state) {
        state.PauseTiming();
        keyInvoice("FOLLOW" + std::to_string(++n));
        state.ResumeTiming();
        if (sales::saving::saveInvoice() != 0) {
            state.SkipWithError("save failed");
            break;
        }
    }
}

// The same rows in one raw transaction: the counter, the header and the
// payment document, the 50 lines rewritten after reading their products, the
// two month records, the cash box and its two entries, the customer.
void BM_SaveInvoice50Lines_RawSqlite(benchmark::State& state) {
    Station& s = station();
    if (onServerRun()) {
        state.SkipWithError("the raw baseline is embedded only");
        return;
    }
    static int n = 0;
    sqlite3* db = s.db;
    auto exec = [db](const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); };
    sqlite3_stmt* product = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM INVENTML WHERE CODPRO = ?", -1, &product, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        const std::string control = "RAW" + std::to_string(++n);
        keyInvoice(control);
        exec("BEGIN");
        for (int i = 1; i <= kLines; ++i) {
            DETMOVML.buffer().clear();
            DET.CONTROL = control;
            DET.FECHORA = std::to_string(1000 + i);
            DETMOVML.file().get(DET.KEYDET01);
            s.insert(DETMOVML, 0);
        }
        exec("COMMIT");
        state.ResumeTiming();
        exec("BEGIN IMMEDIATE");
        PARAMEML.file().set();
        PARAMEML.file().next();
        s.insert(PARAMEML, 1);
        CPD.CONTROL = control;
        s.insert(CPDOCUML, 0);
        CPD.CONTROL = control + "P";
        s.insert(CPDOCUML, 0);
        for (int i = 1; i <= kLines; ++i) {
            const std::string code = codeOf(i);
            sqlite3_bind_text(product, 1, code.data(), int(code.size()), SQLITE_STATIC);
            sqlite3_step(product);
            benchmark::DoNotOptimize(sqlite3_column_int64(product, 0));
            sqlite3_reset(product);
            DETMOVML.buffer().clear();
            DET.CONTROL = control;
            DET.FECHORA = std::to_string(1000 + i);
            DET.TOTAL = rt::Value(rt::Decimal(90));
            s.insert(DETMOVML, 0);
        }
        s.insert(HISPROCLI, 1);
        s.insert(HISRESUMEN, 1);
        s.insert(CAJAH, 1);
        s.insert(CAJAM, 0);
        s.insert(CAJAM, 0);
        s.insert(PROCLIML, 1);
        exec("COMMIT");
    }
    sqlite3_finalize(product);
}

}  // namespace

BENCHMARK(BM_SaveInvoice50Lines)->Unit(benchmark::kMillisecond)->Repetitions(clinora::bench::repeats());
BENCHMARK(BM_SaveInvoice50Lines_RawSqlite)->Unit(benchmark::kMillisecond)->Repetitions(clinora::bench::repeats());
BENCHMARK(BM_SaveInvoice50Lines_Following)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(clinora::bench::repeats());

int main(int argc, char** argv) {
    return clinora::bench::runInFolder(argc, argv, "saving", g_root, [](const clinora::bench::Figures& f) {
        f.ratio("BM_SaveInvoice50Lines", "BM_SaveInvoice50Lines_RawSqlite", 3.0, "one raw transaction");
        // Flat: 10,000 following lines cost what 10 do.
        f.ratio("BM_SaveInvoice50Lines_Following/10000", "BM_SaveInvoice50Lines_Following/10", 1.3,
                "the same save with 10 following lines");
        f.ratio("BM_SaveInvoice50Lines_Following/10000", "BM_SaveInvoice50Lines_RawSqlite", 0, "one raw transaction");
        if (g_roundTrips >= 0)
            std::printf("%-44s %6.0f round trips (target at most %.0f) %s\n", "BM_SaveInvoice50Lines on the server",
                        g_roundTrips, kRoundTripsTarget, g_roundTrips <= kRoundTripsTarget ? "ok" : "MISSED");
    });
}
