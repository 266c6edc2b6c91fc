/*
 * Checks how a station's settings travel between Suite.ini, the globals in GLO and DCT, and the
 * queue of document formats. One fixture gives a test its own folder and collects message boxes;
 * the other blanks the globals and looks at the queue. A test prepares the file or the globals,
 * calls the read, the write or the queue builder, and compares the other side. The read is handed
 * its folder, while the write looks for it in GLO.RUTAPROG. GLO and DCT outlive a test, so each
 * check depends on values set or read earlier in the same test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/rt/ini.hpp"
#include "platform/rt/message.hpp"
#include "shell/src/station_settings.hpp"
#include "shell/tests/boxes.hpp"

namespace clinora::shell {
namespace {

namespace fs = std::filesystem;
using core::DCT;
using core::GLO;

class StationSettings : public ::testing::Test {
protected:
    // The process id and the test's name keep tests that run side by side in different folders.
    // The test info is already set when the fixture is constructed, so a member initialiser can
    // use it.
    fs::path dir = fs::temp_directory_path() / ("clinora_station_" + std::to_string(getpid()) + "_" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Boxes boxes;
    void SetUp() override {
        // Clears what a run that stopped before TearDown may have left under the same name.
        fs::remove_all(dir);
        fs::create_directories(dir);
        rt::setMessageSink(&boxes);
    }
    void TearDown() override {
        // The sink points at a member of this fixture, so it has to be taken out before the
        // fixture is destroyed.
        rt::setMessageSink(nullptr);
        fs::remove_all(dir);
    }
    std::string file() const { return (dir / "Suite.ini").string(); }
    // The stream is a temporary: it closes at the end of the statement, so the text is on disk
    // before a read opens the file. Earlier content is replaced.
    void writeFile(const std::string& text) { std::ofstream(file()) << text; }
    std::string readFile() const {
        std::stringstream s;
        s << std::ifstream(file()).rdbuf();
        return s.str();
    }
    void read() { ReadStationSettingsFrom(dir.string()); }
};

TEST_F(StationSettings, KeyCountsAndNoKeyTwice) {
    EXPECT_EQ(stationReadKeys().size() + 1, 214u);  // "pais" has its own rule
    EXPECT_EQ(stationWriteKeys().size(), 209u);
    for (const auto* list : {&stationReadKeys(), &stationWriteKeys()}) {
        // The set starts afresh for each list: a key may be in both lists but not twice in one.
        // insert() reports false in second for a repeated name.
        std::set<std::string> names;
        for (const auto& k : *list) EXPECT_TRUE(names.insert(k.key).second) << k.key;
    }
}

TEST_F(StationSettings, ConversionsByKind) {
    // One row per kind of field. A number wraps at 256, so "300" gives 300 - 256 = 44 and "257"
    // gives 1, and text that is no number gives 0. Text longer than its field is cut, as
    // "ABCDEFGH" to "ABCDEF", and some fields pad with blanks while others keep the bare text.
    struct Case {
        const char* key;
        const char* stored;
        // A function and not a value, because the table is built before the read fills the
        // globals.
        std::function<std::string()> global;
        const char* expected;
    } cases[] = {
        {"Copias", "300", [] { return std::to_string(GLO.COPIAS); }, "44"},
        {"Impfiscal", "si", [] { return std::to_string(GLO.IMPFISCAL); }, "0"},
        {"Gaveta", "1", [] { return std::to_string(GLO.GAVETA); }, "1"},
        {"Estacion", "ABCDEFGH", [] { return DCT.ESTACION.str(); }, "ABCDEF"},
        {"PuertoFiscal", "COM1", [] { return GLO.PUERTOFISCAL.str(); }, "COM1                "},
        {"ivafiscal", "1234567", [] { return GLO.IVAFISCAL.str(); }, "12345"},
        {"MsgVisorL1", "Bienvenidos", [] { return DCT.MSGVISORL1.str(); }, "Bienvenidos"},
        {"factura", "C:\\Halvane\\Reportes\\Factura.rpt", [] { return DCT.FACTURA.str(); },
         "C:\\Halvane\\Reportes\\Factura.rpt"},
        {"IMPNDCXPPuerto", "LPT1", [] { return DCT.IMPNDCXPPUERTO.str(); }, "LPT1"},
        {"imppropagoCopia", "2", [] { return DCT.FORMATOPRGPAGOSCOPIA.str(); }, "2"},
        {"AF12", "PROD-12", [] { return DCT.AF12.str(); }, "PROD-12"},
        {"Towind", "257", [] { return std::to_string(DCT.SERVTO); }, "1"},
        {"Colombia", "D:\\co", [] { return GLO.RUTACOLOMBIA.str(); }, "D:\\co"},
    };
    std::string text = "[Sistemas]\n";
    for (const auto& c : cases) text += std::string(c.key) + "=" + c.stored + "\n";
    writeFile(text);
    read();
    for (const auto& c : cases) EXPECT_EQ(c.global(), c.expected) << c.key;
}

// Blank, all zeros and letters fall back to "58". Longer codes keep their first three characters,
// so "1809" gives "180".
TEST_F(StationSettings, CountryCode) {
    for (auto [in, out] : std::vector<std::pair<const char*, const char*>>{
             {" ", "58"}, {"0", "58"}, {"00", "58"}, {"abc", "58"}, {"809", "809"}, {"1809", "180"}})
        EXPECT_EQ(countryCode(in), out) << in;
}

TEST_F(StationSettings, MissingFileGivesBlanksAndZeros) {
    // Values left from before must be overwritten even though no file supplies new ones.
    DCT.FACTURA = "x";
    GLO.COPIAS = 3;
    read();
    // An absent text key gives one blank, not an empty string; a padded field is blank over its
    // full width.
    EXPECT_EQ(DCT.FACTURA.str(), " ");
    EXPECT_EQ(GLO.COPIAS, 0);
    EXPECT_EQ(GLO.PUERTOVISOR.str(), std::string(20, ' '));
    EXPECT_EQ(DCT.PAISLICENCIA.str(), "58");
    // No data folder here, so only the fiscal record may complain; the
    // missing settings file itself is silent.
    for (const auto& box : boxes.seen) {
        // rfind with position 0 matches only at the start, so this is a "begins with" test. The
        // loop also passes when no box was shown.
        EXPECT_EQ(box.text.rfind("Error leyendo configuración fiscal", 0), 0u) << box.text;
    }
}

TEST_F(StationSettings, EveryKeyRoundTripsAndReadOnlyKeysStay) {
    // A distinct value per key, then write and read again.
    std::string text =
        "; estación\n[Sistemas]\nRutaDatos=C:\\Datos\nReportes=C:\\Rep\npais=809\nTowind=1\n"
        "Colombia=X\nusacaja=1\n[Otra]\nclave=1\n";
    writeFile(text);
    read();
    int n = 0;
    for (const auto& k : stationWriteKeys()) {
        // After this read a numeric key absent from the file holds 0 and an absent text key holds
        // a blank, so the text "0" tells the two kinds apart.
        bool number = k.text() == "0";
        // Numbers stay between 1 and 200: they fit a field that wraps at 256 and never equal the 0
        // of a missing key. For example, n = 205 gives "6" as a number and "V205" as text.
        k.assign(number ? std::to_string(n % 200 + 1) : "V" + std::to_string(n));
        ++n;
    }
    std::vector<std::string> before;
    // Taken after the assignment, so the comparison uses what the field really holds, including
    // any cut to its length.
    for (const auto& k : stationWriteKeys()) before.push_back(k.text());
    ASSERT_TRUE(WriteStationSettings());
    // Blanked first, so that the values can come back only from the file.
    for (const auto& k : stationWriteKeys()) k.assign(" ");
    read();
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(stationWriteKeys()[i].text(), before[i]) << stationWriteKeys()[i].key;
    }
    std::string out = readFile();
    // The write must change its own keys in place and keep the rest: keys outside its list, the
    // comment and the other section.
    EXPECT_NE(out.find("RutaDatos=C:\\Datos\n"), std::string::npos);
    EXPECT_NE(out.find("pais=809\n"), std::string::npos);
    EXPECT_NE(out.find("; estación\n"), std::string::npos);
    EXPECT_NE(out.find("[Otra]\nclave=1\n"), std::string::npos);
    EXPECT_EQ(GLO.RUTADATOS.str(), "C:\\Datos");
}

TEST_F(StationSettings, NewFileLinesFollowTheWriteOrder) {
    // There is no file yet, so this read blanks the globals and the write has to create every line
    // itself.
    read();
    GLO.RUTAPROG = dir.string();
    DCT.FACTURA = "";
    ASSERT_TRUE(WriteStationSettings());
    std::istringstream lines(readFile());
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "[Sistemas]");
    std::vector<std::string> keys;
    while (std::getline(lines, line)) keys.push_back(line.substr(0, line.find('=')));
    // Stops the test here on a wrong count, since the checks below index up to 197. The count also
    // shows that nothing but the 209 keys follows the section line.
    ASSERT_EQ(keys.size(), 209u);
    const std::vector<std::string> start = {"Impfiscal",    "Gaveta",        "Copias",         "PuertoFiscal",
                                            "PuertoGaveta", "Visor",         "PuertoVisor",    "termicafiscal",
                                            "ivafiscal",    "chequefactura", "Estacion",       "StringGaveta",
                                            "MsgVisorL1",   "MsgVisorL2",    "VisorComaPunto", "factura",
                                            "factura2",     "usane",         "nefac",          "ajustesinventario"};
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 20), start);
    EXPECT_EQ(keys[48], "RptCierreD");
    EXPECT_EQ(keys[49], "impfactura");
    EXPECT_EQ(keys[52], "impfacPapel");
    EXPECT_EQ(keys[197], "AF1");
    // The leading line break keeps "impfactura=" from matching. An empty value still gets its
    // line.
    EXPECT_NE(readFile().find("\nfactura=\n"), std::string::npos);
}

TEST_F(StationSettings, FailedWriteIsShown) {
    std::ofstream(dir / "plain") << "x";
    GLO.RUTAPROG = (dir / "plain").string();  // a file where the folder should be
    EXPECT_FALSE(WriteStationSettings());
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_NE(boxes.seen[0].text.find("No se pudo grabar el archivo de configuración " + (dir / "plain").string() +
                                      "/Suite.ini: "),
              std::string::npos)
        << boxes.seen[0].text;
}

class FormatQueue : public ::testing::Test {
protected:
    void SetUp() override {
        for (const auto& k : stationWriteKeys()) k.assign(" ");
        GLO.RUTAREPORTES = "C:\\Rep";
    }
    std::vector<std::string> formats() const {
        std::vector<std::string> out;
        // The queue's records are numbered from 1.
        for (std::size_t i = 1; i <= DCT.COLAFORMATOS.records(); ++i)
            out.push_back(DCT.COLAFORMATOS.get(i)->FORMATO.str());
        return out;
    }
};

TEST_F(FormatQueue, NoFormatsGiveAnEmptyQueue) {
    BuildDocumentFormatQueue();
    EXPECT_EQ(DCT.COLAFORMATOS.records(), 0u);
}

// A kind with a printer and no format of its own prints with the shipped
// format, so its printer is kept for that file.
TEST_F(FormatQueue, APrinterWithoutAFormatGoesWithTheShippedOne) {
    DCT.IMPFACTURA = "HP";
    DCT.IMPFACPUERTO = "HP";
    BuildDocumentFormatQueue();
    ASSERT_EQ(DCT.COLAFORMATOS.records(), 1u);
    EXPECT_EQ(DCT.COLAFORMATOS.get(1)->FORMATO.str(), "Factura.rpt");
    EXPECT_EQ(DCT.COLAFORMATOS.get(1)->IMPRESORA.str(), "HP");
}

TEST_F(FormatQueue, RowsCutByTheReportsFolderAndSorted) {
    DCT.FACTURA = "C:\\Rep\\Factura.rpt";
    // The trailing blanks must be gone in the row, which holds "HP".
    DCT.IMPFACTURA = "HP  ";
    DCT.IMPFACPUERTO = "LPT1";
    DCT.IMPFACCOPIA = "2";
    DCT.IMPFACPAPEL = "9";
    DCT.COMPRA = "C:\\Rep\\Compra.rpt";
    DCT.NC = "C:\\Rep\\Compra.rpt";    // two kinds on one format
    // The folder and its separator are cut by length: "C:\\Rep" is six characters, so the name
    // starts at the eighth. "Nota" has only four.
    DCT.NEFAC = "Nota";                // shorter than the folder: no row
    DCT.FACTURA2 = "C:\\Rep\\F2.rpt";  // kinds without a row
    DCT.RPTCIERREDIARIO = "C:\\Rep\\Cierre.rpt";
    DCT.FORMATORETIMP = "C:\\Rep\\" + std::string(100, 'r');
    BuildDocumentFormatQueue();
    EXPECT_EQ(formats(), (std::vector<std::string>{"Compra.rpt", "Compra.rpt", "Factura.rpt", std::string(100, 'r')}));
    // Third because the rows are sorted by format: the two Compra.rpt rows come first.
    const FormatRow* f = DCT.COLAFORMATOS.get(3);
    EXPECT_EQ(f->IMPRESORA.str(), "HP");
    EXPECT_EQ(f->PUERTO.str(), "LPT1");
    EXPECT_EQ(f->COPIA.str(), "2");
    EXPECT_EQ(f->PAPEL.str(), "9");
    EXPECT_EQ(DCT.COLAFORMATOS.get(1)->IMPRESORA.str(), "");
}

TEST_F(FormatQueue, BlankReportsFolderCutsOneCharacter) {
    // A blank folder counts as length zero, which leaves only the one character for the separator
    // to cut.
    GLO.RUTAREPORTES = " ";
    DCT.FACTURA = "\\Factura.rpt";
    BuildDocumentFormatQueue();
    EXPECT_EQ(formats(), std::vector<std::string>{"Factura.rpt"});
}

TEST_F(FormatQueue, SavingRebuildsTheQueue) {
    auto dir = fs::temp_directory_path() / ("clinora_queue_" + std::to_string(getpid()));
    fs::create_directories(dir);
    GLO.RUTAPROG = dir.string();
    DCT.FACTURA = "C:\\Rep\\Factura.rpt";
    DCT.IMPFACTURA = "Nueva";
    // Nothing here calls the queue builder: the write itself has to do it, and the new printer
    // must be in the row afterwards.
    ASSERT_TRUE(WriteStationSettings());
    ASSERT_EQ(DCT.COLAFORMATOS.records(), 1u);
    EXPECT_EQ(DCT.COLAFORMATOS.get(1)->IMPRESORA.str(), "Nueva");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace clinora::shell
