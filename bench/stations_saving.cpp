// Several stations saving invoices at once on one data folder, each station a
// process of its own with its own connections, as at a clinic's counters: on
// a PostgreSQL server started for the run (tests/pg_server.hpp, a socket of
// this computer) with four and eight stations, with the folder's writer lock
// ("servidor", CLINORA_PG_CONCURRENT=0) and with stations writing at once (the
// server's default, "simultaneo"; one station alone too, what a save costs there with nobody else), and on the
// embedded store (SQLite) with four, the reference, and with eight. Every invoice has ten lines of products drawn
// from a catalogue of 200 for one of 20 customers, half of them paid in cash and half on credit, all by one
// salesperson, so that stations meet on products, customers, the salesperson, the counters and the month's
// statistics as they do in a shop.
// Reported: the invoices saved per second by all stations together, the slowest save, and each station's slowest
// save in every run (every save's time is written). Targets: on the server four stations save at least as many a
// second as four on the embedded store, eight more than four, and no save takes 2 s (on the embedded store with
// four neither; with eight, no station's slowest takes 0.5 s).
// After every run the invariants are checked on the stored records: the invoice numbers are 1..n with none twice and
// none missing and the counter stands at n + 1, every invoice has its ten posted lines and (paid in cash) its payment,
// every product's stock is its first stock less what the stored lines took, and every customer's debit and credit are
// the sums of its invoices and payments. The baseline: one station's invoices saved by hand with libpq in one
// transaction each, the same rows written and read on copies of the engine's tables, against "simultaneo/1".
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "bench/figures.hpp"
#include "bench/raw_pq.hpp"
#include "bench/raw_sqlite.hpp"
#include "bench/server_database.hpp"
#include "core/dictionary/files/cajam.hpp"
#include "core/dictionary/files/cpdocuaux.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/hispro.hpp"
#include "core/dictionary/files/hisprocli.hpp"
#include "core/dictionary/files/hisresumen.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/movprod.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/startup/startup.hpp"
#include "platform/data/tests/pg_server.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"
#include "sales/document/shared.hpp"
#include "sales/saving/saving.hpp"

using namespace clinora;
using namespace clinora::core;
using rt::Decimal;

