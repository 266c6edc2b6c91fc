// Report procedures run end to end: the output choice, the definition's
// type, the rows of the view into a PDF or a text file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "platform/odt/testsupport/read_zip.hpp"
#include "platform/report/definition.hpp"
#include "platform/report/designer.hpp"
#include "platform/report/output.hpp"
#include "platform/report/word.hpp"
#include "platform/ui/notice.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "reports/framework/defaults.hpp"
#include "reports/framework/dispatch.hpp"
#include "reports/framework/frame.hpp"
#include "reports/sales_reports/sales_reports.hpp"
#include "reports/tests/framework_fixture.hpp"

namespace clinora::reports {
namespace {

using report::FRB;
using ui::testing::ScriptDriver;

class ReportRun : public testing::ReportStation {
protected:
    void SetUp() override {
        ReportStation::SetUp();
        ASSERT_EQ(InstallDefaultDefinitions(reportsDir), int(defaultDefinitions().size()));
        addParty(1, "C001", "Ana Muñoz", "V-123");
        addParty(1, "C002", "Luis Pérez");
        addParty(1, "..........", "Reservado");
        addParty(0, "P001", "Droguería Central");
        FRB.ReportSearchPath = reportsDir;
        FRB.ReportFileName = "Clientes.rpt";
        FRB.ReportEditAction = 0;
    }
    // Chooses the button of a target in the choice window, no preview.
    static ScriptDriver& chooseFile(ScriptDriver& d, const char* target, const std::string& file) {
        return d.accept(target).accept("?Preview").accept("?OK").answerFile(file);
    }
};

TEST_F(ReportRun, CustomersListingToPdfAndText) {
    const std::string pdf = root + "/clientes.pdf", txt = root + "/clientes.txt";
    {
        ScriptDriver d;
        chooseFile(d, "?Target2", pdf);
        CLIENTES();
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(ui::GlobalResponse, ui::RequestCompleted);
        EXPECT_TRUE(FRB.SkipPreview);  // kept for the next report
        ASSERT_EQ(d.fileRequests().size(), 1u);
        EXPECT_EQ(d.fileRequests()[0].defaultName, "Clientes.pdf");
        EXPECT_EQ(ui::LastNotice(), "PDF guardado en " + pdf);
    }
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + pdf + ".txt'").c_str()), 0);
    const std::string fromPdf = read(pdf + ".txt");
    for (const char* t :
         {"Clínica Las Acacias", "Listado de Clientes", "Ana Muñoz", "V-123", "Luis Pérez", "Página 1 de 1"})
        EXPECT_NE(fromPdf.find(t), std::string::npos) << t << "\n" << fromPdf;
    EXPECT_EQ(fromPdf.find("Reservado"), std::string::npos);
    EXPECT_EQ(fromPdf.find("Droguería"), std::string::npos);

    // The choice is kept per report type; the text file the same rows.
    EXPECT_EQ(settings().fetch("Clientes", "Target:Selected"), "2");
    FRB.ReportFileName = "Clientes.rpt";
    ScriptDriver d;
    d.inspect([](const ui::testing::Screen& s) { EXPECT_EQ(s.value("?Targets"), "2"); });
    d.accept("?Target3").accept("?OK").answerFile(txt);
    CLIENTES();
    ASSERT_TRUE(d.ok()) << d.account();
    const std::string text = read(txt);
    EXPECT_NE(text.find("Ana Muñoz"), std::string::npos) << text;
    EXPECT_NE(text.find("Total registros:     2"), std::string::npos) << text;
}

// The preview's "Imprimir" on the printer set-up's "print to file": the
// pages go to the PDF the dialog named (a printer of its own was used).
TEST_F(ReportRun, PreviewPrintedToTheFileThePrinterSetUpChose) {
    const std::string pdf = root + "/impreso.pdf";
    report::setChosenPrinter({"", pdf, 1});  // what the Qt set-up leaves on "print to file"
    ScriptDriver d;
    d.accept("?Target1").accept("?OK").expectWindow("PrintPreview").accept("?PrintItem").answerPrinter(true);
    CLIENTES();
    report::setChosenPrinter({});
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_TRUE(d.messages().empty()) << d.messages()[0].text;
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + pdf + ".txt'").c_str()), 0);
    EXPECT_NE(read(pdf + ".txt").find("Ana Muñoz"), std::string::npos);
}

