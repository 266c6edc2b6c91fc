// Saving a 50-line invoice paid in cash and by card, with a global discount
// spread over its lines and its stock posted: number, header, auxiliary
// record, payment document, lines rewritten, customer statistics, two
// cash-box entries, the customer's balances and the line posting (stock,
// costs, product month, last sale) in one transaction. The baseline is one
// raw SQLite transaction writing the same rows in tables made from the
// engine's own CREATE statements (every column and key) and reading the
// same products; its posting is the one bench/sales_posting.cpp measures.
// The save once more with its commit not synced gives what the sync costs.
// The figures are kept in docs/performance.md. With CLINORA_BENCH_SERVIDOR=1
// the station keeps its data on a PostgreSQL server started for the run (a
// socket of this computer), and the save's round trips to the server are
// counted: what a network multiplies. Target there: at most 60 for the 50
// lines.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bench/figures.hpp"
#include "bench/raw_posting.hpp"
#include "bench/raw_rows.hpp"
#include "bench/raw_sqlite.hpp"
#include "bench/server_database.hpp"
#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/ampliada.hpp"
#include "core/dictionary/files/cajah.hpp"
#include "core/dictionary/files/cajam.hpp"
#include "core/dictionary/files/cpdocuaux.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/hispro.hpp"
#include "core/dictionary/files/hisprocli.hpp"
#include "core/dictionary/files/hisresumen.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/movprod.hpp"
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
#include "platform/data/embedded_flush.hpp"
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
std::string g_database;    // the run's own on the server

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
            // A database of the run's own: a server kept between runs still
            // holds the last run's invoice number, customer and products.
            g_database = bench::freshServerDatabase("ventas_" + std::to_string(getpid()));
            if (g_database.empty()) std::exit(1);
            const auto settings = data::testing::settingsFor(server.dir);
            ini << "[ServidorDatos]\nUsar=1\nServidor=" << settings.host << "\nPuerto=" << settings.port
                << "\nBase=" << g_database << "\nUsuario=" << settings.user << "\n";
        }
        ini.close();
        if (coremod_Load({g_root + "/programa"}) != LoadResult::Ready)
            std::fprintf(stderr, "no station\n"), std::exit(1);
        openFiles();
        PARAMEML.access().PrimeRecord();
        PAR.CONTROL = 1;
        PAR.NROINIFAC = 1;
        if (PARAMEML.file().add()) std::abort();
        PROCLIML.buffer().clear();
        PRO.TIPREG = 1;
        PRO.CODIGO = "C1";
        PRO.NOMBRE = "Ana Pérez";
        if (PROCLIML.file().add()) std::abort();
        for (int i = 1; i <= kLines; ++i) {
            INVENTML.buffer().clear();
            INV.CODPRO = codeOf(i);
            INV.DESCRIP1 = "Producto " + std::to_string(i);
            INV.IMPPOR = rt::Value(rt::Decimal(16));
            if (INVENTML.file().add()) std::abort();
        }
        DCT.USACAJA = 1;
        DCT.IDCAJERO = "CAJA1";
        DCT.ESTACION = "B1";
        GLO.CODALMENT = "01";
        GLO.CODUSER = "ANA";
        GLO.TIPOCLI = "Contribuyente";
        core::GLO.CANCOPIAS = 0;
        // An invoice: its lines leave stock.
        GLO.MOVIMIENTO = 1;
        GLO.TIPSALIDA = 0;
        INVENTML.file().set();
        data::logout(5, {&INVENTML.file()});
        while (INVENTML.file().next() == 0) {
            INV.EXISTENCIA = rt::Value(rt::Decimal(1000000));
            INV.COSTOPRO = rt::Value(rt::Decimal(50));
            if (INVENTML.file().put()) std::abort();
        }
        data::commit();
        if (!onServerRun()) rawTables();  // the baseline is embedded only
    }
    ~Station() {
        tables.clear();
        sqlite3_close(db);
    }

    // The engine's tables made again in the raw database, the products,
    // the parameters, the customer and the salespeople with their rows.
    void rawTables() {
        db = bench::rawOpen(g_root);
        const std::string engine = g_root + "/datos/clinora.db";
        std::vector<std::string> seeded, empty;
        for (const FileHandle* h : {&INVENTML, &PARAMEML, &PROCLIML, &VENDEDORES}) seeded.push_back(tableOf(*h));
        for (const FileHandle* h :
             {&DETMOVML, &CPDOCUML, &CPDOCUAUX, &CAJAH, &CAJAM, &HISPROCLI, &HISRESUMEN, &HISPRO, &MOVPROD})
            empty.push_back(tableOf(*h));
        bench::copyTables(db, engine, seeded, true);
        bench::copyTables(db, engine, empty, false);
        for (const FileHandle* h : {&DETMOVML, &CPDOCUML, &CPDOCUAUX, &CAJAM, &HISPROCLI, &HISRESUMEN, &PROCLIML})
            tables.emplace(h->decl().label, std::make_unique<bench::RawTable>(db, h->def(), tableOf(*h)));
        posting = std::make_unique<bench::RawPosting>(
            db, bench::PostingTables{tableOf(INVENTML), tableOf(DETMOVML), tableOf(CPDOCUML), tableOf(HISPRO),
                                     tableOf(MOVPROD), tableOf(VENDEDORES)});
    }
    // The save's files and what the sales window keeps open besides.
    static const std::vector<const FileHandle*>& files() {
        static const std::vector<const FileHandle*> all = {
            &INVENTML,    &DETMOVML,   &PARAMEML,        &PROCLIML,         &CPDOCUML, &CAJAH,
            &CAJAM,       &HISPROCLI,  &HISRESUMEN,      &HISPRO,           &MOVPROD,  &CPDOCUAUX,
            &DETSERIALES, &TEMPCPDOCU, &TEMPDETSERIALES, &TEMPULTDOCUMENTO, &CPDALIAS, &CDPALIAS2,
            &DETALIAS,    &AMPLIADA,   &SERIALES,        &VENDEDORES,       &ALMACEN,  &INVALIAS};
        return all;
    }
    static void openFiles() {
        for (const FileHandle* h : files()) h->access().Open();
        SELLOCONTROL.file().openOrCreate();
        sales::SERIALRESERVA.file().openOrCreate();
    }
    // The files opened again on new connections that sync their commits or not.
    static void reopen(bool synced) {
        SELLOCONTROL.file().close();
        sales::SERIALRESERVA.file().close();
        for (const FileHandle* h : files()) h->access().Close();
        data::closeKeptConnections();
        data::setEmbeddedFlush(synced);
        openFiles();
    }
    static std::string tableOf(const FileHandle& h) { return bench::tableOf(h.file().name()); }
    bench::RawTable& raw(const FileHandle& h) { return *tables.at(h.decl().label); }
    std::map<std::string, std::unique_ptr<bench::RawTable>> tables;
    std::unique_ptr<bench::RawPosting> posting;
};

