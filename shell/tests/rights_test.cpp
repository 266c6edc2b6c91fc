/*
 * Checks that a user's rights and options, and the company's parameters, reach the globals the
 * program reads. The rights tests fill the users record SEC in memory, call the copying function
 * and compare the globals; the company tests store a parameter record in a station's data file and
 * load it back. Both work on globals shared by the whole test program, so the fixture for the
 * rights puts them back, and a listener fails any test that ends with a right changed. One list of
 * field and global pairs serves both the listener and the main rights test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/security/passwords.hpp"
#include "core/tests/fixture.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/ini.hpp"
#include "shell/src/company_globals.hpp"
#include "shell/src/rights.hpp"
#include "shell/tests/seed_station.hpp"

namespace clinora::shell {
namespace {

using core::DCT;
using core::GLO;
using core::PAR;
using core::SEC;

// The three overloads bring numbers, strings and decimals to one text form, so rights of different
// types fit one list and can be compared with the record's own text.
std::string text(core::Byte v) { return std::to_string(int(v)); }
template <int N>
std::string text(const core::CStr<N>& v) {
    return v.str();
}
template <int D, int P>
std::string text(const core::Dec<D, P>& v) {
    return v.get().toString();
}

// The global is held as a function, not as a value: each call reads it afresh, so one list serves
// before and after a copy.
struct Mirror {
    std::string field;        // of the users file
    std::string (*global)();  // its global's value as text
};

// Every copied right with its global, from the one list the globals are declared by.
std::vector<Mirror> rightMirrors() {
    std::vector<Mirror> m;
#define RIGHT_(name, type) m.push_back({#name, [] { return text(DCT.name); }});
    // For these rights the field and the global share one name. The macro turns it into the
    // field's text and into a lambda that reads DCT, so a right added to the declaring list is
    // covered here without further work.
    CLINORA_USER_RIGHT_GLOBALS(RIGHT_)
#undef RIGHT_
    m.push_back({"ACTUALIZACAJA", [] { return text(DCT.USACAJA); }});
    // This pair and the one above are written out because field and global have different names;
    // this global also lives in GLO, not DCT.
    m.push_back({"OBSERVACIONFAC", [] { return text(GLO.OBSERVACION); }});
    return m;
}

// A distinct value for each field that its type can hold.
std::string valueFor(const data::FieldDef& f, int i) {
    // Examples: for i = 7 a text gets "V7", a decimal "7.25" and any other type 8. The last form
    // stays within 1 to 250, so it fits a byte and differs from the 0 of a cleared record; it
    // would repeat from i = 250 on.
    if (data::isTextType(f.type)) return "V" + std::to_string(i);
    if (f.type == data::FieldType::Decimal) return std::to_string(i) + ".25";
    return std::to_string(i % 250 + 1);
}

// Every right as its global holds it, a line each.
std::vector<std::string> rightsNow() {
    std::vector<std::string> now;
    for (const auto& m : rightMirrors()) now.push_back(m.field + "=" + m.global());
    return now;
}

// No test of the program leaves a user's rights behind it: a later test's
// window would open as that user (with a fixed customer not on its file).
class RightsLeftBehind : public ::testing::EmptyTestEventListener {
    // Googletest calls this before the fixture is built and OnTestEnd after it is destroyed, so a
    // fixture that restores the globals in its destructor passes the comparison.
    void OnTestStart(const ::testing::TestInfo&) override { before_ = rightsNow(); }
    void OnTestEnd(const ::testing::TestInfo&) override {
        const auto after = rightsNow();
        std::string changed;
        // Both lists come from rightsNow() in the same order, so equal indexes mean the same
        // right.
        for (std::size_t i = 0; i < after.size(); ++i)
            if (after[i] != before_[i]) changed += "\n  " + before_[i] + " -> " + after[i];
        if (!changed.empty()) ADD_FAILURE() << "the test left the user's rights changed:" << changed;
    }
    std::vector<std::string> before_;
};
// The initialiser runs before main, which registers the listener for every test linked into this
// program, not just those below. Googletest takes ownership of the listener and deletes it.
[[maybe_unused]] const bool g_rightsWatched = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new RightsLeftBehind);
    return true;
}();

// The rights' globals and the users file's record as a test found them.
class UserRights : public ::testing::Test {
protected:
    void TearDown() override { SEC.clear(); }

private:
    // As a member it outlives TearDown and is destroyed before the listener compares.
    core::testing::GlobalsKept globals_;
};

TEST_F(UserRights, EveryRightReachesItsGlobal) {
    const auto mirrors = rightMirrors();
    // A fixed count, so a right that enters or leaves the list has to be acknowledged here.
    EXPECT_EQ(mirrors.size(), 113u);
    SEC.clear();
    const auto& def = core::SECUSUML.def();
    for (std::size_t i = 0; i < mirrors.size(); ++i) {
        // Field numbers start at 1 and the fields vector at 0, hence no - 1. The assertion keeps
        // an unknown field from turning into a huge index.
        int no = def.fieldNumber(mirrors[i].field);
        ASSERT_GT(no, 0) << mirrors[i].field;
        SEC.setText(no, valueFor(def.fields[std::size_t(no - 1)], int(i)));
    }
    CopyUserRights();
    for (std::size_t i = 0; i < mirrors.size(); ++i) {
        int no = def.fieldNumber(mirrors[i].field);
        EXPECT_EQ(mirrors[i].global(), SEC.text(no)) << mirrors[i].field;
    }

    // A second user replaces every value, a fixed customer included.
    SEC.clear();
    SEC.ACTCLIENTE = 0;
    SEC.VALCLIENTE = "0001";
    SEC.MODIFDESCXC = 1;
    CopyUserRights();
    EXPECT_EQ(DCT.ACTCLIENTE, 0);
    EXPECT_EQ(DCT.VALCLIENTE.str(), "0001");
    EXPECT_EQ(DCT.MODIFDESCXC, 1);
    // The first pass left a non-zero value here and in PORMAXDESPAR, so 0 proves that cleared
    // fields are copied too, not skipped.
    EXPECT_EQ(DCT.MODIFDESCXP, 0);
    EXPECT_EQ(text(DCT.PORMAXDESPAR), "0");
}

TEST_F(UserRights, CashierFlagOverridesTheStationSetting) {
    DCT.USACAJA = 1;  // as the station's "usacaja" left it
    SEC.clear();
    SEC.ACTUALIZACAJA = 0;
    CopyUserRights();
    EXPECT_EQ(DCT.USACAJA, 0);
}

TEST_F(UserRights, FrameOptions) {
    SEC.clear();
    SEC.ESTADISENINFOPROD = 1;
    SEC.CLIRAPPERCREDIT = 1;
    SEC.CLIRAPMTOCREDI = rt::Value(rt::Decimal::parse("1500.75"));
    SEC.CLIRAPDIASCRED = 45;
    SEC.CLIRAPCODZONA = "0102";
    SEC.CLIRAPTIPOCLIENT = "Consumidor Final";
    SEC.USALECTORACODIGOCOMP = 1;
    SEC.PERMITEFACCONVENCIDAS = 1;
    SEC.ZOMMRPTDEFAULT = 130;
    SEC.VERCIERREDIARIO = 1;
    SEC.CAMBIAFECCIERRED = 7;
    CopyUserOptions();
    EXPECT_EQ(GLO.ESTADISENINFOPROD, 1);
    EXPECT_EQ(GLO.CLIRAPPERCRED, 1);
    EXPECT_EQ(text(GLO.CLIRAPMTOCRED), "1500.75");
    EXPECT_EQ(GLO.CLIRAPDIASCRED, 45);
    EXPECT_EQ(GLO.CLIRAPCODZONA.str(), "0102");
    EXPECT_EQ(GLO.CLIRAPTIPOCLIEN.str(), "Consumidor Final");
    // Its near namesake was set and this one was not, which would show the two fields being
    // crossed.
    EXPECT_EQ(GLO.USALECTORACODIGO, 0);
    EXPECT_EQ(GLO.USALECTORACODIGOCOMP, 1);
    EXPECT_EQ(GLO.PERMITEFACCONVENCIDAS, 1);
    EXPECT_EQ(GLO.DEFAULTZOOM, 130);
    EXPECT_EQ(DCT.VERCIERREDIARIO, 1);
    EXPECT_EQ(DCT.CAMBIAFECCIERRED, 1);  // any right but 0 is a plain yes
}

class CompanyGlobals : public SeedStation {
protected:
    // Writes PAR as record 1, then clears it, so the loader has to read the file to find the
    // values. An ASSERT that fails here ends this helper alone, not the test that called it.
    void store() {
        data::RecordFile& f = core::PARAMEML.file();
        ASSERT_EQ(f.openOrCreate(), 0);
        PAR.CONTROL = 1;
        ASSERT_EQ(f.add(), 0);
        f.close();
        PAR.clear();
    }
};

TEST_F(CompanyGlobals, RecordOneInTheGlobals) {
    PAR.clear();
    PAR.IDIMPUESTO = "I.V.A.";
    PAR.MONEDA = "Bolívares";
    PAR.IMPPOR = rt::Value(rt::Decimal::parse("12.5"));
    PAR.FECCIERRE = rt::date(12, 31, 2026);
    PAR.DIASVEN = 300;
    PAR.TITPRECIO2 = "Detal";
    PAR.NOMCAT3 = "Linea";
    PAR.CAT5 = 1;
    PAR.PREFIJO_MOVIL1 = "04141";
    PAR.NOMBRETABLAADIC = "Vehiculos";
    PAR.NOMCAMPTEX06 = "Texto 6";
    PAR.VERCAMPNUMADD02 = 1;
    PAR.LNGOBS05 = 61;
    PAR.MONTOMAXDCTOIVA2 = rt::Value(rt::Decimal::parse("2000.10"));
    PAR.CLAVE_SMS_EMP = "sms-2027";  // a value from before secrets were sealed
    store();

    EXPECT_TRUE(LoadCompanyParameterGlobals());
    EXPECT_EQ(GLO.IDIMPUESTO.str(), "I.V.A.");
    EXPECT_EQ(GLO.MONEDA.str(), "Bolívares");
    EXPECT_EQ(DCT.SIGNOMONEDA.str(), "Bolívares");
    // No field was set for this one: the factor is 1 with a record and, as a later test shows,
    // without one.
    EXPECT_EQ(text(DCT.FACTORCAMBIO), "1");
    EXPECT_EQ(text(GLO.IMPPOR), "12.5");
    EXPECT_EQ(GLO.FECCIERRE, rt::date(12, 31, 2026));
    // The period is derived from the closing date: closing on 12/31/2026 gives the whole of
    // January 2027.
    EXPECT_EQ(GLO.FECPRODES, rt::date(1, 1, 2027));
    EXPECT_EQ(GLO.FECPROHAS, rt::date(1, 31, 2027));
    EXPECT_EQ(GLO.DIASVEN, 300 % 256);
    EXPECT_EQ(GLO.TITPRECIO2.str(), "Detal");
    EXPECT_EQ(DCT.NOMCAT3.str(), "Linea");
    EXPECT_EQ(DCT.CAT5, 1);
    EXPECT_EQ(DCT.PREFIJO_MOVIL1.str(), "041");  // cut to the global's width
    EXPECT_EQ(GLO.NOMBRETABLAADIC.str(), "Vehiculos");
    EXPECT_EQ(GLO.NOMCAMPOTEXT6.str(), "Texto 6");
    EXPECT_EQ(GLO.VERCAMPOADNUM2, 1);
    EXPECT_EQ(GLO.LONOBS05, 61);
    EXPECT_EQ(text(DCT.BASEREDUCEIVA2), "2000.1");
    EXPECT_EQ(DCT.CLAVE_SMS_EMP.str(), "sms-2027");
}

TEST_F(CompanyGlobals, ProcessingPeriodAfterTheClosingDate) {
    struct Case {
        int m, d, y, fromM, fromY, toD;
    };
    // The period is the full month after the closing date, whatever the day: 6/15/2027 gives July
    // 1 to 31. The others cover the turn of the year and February in a leap year and a common one.
    for (const Case& c : {Case{12, 31, 2026, 1, 2027, 31}, Case{1, 31, 2028, 2, 2028, 29},
                          Case{1, 31, 2027, 2, 2027, 28}, Case{6, 15, 2027, 7, 2027, 31}}) {
        auto [from, to] = processingPeriod(rt::date(c.m, c.d, c.y));
        EXPECT_EQ(from, rt::date(c.fromM, 1, c.fromY));
        EXPECT_EQ(to, rt::date(c.fromM, c.toD, c.fromY));
    }
    EXPECT_EQ(processingPeriod(0), std::make_pair(0, 0));
}

TEST_F(CompanyGlobals, NoRecordLeavesEmptyValues) {
    // Old values are planted first, so the test shows that a missing record empties the globals
    // and does not merely leave them alone.
    GLO.IDIMPUESTO = "viejo";
    GLO.FECPRODES = 5;
    EXPECT_FALSE(LoadCompanyParameterGlobals());
    EXPECT_EQ(GLO.IDIMPUESTO.str(), "");
    EXPECT_EQ(GLO.FECPRODES, 0);
    EXPECT_EQ(text(DCT.FACTORCAMBIO), "1");
}

TEST_F(CompanyGlobals, CashClosingDateRightWrittenForTheStation) {
    DCT.CAMBIAFECCIERRED = 1;
    ASSERT_TRUE(WriteCashClosingDateSetting());
    rt::IniFile ini;
    ASSERT_TRUE(ini.load(program + "/Suite.ini"));
    EXPECT_EQ(ini.get("Sistemas", "MODFECCD", ""), "1");
    DCT.CAMBIAFECCIERRED = 0;
    ASSERT_TRUE(WriteCashClosingDateSetting());
    // Loaded again because ini still holds the first reading. The empty default makes a missing
    // key differ from a written "0".
    ASSERT_TRUE(ini.load(program + "/Suite.ini"));
    EXPECT_EQ(ini.get("Sistemas", "MODFECCD", ""), "0");
}

}  // namespace
}  // namespace clinora::shell
