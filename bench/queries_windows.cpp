// The query windows over 100,000 documents with 1,000,000 lines: each window
// opened on the scripted driver, its first page shown and its totals
// computed, then closed. The baselines read the same rows with the SQLite
// C API from tables of the same shape and keys: the page, then the sums.
// The fixture is written once per process. Figures in docs/performance.md.
#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/figures.hpp"
#include "bench/raw_sqlite.hpp"
#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/hispro.hpp"
#include "core/dictionary/files/hisresumen.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tempresop.hpp"
#include "core/dictionary/files/tiptran.hpp"
#include "core/dictionary/globals.hpp"
#include "core/startup/startup.hpp"
#include "platform/rt/date.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "queries/globals.hpp"
#include "queries/queries.hpp"

using namespace clinora;
using namespace clinora::core;
using ui::testing::ScriptDriver;
using ui::testing::Screen;

namespace {

// 100,000 documents; the once-run's 14,422 are the least that give fifteen of kCustomer's
// documents, a page of its statement. CLINORA_BENCH_DOCS names another count (at least that).
int documents() {
    // A missing, non-numeric, zero or negative value gives 0 or less and falls back to
    // fixtureSize. A positive one is taken as it stands, with no check here against the least
    // count named above.
    const char* v = std::getenv("CLINORA_BENCH_DOCS");
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : clinora::bench::fixtureSize(100000, 14422);
}
// Set during static initialization, before main. kDoc further down is computed from it, so this
// definition has to stay above that one.
const int kDocs = documents();
constexpr int kLinesPerDoc = 10, kProducts = 2000, kCustomers = 1000, kSuppliers = 200;
constexpr int kFirstYear = 2024, kYears = 3, kBanks = 10;

// Root of the program folder, the data folder, the raw database and the "ready" marker. It must
// hold its path before the first call of station(), since fixture() builds every other path from
// it.
std::string g_root;
// Opened by fixture() and closed at the end of main. Every Stmt is prepared on it, so none may be
// made before station() has run or be alive when it is closed.
sqlite3* g_raw = nullptr;

std::string fmt(const char* f, int i) {
    // Formats one integer. snprintf cuts off what does not fit in 32 bytes; the longest result
    // here, an account such as "0102-00000003", has 13 characters.
    char b[32];
    std::snprintf(b, sizeof b, f, i);
    return b;
}
// The zero padding in these keys makes text order equal number order: P00099 sorts before P00100.
// That holds while the number fits the width, four digits for parties, five for products and seven
// for documents.
std::string productOf(int i) { return fmt("P%05d", i); }
std::string customerOf(int i) { return fmt("C%04d", i); }
std::string supplierOf(int i) { return fmt("S%04d", i); }
std::string controlOf(int i) { return fmt("D%07d", i); }

// Each tenth of the documents: its side and type.
struct Kind {
    // 1 makes the party a customer and 0 a supplier, as partyOf() reads it.
    int tipreg;
    const char* tiptran;
};
// Indexed by document % 10, so each group of ten holds seven customer documents and three supplier
// ones. The ten share one number, and so a search for the sales (1, FAC) of a number finds the
// three documents ending in 0, 1 and 2.
constexpr Kind kKinds[10] = {{1, "FAC"}, {1, "FAC"}, {1, "FAC"}, {1, "DEVxFAC"}, {1, "N/E"},
                             {1, "CAR"}, {1, "DES"}, {0, "FAC"}, {0, "FAC"},     {0, "DEVxFAC"}};

// Spreads the documents evenly and in ascending order over 1095 days. With 100,000 documents,
// number 50,000 gets offset 547, which is 1 July 2025. The product is taken in 64 bits so that a
// large document count cannot overflow it.
std::int32_t dayOf(int doc) { return rt::date(1, 1, kFirstYear) + std::int32_t(std::int64_t(doc) * 1095 / kDocs); }
std::string partyOf(int doc, int tipreg) {
    // Both party counts are multiples of ten, so a party's documents all share one last digit and
    // with it one entry of kKinds. C0421 gets documents 421, 1421, 2421 and so on, each of them a
    // sale of type FAC; customers ending in 7, 8 or 9 get no documents.
    return tipreg ? customerOf(doc % kCustomers) : supplierOf(doc % kSuppliers);
}
std::string numberOf(int doc) { return fmt("%06d", doc / 10); }  // each number used by ten documents
std::string productOfLine(int doc, int line) { return productOf((doc * 7 + line * 131) % kProducts); }
// Runs from 1 to 5, so no line has a zero quantity or total.
int quantityOf(int doc, int line) { return 1 + (doc + line) % 5; }
int priceOf(int doc, int line) { return 100 + (doc * 3 + line) % 900; }  // cents

// Reads the integer as an amount with two decimals: 1250 becomes 12.50. The raw tables store the
// bare integer instead.
rt::Value dec(std::int64_t cents) { return rt::Value(rt::Decimal::fromRaw(cents, 2)); }

void exec(const char* sql) {
    // One call may carry several statements separated by semicolons, as rawSchema() does. The
    // first error ends the process, so no benchmark runs on a half-made set of tables.
    char* err = nullptr;
    if (sqlite3_exec(g_raw, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "raw: %s\n", err ? err : "?");
        std::exit(1);
    }
}

// Owns one prepared statement from construction to destruction. The loops below hand it round by
// pointer; a copy would finalize the same statement twice.
struct Stmt {
    sqlite3_stmt* st = nullptr;
    explicit Stmt(const char* sql) {
        if (sqlite3_prepare_v2(g_raw, sql, -1, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "raw: %s\n", sqlite3_errmsg(g_raw));
            std::exit(1);
        }
    }
    ~Stmt() { sqlite3_finalize(st); }
    Stmt& text(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, which callers depend on: many pass
        // temporaries such as "Producto " + code that are gone before run(). Parameter numbers
        // start at 1.
        sqlite3_bind_text(st, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Stmt& num(int i, std::int64_t v) {
        sqlite3_bind_int64(st, i, v);
        return *this;
    }
    void run() {
        // An INSERT gives no rows, so the loop ends at the first step. The reset readies the
        // statement for its next use but keeps the bound values, so a caller has to rebind each
        // parameter that changes.
        while (sqlite3_step(st) == SQLITE_ROW) {}
        sqlite3_reset(st);
    }
    // Every row: the shown columns as text, the sums of the numeric ones.
    std::int64_t rows() {
        // Every cell is read on purpose, because SQLite fetches column values only when asked and
        // a bare step would leave out part of the work that a displayed page needs.
        std::int64_t n = 0, sum = 0;
        std::string cell;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++n;
            for (int c = 0, k = sqlite3_column_count(st); c < k; ++c) {
                // Cells that are not text are added as integers. A NULL, such as SUM over no rows,
                // counts as 0.
                if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                    cell.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
                else
                    sum += sqlite3_column_int64(st, c);
            }
        }
        sqlite3_reset(st);
        // Keeps the compiler from dropping the additions, whose result is used nowhere else.
        benchmark::DoNotOptimize(sum);
        return n;
    }
};

void rawSchema() {
    // Amounts are integers in cents and quantities integers in thousandths, so 2 units are stored
    // as 2000. write() inserts with bare VALUES lists, so the column order here must match the
    // parameter numbers bound there. The indexes lead with the columns that the baseline queries
    // compare and then carry those they sort by.
    exec(
        "CREATE TABLE cpd (control TEXT PRIMARY KEY, tipreg INTEGER, tiptran TEXT, numref TEXT, codigo TEXT, "
        " controldoc TEXT, fecemis INTEGER, fecvenc INTEGER, nombre TEXT, descrip1 TEXT, montobru INTEGER, "
        " montodescuento INTEGER, montodes INTEGER, montosub INTEGER, montoimp INTEGER, montotot INTEGER, "
        " montopag INTEGER, montosal INTEGER);"
        "CREATE INDEX cpd12 ON cpd (tipreg, tiptran, numref);"
        "CREATE INDEX cpd02 ON cpd (tipreg, codigo, controldoc, control, fecemis);"
        "CREATE TABLE det (control TEXT, fechora TEXT, codpro TEXT, descrip1 TEXT, tipreg INTEGER, tiptran TEXT, "
        " fecemis INTEGER, cantidad INTEGER, cantidaddev INTEGER, precosuni INTEGER, total INTEGER, "
        " tipodet INTEGER, origen INTEGER, PRIMARY KEY (control, fechora));"
        "CREATE INDEX det08 ON det (codpro, tipreg, tiptran, fecemis, fechora);"
        "CREATE TABLE des (control TEXT, codpro TEXT, fechora TEXT, serial TEXT);"
        "CREATE INDEX des04 ON des (fechora, serial);"
        "CREATE TABLE hpr (codpro TEXT, anioh INTEGER, mesh INTEGER, cancompra INTEGER, candevcompra INTEGER, "
        " canventa INTEGER, candevventa INTEGER, cancargos INTEGER, candescargos INTEGER, montocompra INTEGER, "
        " montodevcompra INTEGER, montoventa INTEGER, montodevventa INTEGER, montocargos INTEGER, "
        " montodescargos INTEGER, PRIMARY KEY (codpro, anioh, mesh));"
        "CREATE TABLE hre (tipreg INTEGER, anioh INTEGER, mesh INTEGER, contado INTEGER, credito INTEGER, "
        " devoluciones INTEGER, descuentos INTEGER, costosmercancia INTEGER, impuesto INTEGER, "
        " PRIMARY KEY (tipreg, anioh, mesh));"
        "CREATE UNIQUE INDEX hre01 ON hre (anioh, mesh, tipreg);"
        "CREATE TABLE pro (tipreg INTEGER, codigo TEXT, nombre TEXT, montodeb INTEGER, montocre INTEGER, "
        " anticipos INTEGER, PRIMARY KEY (tipreg, codigo));"
        "CREATE TABLE inv (codpro TEXT PRIMARY KEY, descrip1 TEXT, existencia INTEGER, existencia2 INTEGER, "
        " costopro INTEGER);"
        "CREATE TABLE ban (codigo TEXT PRIMARY KEY, nombre TEXT, cuenta TEXT, saldispo INTEGER, "
        " bancointerno INTEGER);"
        "CREATE TABLE res (fecha INTEGER PRIMARY KEY, contado INTEGER, credito INTEGER, costosinventario INTEGER, "
        " cxc INTEGER, cxp INTEGER);");
}

void write();

// The same records into the program's files and the raw tables, each in one transaction.
void fixture() {
    // CLINORA_BENCH_FIXTURE names a folder that keeps the fixture between
    // runs (built there once); without it a temporary one is used.
    const bool built = std::filesystem::exists(g_root + "/ready");
    // Succeeds also when the folders are already there, as with a kept fixture.
    std::filesystem::create_directories(g_root + "/programa");
    std::filesystem::create_directories(g_root + "/datos");
    // Written on every run, even over a kept fixture, so that RutaDatos follows the present
    // g_root. The temporary stream is closed at the end of this statement, before coremod_Load()
    // is given the folder.
    std::ofstream(g_root + "/programa/Suite.ini") << "[Sistemas]\nRutaDatos=" << g_root << "/datos\n";
    if (coremod_Load({g_root + "/programa"}) != LoadResult::Ready) std::fprintf(stderr, "no station\n"), std::exit(1);
    const FileHandle* files[] = {&CPDOCUML, &DETMOVML, &DETSERIALES, &HISPRO,   &HISRESUMEN,
                                 &PROCLIML, &INVENTML, &BANCOS,      &PARAMEML, &TIPTRAN};
    // The files have to be open before write() adds to them and before PARAMEML is read below.
    for (const FileHandle* f : files) f->access().Open();
    g_raw = bench::rawOpen(g_root);
    if (!built) write();
    // Fetches the parameter record by its key, CONTROL = 1, which write() stored in this run or in
    // the one that built the fixture.
    PARAMEML.buffer().clear();
    PAR.CONTROL = 1;
    PARAMEML.file().get(PAR.KEYPAR01);
    // Process date 15 June 2025 and a period covering June 2025. The baselines use the same year,
    // and month 6 for the operations summary, so both sides read the same rows.
    DCT.FECHAPROCESO = rt::date(6, 15, kFirstYear + 1);
    GLO.FECPRODES = rt::date(6, 1, kFirstYear + 1);
    GLO.FECPROHAS = rt::date(6, 30, kFirstYear + 1);
}

void write() {
    // The tables must exist before the Stmt objects below are prepared, since preparing an INSERT
    // into a missing table fails.
    rawSchema();
    exec("BEGIN");
    // Names each file that gets records below; a new file in the fixture belongs in this list too.
    // The transaction ends with data::commit() after the last bank.
    data::logout(5, {&CPDOCUML.file(), &DETMOVML.file(), &DETSERIALES.file(), &HISPRO.file(), &HISRESUMEN.file(),
                     &PROCLIML.file(), &INVENTML.file(), &BANCOS.file(), &PARAMEML.file(), &TIPTRAN.file()});
    // Each record starts from a cleared buffer, so fields not assigned do not keep values from the
    // record before. A nonzero result from add() aborts the run.
    PARAMEML.buffer().clear();
    PAR.CONTROL = 1;
    PAR.MASKDECCANT = "@n-12.3";
    if (PARAMEML.file().add()) std::abort();
    // Covers every type in kKinds, plus PED and PEDxCLI, which no document of the fixture has.
    for (const char* t : {"FAC", "DEVxFAC", "N/E", "CAR", "DES", "PED", "PEDxCLI"}) {
        TIPTRAN.buffer().clear();
        TIP.TIPTRAN = t;
        TIP.NOMBRE = t;
        if (TIPTRAN.file().add()) std::abort();
    }

    // Prepared once and rerun for each record, which saves parsing the SQL a million times for the
    // lines.
    Stmt cpd("INSERT INTO cpd VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    Stmt det("INSERT INTO det VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
    Stmt des("INSERT INTO des VALUES (?,?,?,?)");
    for (int i = 0; i < kDocs; ++i) {
        const Kind& k = kKinds[i % 10];
        // Document 32421 becomes control D0032421, party C0421, number 003242 and type FAC.
        const std::string control = controlOf(i), party = partyOf(i, k.tipreg), number = numberOf(i);
        const std::int32_t day = dayOf(i);
        std::int64_t gross = 0;
        // The lines come before their header because the header's amounts are worked out from
        // gross, the sum of the line totals.
        for (int j = 0; j < kLinesPerDoc; ++j) {
            // Control plus line number, such as D0032421-00: unique over all lines, and sorted by
            // it a document's lines come out in the order they were written.
            const std::string stamp = control + fmt("-%02d", j), code = productOfLine(i, j);
            const std::int64_t qty = quantityOf(i, j), price = priceOf(i, j), total = qty * price;
            gross += total;
            DETMOVML.buffer().clear();
            DET.CONTROL = control;
            DET.FECHORA = stamp;
            DET.CODPRO = code;
            DET.DESCRIP1 = "Producto " + code;
            DET.TIPREG = k.tipreg;
            DET.TIPTRAN = k.tiptran;
            DET.FECEMIS = day;
            DET.CODIGO = party;
            DET.CANTIDAD = rt::Value(rt::Decimal(qty));
            DET.PRECOSUNI = dec(price);
            DET.TOTAL = dec(total);
            DET.ORIGEN = j == 1 ? 1 : 0;
            if (DETMOVML.file().add()) std::abort();
            det.text(1, control).text(2, stamp).text(3, code).text(4, "Producto " + code).num(5, k.tipreg);
            // The quantity goes in as thousandths, while the record above takes it as a plain
            // decimal. Both must change together or the two sides no longer hold the same data.
            det.text(6, k.tiptran).num(7, day).num(8, qty * 1000).num(9, 0).num(10, price).num(11, total);
            det.num(12, 0).num(13, j == 1 ? 1 : 0).run();
            // One serial per document, on its first line. The detail benchmark looks for a serial
            // under the stamp ending in "-00" for this reason.
            if (j == 0) {
                const std::string serial = "SN" + control;
                DETSERIALES.buffer().clear();
                DES.CONTROL = control;
                DES.CODPRO = code;
                DES.FECHORA = stamp;
                DES.SERIAL = serial;
                if (DETSERIALES.file().add()) std::abort();
                des.text(1, control).text(2, code).text(3, stamp).text(4, serial).run();
            }
        }
        // A discount of 5% and then 16% tax on what remains, cut to whole cents. A gross of 10000
        // gives discount 500, tax 1520 and net 11020.
        const std::int64_t discount = gross / 20, tax = (gross - discount) * 16 / 100, net = gross - discount + tax;
        // Every third document is left unpaid and keeps its net as balance; the others are paid in
        // full. 32421 is divisible by 3, so it is open.
        const std::int64_t paid = i % 3 ? net : 0;
        CPDOCUML.buffer().clear();
        CPD.CONTROL = control;
        CPD.TIPREG = k.tipreg;
        CPD.TIPTRAN = k.tiptran;
        CPD.NUMREF = number;
        CPD.CODIGO = party;
        CPD.CONTROLDOC = control;
        CPD.FECEMIS = day;
        CPD.FECVENC = day + 30;
        CPD.NOMBRE = "Parte " + party;
        CPD.DESCRIP1 = std::string(k.tiptran) + " " + number;
        CPD.MONTOBRU = dec(gross - discount);
        CPD.MONTODESCUENTO = dec(discount);
        CPD.MONTOSUB = dec(gross - discount);
        CPD.MONTOIMP = dec(tax);
        CPD.MONTOTOT = dec(net);
        CPD.MONTOPAG = dec(paid);
        CPD.MONTOSAL = dec(net - paid);
        if (CPDOCUML.file().add()) std::abort();
        cpd.text(1, control).num(2, k.tipreg).text(3, k.tiptran).text(4, number).text(5, party).text(6, control);
        cpd.num(7, day).num(8, day + 30).text(9, "Parte " + party).text(10, std::string(k.tiptran) + " " + number);
        // Parameter 13, montodes, is 0; the record's matching field is left as the cleared buffer
        // has it.
        cpd.num(11, gross - discount).num(12, discount).num(13, 0).num(14, gross - discount).num(15, tax);
        cpd.num(16, net).num(17, paid).num(18, net - paid).run();
    }

    Stmt hpr("INSERT INTO hpr VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    Stmt inv("INSERT INTO inv VALUES (?,?,?,?,?)");
    using H = HISPRO_Record::F;
    // The two lists run in the order of hpr's columns, so one index c addresses a record field
    // here and the raw parameters 4 + c and 10 + c below.
    const int qtyFields[6] = {H::CANCOMPRA,   H::CANDEVCOMPRA, H::CANVENTA,
                              H::CANDEVVENTA, H::CANCARGOS,    H::CANDESCARGOS};
    const int amountFields[6] = {H::MONTOCOMPRA,   H::MONTODEVCOMPRA, H::MONTOVENTA,
                                 H::MONTODEVVENTA, H::MONTOCARGOS,    H::MONTODESCARGOS};
    for (int p = 0; p < kProducts; ++p) {
        const std::string code = productOf(p);
        INVENTML.buffer().clear();
        INV.CODPRO = code;
        INV.DESCRIP1 = "Producto " + code;
        INV.EXISTENCIA = rt::Value(rt::Decimal(10 + p % 50));
        INV.EXISTENCIA2 = rt::Value(rt::Decimal(p % 7));
        INV.COSTOPRO = dec(500 + p % 300);
        if (INVENTML.file().add()) std::abort();
        inv.text(1, code).text(2, "Producto " + code).num(3, (10 + p % 50) * 1000).num(4, (p % 7) * 1000);
        inv.num(5, 500 + p % 300).run();
        for (int y = kFirstYear; y < kFirstYear + kYears; ++y)
            for (int m = 1; m <= 12; ++m) {
                HISPRO.buffer().clear();
                HPR.CODPRO = code;
                HPR.ANIOH = y;
                HPR.MESH = m;
                // The keys are bound here and the twelve figures in the loop; the row is inserted
                // by hpr.run() only when all fifteen parameters are set.
                hpr.text(1, code).num(2, y).num(3, m);
                for (int c = 0; c < 6; ++c) {
                    // Product 777, month 6, c = 2: q = 785 % 20 = 5 and a = 5 * 102 = 510 cents.
                    // The raw row gets 5000 in parameter 6 and 510 in parameter 12.
                    const int q = (p + m + c) % 20, a = q * (100 + c);
                    HPR.setValue(qtyFields[c], rt::Value(rt::Decimal(q)));
                    HPR.setValue(amountFields[c], dec(a));
                    hpr.num(4 + c, q * 1000).num(10 + c, a);
                }
                if (HISPRO.file().add()) std::abort();
                hpr.run();
            }
    }
    Stmt hre("INSERT INTO hre VALUES (?,?,?,?,?,?,?,?,?)");
    // Writes all twelve months of each year for both sides, 72 rows, so the yearly summary finds
    // its months already present.
    for (int tipreg : {0, 1})
        for (int y = kFirstYear; y < kFirstYear + kYears; ++y)
            for (int m = 1; m <= 12; ++m) {
                // June 2025 gives 602025 cents, and from it credit 301012, returns 60202,
                // discounts 30101, cost 200675 and tax 100337, each cut to whole cents.
                const std::int64_t base = 100000 * m + y;
                HISRESUMEN.buffer().clear();
                HRE.TIPREG = tipreg;
                HRE.ANIOH = y;
                HRE.MESH = m;
                HRE.CONTADO = dec(base);
                HRE.CREDITO = dec(base / 2);
                HRE.DEVOLUCIONES = dec(base / 10);
                HRE.DESCUENTOS = dec(base / 20);
                HRE.COSTOSMERCANCIA = dec(base / 3);
                HRE.IMPUESTO = dec(base / 6);
                if (HISRESUMEN.file().add()) std::abort();
                hre.num(1, tipreg).num(2, y).num(3, m).num(4, base).num(5, base / 2).num(6, base / 10);
                hre.num(7, base / 20).num(8, base / 3).num(9, base / 6).run();
            }
    Stmt pro("INSERT INTO pro VALUES (?,?,?,?,?,?)");
    // Both kinds of party go into one file, told apart by TIPREG: 1000 customers under 1 and 200
    // suppliers under 0.
    for (int tipreg : {0, 1})
        for (int i = 0; i < (tipreg ? kCustomers : kSuppliers); ++i) {
            const std::string code = tipreg ? customerOf(i) : supplierOf(i);
            PROCLIML.buffer().clear();
            PRO.TIPREG = tipreg;
            PRO.CODIGO = code;
            PRO.NOMBRE = "Parte " + code;
            PRO.MONTODEB = dec(10000 + i);
            PRO.MONTOCRE = dec(5000 + 3 * i);
            PRO.ANTICIPOS = dec(i % 100);
            if (PROCLIML.file().add()) std::abort();
            pro.num(1, tipreg).text(2, code).text(3, "Parte " + code).num(4, 10000 + i).num(5, 5000 + 3 * i);
            pro.num(6, i % 100).run();
        }
    Stmt ban("INSERT INTO ban VALUES (?,?,?,?,?)");
    for (int b = 0; b < kBanks; ++b) {
        BANCOS.buffer().clear();
        BAN.CODIGO = fmt("%02d", b);
        BAN.NOMBRE = fmt("Banco %d", b);
        BAN.CUENTA = fmt("0102-%08d", b);
        BAN.SALDISPO = dec(100000 * (b + 1));
        // Marks banks 4 and 9 as internal. The other eight are the rows that the operations
        // summary expects in its list.
        BAN.BANCOINTERNO = b % 5 == 4 ? 1 : 0;
        if (BANCOS.file().add()) std::abort();
        ban.text(1, fmt("%02d", b)).text(2, fmt("Banco %d", b)).text(3, fmt("0102-%08d", b));
        ban.num(4, 100000 * (b + 1)).num(5, b % 5 == 4 ? 1 : 0).run();
    }
    data::commit();
    exec("COMMIT");
    // Gathers index statistics once the rows are in, so that SQLite plans the baseline queries
    // from the real sizes.
    exec("ANALYZE");
    // Counts the lines after the commit and ends the process on a mismatch, before the marker is
    // written.
    if (DETMOVML.file().records() != std::int64_t(kDocs) * kLinesPerDoc)
        std::fprintf(stderr, "lines not written\n"), std::exit(1);
    // Comes last, so the marker exists only when both commits and the count went through.
    // fixture() skips write() when it finds it.
    std::ofstream(g_root + "/ready") << "1\n";
}

void station() {
    // A local static is initialized once, at the first call. Each benchmark calls station() ahead
    // of its timed loop, so building the fixture is not part of any figure.
    static bool ready = (fixture(), true);
    (void)ready;
}

// The product every product window is opened for, and a party and number
// with documents on both of its windows.
const std::string kProduct = productOf(777);
// Its documents are those with doc % 1000 = 421. A fixture of 14,422 holds 421 to 14421, exactly
// fifteen.
const std::string kCustomer = customerOf(421);
// A sale of kCustomer (kKinds[1]) whose number its ten-document group shares
// (32420 to 32429): 32421, the figures' document, or in a smaller fixture the
// last one below the count with the same relations.
int detailDocument() {
    // Steps back until the whole group of ten lies inside the fixture. Steps of kCustomers keep
    // doc % 1000 at 421, and so the customer and the type. With 14,422 documents, 14421 fails
    // because its group ends at 14429, and 13421 is taken. Below 430 documents nothing fits and
    // the process ends.
    int doc = 32421;
    while (doc >= 0 && doc / 10 * 10 + 10 > kDocs) doc -= kCustomers;
    if (doc < 0) std::fprintf(stderr, "too few documents: %d\n", kDocs), std::exit(1);
    return doc;
}
const int kDoc = detailDocument();

// Runs a window whose script checks the screen once and closes it.
template <class Run>
void window(benchmark::State& state, Run run, std::function<void(ScriptDriver&)> script) {
    for (auto _ : state) {
        // Each pass gets a new driver, and the script is laid down before the window runs and
        // consumes it. Driver, script and screen checks therefore fall inside the measured time.
        ScriptDriver d;
        script(d);
        run();
        if (!d.ok()) {
            // SkipWithError marks the run as failed but does not leave the loop itself, so the
            // break is needed. The driver's account is cut to 400 characters.
            state.SkipWithError(d.account().substr(0, 400).c_str());
            break;
        }
    }
}

void rowsAtLeast(const Screen& s, const char* list, std::size_t n) {
    // Guards against timing an empty or partly filled list: a window that shows too little must
    // not pass for a fast one.
    if (s.control(list).rows.size() < n) throw std::runtime_error(std::string("too few rows in ") + list);
}

// --- product statistics: twelve months of a year, both tabs with their totals ---

void BM_ProductStatistics(benchmark::State& state) {
    station();
    // The window takes its product from this global, so it has to be set before the window runs.
    GLO.CODPRO = kProduct;
    window(state, queries::EstadisticaProducto, [](ScriptDriver& d) {
        d.inspect([](const Screen& s) { rowsAtLeast(s, "?Browse:1", 12); }).accept("?Close");
    });
}

void BM_ProductStatistics_RawSqlite(benchmark::State& state) {
    // Must precede the statements below, which need g_raw open and the tables present.
    station();
    Stmt page(
        "SELECT mesh, anioh, cancompra, candevcompra, canventa, candevventa, cancargos, candescargos FROM hpr "
        "WHERE codpro = ? AND anioh = ? ORDER BY mesh LIMIT 15");
    Stmt sums(
        "SELECT SUM(cancompra), SUM(candevcompra), SUM(canventa), SUM(candevventa), SUM(cancargos), "
        "SUM(candescargos) FROM hpr WHERE codpro = ? AND anioh = ?");
    Stmt page2(
        "SELECT mesh, anioh, montocompra, montodevcompra, montoventa, montodevventa, montocargos, montodescargos "
        "FROM hpr WHERE codpro = ? AND anioh = ? ORDER BY mesh LIMIT 15");
    Stmt sums2(
        "SELECT SUM(montocompra), SUM(montodevcompra), SUM(montoventa), SUM(montodevventa), SUM(montocargos), "
        "SUM(montodescargos) FROM hpr WHERE codpro = ? AND anioh = ?");
    const int year = kFirstYear + 1;
    // The four statements take the same two parameters, product and year, and so can share one
    // loop: page and sums of the first tab, then those of the second.
    for (auto _ : state)
        for (Stmt* s : {&page, &sums, &page2, &sums2}) s->text(1, kProduct).num(2, year).rows();
}

// --- movement history of a product: the purchases tab of every date, with totals ---

void BM_ProductMovements(benchmark::State& state) {
    station();
    GLO.CODPRO = kProduct;
    window(state, queries::ConsultaMovProHisTodos, [](ScriptDriver& d) {
        // P00777 is on purchases of type FAC in documents 247 and 378 and every 2000 after them.
        // That makes 100 lines with 100,000 documents and 16 with 14,422, enough for the fifteen
        // asked here.
        d.inspect([](const Screen& s) { rowsAtLeast(s, "?Browse:1", 15); }).accept("?Close");
    });
}

// The same window for a product without lines: what opening costs alone.
void BM_ProductMovements_Opening(benchmark::State& state) {
    station();
    // Matches none of the codes made by productOf(), so the window finds no lines. main subtracts
    // this time from that of BM_ProductMovements.
    GLO.CODPRO = "SINLINEAS";
    window(state, queries::ConsultaMovProHisTodos, [](ScriptDriver& d) { d.accept("?Close"); });
}

void BM_ProductMovements_RawSqlite(benchmark::State& state) {
    station();
    Stmt product("SELECT codpro, descrip1 FROM inv WHERE codpro = ?");
    // The three equality columns lead index det08, which then continues with fecemis and fechora.
    // SQLite can therefore read the page in order and stop at fifteen rows without sorting. The
    // join fetches number and name from each line's header.
    Stmt page(
        "SELECT d.fecemis, c.numref, c.nombre, d.cantidad, d.cantidaddev, d.precosuni, d.tipodet, d.origen "
        "FROM det d LEFT JOIN cpd c ON c.control = d.control WHERE d.codpro = ? AND d.tipreg = 0 AND "
        "d.tiptran = 'FAC' ORDER BY d.fecemis, d.fechora LIMIT 15");
    Stmt sums("SELECT SUM(cantidad), SUM(precosuni) FROM det WHERE codpro = ? AND tipreg = 0 AND tiptran = 'FAC'");
    for (auto _ : state)
        for (Stmt* s : {&product, &page, &sums}) s->text(1, kProduct).rows();
}

// --- detail of a document: the headers of a number, the lines and serials of the first ---

void BM_DocumentDetail(benchmark::State& state) {
    station();
    GLO.TIPREG = 1;
    // The number is the one shared by the ten documents around kDoc, 003242 in the full fixture.
    const std::string number = numberOf(kDoc);
    window(state, queries::Consulta_Factura, [number](ScriptDriver& d) {
        d.type("?GLO:TIPTRAN", "FAC")
            .type("?GLO:NUMREF", number)
            .press(ui::key::ENTER)
            .inspect([](const Screen& s) {
                // Three sales share the number, so at least two headers must show. The lists below
                // must hold the ten lines and the one serial of a document.
                rowsAtLeast(s, "?Browse:1", 2);
                rowsAtLeast(s, "?Browse:2", kLinesPerDoc);
                rowsAtLeast(s, "?Browse:3", 1);
            })
            .accept("?Close");
    });
}

// Opened and closed without a search.
void BM_DocumentDetail_Opening(benchmark::State& state) {
    station();
    GLO.TIPREG = 1;
    window(state, queries::Consulta_Factura, [](ScriptDriver& d) { d.accept("?Close"); });
}

void BM_DocumentDetail_RawSqlite(benchmark::State& state) {
    station();
    // Follows the steps of a search: the type is looked up, then the number, then the page of
    // headers, and last the lines and serials of the first header.
    Stmt type("SELECT tiptran FROM cpd WHERE tiptran = ? LIMIT 1");
    Stmt header("SELECT control FROM cpd WHERE tipreg = 1 AND tiptran = 'FAC' AND numref = ? LIMIT 1");
    Stmt page(
        "SELECT tiptran, numref, fecemis, nombre, montotot, control, codigo, tipreg, montobru, montodescuento, "
        "montodes, montosub, montoimp, montopag, montosal FROM cpd WHERE tipreg = 1 AND tiptran = 'FAC' AND "
        "numref = ? ORDER BY numref, _rowid_ LIMIT 15");
    Stmt lines(
        "SELECT codpro, descrip1, cantidad, total, fechora FROM det WHERE control = ? ORDER BY fechora LIMIT 15");
    Stmt serials("SELECT serial FROM des WHERE fechora = ? ORDER BY serial LIMIT 15");
    // The first header is the group's document ending in 0, D0032420 in the full fixture: a sale,
    // and the earliest inserted of the three, so it leads the order by numref and _rowid_.
    const std::string number = numberOf(kDoc), first = controlOf(kDoc - kDoc % 10);
    for (auto _ : state) {
        type.text(1, "FAC").rows();
        header.text(1, number).rows();
        page.text(1, number).rows();
        lines.text(1, first).rows();
        serials.text(1, first + "-00").rows();
    }
}

// --- movements of one document: a customer's statement with its totals ---

void BM_DocumentMovements(benchmark::State& state) {
    station();
    GLO.TIPREG = 1;
    GLO.CODIGO = kCustomer;
    // Side, customer and number are set in globals before the window opens; the number belongs to
    // kDoc, which is one of kCustomer's documents.
    queries::LGLO().NUMREF = numberOf(kDoc);
    window(state, queries::MovimientoDoc, [](ScriptDriver& d) {
        d.inspect([](const Screen& s) { rowsAtLeast(s, "?Browse:1", 15); }).accept("?Close");
    });
}

void BM_DocumentMovements_RawSqlite(benchmark::State& state) {
    station();
    Stmt party("SELECT nombre, montodeb, montocre, anticipos FROM pro WHERE tipreg = 1 AND codigo = ?");
    Stmt page(
        "SELECT tiptran, numref, fecemis, fecvenc, descrip1, montotot, montosal, control FROM cpd WHERE tipreg = 1 "
        "AND codigo = ? AND tiptran NOT IN ('DEVxFAC', 'N/E', 'PED') ORDER BY controldoc, control, fecemis LIMIT 15");
    // Splits the total by type in one pass: the listed types go to the first sum and all others to
    // the second, with N/DxP/A counted again in the third. This customer has only FAC documents,
    // so here the first sum takes everything.
    Stmt sums(
        "SELECT SUM(CASE WHEN tiptran IN ('FAC', 'N/D', 'GIRO') THEN montotot ELSE 0 END), "
        "SUM(CASE WHEN tiptran IN ('FAC', 'N/D', 'GIRO') THEN 0 ELSE montotot END), "
        "SUM(CASE WHEN tiptran = 'N/DxP/A' THEN montotot ELSE 0 END) FROM cpd WHERE tipreg = 1 AND codigo = ? "
        "AND tiptran NOT IN ('DEVxFAC', 'N/E', 'PED')");
    for (auto _ : state)
        for (Stmt* s : {&party, &page, &sums}) s->text(1, kCustomer).rows();
}

// --- yearly summary of sales: the twelve months made sure of, listed and added up ---

void BM_YearlySummary(benchmark::State& state) {
    station();
    GLO.TIPREG = 1;
    window(state, queries::EstadisticasResumen, [](ScriptDriver& d) {
        d.inspect([](const Screen& s) { rowsAtLeast(s, "?Browse:1", 12); }).accept("?Close");
    });
}

void BM_YearlySummary_RawSqlite(benchmark::State& state) {
    station();
    // The fixture already has these months, so the primary key makes each insert a skipped
    // duplicate; without OR IGNORE it would fail. Columns not named would stay NULL in a row that
    // was really added.
    Stmt seed("INSERT OR IGNORE INTO hre (tipreg, anioh, mesh) VALUES (1, ?, ?)");
    Stmt page(
        "SELECT mesh, anioh, contado, credito, devoluciones, descuentos, costosmercancia, impuesto FROM hre "
        "WHERE tipreg = 1 AND anioh = ? ORDER BY mesh LIMIT 15");
    Stmt sums(
        "SELECT SUM(contado), SUM(credito), SUM(devoluciones), SUM(descuentos), SUM(impuesto) FROM hre "
        "WHERE tipreg = 1 AND anioh = ?");
    const int year = kFirstYear + 1;
    for (auto _ : state) {
        // Puts the twelve inserts into one transaction instead of one each.
        exec("BEGIN");
        for (int m = 1; m <= 12; ++m) seed.num(1, year).num(2, m).run();
        exec("COMMIT");
        page.num(1, year).rows();
        sums.num(1, year).rows();
    }
}

// --- operations summary: every party and product read, the banks listed, one record kept ---

void BM_OperationsSummary(benchmark::State& state) {
    station();
    window(state, queries::ResumenOperaciones, [](ScriptDriver& d) {
        // The answer is laid down ahead of the screen check. Eight rows are the ten banks less the
        // two internal ones.
        d.answer(rt::BUTTON_YES).inspect([](const Screen& s) { rowsAtLeast(s, "?Browse:1", 8); }).accept("?Close");
    });
}

void BM_OperationsSummary_RawSqlite(benchmark::State& state) {
    station();
    Stmt month(
        "SELECT contado, credito, costosmercancia, impuesto FROM hre WHERE anioh = ? AND mesh = ? AND tipreg = ?");
    Stmt parties(
        "SELECT tipreg, SUM(montodeb - montocre), SUM(anticipos) FROM pro WHERE tipreg IN (0, 1) GROUP BY tipreg");
    // Thousandths times cents, so the sum is in thousandths of a cent. Every product code starts
    // with P, which sorts after '0', so the condition keeps all rows.
    Stmt stock("SELECT SUM((existencia + existencia2) * costopro) FROM inv WHERE codpro >= '0'");
    Stmt banks("SELECT nombre, cuenta, saldispo FROM ban WHERE bancointerno = 0 ORDER BY codigo LIMIT 15");
    Stmt bankSum("SELECT SUM(saldispo) FROM ban WHERE bancointerno = 0");
    Stmt keep("INSERT INTO res VALUES (?, 1, 2, 3, 4, 5)");
    const int year = kFirstYear + 1, monthNo = 6;
    for (auto _ : state) {
        exec("BEGIN");
        // fecha is the primary key and each pass inserts the same process date, so the previous
        // record must go first.
        exec("DELETE FROM res");
        // Customer side first, then the supplier side, with the same statement bound anew.
        month.num(1, year).num(2, monthNo).num(3, 1).rows();
        month.num(1, year).num(2, monthNo).num(3, 0).rows();
        parties.rows();
        stock.rows();
        banks.rows();
        bankSum.rows();
        keep.num(1, DCT.FECHAPROCESO).run();
        exec("COMMIT");
    }
}

}  // namespace

// Registers a window benchmark together with its baseline, so for each name passed a function with
// the suffix _RawSqlite must exist. Wall-clock time is reported for both.
#define QUERY_BENCH(name)                                                                                  \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(clinora::bench::repeats()); \
    BENCHMARK(name##_RawSqlite)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(clinora::bench::repeats())

QUERY_BENCH(BM_ProductStatistics);
QUERY_BENCH(BM_ProductMovements);
// Registered by hand because the opening benchmarks have no raw counterpart, which QUERY_BENCH
// would demand.
BENCHMARK(BM_ProductMovements_Opening)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(clinora::bench::repeats());
QUERY_BENCH(BM_DocumentDetail);
BENCHMARK(BM_DocumentDetail_Opening)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(clinora::bench::repeats());
QUERY_BENCH(BM_DocumentMovements);
QUERY_BENCH(BM_YearlySummary);
QUERY_BENCH(BM_OperationsSummary);

int main(int argc, char** argv) {
    return clinora::bench::runInFolder(
        argc, argv, "queries", g_root,
        [](const clinora::bench::Figures& figures) {
            // These names must match the registered functions exactly, since each is paired with
            // its baseline by adding _RawSqlite.
            for (const char* n : {"BM_ProductStatistics", "BM_ProductMovements", "BM_DocumentDetail",
                                  "BM_DocumentMovements", "BM_YearlySummary", "BM_OperationsSummary"})
                figures.ratio(n, std::string(n) + "_RawSqlite", 0);
            // What is left once the cost of opening the window is taken off.
            for (const char* n : {"BM_ProductMovements", "BM_DocumentDetail"}) {
                const std::string open = std::string(n) + "_Opening";
                // Either benchmark may be absent, for example when a filter picks only some; the
                // split needs both figures.
                if (!figures.has(n) || !figures.has(open)) continue;
                std::printf("%-44s %8.3f ms opening, %8.3f ms the rest\n", n, figures.ms(open),
                            figures.ms(n) - figures.ms(open));
            }
            // Runs after the benchmarks, whose statements are locals and already finalized, as
            // sqlite3_close requires. The pointer is still null when no benchmark called
            // station().
            if (g_raw) sqlite3_close(g_raw);
        },
        {}, true);
}