Station& station() {
    static Station s;
    return s;
}

// The lines of a new invoice, as the line form left them, and the draft the
// totals window hands the saver.
sales::saving::Draft keyInvoice(const std::string& control) {
    data::logout(5, {&DETMOVML.file()});
    for (int i = 1; i <= kLines; ++i) {
        DETMOVML.buffer().clear();
        DET.CONTROL = control;
        // A line's stamp is unique with its product (KEYDET05), as the line form's time stamps are.
        DET.FECHORA = control + "-" + std::to_string(1000 + i);
        DET.CODPRO = codeOf(i);
        DET.CANTIDAD = rt::Value(rt::Decimal(1));
        DET.TOTAL = rt::Value(rt::Decimal(100));
        DET.IMPPOR = rt::Value(rt::Decimal(16));
        DET.MONTOIMP = rt::Value(rt::Decimal(16));
        if (DETMOVML.file().add()) std::fprintf(stderr, "line not stored\n"), std::exit(1);
    }
    data::commit();
    CPDOCUML.buffer().clear();
    CPD.FECEMIS = rt::today();
    CPD.FECVENC = rt::today();
    CPD.PORDES = rt::Value(rt::Decimal(10));
    CPD.MONTOBRU = rt::Value(rt::Decimal(5000));
    CPD.MONTODES = rt::Value(rt::Decimal(500));
    CPD.MONTOSUB = rt::Value(rt::Decimal(4500));
    CPD.MONTOIMP = rt::Value(rt::Decimal(720));
    CPD.PORIMP = rt::Value(rt::Decimal(16));
    CPD.MONTOTOT = rt::Value(rt::Decimal(5220));
    CPD.MONTOPAG = rt::Value(rt::Decimal(5220));
    CPD.MONTOEFE = rt::Value(rt::Decimal(2220));
    CPD.MONTOTAR = rt::Value(rt::Decimal(3000));
    CPD.NUMTAR = "4111";
    sales::saving::TotalsValues values;
    values.salesperson = "V1";
    // The taxes as the totals window hands them: the saver checks them against the lines.
    values.baseGeneral = rt::Decimal(4500);
    values.baseSum = rt::Decimal(4500);
    values.rateGeneral = rt::Decimal(16);
    values.vatGeneral = rt::Decimal(720);
    return sales::saving::draftOf({sales::saving::DocumentKind::Invoice, control, "C1", "01"}, values);
}

