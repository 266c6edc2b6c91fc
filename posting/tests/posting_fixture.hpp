/*
 * Sets up a station whose parameters record holds a full set of posting accounts, and gives tests
 * the means to store parties, items, documents and detail lines without going through any window.
 * The store helpers fill the shared global record buffers, so they need SetUp to have run. input()
 * then ties a group and a date range to the station's two folders for one posting run, and read()
 * fetches the file that run wrote. TearDown puts the globals back, because they outlive a single
 * test.
 */
#pragma once
// A station with the company's posting accounts, and records stored
// straight into their files for the posting runs.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/dictionary/files/conbanco.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/movbanco.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/tests/banks_forms_fixture.hpp"
#include "platform/rt/date.hpp"
#include "posting/globals.hpp"
#include "posting/process.hpp"

namespace clinora::posting::testing {

using namespace core;
using namespace core::testing;

// Amounts are given as text and parsed as decimals, so a figure such as 3.333 never passes through
// a double.
inline rt::Decimal d(const char* t) { return rt::Decimal::parse(t); }
inline rt::Value v(const char* t) { return rt::Value(d(t)); }

class PostingStation : public NamedStation {
protected:
    void SetUp() override {
        NamedStation::SetUp();
        // The parameters record must exist before editParameters below, which looks it up by key
        // and asserts that it is found.
        ASSERT_EQ(seedParameters(), 0);
        accounting = root + "/contabilidad";
        std::filesystem::create_directories(accounting);
        // This text ends up in the written lines, for example "Impuesto IVA".
        GLO.IDIMPUESTO = "IVA";
        GLO.RUTAPROG = program;
        editParameters([] {
            PAR.CTAVENCAJA = "1101";
            PAR.CTAVENDES = "4102";
            PAR.CTAVENIMP = "2105";
            PAR.CTARETIMPVEN = "1108";
            PAR.CTAVENFIS = "J000";
            PAR.CTAVENDEV = "4103";
            // Accounts for lines whose item and department give none: a credit sale of a product
            // with both left empty posts to 4111.
            PAR.CTAINVCON = "4101";
            PAR.CTAINVCRE = "4111";
            PAR.CTAINVCOM = "5101";
            PAR.CTAINVREAL = "1301";
            PAR.CTASERCON = "4201";
            PAR.CTASERCRE = "4211";
            PAR.CTASERCOM = "5201";
            PAR.CTACOMIMP = "1105";
            PAR.CTACOMFIS = "J001";
            PAR.CTACOMDES = "5102";
            PAR.CTACOMDEV = "5103";
            PAR.CTARETIMPCOM = "2108";
            // The last voucher number taken, so the first voucher of a test is 42.
            PAR.PREAUTO = 41;
            // With these off, what a customer or supplier owes or is owed posts to the account
            // stored with that party.
            PAR.USACXCGEN = 0;
            PAR.USACXPGEN = 0;
            PAR.USAINVPER = 0;
        });
    }
    void TearDown() override {
        GLO.IDIMPUESTO = "";
        GLO.RUTAPROG = "";
        GLO.RUTACONTAB = "";
        GLO.RUTADATOSCONTAB = "";
        GLO.FECHADESDE = GLO.FECHAHASTA = 0;
        PGLO = PostingGlobals{};
        NamedStation::TearDown();
    }

    // Loads the one parameters record into PAR, lets fill change it and writes it back. Fields
    // that fill leaves alone keep their stored values, since the whole record was read first.
    template <class Fill>
    static void editParameters(Fill fill) {
        ASSERT_EQ(PARAMEML.file().openOrCreate(), 0);
        PAR.clear();
        PAR.CONTROL = 1;
        ASSERT_EQ(PARAMEML.file().get(PAR.KEYPAR01), 0);
        fill();
        ASSERT_EQ(PARAMEML.file().put(), 0);
        PARAMEML.file().close();
    }
    // The ASSERT macros in editParameters need a void function, so the number comes out through
    // the capture. It stays -1 when the record cannot be read.
    static std::int64_t voucherCounter() {
        std::int64_t n = -1;
        editParameters([&] { n = PAR.PREAUTO; });
        return n;
    }