namespace {

constexpr int kProducts = 200, kCustomers = 20, kLines = 10;
constexpr int kFirstStock = 100000;
constexpr double kSlowestTargetMs = 2000;
constexpr double kEmbeddedEightTargetMs = 500;  // eight stations on one embedded folder

std::string g_root;
int g_runs = 0;
bool g_together = false;  // on the server: stations writing at once (else CLINORA_PG_CONCURRENT=0)

// 150 a station: the first sales of the month of most of the 200 products, then
// the month under way, as at a clinic's counters. (With 40, nearly every save
// is some products' first of the month, whose missing records stations lock.)
int invoicesEach() {
    const char* v = std::getenv("CLINORA_BENCH_INVOICES");
    int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : 150;
}

// Every box is noted (a failed save says why in one) and answered with its first button.
class Answer final : public rt::MessageSink {
public:
    unsigned ask(const rt::MessageRequest& r) override {
        last = r.text;
        return rt::firstButton(r.buttons);
    }
    std::string last;
};

std::string code(char prefix, int i) {
    char c[16];
    std::snprintf(c, sizeof c, "%c%03d", prefix, i);
    return c;
}

// A station's start: its own program folder (its work files are its own),
// whose Suite.ini names the data folder and, on the server, the
// [ServidorDatos] a clinic's station has; then the files the sales document
// window keeps open while invoices are keyed and saved. (They live until the
// station's process ends.)
void loadStation(const std::string& run, int station) {
    setenv("CLINORA_PG_CONCURRENT", g_together ? "1" : "0", 1);
    if (coremod_Load({run + "/programa" + std::to_string(station)}) != LoadResult::Ready)
        std::fprintf(stderr, "no station\n"), _exit(3);
    new sales::document::DocumentWindowFiles;
    new sales::document::SaveFiles;
}

// What a clinic's data folder holds before the day's sales: the files the
// save writes (made at the start-up's check), the parameters, the
// salesperson, the customers and the products in stock.
void seed() {
    for (const FileHandle* h : {&MOVPROD, &HISPRO, &VENDEDORES}) h->file().openOrCreate();
    VENDEDORES.buffer().clear();
    VEN.CODVEN = "V1";
    VEN.NOMBRE = "Vendedor 1";
    if (VENDEDORES.file().add()) std::abort();
    PARAMEML.access().PrimeRecord();
    PAR.CONTROL = 1;
    PAR.NROINIFAC = 1;
    if (PARAMEML.file().add()) std::abort();
    for (int c = 1; c <= kCustomers; ++c) {
        PROCLIML.buffer().clear();
        PRO.TIPREG = 1;
        PRO.CODIGO = code('C', c);
        PRO.NOMBRE = "Cliente " + std::to_string(c);
        if (PROCLIML.file().add()) std::abort();
    }
    for (int p = 1; p <= kProducts; ++p) {
        INVENTML.buffer().clear();
        INV.CODPRO = code('P', p);
        INV.DESCRIP1 = "Producto " + std::to_string(p);
        INV.IMPPOR = rt::Value(Decimal(16));
        INV.EXISTENCIA = rt::Value(Decimal(kFirstStock));
        if (INVENTML.file().add()) std::abort();
    }
}

// One invoice as the sales window leaves it before "Grabar": its lines are
// stored (the line form writes them as they are keyed), its header and totals
// are in the buffers.
struct Invoice {
    std::string control, customer;
    Decimal total, paid, base;
};

Invoice keyInvoice(int station, int i, std::mt19937& rng) {
    Invoice inv;
    inv.control = "E" + std::to_string(station) + "-" + std::to_string(i);
    inv.customer = code('C', int(rng() % kCustomers) + 1);
    std::set<int> products;
    while (products.size() < std::size_t(kLines)) products.insert(int(rng() % kProducts) + 1);
    data::logout(10, {&DETMOVML.file()});
    int n = 0;
    for (int p : products) {
        const int quantity = int(rng() % 3) + 1;
        DETMOVML.buffer().clear();
        DET.CONTROL = inv.control;
        DET.FECHORA = std::to_string(station * 1000000 + i * 100 + ++n);  // the line stamp is unique in the file
        DET.CODPRO = code('P', p);
        DET.CANTIDAD = rt::Value(Decimal(quantity));
        DET.PRECOSUNI = rt::Value(Decimal(10));
        DET.TOTAL = rt::Value(Decimal(10 * quantity));
        DET.IMPPOR = rt::Value(Decimal(16));
        DET.MONTOIMP = rt::Value((Decimal(10 * quantity) * Decimal(16) / Decimal(100)).round(2));
        if (DETMOVML.file().add()) std::abort();
        inv.base = inv.base + Decimal(10 * quantity);
    }
    data::commit();
    inv.total = (inv.base * Decimal(116) / Decimal(100)).round(2);
    inv.paid = i % 2 ? inv.total : Decimal(0);
    return inv;
}

// The draft the totals window hands the saver for `inv`.
sales::saving::Draft draftOf(const Invoice& inv) {
    CPDOCUML.buffer().clear();
    CPD.FECEMIS = rt::today();
    CPD.FECVENC = rt::today() + 30;
    CPD.MONTOBRU = rt::Value(inv.base);
    CPD.MONTOSUB = rt::Value(inv.base);
    CPD.PORIMP = rt::Value(Decimal(16));
    CPD.MONTOIMP = rt::Value(inv.total - inv.base);
    CPD.MONTOTOT = rt::Value(inv.total);
    CPD.MONTOPAG = rt::Value(inv.paid);
    CPD.MONTOEFE = rt::Value(inv.paid);
    CPD.MONTOSAL = rt::Value(inv.total - inv.paid);
    sales::saving::TotalsValues v;
    v.salesperson = "V1";
    v.baseGeneral = inv.base;
    v.baseSum = inv.base;
    v.rateGeneral = Decimal(16);
    v.vatGeneral = inv.total - inv.base;
    v.issueDate = rt::today();
    v.amountPaid = inv.paid;
    return sales::saving::draftOf({sales::saving::DocumentKind::Invoice, inv.control, inv.customer, "01"}, v);
}

// A station: keys its invoices, says it is ready, waits for the start, saves
// them one after another and writes how long each save took (ms, or -1 and
// the box for a failed one) and, after a saved one's number, when it began
// (ms from the start): a wait every station shares stands out from one a
// station waits alone.
[[noreturn]] void station(const std::string& run, int s, int each, int ready, int go) {
    Answer answer;
    rt::setMessageSink(&answer);
    loadStation(run, s);
    DCT.USACAJA = 1;
    DCT.IDCAJERO = "CAJA" + std::to_string(s);
    DCT.ESTACION = "B" + std::to_string(s);
    DCT.TIPOREGIMEN = 0;
    GLO.CODALMENT = "01";
    GLO.MOVIMIENTO = 1;  // the sales window on an invoice
    GLO.TIPSALIDA = 0;
    GLO.CODUSER = "ANA";
    GLO.TIPOCLI = "Contribuyente";
    GLO.IMPFISCAL = 0;
    GLO.GAVETA = 0;
    GLO.OBSERVACION = 0;
    core::GLO.CANCOPIAS = 0;
    std::mt19937 rng(unsigned(1000 + s));
    std::vector<Invoice> invoices;
    for (int i = 0; i < each; ++i) invoices.push_back(keyInvoice(s, i, rng));
    char c = 1;
    if (write(ready, &c, 1) != 1 || read(go, &c, 1) != 1) _exit(4);
    std::ofstream out(run + "/station" + std::to_string(s));
    const auto started = std::chrono::steady_clock::now();
    for (const Invoice& inv : invoices) {
        const sales::saving::Draft draft = draftOf(inv);
        const auto t0 = std::chrono::steady_clock::now();
        const int rc = sales::saving::save(draft).stored ? 0 : 1;
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (rc == 0)
            out << ms << " " << inv.control << " " << std::chrono::duration<double, std::milli>(t0 - started).count()
                << "\n";
        else {
            std::string why = answer.last;
            std::replace(why.begin(), why.end(), '\n', ' ');
            out << "-1 " << inv.control << " " << why << "\n";
        }
    }
    out.close();
    _exit(0);
}

// Reads the stored records back and says what does not hold (empty: all).
std::string check(const std::set<std::string>& saved) {
    std::ostringstream bad;
    auto fault = [&](const std::string& what) {
        if (bad.tellp() < 600) bad << what << "; ";
    };
    std::map<std::string, std::pair<Decimal, Decimal>> owed;  // customer: debit, credit
    std::vector<std::int64_t> numbers;
    std::set<std::string> headers, payments;
    CPDOCUML.file().set();
    while (CPDOCUML.file().next() == 0) {
        const std::string kind(rt::clip(CPD.TIPTRAN.get())), control(rt::clip(CPD.CONTROL.get()));
        if (kind == "FAC") {
            headers.insert(control);
            numbers.push_back(std::atoll(CPD.NUMREF.get().c_str()));
            owed[std::string(rt::clip(CPD.CODIGO.get()))].first += CPD.MONTOTOT.get();
        } else if (kind == "PAGxFAC") {
            payments.insert(std::string(rt::clip(CPD.CONTROLDOC.get())));
            owed[std::string(rt::clip(CPD.CODIGO.get()))].second += CPD.MONTOTOT.get();
        }
    }
    if (headers != saved)
        fault("stored invoices " + std::to_string(headers.size()) + ", saved " + std::to_string(saved.size()));
    std::sort(numbers.begin(), numbers.end());
    for (std::size_t i = 0; i < numbers.size(); ++i)
        if (numbers[i] != std::int64_t(i) + 1) {
            fault("invoice number " + std::to_string(numbers[i]) + " where " + std::to_string(i + 1) + " belongs");
            break;
        }
    PAR.CONTROL = 1;
    PARAMEML.file().get(PAR.KEYPAR01);
    if (PAR.NROINIFAC.get() != std::int64_t(numbers.size()) + 1)
        fault("counter " + std::to_string(PAR.NROINIFAC.get()) + " after " + std::to_string(numbers.size()));
    std::map<std::string, int> lines;
    std::map<std::string, Decimal> sold;
    DETMOVML.file().set();
    while (DETMOVML.file().next() == 0) {
        const std::string control(rt::clip(DET.CONTROL.get()));
        const bool posted = rt::clip(DET.TIPTRAN.get()) == "FAC";
        if (posted != (saved.count(control) != 0)) fault("line of " + control + " posted " + std::to_string(posted));
        if (!posted) continue;
        ++lines[control];
        sold[std::string(rt::clip(DET.CODPRO.get()))] += DET.CANTIDAD.get();
    }
    for (const std::string& c : saved) {
        if (lines[c] != kLines) fault(c + " has " + std::to_string(lines[c]) + " posted lines");
        const bool cash = std::atoi(c.substr(c.find('-') + 1).c_str()) % 2 == 1;
        if (cash != (payments.count(c) != 0)) fault(c + " payment stored " + std::to_string(!cash));
    }
    INVENTML.file().set();
    while (INVENTML.file().next() == 0) {
        const std::string p(rt::clip(INV.CODPRO.get()));
        if (INV.EXISTENCIA.get() != Decimal(kFirstStock) - sold[p])
            fault(p + " stock " + rt::formatNumber(INV.EXISTENCIA.get(), "@n12.3"));
    }
    PROCLIML.file().set();
    while (PROCLIML.file().next() == 0) {
        const std::string c(rt::clip(PRO.CODIGO.get()));
        if (PRO.MONTODEB.get() != owed[c].first || PRO.MONTOCRE.get() != owed[c].second)
            fault(c + " balance " + rt::formatNumber(PRO.MONTODEB.get() - PRO.MONTOCRE.get(), "@n12.2"));
    }
    return bad.str();
}

// --- the baseline: one station's saves done by hand with libpq ---

// The rows one invoice save writes and reads, in one transaction on copies
// of the engine's tables ("crudo" schema, made with LIKE, so the columns,
// defaults and indexes are the engine's): the number taken with the
// parameters' row locked, the customer locked, the header and its
// auxiliary record, the customer's month and the month's summary, the
// payment and its cash-box entry (paid in cash), the customer's balances,
// then the posting of each line (product locked and its stock written, the
// line completed, the product's month and its last sale read and written)
// and the header's cost. The lines are copied in as the line form left
// them before the save is timed.
class RawServerSave {
public:
    RawServerSave(PGconn* c, const std::string& engine)
        : c_(c),
          st_(c),
          header_(st_, CPDOCUML.def(), t(CPDOCUML)),
          aux_(st_, CPDOCUAUX.def(), t(CPDOCUAUX)),
          entries_(st_, CAJAM.def(), t(CAJAM)),
          statistics_(st_, HISPROCLI.def(), t(HISPROCLI)),
          summary_(st_, HISRESUMEN.def(), t(HISRESUMEN)),
          months_(st_, HISPRO.def(), t(HISPRO)),
          lastSales_(st_, MOVPROD.def(), t(MOVPROD)),
          headerRec_(CPDOCUML.def()),
          auxRec_(CPDOCUAUX.def()),
          entryRec_(CAJAM.def()),
          statisticsRec_(HISPROCLI.def()),
          summaryRec_(HISRESUMEN.def()),
          monthRec_(HISPRO.def()),
          lastRec_(MOVPROD.def()),
          engine_(engine) {}