TEST_F(ReportRun, RefusalsLeaveNothingProcessed) {
    // Cancelled choice: no file, response 2.
    {
        ScriptDriver d;
        d.accept("?Cancel");
        CLIENTES();
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(ui::GlobalResponse, ui::RequestCancelled);
        EXPECT_TRUE(d.fileRequests().empty());
    }
    // Leaving the preview without printing produces nothing; the zoom starts at 130.
    {
        core::GLO.DEFAULTZOOM = 0;
        ScriptDriver d;
        d.accept("?Target2").accept("?OK").expectWindow("PrintPreview").accept("?Exit");
        CLIENTES();
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(core::GLO.DEFAULTZOOM, 130);
        EXPECT_TRUE(d.fileRequests().empty());
    }
    // A definition of another type.
    {
        FRB.ReportFileName = "Proveedores.rpt";
        ScriptDriver d;
        d.accept("?Target2").accept("?OK").answer(rt::BUTTON_OK);
        CLIENTES();
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(ui::GlobalResponse, ui::RequestCancelled);
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].title, "Different report type");
        EXPECT_EQ(d.messages()[0].text, reportsDir +
                                            "\\Proveedores.rpt File contain report of type \"Proveedores\". "
                                            "Required report type: \"Clientes\"!");
        EXPECT_EQ(d.beeps(), 1);
    }
    // No rows: the definition's filter keeps every customer out.
    {
        report::Definition def;
        std::string error;
        ASSERT_TRUE(report::loadDefinition(reportsDir + "/Clientes.rpt", def, error));
        def.filter = "PRO:CODIGO = 'X'";
        ASSERT_TRUE(report::saveDefinition(reportsDir + "/Vacio.rpt", def, error));
        FRB.ReportFileName = "Vacio.rpt";
        ScriptDriver d;
        d.accept("?Target2").accept("?OK").answer(rt::BUTTON_OK);
        CLIENTES();
        ASSERT_TRUE(d.ok()) << d.account();
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].text.find("Listado de Clientes"), 0u);
        EXPECT_NE(d.messages()[0].text.find("No se encontraron registros."), std::string::npos);
        EXPECT_TRUE(d.fileRequests().empty());
    }
    // A second design while one is open is ignored without a word.
    {
        FRB.DesktopThread = 77;
        FRB.ReportEditAction = 1;
        ScriptDriver d;
        CLIENTES();
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(FRB.ReportEditAction, 0);
        EXPECT_EQ(FRB.DesktopThread, 77);
        EXPECT_TRUE(d.messages().empty());
    }
}

// The box of a definition of another type in the words of the shipped
// language file, its pieces joined as in English.
TEST_F(ReportRun, AnotherTypesDefinitionIsToldInTheLanguageFilesWords) {
    report::setLanguageFile(
        (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "bin" / report::kLanguageFileName)
            .string());
    FRB.ReportFileName = "Proveedores.rpt";
    ScriptDriver d;
    d.accept("?Target2").accept("?OK").answer(rt::BUTTON_OK);
    CLIENTES();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(ui::GlobalResponse, ui::RequestCancelled);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].title, "Tipo de reporte diferente");
    EXPECT_EQ(d.messages()[0].text, reportsDir +
                                        "\\Proveedores.rpt contiene un reporte del tipo \"Proveedores\". "
                                        "Tipo de reporte requerido: \"Clientes\"!");
}

