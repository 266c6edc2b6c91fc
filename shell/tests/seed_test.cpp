/*
 * Runs the two seeding steps of a station's start, SeedBeforeParameters and SeedAfterParameters,
 * against an empty station folder and reads back what they stored. seedAll calls them in that
 * order and joins the labels they report, so a test can compare the list of seeded files as well
 * as their contents. The helpers read and add records through the dictionary's global buffers
 * (PAR, TAR, SEC and the like), which hold the current record while a file is walked. The clock is
 * fixed at 15 March 2027 by the fixture, and dates such as the closing date are worked out from
 * it. Other tests cover a second start, files already filled, files that cannot be written and a
 * seed that fails half way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/dictionary/files/conceptosret.hpp"
#include "core/dictionary/files/configfiscal.hpp"
#include "core/dictionary/files/entidadgeo1.hpp"
#include "core/dictionary/files/entidadgeo2.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/pfmenrpt.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/tiposimpresora.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/dictionary/files/zonas.hpp"
#include "core/dictionary/medical/serespecialidad.hpp"
#include "core/security/passwords.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/testing/records.hpp"
#include "reports/framework/defaults.hpp"
#include "shell/src/report_menu.hpp"
#include "shell/src/seed.hpp"
#include "shell/tests/seed_station.hpp"

namespace clinora::shell {
namespace {

using namespace core;

// Runs body on the file's records in stored order, the file opened for it.
void eachRecord(const FileHandle& h, const std::function<void()>& body) {
    // The body gets no argument: each successful next leaves the record in the file's global
    // buffer, and the body reads it there. On a file without records the body does not run, and
    // checks written inside it pass unnoticed, so pair them with a count.
    data::RecordFile& f = h.file();
    ui::test::withFile(f, [&] {
        // Without a key, set puts the position before the first stored record, so indexes such as
        // cards.at(3) follow the order in which the seeds were added.
        f.set();
        while (f.next() == 0) body();
    });
}

// Counts by reading the whole file, so the file's current record changes with each call. Take what
// is needed from the buffer before calling it.
std::int64_t count(const FileHandle& h) {
    std::int64_t n = 0;
    eachRecord(h, [&] { ++n; });
    return n;
}

// Adds one record made by fill to a file.
void store(const FileHandle& h, const std::function<void()>& fill) {
    // The file is created when the station has none yet. An ASSERT in here leaves this helper
    // only, so the calling test records the failure and goes on.
    data::RecordFile& f = h.file();
    ASSERT_EQ(f.openOrCreate(), 0);
    // Clearing comes before fill, so the fields that fill does not name do not keep values from
    // the record last read.
    h.buffer().clear();
    fill();
    ASSERT_EQ(f.add(), 0);
    f.close();
}

// Adds to the station one call that seeds as a whole start does; tests that need only one of the
// two steps call it directly.
class Seed : public SeedStation {
protected:
    // Returns the labels of both steps, those of the first step in front. It expects the second
    // step to succeed, so a test of a failing start must call the steps itself.
    std::vector<std::string> seedAll() {
        SeedResult a = SeedBeforeParameters();
        SeedResult b = SeedAfterParameters();
        EXPECT_FALSE(b.failed);
        a.seeded.insert(a.seeded.end(), b.seeded.begin(), b.seeded.end());
        return a.seeded;
    }
};

TEST_F(Seed, EmptyFolderGetsEveryDefault) {
    // The reports folder named here comes back below as the folder of the company logo's path.
    writeSuite("Reportes=C:\\Clinica\\Reportes\n");
    // Number of records by file label. The map sorts its labels, so it says nothing of the order
    // of seeding, which the list after it checks.
    const std::map<std::string, int> expected = {{"TEMPULTDOCUMENTO", 10},
                                                 {"SERESPECIALIDAD", 22},
                                                 {"TIPOSIMPRESORA", 34},
                                                 {"ZONAS", 1},
                                                 {"TIPOSTAR", 9},
                                                 {"OPERACIONES", 3},
                                                 {"VENDEDORES", 1},
                                                 {"DEPARTML", 1},
                                                 {"GRUPOS", 1},
                                                 {"LINEAS", 1},
                                                 {"ALMACEN", 5},
                                                 {"PARAMEML", 1},
                                                 {"ENTIDADGEO1", 25},
                                                 {"ENTIDADGEO2", 25},  // a placeholder state per country
                                                 {"ENTIDADGEO3", 1},
                                                 {"SERBHTABLA", 1},
                                                 {"TIPOSDEVOLUCION", 5},
                                                 {"SECUSUML", 1},
                                                 {"CONCEPTOSRET", 21},
                                                 {"CONFIGFISCAL", 1}};
    std::vector<std::string> seeded = seedAll();
    // The order matters: TIPOSDEVOLUCION is the last label of the first step, and SECUSUML opens
    // the second, ahead of the concepts, the fiscal settings and the printer models.
    EXPECT_EQ(seeded, (std::vector<std::string>{
                          "TEMPULTDOCUMENTO", "SERESPECIALIDAD", "ZONAS",        "TIPOSTAR",     "OPERACIONES",
                          "VENDEDORES",       "DEPARTML",        "GRUPOS",       "LINEAS",       "ALMACEN",
                          "PARAMEML",         "ENTIDADGEO1",     "ENTIDADGEO2",  "ENTIDADGEO3",  "SERBHTABLA",
                          "TIPOSDEVOLUCION",  "SECUSUML",        "CONCEPTOSRET", "CONFIGFISCAL", "TIPOSIMPRESORA"}));
    for (const auto& [label, n] : expected) {
        const FileDecl* d = findFile(label);
        // Stops before d is dereferenced when a label is not in the dictionary. The const_cast is
        // there because findFile gives a const declaration and the handle takes one it may change.
        ASSERT_NE(d, nullptr) << label;
        EXPECT_EQ(count(FileHandle(const_cast<FileDecl&>(*d))), n) << label;
    }
    EXPECT_EQ(count(PROCLIML), 0);  // no party yet, so no reserved customer
    EXPECT_TRUE(sink.asked.empty());

    eachRecord(PARAMEML, [] {
        EXPECT_EQ(PAR.CONTROL, 1);
        EXPECT_EQ(PAR.NOMBRE.get(), "Empresa para Demostración");
        EXPECT_EQ(PAR.IMPPOR.get(), rt::Decimal(12));
        // The last day of the month before the fixed today: 15 March 2027 gives 28 February 2027.
        EXPECT_EQ(PAR.FECCIERRE, rt::date(2, 28, 2027));
        EXPECT_EQ(PAR.NROINIBANNC, 1);
        EXPECT_EQ(PAR.NROFAC_CONTRI.get(), 1.0);
        EXPECT_EQ(PAR.NROINIATRIBUTOS, 0);
        EXPECT_EQ(PAR.TITPRECIO3.get(), "Empleado");
        EXPECT_EQ(PAR.MASKDECCANT.get(), "@n-12.2");
        EXPECT_EQ(PAR.FACTORCONVERSION.get(), rt::Decimal(1000));
        EXPECT_EQ(PAR.NOMCAMPTEX06.get(), "Texto 6");
        EXPECT_EQ(PAR.NOMCAMPNUM02.get(), "Número 2");
        EXPECT_EQ(PAR.NOMOBSERV10.get(), "Observación 10");
        EXPECT_EQ(PAR.DESAMP07, 80);
        EXPECT_EQ(PAR.LNGOBS05, 60);
        EXPECT_EQ(PAR.USACONTABILIDAD, 0);  // the file's initial values are not applied
        EXPECT_EQ(PAR.RUTALOGOEMPRE.get(), "C:\\Clinica\\Reportes\\LogoEmpre.gif");
        EXPECT_EQ(PAR.NOMDETDIR1.get(), "País:");
    });
    std::vector<std::string> cards;
    eachRecord(TIPOSTAR, [&] {
        cards.push_back(TAR.CODTAR.get() + " " + TAR.NOMBRE.get() + " " + std::to_string(int(TAR.FUNCION)));
    });
    // Code, name and function number joined by blanks; index 3 is the fourth card stored.
    EXPECT_EQ(cards.at(3), "04 Débito 3");
    EXPECT_EQ(cards.at(8), "09 Vales Restaurant 4");
    eachRecord(ENTIDADGEO2, [] { EXPECT_EQ(ENG2.NOMBREEGEO2.get(), " SELECCIONE"); });
    // The pickers of a new folder are not empty: countries, specialities (the
    // demonstration user's among them) and the printer models the bridge drives.
    std::vector<std::string> countries, specialities, models;
    eachRecord(ENTIDADGEO1, [&] { countries.push_back(ENG1.NOMBREEGEO1.get()); });
    eachRecord(SERESPECIALIDAD, [&] { specialities.push_back(SESP.ESPECIALIDAD_ME.get()); });
    eachRecord(TIPOSIMPRESORA,
               [&] { models.push_back(std::to_string(int(TIMP.MODELOIMPFISCAL)) + " " + TIMP.NOMBREIMPFISCAL.get()); });
    EXPECT_EQ(countries.at(0), " SELECCIONE");
    EXPECT_EQ(countries.at(1), "Venezuela");
    EXPECT_NE(std::find(specialities.begin(), specialities.end(), "CARDIOLOGIA"), specialities.end());
    EXPECT_EQ(models.at(2), "2 Modelo 2 - Protocolo serial directo");
    std::vector<std::string> concepts;
    eachRecord(CONCEPTOSRET, [&] { concepts.push_back(RET.CODRET.get()); });
    EXPECT_EQ(concepts.front(), "1");
    // Codes do not follow positions: the twelfth of the 21 concepts is 14A, and the last one is
    // 21.
    EXPECT_EQ(concepts.at(11), "14A");
    EXPECT_EQ(concepts.back(), "21");
    eachRecord(CONFIGFISCAL, [] { EXPECT_EQ(CFI.CODIGO.get(), "1"); });

    eachRecord(SECUSUML, [] {
        EXPECT_EQ(SEC.CODUSER.get(), "KQZV");
        // The password is stored hashed and is the same text as the user's code, so it is checked
        // through verifyPassword and not by comparing strings.
        EXPECT_TRUE(security::isHashed(SEC.CLAVE.get()));
        EXPECT_TRUE(security::verifyPassword(SEC.CLAVE.get(), "KQZV"));
        EXPECT_EQ(SEC.ACCPRE.get(), "");
        EXPECT_EQ(SEC.ACCRES.get(), "");
        EXPECT_EQ(SEC.DESCRIP.get(), "Usuario Demostracion");
        // The password's date is the start's own date, taken from the test clock.
        EXPECT_EQ(SEC.FECCLAVE, rt::date(3, 15, 2027));
        EXPECT_EQ(SEC.VENCE, 1);
        EXPECT_EQ(SEC.ZOMMRPTDEFAULT, 130);
        EXPECT_EQ(SEC.TIPODECITA, 2);
        EXPECT_EQ(SEC.PUBLICOPRIV.get(), "Especialista");
        EXPECT_EQ(SEC.ACCMODULOESPEC, 1);
        EXPECT_EQ(SEC.ACTUALIZACAJA, 1);
        EXPECT_EQ(SEC.ACCEUSU, 1);
        EXPECT_EQ(SEC.SOLOFAC, 0);
        EXPECT_EQ(SEC.ACTOBSERV, 0);
        EXPECT_EQ(SEC.USALECTORACODIGO, 0);
        EXPECT_EQ(SEC.ACCQELMAS, 0);
    });
}

// The report menu is there from the first start: the shipped definitions
// and the menu file made from them; a menu the station has is left alone.
TEST_F(Seed, TheFirstStartBuildsTheReportMenu) {
    const std::string reports = root + "/reportes";
    std::filesystem::create_directories(reports);
    // Must be set before seeding, because the definitions and the menu are built in this folder.
    GLO.RUTAREPORTES = reports;
    EXPECT_EQ(ReportMenuGroupCount(), 0);
    std::vector<std::string> seeded = seedAll();
    EXPECT_EQ(std::count(seeded.begin(), seeded.end(), "PFMENRPT"), 1);
    EXPECT_GT(ReportMenuGroupCount(), 0);
    EXPECT_TRUE(std::filesystem::exists(reports + "/Clientes.rpt"));
    std::vector<std::string> items;
    eachRecord(PFMENRPT, [&] {
        // The level is clipped of its trailing blanks before it is compared. Records of level 0
        // are left out, so only the reports themselves are counted.
        if (rt::clip(RPT.NIVELPROCEDIMIENTORPT.get()) != "0") items.push_back(RPT.NOMRPTCORTO.get());
    });
    // The two parties' listings, the twenty-four document formats, the sales and bank reports and
    // the bank's forms, the four sales books, the cash closing, the five inventory reports, the
    // purchasing, payables and medical reports.
    EXPECT_EQ(items.size(), 63u);
    const std::int64_t records = count(PFMENRPT);
    // With the menu in place a further start reports no seeded file and adds no record.
    EXPECT_TRUE(seedAll().empty());
    EXPECT_EQ(count(PFMENRPT), records);
    // A new data folder under the same program folder (its Suite.ini still
    // counts the groups) gets its menu file as well, not an empty menu.
    PFMENRPT.access().Open();
    // The file has to be open for eraseAll, so Open and Close go around it. The group count is
    // then checked to be above zero still, which shows that it does not come from this file.
    EXPECT_EQ(PFMENRPT.file().eraseAll(), 0);
    PFMENRPT.access().Close();
    EXPECT_GT(ReportMenuGroupCount(), 0);
    seeded = seedAll();
    EXPECT_EQ(std::count(seeded.begin(), seeded.end(), "PFMENRPT"), 1);
    EXPECT_EQ(count(PFMENRPT), records);
    // GLO outlives the test, so the folder is taken out again for the tests that follow.
    GLO.RUTAREPORTES = "";
}

// A later start brings the program's own shipped definitions up to date (an
// older program's layout it wrote and nobody changed), and leaves one the
// clinic changed as it is, with its menu.
TEST_F(Seed, EveryStartBringsTheShippedDefinitionsUpToDateAndKeepsTheClinicsOwn) {
    const std::string reports = root + "/reportes";
    std::filesystem::create_directories(reports);
    GLO.RUTAREPORTES = reports;
    seedAll();
    // Read as binary so that the comparison is byte for byte. A file that cannot be opened gives
    // an empty string, which is why the shipped text is first asserted not to be empty.
    const auto text = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string factura = reports + "/Factura.rpt", clientes = reports + "/Clientes.rpt";
    const std::string shipped = text(factura);
    ASSERT_FALSE(shipped.empty());
    // An older program's Factura.rpt, recorded as written by it; the clinic's own Clientes.rpt.
    const std::string older = "{\"bands\": []}";
    std::ofstream(factura, std::ios::binary | std::ios::trunc) << older;
    rt::IniFile record;
    record.load(reports + "/formatos_de_fabrica.ini");
    // The record keeps a hash of the text the program last installed. Here it matches the older
    // text on disk, which marks the file as the program's own and unchanged, so the next start may
    // replace it.
    record.set("Instalados", "Factura.rpt", reports::installedHash(older));
    ASSERT_TRUE(record.save(reports + "/formatos_de_fabrica.ini"));
    // One blank at the end is enough: the text no longer matches its recorded hash, so the file
    // counts as changed by the clinic and must keep even that blank.
    std::ofstream(clientes, std::ios::binary | std::ios::app) << " ";
    const std::string clinics = text(clientes);
    const std::int64_t menu = count(PFMENRPT);
    // Bringing a definition up to date is not reported as seeding, so the list stays empty
    // although Factura.rpt is rewritten.
    EXPECT_TRUE(seedAll().empty());
    EXPECT_EQ(text(factura), shipped);
    EXPECT_EQ(text(clientes), clinics);
    EXPECT_EQ(count(PFMENRPT), menu);
    GLO.RUTAREPORTES = "";
}

TEST_F(Seed, SecondStartSeedsNothingAndFilledFilesAreLeftAlone) {
    // One record of the station's own is enough for the file to count as filled.
    store(ZONAS, [] { ZON.CODZON = "99"; });
    std::vector<std::string> first = seedAll();
    EXPECT_EQ(std::count(first.begin(), first.end(), "ZONAS"), 0);
    // The default seed is also one record, so a count of 2 would mean that it was added beside the
    // station's 99.
    EXPECT_EQ(count(ZONAS), 1);
    EXPECT_TRUE(seedAll().empty());
    EXPECT_EQ(count(TIPOSTAR), 9);
    EXPECT_EQ(count(SECUSUML), 1);
}

TEST_F(Seed, ReservedCustomerOnceThePartiesFileHoldsARecord) {
    // With no party at all the reserved customer is not added; any record, even a supplier, brings
    // it in.
    store(PROCLIML, [] {
        PRO.TIPREG = 2;  // a supplier only
        PRO.CODIGO = "P-1";
    });
    SeedResult r = SeedBeforeParameters();
    // The parameters record of this very start gives the customer its name.
    EXPECT_EQ(r.seeded.back(), "TIPOSDEVOLUCION");
    ASSERT_EQ(count(PROCLIML), 2);
    eachRecord(PROCLIML, [] {
        // Leaves the lambda for this record only, so the supplier is passed over and the walk goes
        // on to the customer.
        if (PRO.TIPREG != 1) return;
        EXPECT_EQ(PRO.CODIGO.get(), "..........");
        EXPECT_EQ(PRO.NOMBRE.get(), "Empresa para Demostración");
        EXPECT_EQ(PRO.CODVEN.get(), "01");
        EXPECT_EQ(PRO.TIPOCLI.get(), "Contribuyente");
        EXPECT_EQ(PRO.CODZON.get(), "01");
    });
    // The second run finds the reserved customer and adds no other, so the file keeps its two
    // records.
    EXPECT_TRUE(SeedBeforeParameters().seeded.empty());
    EXPECT_EQ(count(PROCLIML), 2);
}

TEST_F(Seed, AFailedSeedLeavesTheFileEmpty) {
    // The second record repeats the first one's unique code.
    SeedOutcome o = SeedWhenEmpty(ZONAS, 3, [](int i) { ZON.CODZON = i == 0 ? "01" : "02"; });
    // The calls with 0, 1 and 2 give the codes 01, 02 and 02. The third add meets the duplicate
    // when two records are already in, and those two have to go as well: a file left half filled
    // would not be empty at the next start and would never be completed.
    EXPECT_NE(o.code, 0);
    EXPECT_FALSE(o.text.empty());
    EXPECT_EQ(o.added, 0);
    EXPECT_EQ(count(ZONAS), 0);
    EXPECT_EQ(SeedBeforeParameters().seeded.at(2), "ZONAS");  // the next start seeds it whole
    EXPECT_EQ(count(ZONAS), 1);
}

TEST_F(Seed, FilesThatCannotBeWritten) {
    std::ofstream(root + "/ocupado") << "x";  // a file where a folder should be
    // The path leads through an ordinary file, so neither the folder nor the data file in it can
    // be created.
    const std::string where = root + "/ocupado\\";
    DCT.PARAMEML = where + "CFPARAME.TPS";
    SeedResult a = SeedBeforeParameters();
    ASSERT_EQ(sink.asked.size(), 1u);
    EXPECT_EQ(sink.asked[0].title, "Mensaje de Error");
    // rfind from position 0 compared with 0 tests how the text begins; the error's own wording
    // after it is left open.
    EXPECT_EQ(sink.asked[0].text.rfind("Agregando archivo de parametros. Error: ", 0), 0u);
    EXPECT_EQ(a.seeded.back(), "TIPOSDEVOLUCION");  // the start went on

    // Clears the first message so that the next count covers the second step alone.
    sink.asked.clear();
    DCT.SECUSUML = where + "CFUSUARI.TPS";
    SeedResult b = SeedAfterParameters();
    // Unlike the parameters, a missing user ends the step: it reports failure, sets GlobalResponse
    // to 3 and does not go on to the concepts.
    EXPECT_TRUE(b.failed);
    EXPECT_EQ(GlobalResponse, 3);
    ASSERT_EQ(sink.asked.size(), 1u);
    EXPECT_EQ(sink.asked[0].text.rfind("Agregando usuario de demostración. Error: ", 0), 0u);
    EXPECT_EQ(count(CONCEPTOSRET), 0);  // nothing after the user
}

TEST_F(Seed, CredentialAndLogoFromTheStationSettings) {
    struct Case {
        const char* suite;
        const char* user;
        const char* logo;
    };
    // Without the setting, or with only blanks in it, the credential falls back to KQZV; wxyz is
    // raised to WXYZ. The logo's path is the reports folder, a backslash and the file name, and a
    // folder that is not named gives a single blank in front.
    for (const Case& c :
         {Case{"", "KQZV", " \\LogoEmpre.gif"}, Case{"[Seguridad]\nCredencialDemo=  \n", "KQZV", " \\LogoEmpre.gif"},
          Case{"Reportes=R:\n[Seguridad]\nCredencialDemo=wxyz\n", "WXYZ", "R:\\LogoEmpre.gif"}}) {
        SCOPED_TRACE(c.suite);
        writeSuite(c.suite);
        EXPECT_EQ(DemoCredential(), c.user);
        // Seeding passes over files that hold records, so the two files that depend on the
        // settings are emptied for each case. The others stay filled from the first round.
        for (const FileHandle* h : {&PARAMEML, &SECUSUML}) {
            data::RecordFile& f = h->file();
            ASSERT_EQ(f.openOrCreate(0x22), 0);
            ASSERT_EQ(f.empty(), 0);
            f.close();
        }
        seedAll();
        eachRecord(PARAMEML, [&] { EXPECT_EQ(PAR.RUTALOGOEMPRE.get(), c.logo); });
        eachRecord(SECUSUML, [&] {
            EXPECT_EQ(SEC.CODUSER.get(), c.user);
            EXPECT_TRUE(security::verifyPassword(SEC.CLAVE.get(), c.user));
        });
    }
}

TEST_F(Seed, ClosingDateIsTheEndOfLastMonth) {
    struct Case {
        std::int32_t today, closing;
    };
    // Three month ends: an ordinary February, a January that goes back to December of the year
    // before, and the 29 February of a leap year reached from the first day of March.
    for (const Case& c :
         {Case{rt::date(3, 15, 2027), rt::date(2, 28, 2027)}, Case{rt::date(1, 10, 2027), rt::date(12, 31, 2026)},
          Case{rt::date(3, 1, 2028), rt::date(2, 29, 2028)}}) {
        rt::setTestClock(c.today, 0);
        data::RecordFile& f = PARAMEML.file();
        // Empties the parameters left by the previous case; otherwise the record would keep the
        // earlier closing date.
        if (f.openOrCreate(0x22) == 0) {
            f.empty();
            f.close();
        }
        SeedBeforeParameters();
        eachRecord(PARAMEML, [&] { EXPECT_EQ(PAR.FECCIERRE, c.closing); });
    }
}

}  // namespace
}  // namespace clinora::shell