    static std::string t(const FileHandle& h) { return "crudo.\"" + bench::tableOf(h.file().name()) + "\""; }

    // The engine's tables made again; those the save reads get their rows.
    static void copyTables(PGconn* c, const std::string& engine) {
        bench::pqRun(c, "DROP SCHEMA IF EXISTS crudo CASCADE; CREATE SCHEMA crudo");
        for (const FileHandle* h : {&PARAMEML, &PROCLIML, &INVENTML, &VENDEDORES, &DETMOVML, &CPDOCUML, &CPDOCUAUX,
                                    &CAJAM, &HISPROCLI, &HISRESUMEN, &HISPRO, &MOVPROD}) {
            const std::string from = engine + ".\"" + bench::tableOf(h->file().name()) + "\"";
            bench::pqRun(c, "CREATE TABLE " + t(*h) + " (LIKE " + from + " INCLUDING ALL)");
            if (h == &PARAMEML || h == &PROCLIML || h == &INVENTML || h == &VENDEDORES)
                bench::pqRun(c, "INSERT INTO " + t(*h) + " SELECT * FROM " + from);
        }
    }

    void keyed(const std::string& control) {
        st_.done("INSERT INTO " + t(DETMOVML) + " SELECT * FROM " + engine_ + ".\"" +
                     bench::tableOf(DETMOVML.file().name()) + "\" WHERE \"CONTROL\" = $1",
                 {control});
    }