// The design action hands the designer the definition (or a new one of the
// procedure's type) with the catalogue; saving answers RequestCompleted and
// a designer closed without saving RequestCancelled.
TEST_F(ReportRun, DesignOpensTheDesignerOnTheDefinition) {
    std::vector<report::DesignRequest> seen;
    bool saveIt = true;
    report::setDesigner([&](report::DesignRequest& r) {
        seen.push_back(r);
        if (!saveIt) return false;
        r.definition.name = "Clientes por zona";
        std::string error;
        return report::saveDefinition(r.file, r.definition, error);
    });
    struct Reset {
        ~Reset() { report::setDesigner({}); }
    } reset;
    struct Case {
        std::string file;
        bool save;
        int response;
    };
    for (const Case& c : {Case{"Clientes.rpt", true, ui::RequestCompleted}, Case{"", true, ui::RequestCompleted},
                          Case{"", false, ui::RequestCancelled}}) {
        seen.clear();
        saveIt = c.save;
        FRB.ReportFileName = c.file;
        FRB.ReportEditAction = 1;
        ScriptDriver d;
        CLIENTES();
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_TRUE(d.messages().empty());
        EXPECT_EQ(ui::GlobalResponse, c.response) << c.file;
        EXPECT_EQ(FRB.DesktopThread, 0);
        ASSERT_EQ(seen.size(), 1u);
        const report::DesignRequest& r = seen[0];
        EXPECT_EQ(r.definition.type, "Clientes");
        EXPECT_EQ(r.catalogue.rfind("@ProcessedFiles|1|0|Clientes||", 0), 0u) << r.catalogue.substr(0, 60);
        EXPECT_NE(r.catalogue.find("|PRO:CODIGO|"), std::string::npos);
        EXPECT_EQ(r.isNew, c.file.empty());
        if (c.file.empty()) {
            EXPECT_EQ(r.definition.name, "New report");
            // Not written until the designer saves it.
            EXPECT_EQ(std::filesystem::exists(r.file), c.save) << r.file;
        } else {
            EXPECT_EQ(r.definition.name, "Listado de Clientes");
            report::Definition back;
            std::string error;
            ASSERT_TRUE(report::loadDefinition(r.file, back, error)) << error;
            EXPECT_EQ(back.name, "Clientes por zona");
        }
    }
}

// The word-processor question: Yes sends the pages to an .odt file opened
// with the desktop's program and nothing else; No goes on to the chosen
// output; the answer becomes the next default; the switch turns it off.
TEST_F(ReportRun, WordQuestionSendsThePagesToTheWordProcessor) {
    std::vector<std::string> opened;
    report::setFileOpener([&](const std::string& f) {
        opened.push_back(f);
        return true;
    });
    struct Reset {
        ~Reset() { report::setFileOpener({}); }
    } reset;
    ReportSetup s = customerMasterSetup();
    s.wordQuestion = true;
    const std::string txt = root + "/palabra.txt";
    {
        ScriptDriver d;
        d.accept("?Target3").accept("?Preview").accept("?OK").answer(rt::BUTTON_YES);
        const RunOutcome out = RunReportProcedure(s);
        ASSERT_TRUE(d.ok()) << d.account();
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].title, "Exportar páginas a Word");
        EXPECT_EQ(d.messages()[0].defaultButton, unsigned(rt::BUTTON_YES));
        EXPECT_TRUE(d.fileRequests().empty());  // nothing else happens
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(out.outputFile, opened[0]);
        const auto entries = odt::testing::readZip(opened[0]);
        const auto* content = odt::testing::entry(entries, "content.xml");
        ASSERT_NE(content, nullptr);
        EXPECT_NE(content->data.find("Ana Muñoz"), std::string::npos);
        EXPECT_NE(content->data.find("Listado de Clientes"), std::string::npos);
    }
    {
        ScriptDriver d;
        d.accept("?Target3").accept("?OK").answer(rt::BUTTON_NO).answerFile(txt);
        RunReportProcedure(s);
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(d.messages()[0].defaultButton, unsigned(rt::BUTTON_YES));
        EXPECT_NE(read(txt).find("Luis Pérez"), std::string::npos);
        EXPECT_EQ(opened.size(), 1u);
    }
    {
        ScriptDriver d;
        d.accept("?Target3").accept("?OK").answer(rt::BUTTON_NO).answerFile(txt);
        RunReportProcedure(s);
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(d.messages()[0].defaultButton, unsigned(rt::BUTTON_NO));  // the last answer
    }
    ASSERT_TRUE(settings().update("ReportKit", "WinwordPreviewEnable", "No"));
    {
        ScriptDriver d;
        d.accept("?Target3").accept("?OK").answerFile(txt);
        RunReportProcedure(s);
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_TRUE(d.messages().empty());
    }
}