void BM_SaveInvoice50Lines(benchmark::State& state) {
    station();
    static int n = 0;
    std::uint64_t trips = 0, saves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const sales::saving::Draft draft = keyInvoice("BENCH" + std::to_string(++n));
        const std::uint64_t before = data::serverRoundTrips();
        state.ResumeTiming();
        if (!sales::saving::save(draft).stored) {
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

// Saves invoices keyed under controls of `prefix`, only the saves timed.
void saveInvoices(benchmark::State& state, const std::string& prefix, int& n) {
    for (auto _ : state) {
        state.PauseTiming();
        const sales::saving::Draft draft = keyInvoice(prefix + std::to_string(++n));
        state.ResumeTiming();
        if (!sales::saving::save(draft).stored) {
            state.SkipWithError("save failed");
            break;
        }
    }
}

// The same save with the commit not synced to the disk (as the test
// programs have it, never a station): what the sync costs.
void BM_SaveInvoice50Lines_Unsynced(benchmark::State& state) {
    station();
    Station::reopen(false);
    static int n = 0;
    saveInvoices(state, "UNSYNCED", n);
    Station::reopen(true);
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
            DET.FECHORA = DET.CONTROL.get() + "-" + std::to_string(1000 + following % 10);
            DET.CODPRO = codeOf(1 + following % kLines);
            DET.TOTAL = rt::Value(rt::Decimal(100));
            if (DETMOVML.file().add()) std::fprintf(stderr, "line not stored\n"), std::exit(1);
        }
        data::commit();
    }
    saveInvoices(state, "FOLLOW", n);
}