    void save(const Invoice& inv) {
        auto one = [&](const std::string& sql, const std::vector<std::string>& v) {
            PGresult* r = st_.run(sql, v);
            if (PQntuples(r) != 1) std::fprintf(stderr, "no row: %s\n", sql.c_str()), _exit(5);
            return r;
        };
        auto at = [](PGresult* r, int row, int col) { return std::atoll(PQgetvalue(r, row, col)); };
        const std::int32_t today = rt::today();
        const std::string day = std::to_string(today), year = std::to_string(rt::year(today)),
                          month = std::to_string(rt::month(today));
        bench::pqRun(c_, "BEGIN");
        PGresult* r =
            one("SELECT \"_id\", \"NROINIFAC\" FROM " + t(PARAMEML) + " WHERE \"CONTROL\" = 1 FOR UPDATE", {});
        const std::string parameters = PQgetvalue(r, 0, 0);
        const std::int64_t number = at(r, 0, 1);
        PQclear(r);
        st_.done("UPDATE " + t(PARAMEML) + " SET \"NROINIFAC\" = $1, \"_ver\" = \"_ver\" + 1 WHERE \"_id\" = $2",
                 {std::to_string(number + 1), parameters});
        r = one("SELECT \"_id\", \"MONTODEB\", \"MONTOCRE\" FROM " + t(PROCLIML) +
                    " WHERE \"TIPREG\" = 1 AND \"CODIGO~F\" = $1 FOR UPDATE",
                {inv.customer});
        const std::string customer = PQgetvalue(r, 0, 0);
        const std::int64_t debit = at(r, 0, 1), credit = at(r, 0, 2);
        PQclear(r);
        headerRec_.copyFrom(CPDOCUML.buffer());
        headerRec_.setText("CONTROL", inv.control);
        headerRec_.setText("TIPTRAN", "FAC");
        headerRec_.setValue("TIPREG", rt::Value(std::int64_t(1)));
        headerRec_.setText("CODIGO", inv.customer);
        headerRec_.setText("NUMREF", std::to_string(number));
        const std::string headerId = std::to_string(header_.add(headerRec_));
        auxRec_.clear();
        auxRec_.setText("CONTROL", inv.control);
        aux_.add(auxRec_);
        const std::int64_t total = units(inv.total), paid = units(inv.paid);
        for (auto [table, pq, rec, party] : {std::tuple{&HISPROCLI, &statistics_, &statisticsRec_, true},
                                             std::tuple{&HISRESUMEN, &summary_, &summaryRec_, false}}) {
            std::vector<std::string> key{year, month};
            if (party) key.push_back(inv.customer);
            r = st_.run("SELECT \"_id\", \"CONTADO\", \"CREDITO\" FROM " + t(*table) +
                            " WHERE \"ANIOH\" = $1 AND \"MESH\" = $2 AND \"TIPREG\" = 1" +
                            (party ? " AND \"CODIGO~F\" = $3" : "") + " FOR UPDATE",
                        key);
            const int cash = table->def().fieldNumber("CONTADO"), onCredit = table->def().fieldNumber("CREDITO");
            rec->clear();
            if (PQntuples(r) == 1) {
                rec->slot(cash).i = at(r, 0, 1) + paid;
                rec->slot(onCredit).i = at(r, 0, 2) + total - paid;
                pq->put(at(r, 0, 0), *rec, {cash, onCredit});
            } else {
                rec->setValue("ANIOH", rt::Value(std::int64_t(rt::year(today))));
                rec->setValue("MESH", rt::Value(std::int64_t(rt::month(today))));
                rec->setValue("TIPREG", rt::Value(std::int64_t(1)));
                if (party) rec->setText("CODIGO", inv.customer);
                rec->slot(cash).i = paid;
                rec->slot(onCredit).i = total - paid;
                pq->add(*rec);
            }
            PQclear(r);
        }
        if (paid) {
            headerRec_.setText("CONTROL", inv.control + "P");
            headerRec_.setText("TIPTRAN", "PAGxFAC");
            headerRec_.setText("CONTROLDOC", inv.control);
            header_.add(headerRec_);
            entryRec_.clear();
            entryRec_.setText("CONTROL", inv.control + "E");
            entryRec_.setText("CODCAJA", "CAJA1");
            entryRec_.setText("NUMREF", std::to_string(number));
            entryRec_.setValue("FECEMIS", rt::Value(std::int64_t(today)));
            entries_.add(entryRec_);
        }
        st_.done("UPDATE " + t(PROCLIML) +
                     " SET \"MONTODEB\" = $1, \"MONTOCRE\" = $2, \"_ver\" = \"_ver\" + 1 WHERE \"_id\" = $3",
                 {std::to_string(debit + total), std::to_string(credit + paid), customer});
        // The posting.
        r = one("SELECT \"NOMBRE\" FROM " + t(VENDEDORES) + " WHERE \"CODVEN~F\" = $1", {"V1"});
        const std::string seller = PQgetvalue(r, 0, 0);
        PQclear(r);
        PGresult* lines = st_.run("SELECT \"_id\", \"CODPRO\", \"CANTIDAD\", \"TOTAL\" FROM " + t(DETMOVML) +
                                      " WHERE \"CONTROL~F\" = $1 ORDER BY \"CONTROL~F\", \"FECHORA~F\"",
                                  {inv.control});
        std::int64_t cost = 0;
        for (int l = 0; l < PQntuples(lines); ++l) {
            const std::string code = PQgetvalue(lines, l, 1);
            const std::int64_t quantity = at(lines, l, 2), amount = at(lines, l, 3);
            r = one("SELECT \"_id\", \"EXISTENCIA\", \"COSTOPRO\" FROM " + t(INVENTML) +
                        " WHERE \"CODPRO~F\" = $1 FOR UPDATE",
                    {code});
            const std::string product = PQgetvalue(r, 0, 0);
            const std::int64_t onHand = at(r, 0, 1), average = at(r, 0, 2);
            PQclear(r);
            st_.done("UPDATE " + t(INVENTML) +
                         " SET \"EXISTENCIA\" = $1, \"MOVMES\" = 1, \"FECVEN\" = $2, \"CANVEN\" = $3, \"_ver\" = "
                         "\"_ver\" + 1 WHERE \"_id\" = $4",
                     {std::to_string(onHand - quantity), day, std::to_string(quantity), product});
            st_.done(
                "UPDATE " + t(DETMOVML) +
                    " SET \"COSTOPRO\" = $1, \"TIPTRAN\" = 'FAC', \"TIPTRAN~F\" = 'FAC', \"FECEMIS\" = $2, "
                    "\"TIPREG\" = 1, \"CODVEN\" = 'V1', \"NOMBRE\" = $3, \"_ver\" = \"_ver\" + 1 WHERE \"_id\" = $4",
                {std::to_string(average), day, seller, PQgetvalue(lines, l, 0)});
            r = st_.run("SELECT \"_id\", \"CANVENTA\", \"MONTOVENTA\" FROM " + t(HISPRO) +
                            " WHERE \"ANIOH\" = $1 AND \"MESH\" = $2 AND \"CODPRO~F\" = $3 FOR UPDATE",
                        {year, month, code});
            if (PQntuples(r) == 1) {
                st_.done("UPDATE " + t(HISPRO) +
                             " SET \"CANVENTA\" = $1, \"MONTOVENTA\" = $2, \"_ver\" = \"_ver\" + 1 WHERE \"_id\" = $3",
                         {std::to_string(at(r, 0, 1) + quantity), std::to_string(at(r, 0, 2) + amount),
                          PQgetvalue(r, 0, 0)});
            } else {
                monthRec_.clear();
                monthRec_.setValue("ANIOH", rt::Value(std::int64_t(rt::year(today))));
                monthRec_.setValue("MESH", rt::Value(std::int64_t(rt::month(today))));
                monthRec_.setText("CODPRO", code);
                monthRec_.slot(HISPRO.def().fieldNumber("CANINVINICIAL")).i = onHand;
                monthRec_.slot(HISPRO.def().fieldNumber("CANVENTA")).i = quantity;
                monthRec_.slot(HISPRO.def().fieldNumber("MONTOVENTA")).i = amount;
                months_.add(monthRec_);
            }
            PQclear(r);
            r = st_.run("SELECT \"_id\" FROM " + t(MOVPROD) + " WHERE \"CODPRO~F\" = $1 AND \"TIPINV\" = 0 FOR UPDATE",
                        {code});
            if (PQntuples(r) == 1) {
                st_.done(
                    "UPDATE " + t(MOVPROD) +
                        " SET \"FECULTVENT\" = $1, \"NUMULTVENT\" = $2, \"CANTULTVENT\" = $3, \"IDCLIEN\" = $4, "
                        "\"NOMVENDEDOR\" = $5, \"_ver\" = \"_ver\" + 1 WHERE \"_id\" = $6",
                    {day, std::to_string(number), std::to_string(quantity), inv.customer, seller, PQgetvalue(r, 0, 0)});
            } else {
                lastRec_.clear();
                lastRec_.setText("CODPRO", code);
                lastRec_.setValue("FECULTVENT", rt::Value(std::int64_t(today)));
                lastRec_.setText("NUMULTVENT", std::to_string(number));
                lastRec_.slot(MOVPROD.def().fieldNumber("CANTULTVENT")).i = quantity;
                lastRec_.setText("IDCLIEN", inv.customer);
                lastRec_.setText("NOMVENDEDOR", seller);
                lastSales_.add(lastRec_);
            }
            PQclear(r);
            cost += average * quantity;
        }
        PQclear(lines);
        st_.done("UPDATE " + t(CPDOCUML) + " SET \"MONTOCOS\" = $1, \"_ver\" = \"_ver\" + 1 WHERE \"_id\" = $2",
                 {std::to_string(cost), headerId});
        bench::pqRun(c_, "COMMIT");
    }

private:
    static std::int64_t units(const Decimal& d) { return std::llround(d.toDouble() * 100); }

