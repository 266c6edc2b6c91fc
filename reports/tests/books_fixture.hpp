/*
 * Prepares a station on which the fiscal books can be built and printed without a preview, and
 * stores the records they read. Test classes derive from BooksStation, run its SetUp first and
 * then add their own documents through customer, doc and line. Those helpers fill the shared
 * record buffers inside put, so a test that reads a buffer later must fetch its record again. The
 * report settings in report::FRB and the values in GLO are shared too, which is why SetUp assigns
 * them anew for each test.
 */
#pragma once
// A station with the month of documents the fiscal books read: customers of
// each kind, sales documents with their lines, the station's three rates,
// printmod initialised and the shipped definitions in the reports folder.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/tests/params_fixture.hpp"
#include "core/tests/party_forms_fixture.hpp"
#include "platform/report/kit.hpp"
#include "platform/report/tests/gui_app.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/settings.hpp"
#include "reports/framework/defaults.hpp"
#include "reports/module.hpp"
#include "reports/tests/framework_fixture.hpp"

namespace clinora::reports::testing {

using namespace core;
using namespace core::testing;

// Rounds to two decimals, so it suits amounts and rates; line() parses quantities without it to
// keep their further decimals.
inline rt::Decimal money(const char* v) { return rt::Decimal::parse(v).round(2); }

class BooksStation : public WindowStation {
protected:
    void SetUp() override {
        WindowStation::SetUp();
        report::testing::guiApp();
        GLO.RUTAPROG = program;
        // Rate A is 16, B 8 and C 31. The sales book sorts document lines by these figures, so a
        // line at 12 falls under none of them.
        writeSuite("IVAA=16\nIVAB=8\nIVAC=31\n");
        reportsDir = root + "/reportes";
        // The folder must exist before the default definitions are installed in it below.
        std::filesystem::create_directories(reportsDir);
        GLO.RUTAREPORTES = reportsDir;
        settings().init(program + "/Clinora.INI");
        printmod_INIT(nullptr, &settings());
        InstallDefaultDefinitions(reportsDir);
        report::FRB.SkipPreview = true;  // put back below
        report::FRB.UseSavedDevMode = false;
        report::FRB.DesktopThread = 0;
        report::FRB.ReportSearchPath = reportsDir;
        report::FRB.ReportEditAction = 0;
        // A failure here ends this SetUp, and gtest then leaves out the test body.
        ASSERT_EQ(core::testing::seedParameters(), 0);
        // The processing period, September 1 to 30, is what the dates window of the books opens
        // with.
        GLO.FECPRODES = rt::date(9, 1, 2026);
        GLO.FECPROHAS = rt::date(9, 30, 2026);
        for (auto [code, kind] : {std::pair{"C1", "Contribuyente"}, {"C2", "Consumidor Final"}, {"C3", "Exportacion"}})
            customer(code, kind);
    }
    void TearDown() override {
        report::FRB.SkipPreview = false;
        WindowStation::TearDown();
    }
    // Returns the same object the reports use, so what SetUp initialises is what they read.
    static rt::Settings& settings() { return reportSettings(); }
    // TIPREG 1 makes a customer and 0 a supplier. The name is built from the code: "C2" becomes
    // "Parte C2", which the sales test looks for in the printed book.
    static void customer(const char* code, const char* kind, int tipreg = 1) {
        put(PROCLIML, [&] {
            PRO.TIPREG = tipreg;
            PRO.CODIGO = code;
            PRO.NOMBRE = std::string("Parte ") + code;
            PRO.TIPOCLI = kind;
        });
    }
    // The order of the fields matters, as tests fill them by position: {"00010301", "N/CxFAC",
    // "C1", 2, "101", "7", "16", "58", "8"} is a note numbered 7 over document 101, at 16 %, total
    // 58, tax 8.
    struct Doc {
        const char* control;  // ends with the station code
        const char* type;
        const char* party;
        int day;
        const char* numref = "";
        const char* numdoc = "";
        const char* rate = "0";      // PORIMP
        const char* total = "0";     // MONTOTOT
        const char* tax = "0";       // MONTOIMP
        const char* withheld = "0";  // MONTORETIMP
        long fiscal = 0, z = 0;
        int tipreg = 1, tipodoc = 0, affects = 0, withholding = 0;
        const char* returned = "";  // NUMREFDEV
        int month = 9;
    };
    static void doc(const Doc& d) {
        put(CPDOCUML, [&] {
            CPD.CONTROL = d.control;
            CPD.TIPTRAN = d.type;
            CPD.TIPREG = d.tipreg;
            CPD.CODIGO = d.party;
            CPD.FECEMIS = rt::date(d.month, d.day, 2026);
            CPD.NUMREF = d.numref;
            CPD.NUMDOC = d.numdoc;
            CPD.PORIMP = money(d.rate);
            CPD.MONTOTOT = money(d.total);
            CPD.MONTOIMP = money(d.tax);
            CPD.MONTORETIMP = money(d.withheld);
            CPD.COM_FISCAL = d.fiscal;
            CPD.COM_FISCAL_Z = d.z;
            CPD.TIPODOC = d.tipodoc;
            CPD.AFECTALIBRO = d.affects;
            CPD.COMORETIMP = d.withholding;
            CPD.NUMREFDEV = d.returned;
            CPD.NOMBRE = std::string("Parte ") + d.party;
            CPD.RIF = std::string("J-") + d.party;
        });
    }
    static void line(const char* control, const char* product, const char* qty, const char* price, const char* rate,
                     const char* tax, const char* total, const char* discount = "0") {
        // Grows with each call in the process, so two lines of one document do not share a
        // FECHORA.
        static int stamp = 0;
        put(DETMOVML, [&] {
            DET.CONTROL = control;
            DET.CODPRO = product;
            DET.FECHORA = std::to_string(++stamp);
            DET.CANTIDAD = rt::Decimal::parse(qty);
            DET.PRECOSUNI = money(price);
            DET.IMPPOR = money(rate);
            DET.MONTOIMP = money(tax);
            DET.TOTAL = money(total);
            DET.MONTODESCUENTO = money(discount);
        });
    }
    static std::string read(const std::string& path) { return readFile(path); }
    std::string reportsDir;
};

}  // namespace clinora::reports::testing
