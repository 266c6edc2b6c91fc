// The Spanish wrappers on a real office suite: a workbook and a letter filled
// with formats, a chart and a table, saved and read back from the files; and,
// with the suite's program missing, the classes answering so while the file
// writers go on working. The suite is started by the test (headless, its own
// profile) and ends with it; without LibreOffice the suite tests skip.
#include <gtest/gtest.h>
#include "platform/testmain/strict.hpp"

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/office/automation.hpp"
#include "core/office/excel.hpp"
#include "core/office/word.hpp"
#include "platform/odt/testsupport/read_zip.hpp"
#include "platform/rt/process.hpp"
#include "platform/rt/settings.hpp"

namespace clinora::core::office {
namespace {

namespace fs = std::filesystem;

// An empty folder of the test's own: what an earlier run of the same test in
// this process wrote there (a station's settings) is gone.
fs::path tempDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("clinora-oficina-test-" + std::to_string(getpid())) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string entryText(const std::string& file, const std::string& name) {
    for (const auto& e : odt::testing::readZip(file))
        if (e.name == name) return e.data;
    return {};
}

bool contains(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// A small red picture, 4 by 2 pixels.
void writePng(const fs::path& file) {
    static const unsigned char png[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49,
                                        0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02,
                                        0x00, 0x00, 0x00, 0xF0, 0xCA, 0xEA, 0x34, 0x00, 0x00, 0x00, 0x10, 0x49, 0x44,
                                        0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0x00, 0x47, 0x0C, 0xC8, 0x1C,
                                        0x00, 0x6F, 0xAA, 0x07, 0xF9, 0x80, 0xDC, 0x00, 0x28, 0x00, 0x00, 0x00, 0x00,
                                        0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
}

class OfficeSuite : public ::testing::Test {
protected:
    void SetUp() override {
        if (!suite::built())
            CLINORA_WITHOUT("This build has no office SDK (libreoffice-dev): office automation is off.");
        if (!fs::exists(suite::Options{}.program))
            CLINORA_WITHOUT("LibreOffice is not installed (" + suite::Options{}.program +
                            " is missing): the office suite tests are skipped.");
    }
    // Whatever the classes left running ends with the test, a suite started
    // by a test that failed before it could remember it too.
    void TearDown() override {
        for (pid_t pid : pids_)
            if (pid > 0 && ::kill(pid, 0) == 0) ::kill(pid, SIGKILL);
        rt::endListedGroups();
    }
    // A limit for a loaded machine, not a wait: the suite is used once it answers.
    static suite::Options options() {
        suite::Options o;
        o.startSeconds = 600;
        return o;
    }
    std::shared_ptr<SuiteControl> control() {
        auto c = std::make_shared<SuiteControl>(options());
        controls_.push_back(c);
        return c;
    }
    void remember(const std::shared_ptr<AutomationControl>& c) { pids_.push_back(c->pid()); }

    std::vector<std::shared_ptr<SuiteControl>> controls_;
    std::vector<pid_t> pids_;
};

TEST_F(OfficeSuite, AWorkbookIsFilledFormattedChartedAndSaved) {
    const fs::path dir = tempDir("libro");
    EXCEL x;
    x.WOLE = control();
    ASSERT_TRUE(x.INICIAR()) << x.error;
    remember(x.WOLE);
    ASSERT_GT(x.WOLE->pid(), 0);
    EXPECT_EQ(x.INSTANCIA(), 1);
    ASSERT_TRUE(x.CREARARCHIVO()) << x.error;
    x.NOMBREHOJA(1, "Ventas   ");
    const char* cells[][2] = {{"A1", "Producto"}, {"B1", "Importe"}, {"A2", "Vacuna"}, {"B2", "12.5"},
                              {"A3", "Consulta"}, {"B3", "30"},      {"A4", "Total"},  {"B4", "=SUM(B2:B3)"}};
    for (auto& [at, value] : cells) {
        x.SELECCIONAR(at);
        x.ASIGNAR(value);
    }
    x.SELECCIONAR("A1:B1");
    x.FORMATO("DejaVu Sans", 12, 3, 1, 0, 3);
    x.SELECCIONAR("B2:B4");
    x.FORMATOCELDA("#,##0.00");
    x.SELECCIONAR("A1");
    x.ANCHO(20);
    EXPECT_EQ(x.LEER("B4  "), "42.5");
    x.REEMPLAZAR("Consulta", "Control", 0, 0);
    x.SELECCIONAR("A1:B3");
    x.GRAFICO(51, 2, "Ventas");
    x.ORIGENGRAFICO(1, "A1:B3", 2);
    x.TITULOGRAFICO("Ventas del día");
    EXPECT_EQ(x.CUANTASSERIES(), 1);
    EXPECT_EQ(x.CUANTASHOJAS(), 1);
    EXPECT_TRUE(x.error.empty()) << x.error;
    const std::string ods = (dir / "ventas.ods").string(), xlsx = (dir / "ventas.xlsx").string();
    ASSERT_TRUE(x.GUARDAR(ods)) << x.error;
    ASSERT_TRUE(x.GUARDAR(xlsx)) << x.error;
    x.SALIR();
    EXPECT_FALSE(x.suite());

    const std::string content = entryText(ods, "content.xml");
    EXPECT_TRUE(contains(content, "table:name=\"Ventas\"")) << content;
    EXPECT_TRUE(contains(content, "<text:p>Control</text:p>"));
    EXPECT_TRUE(
        contains(content, "table:formula=\"of:=SUM([.B2:.B3])\" office:value-type=\"float\" office:value=\"42.5\""));
    EXPECT_TRUE(contains(content, "fo:font-weight=\"bold\""));
    EXPECT_TRUE(contains(content, "fo:color=\"#ff0000\""));
    EXPECT_TRUE(contains(content, "<draw:object"));
    EXPECT_TRUE(contains(content, "<text:p>12.50</text:p>"));  // two decimals
    EXPECT_TRUE(contains(content, "number:grouping=\"true\""));
    EXPECT_TRUE(contains(entryText(ods, "Grafico1/content.xml"), "Ventas del día"));

    const std::string sheet = entryText(xlsx, "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(contains(sheet, "<f aca=\"false\">SUM(B2:B3)</f><v>42.5</v>") ||
                contains(sheet, "<f>SUM(B2:B3)</f><v>42.5</v>"))
        << sheet;
    EXPECT_TRUE(contains(entryText(xlsx, "xl/charts/chart1.xml"), "Ventas del día"));
    // The file writer opens what the suite saved.
    EXCEL back;
    ASSERT_TRUE(back.ABRIRARCHIVO(xlsx)) << back.error;
    EXPECT_EQ(back.LEER("A3"), "Control");
    EXPECT_EQ(back.LEER("B2"), "12.5");
}

TEST_F(OfficeSuite, ALetterIsWrittenWithATablePictureAndHeaderAndSaved) {
    const fs::path dir = tempDir("carta");
    const fs::path logo = dir / "logo.png";
    writePng(logo);
    MSWORD w;
    w.WOLE = control();
    ASSERT_TRUE(w.INICIAR()) << w.error;
    remember(w.WOLE);
    ASSERT_TRUE(w.CREARARCHIVO()) << w.error;
    w.FORMATO("DejaVu Serif", 16, 0, 1, 0, 1);
    w.ENVIARTEXTO("Informe de \"vacunas\"\n");
    w.NEGRITA(0);
    w.MEDIDA(10);
    w.ALINEAR(0);
    w.ENVIARTEXTO("Producto\tCantidad\nVacuna\t3\nConsulta\t5\n");
    w.CREARTABLA(1, 3, 1);
    w.ENVIARTEXTO("Atendió: @MEDICO@ ");
    w.INSERTAIMAGEN(logo.string());
    w.REEMPLAZAR("@MEDICO@", "Dra. Pérez", 0, 0);
    w.CABECERA("Clínica \"Clinora\"", 2, "", 9, 0, 0, 0);
    w.CONFPAGINA(7, 1);
    EXPECT_TRUE(w.error.empty()) << w.error;
    const std::string odt = (dir / "informe.odt").string();
    ASSERT_TRUE(w.GUARDAR(odt)) << w.error;
    w.SALIR();

    const std::string content = entryText(odt, "content.xml");
    EXPECT_TRUE(contains(content, "Informe de &quot;vacunas&quot;")) << content;
    EXPECT_TRUE(contains(content, "fo:font-size=\"16pt\" fo:font-weight=\"bold\""));
    EXPECT_TRUE(contains(content, "<table:table "));
    for (const char* cell : {">Producto<", ">Cantidad<", ">Vacuna<", ">3<", ">Consulta<", ">5<"})
        EXPECT_TRUE(contains(content, cell)) << cell;
    EXPECT_FALSE(contains(content, "Producto\tCantidad"));
    EXPECT_TRUE(contains(content, "Atendió: Dra. Pérez"));
    EXPECT_TRUE(contains(content, "<draw:frame"));
    const std::string styles = entryText(odt, "styles.xml");
    EXPECT_TRUE(contains(styles, "Clínica &quot;Clinora&quot;")) << styles;
    EXPECT_TRUE(contains(styles, "style:print-orientation=\"landscape\""));
}

// How long one call may keep the suite busy is the station's "EsperaOrden".
TEST(OfficeSuiteSettings, TheBoundOfACallIsTheStationsEsperaOrden) {
    const fs::path dir = tempDir("espera-orden");
    rt::Settings station((dir / "estacion.ini").string());
    EXPECT_EQ(officeOptionsFromSettings(station).callSeconds, 300);
    for (const auto& [written, seconds] : {std::pair{"45", 45}, std::pair{"0", 0}}) {
        ASSERT_TRUE(station.update("Oficina", "EsperaOrden", written));
        EXPECT_EQ(officeOptionsFromSettings(station).callSeconds, seconds) << written;
    }
}

// The station says where the suite is; a program that is not there leaves
// the automation classes answering nothing and the file writers as they were.
TEST(OfficeSuiteMissing, TheClassesSaySoAndTheFileWritersStillWork) {
    const fs::path dir = tempDir("sin-oficina");
    rt::Settings station((dir / "estacion.ini").string());
    ASSERT_TRUE(station.update("Oficina", "Programa", (dir / "no-existe" / "soffice").string()));
    const suite::Options options = officeOptionsFromSettings(station);
    EXPECT_EQ(options.program, (dir / "no-existe" / "soffice").string());

    MSExcelClass xl;
    auto c = std::make_shared<SuiteControl>(options);
    xl.Init(c, 1, 1, 1);
    EXPECT_EQ(xl.IsRunning(), 0);
    EXPECT_EQ(xl.GetVersion(), 0);
    xl.Assign(1, 1, "nada");
    EXPECT_EQ(xl.Read(), "");
    EXPECT_TRUE(contains(c->error(), "no-existe")) << c->error();

    EXCEL x;
    x.WOLE = std::make_shared<SuiteControl>(options);
    EXPECT_FALSE(x.INICIAR());
    EXPECT_TRUE(contains(x.error, "no existe")) << x.error;
    x.GRAFICO(51, 2, "Hoja1");
    EXPECT_TRUE(contains(x.error, "INICIAR")) << x.error;
    x.SELECCIONAR("B2");
    x.ASIGNAR("Vacuna");
    const std::string xlsx = (dir / "libro.xlsx").string();
    ASSERT_TRUE(x.GUARDAR(xlsx)) << x.error;
    EXCEL back;
    ASSERT_TRUE(back.ABRIRARCHIVO(xlsx)) << back.error;
    EXPECT_EQ(back.LEER("B2"), "Vacuna");

    MSWORD w;
    w.WOLE = std::make_shared<SuiteControl>(options);
    EXPECT_FALSE(w.INICIAR());
    EXPECT_TRUE(contains(w.error, "no existe")) << w.error;
    w.CREARARCHIVO();
    w.ENVIARTEXTO("Sin oficina  ");
    const std::string odt = (dir / "carta.odt").string();
    ASSERT_TRUE(w.GUARDAR(odt)) << w.error;
    EXPECT_TRUE(contains(entryText(odt, "content.xml"), "<text:p>Sin oficina</text:p>"));
}

}  // namespace
}  // namespace clinora::core::office