    PGconn* c_;
    bench::PqStatements st_;
    bench::PqTable header_, aux_, entries_, statistics_, summary_, months_, lastSales_;
    data::Record headerRec_, auxRec_, entryRec_, statisticsRec_, summaryRec_, monthRec_, lastRec_;
    std::string engine_;
};

// A station that keys its invoices with the engine, as the others do, then
// saves them by hand; writes the total ms of the saves and how many.
[[noreturn]] void rawStation(const std::string& run, const std::string& base, int each) {
    Answer answer;
    rt::setMessageSink(&answer);
    loadStation(run, 1);
    std::mt19937 rng(1001u);
    std::vector<Invoice> invoices;
    for (int i = 0; i < each; ++i) invoices.push_back(keyInvoice(1, i, rng));
    const auto settings = data::testing::settingsFor(data::testing::testServer().dir);
    const std::string info = "host=" + settings.host + " port=" + std::to_string(settings.port) + " dbname=" + base +
                             " user=" + settings.user;
    PGconn* c = PQconnectdb(info.c_str());
    if (PQstatus(c) != CONNECTION_OK) _exit(6);
    const std::string table = bench::tableOf(INVENTML.file().name());
    const char* name = table.c_str();
    PGresult* r = PQexecParams(c,
                               "SELECT table_schema FROM information_schema.tables WHERE table_name = $1 AND "
                               "table_schema <> 'crudo'",
                               1, nullptr, &name, nullptr, nullptr, 0);
    if (PQntuples(r) != 1) std::fprintf(stderr, "no stored table %s\n", name), _exit(7);
    const std::string engine = "\"" + std::string(PQgetvalue(r, 0, 0)) + "\"";
    PQclear(r);
    RawServerSave::copyTables(c, engine);
    RawServerSave raw(c, engine);
    double ms = 0;
    for (const Invoice& inv : invoices) {
        raw.keyed(inv.control);
        draftOf(inv);  // the buffers as the totals window leaves them
        const auto t0 = std::chrono::steady_clock::now();
        raw.save(inv);
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    // What the hand-written saves stored, checked as the stations' saves are.
    const std::string e = engine + ".\"";
    auto q = [](const FileHandle& h) { return RawServerSave::t(h); };
    auto engineTable = [&](const FileHandle& h) { return e + bench::tableOf(h.file().name()) + "\""; };
    const std::pair<std::string, std::int64_t> checks[] = {
        {"SELECT count(*) FROM " + q(CPDOCUML) + " WHERE \"TIPTRAN\" = 'FAC'", std::int64_t(each)},
        {"SELECT count(*) FROM " + q(CPDOCUML) + " WHERE \"TIPTRAN\" = 'PAGxFAC'", std::int64_t(each / 2)},
        {"SELECT \"NROINIFAC\" FROM " + q(PARAMEML), std::int64_t(each) + 1},
        {"SELECT count(*) FROM " + q(DETMOVML) + " WHERE \"TIPTRAN\" = 'FAC'", std::int64_t(each) * kLines},
        {"SELECT count(*) FROM " + q(INVENTML) + " i JOIN " + engineTable(INVENTML) +
             " o USING (\"_id\") WHERE i.\"EXISTENCIA\" <> o.\"EXISTENCIA\" - (SELECT coalesce(sum(d.\"CANTIDAD\"), 0) "
             "FROM " +
             q(DETMOVML) + " d WHERE d.\"CODPRO\" = i.\"CODPRO\")",
         0},
        {"SELECT count(*) FROM " + q(PROCLIML) +
             " p WHERE p.\"MONTODEB\" <> (SELECT coalesce(sum(h.\"MONTOTOT\"), 0) "
             "FROM " +
             q(CPDOCUML) + " h WHERE h.\"TIPTRAN\" = 'FAC' AND h.\"CODIGO\" = p.\"CODIGO\")",
         0}};
    std::string broken;
    for (const auto& [sql, want] : checks) {
        PGresult* got = bench::pqMust(c, PQexec(c, sql.c_str()));
        if (PQntuples(got) != 1 || std::atoll(PQgetvalue(got, 0, 0)) != want)
            broken += sql + " gives " + (PQntuples(got) ? PQgetvalue(got, 0, 0) : "nothing") + "; ";
        PQclear(got);
    }
    PQfinish(c);
    if (!broken.empty()) std::fprintf(stderr, "%s\n", broken.c_str()), _exit(8);
    std::ofstream(run + "/raw") << ms << " " << invoices.size() << "\n";
    _exit(0);
}

pid_t child(const std::function<void()>& f) {
    pid_t pid = fork();
    if (pid == 0) {
        f();
        _exit(0);
    }
    return pid;
}

bool waited(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string serverDatabase(int n) { return bench::freshServerDatabase("estaciones" + std::to_string(n)); }

// A run's data folder (on the server: a new database) and its stations'
// program folders, seeded by a station of its own; the database, or "-"
// when the seeding failed.
std::string seededRun(const std::string& run, int stations, bool server) {
    std::filesystem::create_directories(run + "/datos");
    const std::string base = server ? serverDatabase(g_runs) : std::string();
    for (int s = 0; s <= stations; ++s) {
        const std::string program = run + "/programa" + std::to_string(s);
        std::filesystem::create_directories(program);
        std::ofstream ini(program + "/Suite.ini");
        ini << "[Sistemas]\nRutaDatos=" << run << "/datos\n";
        if (server) {
            const auto settings = data::testing::settingsFor(data::testing::testServer().dir);
            ini << "[ServidorDatos]\nUsar=1\nServidor=" << settings.host << "\nPuerto=" << settings.port
                << "\nBase=" << base << "\nUsuario=" << settings.user << "\n";
        }
    }
    const bool seeded = waited(child([&] {
        loadStation(run, 0);
        seed();
    }));
    return seeded ? base : "-";
}

struct Outcome {
    double perSecond = 0, slowestMs = 0;
    std::vector<double> stationSlowestMs;  // each station's slowest save
    int failed = 0;
    std::string broken;  // the invariants that did not hold
};
std::map<std::string, std::vector<Outcome>> g_outcomes;

// One run: a new data folder (on the server: a new database), seeded by a
// station of its own; the stations started together; the records checked.
void BM_Stations(benchmark::State& state) {
    const int stations = int(state.range(0));
    const bool server = state.range(1) != 0;
    g_together = state.range(1) == 2;
    const int each = invoicesEach();
    const std::string name = std::string(!server      ? "embebido"
                                         : g_together ? "simultaneo"
                                                      : "servidor") +
                             "/" + std::to_string(stations);
    if (server && !data::testing::testServer().error.empty()) {
        state.SkipWithError(("no PostgreSQL server: " + data::testing::testServer().error).c_str());
        return;
    }
    for (auto _ : state) {
        const std::string run = g_root + "/run" + std::to_string(++g_runs);
        const std::string base = seededRun(run, stations, server);
        if (base == "-") {
            state.SkipWithError("the seeding station failed");
            return;
        }
        int ready[2], go[2];
        if (pipe(ready) || pipe(go)) std::abort();
        std::vector<pid_t> kids;
        for (int s = 1; s <= stations; ++s) kids.push_back(child([&] { station(run, s, each, ready[1], go[0]); }));
        char c = 0;
        for (int s = 0; s < stations; ++s)
            if (read(ready[0], &c, 1) != 1) std::abort();
        const auto t0 = std::chrono::steady_clock::now();
        for (int s = 0; s < stations; ++s)
            if (write(go[1], &c, 1) != 1) std::abort();
        bool allEnded = true;
        for (pid_t k : kids) allEnded = waited(k) && allEnded;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(seconds);
        for (int fd : {ready[0], ready[1], go[0], go[1]}) close(fd);
        Outcome o;
        std::set<std::string> saved;
        std::string firstFailure;
        for (int s = 1; s <= stations; ++s) {
            o.stationSlowestMs.push_back(0);
            std::ifstream in(run + "/station" + std::to_string(s));
            for (std::string line; std::getline(in, line);) {
                std::istringstream l(line);
                double ms = 0;
                std::string control;
                l >> ms >> control;
                if (ms < 0) {
                    ++o.failed;
                    if (firstFailure.empty()) std::getline(l, firstFailure);
                    continue;
                }
                saved.insert(control);
                o.slowestMs = std::max(o.slowestMs, ms);
                o.stationSlowestMs.back() = std::max(o.stationSlowestMs.back(), ms);
            }
        }
        o.perSecond = double(saved.size()) / seconds;
        if (!allEnded) o.broken = "a station did not end well; ";
        if (o.failed) o.broken += std::to_string(o.failed) + " saves failed (" + firstFailure + "); ";
        // The checker is one more station reading what the others stored.
        if (!waited(child([&] {
                loadStation(run, 0);
                std::ofstream(run + "/check") << check(saved);
            })))
            o.broken += "the checking station failed; ";
        std::ifstream in(run + "/check");
        std::string broken((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        o.broken += broken;
        state.counters["facturas/s"] = o.perSecond;
        state.counters["lenta_ms"] = o.slowestMs;
        g_outcomes[name].push_back(o);
        if (!o.broken.empty()) {
            state.SkipWithError(("invariants: " + o.broken).c_str());
            break;
        }
        std::error_code ec;
        std::filesystem::remove_all(run, ec);
    }
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double g_rawMs = 0;  // a save by hand with libpq: the median over the runs

// One station's invoices saved by hand on the server, nobody else writing:
// the baseline of "simultaneo/1". The time is a save's, the mean of the run.
void BM_SaveInvoice_RawLibpq(benchmark::State& state) {
    if (!data::testing::testServer().error.empty()) {
        state.SkipWithError(("no PostgreSQL server: " + data::testing::testServer().error).c_str());
        return;
    }
    static std::vector<double> perSave;
    for (auto _ : state) {
        const std::string run = g_root + "/run" + std::to_string(++g_runs);
        const std::string base = seededRun(run, 1, true);
        if (base == "-" || base.empty()) {
            state.SkipWithError("the seeding station failed");
            return;
        }
        if (!waited(child([&] { rawStation(run, base, invoicesEach()); }))) {
            state.SkipWithError("the raw station failed");
            return;
        }
        double ms = 0;
        int saves = 0;
        std::ifstream(run + "/raw") >> ms >> saves;
        if (saves <= 0) {
            state.SkipWithError("the raw station saved nothing");
            return;
        }
        state.SetIterationTime(ms / 1000 / saves);
        perSave.push_back(ms / saves);
        g_rawMs = median(perSave);
        std::error_code ec;
        std::filesystem::remove_all(run, ec);
    }
}

void report(const clinora::bench::Figures&) {
    std::map<std::string, double> rate, slowest;
    for (const auto& [name, runs] : g_outcomes) {
        std::vector<double> r, s;
        for (const Outcome& o : runs) {
            r.push_back(o.perSecond);
            s.push_back(o.slowestMs);
        }
        rate[name] = median(r);
        slowest[name] = *std::max_element(s.begin(), s.end());
        bool exact = true;
        for (const Outcome& o : runs) exact = exact && o.broken.empty();
        std::printf("%-14s %7.1f facturas/s, la más lenta %7.0f ms, invariantes %s\n", name.c_str(), rate[name],
                    slowest[name], exact ? "exactas" : "ROTAS");
        // Each run's stations, by their slowest save: a station that keeps
        // losing its turn stands out from the rest.
        for (std::size_t r = 0; r < runs.size(); ++r) {
            std::printf("%-14s   vuelta %zu, la más lenta de cada estación (ms):", "", r + 1);
            for (double ms : runs[r].stationSlowestMs) std::printf(" %.0f", ms);
            std::printf("\n");
        }
    }
    // A save alone on the server against the same rows by hand.
    if (rate.count("simultaneo/1") && rate["simultaneo/1"] > 0 && g_rawMs > 0) {
        const double ours = 1000 / rate["simultaneo/1"];
        std::printf("%-14s %7.2f ms a save, by hand with libpq %7.2f ms: %.2fx one raw transaction\n", "simultaneo/1",
                    ours, g_rawMs, ours / g_rawMs);
    }
    double load[3] = {0, 0, 0};
    if (getloadavg(load, 3) == 3) std::printf("carga de la máquina: %.2f %.2f %.2f\n", load[0], load[1], load[2]);
    auto target = [](const char* what, bool ok) { std::printf("%-58s %s\n", what, ok ? "ok" : "MISSED"); };
    if (slowest.count("embebido/4"))
        target("embebido/4: la más lenta bajo 2 s", slowest["embebido/4"] < kSlowestTargetMs);
    if (slowest.count("embebido/8"))
        target("embebido/8: la más lenta de cada estación bajo 0.5 s", slowest["embebido/8"] < kEmbeddedEightTargetMs);
    for (const char* mode : {"servidor", "simultaneo"}) {
        const std::string four = std::string(mode) + "/4", eight = std::string(mode) + "/8";
        if (rate.count(four) && rate.count("embebido/4"))
            target((four + " >= embebido/4").c_str(), rate[four] >= rate["embebido/4"]);
        if (rate.count(four) && rate.count(eight)) target((eight + " > " + four).c_str(), rate[eight] > rate[four]);
        for (const std::string& n : {four, eight})
            if (slowest.count(n)) target((n + ": la más lenta bajo 2 s").c_str(), slowest[n] < kSlowestTargetMs);
    }
}

}  // namespace

BENCHMARK(BM_Stations)
    ->ArgNames({"estaciones", "servidor"})
    ->Args({1, 2})
    ->Args({4, 0})
    ->Args({8, 0})
    ->Args({4, 1})
    ->Args({8, 1})
    ->Args({4, 2})
    ->Args({8, 2})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(clinora::bench::repeats())
    ->UseManualTime();

BENCHMARK(BM_SaveInvoice_RawLibpq)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(clinora::bench::repeats())
    ->UseManualTime();

int main(int argc, char** argv) { return clinora::bench::runInFolder(argc, argv, "estaciones", g_root, report); }