// A reports folder far past 80 characters (a long home folder), named as
// the menu names it (folder and file) and as the print formats do (the
// whole path in the file name): the definition there prints.
TEST_F(ReportRun, ADefinitionInALongReportsFolderPrints) {
    const std::string folder = root + "/" + std::string(150, 'r');
    std::filesystem::create_directories(folder);
    ASSERT_EQ(InstallDefaultDefinitions(folder), int(defaultDefinitions().size()));
    struct Case {
        std::string path, file;
    } cases[] = {{folder, "Clientes.rpt"}, {"", folder + "\\Clientes.rpt"}};
    bool preview = true;  // the choice keeps it off for the next run
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + "|" + c.file);
        const std::string txt = root + "/largo.txt";
        std::filesystem::remove(txt);
        FRB.ReportSearchPath = c.path;
        FRB.ReportFileName = c.file;
        ScriptDriver d;
        d.accept("?Target3");
        if (std::exchange(preview, false)) d.accept("?Preview");
        d.accept("?OK").answerFile(txt);
        CLIENTES();
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_TRUE(d.messages().empty()) << d.messages()[0].text;
        EXPECT_NE(read(txt).find("Ana Muñoz"), std::string::npos);
    }
}

TEST_F(ReportRun, MenuCodeRunsTheListingOnItsOwnThread) {
    const std::string txt = root + "/menu.txt";
    ScriptDriver d;
    d.accept("?Target3").accept("?Preview").accept("?OK").answerFile(txt);
    PROCESOS("15");
    WaitForReports();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_NE(read(txt).find("Luis Pérez"), std::string::npos);
}

TEST_F(ReportRun, FormatQueueChoosesThePrinterOfTheDefinition) {
    auto& q = core::DCT.COLAFORMATOS;
    q.free();
    auto add = [&](const char* format, const char* printer, const char* port, const char* copies) {
        core::FormatRow r;
        r.FORMATO = format, r.IMPRESORA = printer, r.PUERTO = port, r.COPIA = copies;
        q.add(r);
    };
    add("Factura.rpt", "", "LPT1", "1");       // no printer: passed over
    add("Factura.rpt", "Epson", "LPT2", "2");  // the one taken
    add("Factura.rpt", "Otra", "LPT3", "3");
    add("Recibo.rpt", "HP", "", "1");  // found, with no port
    const std::string folder = "C:\\Reportes";
    FormatPrinter p = formatPrinter(folder + "\\Factura.rpt", folder);
    EXPECT_TRUE(p.found);
    EXPECT_EQ(p.printer + "|" + p.port + "|" + std::to_string(p.copies), "Epson|LPT2|2");
    p = formatPrinter(folder + "\\Recibo.rpt", folder);
    EXPECT_TRUE(p.found && p.port.empty());
    EXPECT_FALSE(formatPrinter("D:\\Otros\\Factura.rpt", folder).found);  // another folder's file
    for (int i = 0; i < 40; ++i) add("X.rpt", "", "", "");
    add("Tarde.rpt", "HP", "LPT1", "1");  // past the fortieth row
    EXPECT_FALSE(formatPrinter(folder + "\\Tarde.rpt", folder).found);
    q.free();
}

TEST(ReportFileName, OneBackslashBetweenFolderAndFile) {
    struct Case {
        const char *path, *file, *expected;
    } cases[] = {
        {"C:\\rep", "a.rpt", "C:\\rep\\a.rpt"},
        {"C:\\rep\\", "a.rpt", "C:\\rep\\a.rpt"},
        {"", "a.rpt", "a.rpt"},
        {"C:\\rep", "", ""},
        {"C:\\rep  ", "a.rpt  ", "C:\\rep\\a.rpt"},
    };
    for (const Case& c : cases) EXPECT_EQ(reportFileName(c.path, c.file), c.expected) << c.path << "|" << c.file;
}

}  // namespace
}  // namespace clinora::reports