// The same rows in one raw transaction: the number, the customer, the
// discount spread over the 50 lines (each line's product read, the line's
// changed columns written), the header and its auxiliary record, the
// customer's month and the month's summary, the cash box's two entries,
// the payment document, the customer's balances, then the line posting.
void BM_SaveInvoice50Lines_RawSqlite(benchmark::State& state) {
    Station& s = station();
    if (onServerRun()) {
        state.SkipWithError("the raw baseline is embedded only");
        return;
    }
    static int n = 0;
    sqlite3* db = s.db;
    auto q = [](const FileHandle& h) { return "\"" + Station::tableOf(h) + "\""; };
    auto field = [](const FileHandle& h, const char* name) { return h.def().fieldNumber(name); };
    sqlite3_stmt* counter = bench::rawPrepare(db, "SELECT _id, NROINIFAC FROM " + q(PARAMEML) + " WHERE CONTROL = 1");
    sqlite3_stmt* counterPut = bench::rawPrepare(
        db, "UPDATE " + q(PARAMEML) + " SET NROINIFAC = ?, \"_ver\" = \"_ver\" + 1 WHERE \"_id\" = ?");
    sqlite3_stmt* customer =
        bench::rawPrepare(db, "SELECT _id, TIPOCLI, LIMITECRE, MONTODEB, MONTOCRE FROM " + q(PROCLIML) +
                                  " WHERE TIPREG = 1 AND \"CODIGO~F\" = ?1 AND (TIPREG <> 0 OR \"CODIGO~F\" <> '')");
    sqlite3_stmt* lines = bench::rawPrepare(
        db, "SELECT _id, CODPRO, TOTAL, COMPONENTE FROM " + q(DETMOVML) +
                " WHERE \"CONTROL~F\" = ?1 AND (\"CONTROL~F\" <> '' OR \"FECHORA~F\" <> '') ORDER BY \"CONTROL~F\", "
                "\"FECHORA~F\"");
    sqlite3_stmt* product = bench::rawPrepare(db, "SELECT IMPPOR, IMPPOR2, IMPPOR3, EXENTO FROM " + q(INVENTML) +
                                                      " WHERE \"CODPRO~F\" = ?1 AND \"CODPRO~F\" <> ''");
    sqlite3_stmt* month = bench::rawPrepare(db, "SELECT _id FROM " + q(HISPROCLI) +
                                                    " WHERE ANIOH = ?1 AND MESH = ?2 AND TIPREG = 1 AND "
                                                    "\"CODIGO~F\" = ?3");
    sqlite3_stmt* summary =
        bench::rawPrepare(db, "SELECT _id FROM " + q(HISRESUMEN) + " WHERE ANIOH = ?1 AND MESH = ?2 AND TIPREG = 1");
    const std::vector<int> lineFields{field(DETMOVML, "PORDESGLO"), field(DETMOVML, "MONTODESCUENTOGLO"),
                                      field(DETMOVML, "TOTAL"), field(DETMOVML, "MONTOIMP")};
    const std::vector<int> monthFields{field(HISPROCLI, "CONTADO"), field(HISPROCLI, "IMPUESTO"),
                                       field(HISPROCLI, "COBPAG"), field(HISPROCLI, "DESCUENTOS")};
    const std::vector<int> summaryFields{field(HISRESUMEN, "CONTADO"), field(HISRESUMEN, "IMPUESTO"),
                                         field(HISRESUMEN, "COBPAG"), field(HISRESUMEN, "DESCUENTOS")};
    const std::vector<int> balanceFields{field(PROCLIML, "MONTODEB"), field(PROCLIML, "MONTOCRE")};
    data::Record line(DETMOVML.def()), header(CPDOCUML.def()), aux(CPDOCUAUX.def()), entry(CAJAM.def()),
        statistics(HISPROCLI.def()), totals(HISRESUMEN.def()), party(PROCLIML.def());
    const std::int32_t today = rt::today();
    for (auto _ : state) {
        state.PauseTiming();
        const std::string control = "RAW" + std::to_string(++n);
        keyInvoice(control);
        // The same lines in the raw tables, as the line form left them.
        bench::rawExec(db, "BEGIN");
        for (int i = 1; i <= kLines; ++i) {
            DETMOVML.buffer().clear();
            DET.CONTROL = control;
            DET.FECHORA = control + "-" + std::to_string(1000 + i);
            DETMOVML.file().get(DET.KEYDET01);
            s.raw(DETMOVML).add(DETMOVML.buffer());
        }
        bench::rawExec(db, "COMMIT");
        header.copyFrom(CPDOCUML.buffer());
        state.ResumeTiming();
        bench::rawExec(db, "BEGIN IMMEDIATE");
        if (sqlite3_step(counter) != SQLITE_ROW) std::exit(1);
        const std::int64_t parameters = sqlite3_column_int64(counter, 0), number = sqlite3_column_int64(counter, 1);
        sqlite3_reset(counter);
        sqlite3_bind_int64(counterPut, 1, number + 1);
        sqlite3_bind_int64(counterPut, 2, parameters);
        bench::rawDone(db, counterPut);
        bench::bindText(customer, 1, "C1");
        if (sqlite3_step(customer) != SQLITE_ROW) std::exit(1);
        const std::int64_t partyId = sqlite3_column_int64(customer, 0);
        sqlite3_reset(customer);
        // The discount spread: 10 % of each line, its tax again.
        bench::bindText(lines, 1, control);
        while (sqlite3_step(lines) == SQLITE_ROW) {
            const std::int64_t id = sqlite3_column_int64(lines, 0), total = sqlite3_column_int64(lines, 2);
            bench::bindText(product, 1, bench::columnText(lines, 1));
            if (sqlite3_step(product) != SQLITE_ROW) std::exit(1);
            const std::int64_t rate = sqlite3_column_int64(product, 0);
            sqlite3_reset(product);
            const std::int64_t discount = (total + 5) / 10, net = total - discount;
            line.slot(lineFields[0]).i = 1000;
            line.slot(lineFields[1]).i = discount;
            line.slot(lineFields[2]).i = net;
            line.slot(lineFields[3]).i = (net * rate + 5000) / 10000;
            s.raw(DETMOVML).put(id, line, lineFields);
        }
        sqlite3_reset(lines);
        header.setText("CONTROL", control);
        header.setText("TIPTRAN", "FAC");
        header.setValue("TIPREG", rt::Value(std::int64_t(1)));
        header.setText("CODIGO", "C1");
        header.setText("NUMREF", std::to_string(number));
        s.raw(CPDOCUML).add(header);
        aux.clear();
        aux.setText("CONTROL", control);
        s.raw(CPDOCUAUX).add(aux);
        // The customer's month and the month's summary: made once, then added to.
        const int year = rt::year(today), monthNo = rt::month(today);
        for (auto [find, file, record, fields] : {std::tuple{month, &HISPROCLI, &statistics, &monthFields},
                                                  std::tuple{summary, &HISRESUMEN, &totals, &summaryFields}}) {
            sqlite3_bind_int(find, 1, year);
            sqlite3_bind_int(find, 2, monthNo);
            if (find == month) bench::bindText(find, 3, "C1");
            const bool found = sqlite3_step(find) == SQLITE_ROW;
            const std::int64_t id = found ? sqlite3_column_int64(find, 0) : 0;
            sqlite3_reset(find);
            for (int f : *fields) record->slot(f).i += 522000;
            if (found) {
                s.raw(*file).put(id, *record, *fields);
            } else {
                record->setValue("ANIOH", rt::Value(std::int64_t(year)));
                record->setValue("MESH", rt::Value(std::int64_t(monthNo)));
                record->setValue("TIPREG", rt::Value(std::int64_t(1)));
                if (file == &HISPROCLI) record->setText("CODIGO", "C1");
                s.raw(*file).add(*record);
            }
        }
        // The cash box: the cash and the card.
        for (const char* part : {"E", "T"}) {
            entry.clear();
            entry.setText("CONTROL", control + part);
            entry.setText("CODCAJA", "CAJA1");
            entry.setText("NUMREF", std::to_string(number));
            entry.setValue("FECEMIS", rt::Value(std::int64_t(today)));
            s.raw(CAJAM).add(entry);
        }
        // The payment document.
        header.setText("CONTROL", control + "P");
        header.setText("TIPTRAN", "PAGxFAC");
        s.raw(CPDOCUML).add(header);
        party.slot(balanceFields[0]).i += 522000;
        party.slot(balanceFields[1]).i += 522000;
        s.raw(PROCLIML).put(partyId, party, balanceFields);
        s.posting->post(control);
        bench::rawExec(db, "COMMIT");
    }
    for (sqlite3_stmt* st : {counter, counterPut, customer, lines, product, month, summary}) sqlite3_finalize(st);
}

}  // namespace