    // A tipreg of 1 stores a customer, 0 a supplier.
    static void customer(const char* code, const char* account, const char* counterparty, int tipreg = 1) {
        store(PROCLIML, [=] {
            PRO.TIPREG = tipreg;
            PRO.CODIGO = code;
            PRO.NOMBRE = code;
            PRO.CUENTACON = account;
            PRO.CUENTATER = counterparty;
        });
    }
    static void department(const char* code, const char* cash, const char* credit, const char* purchase = "") {
        store(DEPARTML, [=] {
            DEP.CODIGO = code;
            DEP.NOMBRE = code;
            DEP.CUENTAVENTACON = cash;
            DEP.CUENTAVENTACRE = credit;
            DEP.CUENTACOMPRACON = purchase;
        });
    }
    static void item(const char* code, int tipinv, const char* dept, const char* cash = "", const char* credit = "",
                     const char* purchase = "") {
        store(INVENTML, [=] {
            INV.CODPRO = code;
            INV.DESCRIP1 = code;
            INV.TIPINV = tipinv;
            INV.CODIGO = dept;
            INV.CUENTAVENTACON = cash;
            INV.CUENTAVENTACRE = credit;
            INV.CUENTACOMPRACON = purchase;
        });
    }
    // Tests fill this by position, so the order of the fields matters: after the text come total,
    // paid, tax, withheld, discount, gross and manual.
    struct Doc {
        const char* control;
        const char* type;
        int side;
        const char* party;
        std::int32_t date;
        const char* number;
        const char* text;
        const char* total = "0";
        const char* paid = "0";
        const char* tax = "0";
        const char* withheld = "0";
        const char* discount = "0";
        const char* gross = "0";
        // A sale with 1 here is left out of the sales run.
        int manual = 0;
    };
    static void document(const Doc& x) {
        store(CPDOCUML, [&] {
            CPD.CONTROL = x.control;
            CPD.TIPTRAN = x.type;
            CPD.TIPREG = x.side;
            CPD.CODIGO = x.party;
            CPD.FECEMIS = x.date;
            CPD.NUMREF = x.number;
            CPD.DESCRIP1 = x.text;
            CPD.MONTOTOT = v(x.total);
            CPD.MONTOPAGF = v(x.paid);
            CPD.MONTOIMP = v(x.tax);
            CPD.MONTORETIMP = v(x.withheld);
            CPD.MONTODES = v(x.discount);
            CPD.MONTOBRU = v(x.gross);
            CPD.TIPODOC = x.manual;
        });
    }
    static void line(const char* control, const char* product, int tipinv, const char* text, const char* total,
                     const char* qty = "1", const char* unitCost = "0", const char* avgCost = "0") {
        // Counts on across calls and tests, so no two lines stored by one process share a FECHORA.
        static int n = 0;
        store(DETMOVML, [=] {
            DET.CONTROL = control;
            DET.FECHORA = std::to_string(++n);
            DET.CODPRO = product;
            DET.TIPINV = tipinv;
            DET.DESCRIP1 = text;
            DET.TOTAL = v(total);
            DET.CANTIDAD = v(qty);
            DET.PRECOSUNI = v(unitCost);
            DET.COSTOPRO = v(avgCost);
        });
    }

    RunInput input(int group, std::int32_t from, std::int32_t to) const {
        RunInput in;
        in.group = group;
        in.from = from;
        in.to = to;
        in.programFolder = program;
        in.dataFolder = accounting;
        return in;
    }

    // Binary mode keeps the "\r\n" endings for byte comparisons. A file that does not exist reads
    // as "", the same as an empty one.
    static std::string read(const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    std::string accounting;
};

// Blank-filled or cut to n, for writing expected lines column by column.
inline std::string col(const std::string& s, std::size_t n) {
    // substr never returns more than n characters, so the subtraction below cannot go under zero.
    std::string r = s.substr(0, n);
    return r + std::string(n - r.size(), ' ');
}
// Pads on the left to 20, with the sign's place counted in digits: "116.00 " gets 13 blanks. The
// text must not be longer than 20 characters.
inline std::string amount(const std::string& digits) { return std::string(20 - digits.size(), ' ') + digits; }

}  // namespace clinora::posting::testing
