// The front desk's printing on a station as its first start leaves it: the
// folders "scripts/run.sh" names in Suite.ini, the report folder filled by
// the start-up, the salesperson the start-up seeds. A saved invoice is
// printed again to PDF from the reprint of issued invoices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/qtview/tests/qt_fixture.hpp"
#include "platform/report/definition.hpp"
#include "platform/report/kit.hpp"
#include "platform/report/output.hpp"
#include "platform/rt/ini.hpp"
#include "platform/ui/notice.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "shell/src/company_name.hpp"
#include "shell/src/frame.hpp"
#include "shell/src/program.hpp"
#include "shell/tests/first_sign_in.hpp"
#include "shell/tests/seed_station.hpp"

namespace clinora::shell {
namespace {

using ui::testing::Screen;
using ui::testing::ScriptDriver;
namespace key = ui::key;

std::string deskPdfText(const std::string& pdf) {
    if (std::system(("pdftotext -layout '" + pdf + "' '" + pdf + ".txt'").c_str()) != 0) return {};
    std::ifstream in(pdf + ".txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class DeskPrinting : public SeedStation {
protected:
    void SetUp() override {
        SeedStation::SetUp();
        qtview::testing::application();
        std::filesystem::create_directories(root + "/fotos");
        nameReports(root + "/reportes");
        before = std::filesystem::current_path();
        std::filesystem::current_path(program);
        resetFrameCalls();
    }
    void TearDown() override {
        std::filesystem::current_path(before);
        SeedStation::TearDown();
    }

    // The station's reports folder, named in Suite.ini for the start.
    void nameReports(const std::string& folder) {
        reports = folder;
        std::filesystem::create_directories(reports);
        writeSuite("RutaDatos=" + datos + "\nReportes=" + reports + "\nFotos=" + root + "/fotos\nCopias=1\n");
    }

    // What the clinic types before its first sale: a patient of the seeded
    // salesperson and a product.
    static void patientAndProduct() {
        const auto add = addRecord;
        add(core::PROCLIML, {{"TIPREG", "1"},
                             {"CODIGO", "C1"},
                             {"NOMBRE", "Ana Pérez"},
                             {"RIF", "V-123"},
                             {"CODVEN", "01"},
                             {"PRECIO", "1"}});
        add(core::INVENTML,
            {{"CODPRO", "P1"}, {"DESCRIP1", "Jarabe tos"}, {"PRECIO1", "100"}, {"IMPPOR", "12"}, {"EXISTENCIA", "5"}});
    }

    // An invoice of two units of P1, paid in cash, saved.
    static ScriptDriver& saveInvoice(ScriptDriver& d) { return keyTwoUnitsPaidInCash(d.accept("?FACT"), "224"); }

    // The saved invoice printed to factura.pdf, its summary closed and the
    // invoice window left for the frame.
    ScriptDriver& invoicePrintedAndLeft(ScriptDriver& d) const {
        return d.expectWindow("Observaciones")
            .accept("?OK")
            .accept("?Target2")
            .accept("?OK")
            .answerFile(root + "/factura.pdf")
            .expectWindow("MuestraResumen")
            .accept("?Salir")
            .expectWindow("FacturacionconCONSULTORIOS_Form")
            .press(key::ESC)
            .answer(rt::BUTTON_YES)
            .expectWindow("Main_Consultorios");
    }

    // From the return window: invoice 000001 picked, returned whole with
    // type CI, up to the PDF output choice.
    static ScriptDriver& invoiceReturnedToPdf(ScriptDriver& d) {
        return d.press(key::F3)
            .expectWindow("SeleccFacturaCompraVentas")
            .accept("?Select")
            .answer(rt::BUTTON_YES)  // "Desea Ud. devolver la factura Nro. 000001"
            .expectWindow("DevolucionCompraVENTAS_Form")
            .accept("?Total")
            .expectWindow("TotalDev_ComprasVentas")
            .type("?CPD:CODDEV", "CI")
            .press(key::TAB)
            .accept("?Accept")
            .expectWindow("Observaciones")
            .accept("?OK")
            .accept("?Target2");  // "PDF"
    }

    // The return printed into `pdf`, and the return window and frame closed.
    static ScriptDriver& returnPrintedInto(ScriptDriver& d, const std::string& pdf) {
        return d.accept("?OK")
            .answer(rt::BUTTON_NO)  // not to the word processor
            .answerFile(pdf)
            .expectWindow("DevolucionCompraVENTAS_Form")
            .press(key::ESC)
            .expectWindow("Main_Consultorios")
            .close();
    }

    std::string reports;
    std::filesystem::path before;
};

TEST_F(DeskPrinting, ASavedInvoiceIsPrintedAgainToPdf) {
    patientAndProduct();
    const std::string pdf = root + "/copia.pdf";
    ScriptDriver d;
    saveInvoice(testing::firstSignIn(d))
        .expectWindow("Observaciones")
        .accept("?OK")
        .accept("?Target2")  // the save prints it at once, to PDF
        .accept("?OK")
        .answerFile(root + "/factura.pdf")
        .expectWindow("MuestraResumen")
        .accept("?Salir")
        .expectWindow("FacturacionconCONSULTORIOS_Form")
        .press(key::ESC)
        .answer(rt::BUTTON_YES)
        .expectWindow("Main_Consultorios");
    reprintFirstInvoiceToPdf(d, pdf).close();
    EXPECT_EQ(RunProgram([] { Main_Consultorios(); }), ProgramEnd::Closed);
    ASSERT_TRUE(d.ok()) << d.account();
    const std::string text = deskPdfText(pdf);
    for (const char* t : {"FACTURA", "Ana Pérez", "Jarabe tos", "224.00"})
        EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
}

// A new station names no return format: the return of a saved invoice prints
// after its output choice with the shipped layout of the reports folder, as
// the invoice does (it showed "No hay formato asignado" and printed nothing).
TEST_F(DeskPrinting, AReturnOfASavedInvoicePrintsWithTheShippedLayout) {
    patientAndProduct();
    const std::string pdf = root + "/devolucion.pdf";
    // The output choice's click below turns the preview off: it starts on,
    // and what the click leaves goes with the test.
    const bool skipped = report::FRB.SkipPreview.exchange(false);
    ScriptDriver d;
    returnPrintedInto(invoiceReturnedToPdf(invoicePrintedAndLeft(saveInvoice(testing::firstSignIn(d)))
                                               .accept("?DevolucionVentas")
                                               .expectWindow("DevolucionCompraVENTAS_Form")
                                               // as a credit sale before it leaves it
                                               .inspect([](const Screen&) { core::GLO.TIPO = "CREDITO"; }))
                          .accept("?Preview"),  // no preview
                      pdf);
    EXPECT_EQ(RunProgram([] { Main_Consultorios(); }), ProgramEnd::Closed);
    report::FRB.SkipPreview = skipped;
    ASSERT_TRUE(d.ok()) << d.account();
    const std::string text = deskPdfText(pdf);
    for (const char* t : {"DEVOLUCIÓN DE FACTURA", "Ana Pérez", "Jarabe tos", "224.00"})
        EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
    // The return of a cash invoice says so.
    EXPECT_TRUE(std::regex_search(text, std::regex("Condición: +CONTADO"))) << text;
    EXPECT_EQ(text.find("CREDITO"), std::string::npos) << text;
    // The VAT base of the document at its rate (the return keeps no
    // withholding base).
    EXPECT_TRUE(std::regex_search(text, std::regex("Base imponible [0-9.]+ %: +200\\.00"))) << text;
}

// The company's name given at the start ("--empresa") is stored once and is
// the one the frame, the company's customer, the parameters window (which
// keeps it read-only) and the printed invoice show.
TEST_F(DeskPrinting, TheCompanysNameGivenAtTheStartIsOnTheInvoice) {
    patientAndProduct();
    setCompanyNameAtStart("Clínica Sol");
    const std::string pdf = root + "/factura.pdf";
    ScriptDriver d;
    saveInvoice(testing::firstSignIn(d)
                    .inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:EMP"), "Clínica Sol"); })
                    .accept("?ParametrosGenerales")
                    .expectWindow("UpdateParameML")
                    .inspect([](const Screen& s) {
                        EXPECT_EQ(s.value("?PAR:NOMBRE"), "Clínica Sol");
                        EXPECT_TRUE(s.control("?PAR:NOMBRE").readOnly || !s.control("?PAR:NOMBRE").enabled);
                    })
                    .close()
                    .expectWindow("Main_Consultorios"))
        .expectWindow("Observaciones")
        .accept("?OK")
        .accept("?Target2")
        .accept("?OK")
        .answerFile(pdf)
        .expectWindow("MuestraResumen")
        .accept("?Salir")
        .expectWindow("FacturacionconCONSULTORIOS_Form")
        .press(key::ESC)
        .answer(rt::BUTTON_YES)
        .expectWindow("Main_Consultorios")
        .close();
    EXPECT_EQ(RunProgram([] { Main_Consultorios(); }), ProgramEnd::Closed);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_TRUE(companyNameAtStart().empty());  // stored once, not again at every start
    const std::string text = deskPdfText(pdf);
    EXPECT_NE(text.find("Clínica Sol"), std::string::npos) << text;
    EXPECT_EQ(text.find("Empresa para Demostración"), std::string::npos) << text;
    data::RecordFile& f = core::PROCLIML.file();
    ASSERT_EQ(f.openOrCreate(), 0);
    core::PRO.clear();
    core::PRO.TIPREG = 1;
    core::PRO.CODIGO = "..........";
    ASSERT_EQ(f.get(core::PRO.KEYPRO01), 0);
    EXPECT_EQ(core::PRO.NOMBRE.get(), "Clínica Sol");
    f.close();
}

// The station's own window names its invoice printer: its "..." opens the
// printer set-up, a PDF file chosen there is kept for the invoices alone (the
// window shows the file), and the saved invoice and its reprint from
// "Imprimir FAC" go into that file without asking for the output again,
// whatever the program's own printer set-up chose earlier; each time a box
// and the frame's status line say where the invoice went.
TEST_F(DeskPrinting, TheStationsInvoicePrinterIsChosenInItsWindow) {
    patientAndProduct();
    const std::string pdf = root + "/impresora-factura.pdf", other = root + "/otra.pdf";
    std::string saved;
    ScriptDriver d;
    saveInvoice(testing::firstSignIn(d)
                    .accept("?ParametrosEstacion")
                    .expectWindow("UpdateParaEstacion")
                    .type("?DCT:ESTACION", "1")
                    .press(key::TAB)
                    .chooseTab("?TabVentas")
                    // What the set-up dialog will choose.
                    .inspect([&](const Screen&) {
                        report::setChosenPrinter({"", pdf, 1});
                    })
                    .accept("?Impresora:IMPFACTURA")
                    .answerPrinter(true)
                    .inspect([&](const Screen& s) { EXPECT_EQ(s.value("?DCT:IMPFACTURA"), "PDF: " + pdf); })
                    .accept("?OK")
                    .expectWindow("Main_Consultorios")
                    // The program's own printer set-up ("Configurar impresora") chose another file.
                    .inspect([&](const Screen&) {
                        report::setChosenPrinter({"", other, 1});
                    }))
        .expectWindow("Observaciones")
        .accept("?OK")
        .answer(rt::BUTTON_OK)  // where the invoice went
        .expectWindow("MuestraResumen")
        .inspect([&](const Screen&) {
            EXPECT_EQ(ui::LastNotice(), "PDF guardado en " + pdf);
            saved = deskPdfText(pdf);
            std::filesystem::remove(pdf);
        })
        .accept("?Salir")
        .expectWindow("FacturacionconCONSULTORIOS_Form")
        .press(key::ESC)
        .answer(rt::BUTTON_YES)
        .expectWindow("Main_Consultorios")
        .accept("?ReimprimeFacturas")
        .expectWindow("ReimprimeFactura_SER_Brw")
        .accept("?Mostrar:FAC")
        .choose("?Browse:1", 1)
        .accept("?ImprimirFAC")
        .answer(rt::BUTTON_YES)
        .answer(rt::BUTTON_NO)  // no preview
        .answer(rt::BUTTON_OK)  // where the invoice went
        .expectWindow("ReimprimeFactura_SER_Brw")
        .accept("?Close")
        .expectWindow("Main_Consultorios")
        .close();
    EXPECT_EQ(RunProgram([] { Main_Consultorios(); }), ProgramEnd::Closed);
    ASSERT_TRUE(d.ok()) << d.account();
    const std::string reprinted = deskPdfText(pdf);
    for (const std::string& text : {saved, reprinted})
        for (const char* t : {"FACTURA", "Ana Pérez", "224.00"})
            EXPECT_NE(text.find(t), std::string::npos) << t << text;
    EXPECT_FALSE(std::filesystem::exists(other));
    EXPECT_EQ(rt::getIni("Sistemas", "impfacPuerto", "", program + "/Suite.ini"), pdf);
    const auto boxes = d.messages();
    EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(),
                            [&](const auto& m) { return m.text == "El documento se guardó en el archivo PDF|" + pdf; }),
              2);
}

// The station's window names the shipped invoice layout, picked with its
// "...": the invoice saved then prints its company-name line in Arial
// (Liberation Sans), as a station on the stock layout does.
TEST_F(DeskPrinting, TheStockInvoiceLayoutPickedInTheStationsWindowPrintsItsCompanyLineInArial) {
    patientAndProduct();
    const std::string pdf = root + "/factura-stock.pdf", layout = reports + "/Factura.rpt";
    ScriptDriver d;
    saveInvoice(testing::firstSignIn(d)
                    .accept("?ParametrosEstacion")
                    .expectWindow("UpdateParaEstacion")
                    .type("?DCT:ESTACION", "1")
                    .press(key::TAB)
                    .chooseTab("?TabVentas")
                    .accept("?Buscar:FACTURA")
                    .answerFile(layout)
                    .inspect([&](const Screen& s) { EXPECT_EQ(s.value("?DCT:FACTURA"), layout); })
                    .accept("?OK")
                    .expectWindow("Main_Consultorios"))
        .expectWindow("Observaciones")
        .accept("?OK")
        .accept("?Target2")
        .accept("?OK")
        .answerFile(pdf)
        .expectWindow("MuestraResumen")
        .accept("?Salir")
        .expectWindow("FacturacionconCONSULTORIOS_Form")
        .press(key::ESC)
        .answer(rt::BUTTON_YES)
        .expectWindow("Main_Consultorios")
        .close();
    EXPECT_EQ(RunProgram([] { Main_Consultorios(); }), ProgramEnd::Closed);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(rt::getIni("Sistemas", "factura", "", program + "/Suite.ini"), layout);
    const std::string text = deskPdfText(pdf);
    for (const char* t : {"FACTURA", "Ana Pérez", "224.00"}) EXPECT_NE(text.find(t), std::string::npos) << t << text;
    const std::string fonts = pdf + ".fonts";
    ASSERT_EQ(std::system(("pdffonts '" + pdf + "' > '" + fonts + "'").c_str()), 0);
    std::ifstream in(fonts);
    std::stringstream list;
    list << in.rdbuf();
    EXPECT_NE(list.str().find("LiberationSans-Bold"), std::string::npos) << list.str();
}

// A reports folder far past 125 characters (a long home or shared folder):
// the return format the station's window names there is kept whole, in the
// window, the settings file and the globals, and the return of a saved
// invoice prints with it, not with a cut name that is no file.
TEST_F(DeskPrinting, AReturnFormatInALongReportsFolderIsTheOnePrinted) {
    nameReports(root + "/" + std::string(150, 'r'));
    patientAndProduct();
    const std::string pdf = root + "/propia.pdf", layout = reports + "/Propia.rpt";
    // The output choice asks for no preview, whatever an earlier test left.
    const bool skipped = report::FRB.SkipPreview.exchange(true);
    ScriptDriver d;
    saveInvoice(testing::firstSignIn(d)
                    // The station's own layout: the shipped one with a line of its own.
                    .inspect([&](const Screen&) {
                        report::Definition def;
                        std::string error;
                        ASSERT_TRUE(report::loadDefinition(reports + "/DevolucionFactura.rpt", def, error)) << error;
                        report::Band& first = def.bands.at(0);
                        report::Object mark;
                        mark.text = "FORMATO PROPIO";
                        mark.y = first.height;  // below what the band shows
                        mark.width = 60;
                        mark.height = 5;
                        first.height += 6;
                        first.objects.push_back(mark);
                        ASSERT_TRUE(report::saveDefinition(layout, def, error)) << error;
                    })
                    .accept("?ParametrosEstacion")
                    .expectWindow("UpdateParaEstacion")
                    .type("?DCT:ESTACION", "1")
                    .press(key::TAB)
                    .chooseTab("?TabVentas")
                    .accept("?Buscar:DEVOLUCIONFACTURA")
                    .answerFile(layout)
                    .inspect([&](const Screen& s) { EXPECT_EQ(s.value("?DCT:DEVOLUCIONFACTURA"), layout); })
                    .accept("?OK")
                    .expectWindow("Main_Consultorios"));
    returnPrintedInto(
        invoiceReturnedToPdf(
            invoicePrintedAndLeft(d).accept("?DevolucionVentas").expectWindow("DevolucionCompraVENTAS_Form")),
        pdf);
    EXPECT_EQ(RunProgram([] { Main_Consultorios(); }), ProgramEnd::Closed);
    report::FRB.SkipPreview = skipped;
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(rt::getIni("Sistemas", "devolucionfactura", "", program + "/Suite.ini"), layout);
    EXPECT_EQ(core::DCT.DEVOLUCIONFACTURA.str(), layout);
    const std::string text = deskPdfText(pdf);
    for (const char* t : {"FORMATO PROPIO", "DEVOLUCIÓN DE FACTURA", "Ana Pérez", "224.00"})
        EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
}

// The report administrator rewrites the report-menu file and asks the frame
// to make its report items again: every heading keeps its reports.
TEST_F(DeskPrinting, TheReportMenuKeepsItsReportsAfterTheAdministrator) {
    auto booksShown = [](const Screen& s) {
        int shown = 0;
        const int books = s.control("?MenuReporte1018").id;
        for (const auto& c : s.state().controls)
            if (c.type == ui::ControlType::MenuItem && c.parent == books && s.state().shown(c.id)) ++shown;
        return shown;
    };
    ScriptDriver d;
    testing::firstSignIn(d)
        .inspect([&](const Screen& s) {
            EXPECT_EQ(s.control("?MenuReporte1018").text, "Ventas - CxC - Libros");
            EXPECT_EQ(booksShown(s), 4);
        })
        .accept("?DisenoFormatos")
        .expectWindow("Administrador_Formatos")
        .accept("?Close")
        .answer(rt::BUTTON_OK)  // "Proceso finalizado."
        .expectWindow("Main_Consultorios")
        .inspect([&](const Screen& s) { EXPECT_EQ(booksShown(s), 4); })
        .close();
    EXPECT_EQ(RunProgram([] { Main_Consultorios(); }), ProgramEnd::Closed);
    ASSERT_TRUE(d.ok()) << d.account();
}

}  // namespace
}  // namespace clinora::shell