BENCHMARK(BM_SaveInvoice50Lines)->Unit(benchmark::kMillisecond)->Repetitions(clinora::bench::repeats());
BENCHMARK(BM_SaveInvoice50Lines_Unsynced)->Unit(benchmark::kMillisecond)->Repetitions(clinora::bench::repeats());
BENCHMARK(BM_SaveInvoice50Lines_RawSqlite)->Unit(benchmark::kMillisecond)->Repetitions(clinora::bench::repeats());
BENCHMARK(BM_SaveInvoice50Lines_Following)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(clinora::bench::repeats());

int main(int argc, char** argv) {
    const int rc = clinora::bench::runInFolder(argc, argv, "saving", g_root, [](const clinora::bench::Figures& f) {
        f.ratio("BM_SaveInvoice50Lines", "BM_SaveInvoice50Lines_RawSqlite", 3.0, "one raw transaction");
        f.ratio("BM_SaveInvoice50Lines", "BM_SaveInvoice50Lines_Unsynced", 0, "the save not synced");
        // Flat: 10,000 following lines cost what 10 do.
        f.ratio("BM_SaveInvoice50Lines_Following/10000", "BM_SaveInvoice50Lines_Following/10", 1.3,
                "the same save with 10 following lines");
        f.ratio("BM_SaveInvoice50Lines_Following/10000", "BM_SaveInvoice50Lines_RawSqlite", 0, "one raw transaction");
        if (g_roundTrips >= 0)
            std::printf("%-44s %6.0f round trips (target at most %.0f) %s\n", "BM_SaveInvoice50Lines on the server",
                        g_roundTrips, kRoundTripsTarget, g_roundTrips <= kRoundTripsTarget ? "ok" : "MISSED");
    });
    // The station's sessions are ended with it.
    if (!g_database.empty()) bench::serverStatement("DROP DATABASE IF EXISTS " + g_database + " WITH (FORCE)");
    return rc;
}
