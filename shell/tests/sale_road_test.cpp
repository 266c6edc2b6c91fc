// The sale of a new station, from the frame: the station set up with its
// fiscal printer through its settings window (the simulator on a
// pseudo-terminal, the station's COM1 pointed at it), an appointment booked
// and confirmed in the day's book and invoiced with its "Facturar", a product
// line added, paid in the payment window, fiscalised on the simulator, and
// its copy printed to PDF in the shipped format from the reprint of issued
// invoices.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/medical/calendario.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "platform/qtview/tests/qt_fixture.hpp"
#include "platform/rt/process.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "shell/src/clinic/calendar.hpp"
#include "shell/src/frame.hpp"
#include "shell/src/program.hpp"
#include "shell/tests/first_sign_in.hpp"
#include "shell/tests/seed_station.hpp"

namespace clinora::shell {
namespace {

using ui::testing::Screen;
using ui::testing::ScriptDriver;
namespace key = ui::key;

std::string readAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The bytes the simulator's log shows coming in ("in  02 21 ..." lines).
std::string received(const std::string& log) {
    std::istringstream lines(log);
    std::string line, bytes;
    while (std::getline(lines, line)) {
        if (line.rfind("in  ", 0) != 0) continue;
        std::istringstream hex(line.substr(4));
        std::string b;
        while (hex >> b) bytes += char(std::stoi(b, nullptr, 16));
    }
    return bytes;
}

class SaleRoad : public SeedStation {
protected:
    void SetUp() override {
        SeedStation::SetUp();
        qtview::testing::application();  // the program's, for the pages and their PDF
        reports = root + "/reportes";
        std::filesystem::create_directories(reports);
        link = program + "/ttyFISCAL";
        log = root + "/fiscal.log";
        // The station's COM1 is named in its window; the bridge reads the settings of its folder.
        writeSuite("RutaDatos=" + datos + "\nReportes=" + reports + "\nIVAA=16\nIVAB=8\nIVAC=12\n");
        before = std::filesystem::current_path();
        std::filesystem::current_path(program);
        resetFrameCalls();
    }
    void TearDown() override {
        std::filesystem::current_path(before);
        if (simulator.pid > 0) {
            ::kill(simulator.pid, SIGTERM);
            ::waitpid(simulator.pid, nullptr, 0);
        }
        SeedStation::TearDown();
    }

    // The printer: the simulator on a terminal of its own, reached by its link.
    void startPrinter(const std::string& fault, int answers = -1) {
        const std::string sim =
            (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "bin" / "fiscalsim").string();
        rt::LaunchOptions o;
        o.wait = false;
        simulator =
            rt::launch({sim, "--model", "20", "--country", "58", "--link", link, "--log", log, "--serial", "SIM0000020",
                        "--last-invoice", "122", "--fault", fault, "--stop-after", std::to_string(answers)},
                       o);
        ASSERT_TRUE(simulator.started) << simulator.error;
        // Its link is there once it listens; a simulator that ends before is a failure, not a wait.
        int status = 0;
        for (int i = 0; i < 6000 && !std::filesystem::exists(link); ++i) {
            ASSERT_EQ(::waitpid(simulator.pid, &status, WNOHANG), 0) << "fiscalsim ended: " << status;
            ::usleep(10000);
        }
        ASSERT_TRUE(std::filesystem::exists(link));
    }

    // The station's fiscal printer as its window sets it: the model, the
    // maker's library or the simulator, and the device of COM1.
    struct Printer {
        const char* model = "20";
        int kind = 2;  // 1 the maker's library, 2 the simulator
        std::string device;
        std::vector<std::string> warnings;  // what the window's OK tells
    };

    // The first sign-in of the demonstration user, and the station's number
    // and fiscal printer (on COM1 at 9600) set in its settings window.
    static ScriptDriver& signInAndSetUpStation(ScriptDriver& d, const Printer& p) {
        testing::firstSignIn(d)
            .accept("?ParametrosEstacion")
            .expectWindow("UpdateParaEstacion")
            .type("?DCT:ESTACION", "1")
            .press(key::TAB)
            .chooseTab("?TabFiscal")
            .accept("?GLO:IMPFISCAL")
            .type("?CFI:MODELOIMPFISCAL", p.model)
            .press(key::TAB)
            .choose("?CFI:PUERTOSERIAL", 1)
            .choose("?CFI:BAUDIOS", 7)
            .choose("?ImpresoraFiscal", p.kind)
            .type("?PuertoDispositivo", p.device)
            .inspect([p](const Screen& s) {
                EXPECT_EQ(s.value("?CFI:PUERTOSERIAL"), "0");  // COM1
                EXPECT_EQ(s.value("?CFI:BAUDIOS"), "6");       // 9600
                // Said before it is saved, too.
                EXPECT_EQ(s.control("?AvisoFiscal").text,
                          p.warnings.empty()
                              ? std::string(p.kind == 2
                                                ? "Simulador: los documentos que imprima no tienen ningún valor fiscal."
                                                : "")
                              : p.warnings[0]);
            })
            .accept("?OK");
        for (std::size_t i = 0; i < p.warnings.size(); ++i) d.answer(rt::BUTTON_OK);
        return d.expectWindow("Main_Consultorios");
    }
    ScriptDriver& signInAndSetUpStation(ScriptDriver& d) { return signInAndSetUpStation(d, {"20", 2, link, {}}); }

    // An invoice of two syrups for C1 from the frame's "FACT", paid in cash;
    // `answers` message boxes come while it is saved and printed.
    static ScriptDriver& invoiceTwoSyrups(ScriptDriver& d, const char* paid, int answersOnOpen, int answersOnSave) {
        d.accept("?FACT");
        for (int i = 0; i < answersOnOpen; ++i) d.answer(rt::BUTTON_OK);
        keyTwoUnitsPaidInCash(d, paid).expectWindow("Observaciones").accept("?OK");
        for (int i = 0; i < answersOnSave; ++i) d.answer(rt::BUTTON_OK);
        return d.expectWindow("MuestraResumen")
            .accept("?Salir")
            .expectWindow("FacturacionconCONSULTORIOS_Form")
            .press(key::ESC)
            .answer(rt::BUTTON_YES)
            .expectWindow("Main_Consultorios");
    }

    // The stored invoices' fiscal number and serial, in the order of their numbers.
    static std::vector<std::string> storedInvoices() {
        std::vector<std::string> out;
        data::RecordFile& h = core::CPDOCUML.file();
        EXPECT_EQ(h.openOrCreate(), 0);
        h.set();
        while (h.next() == 0)
            if (core::CPD.TIPTRAN.get() == "FAC")
                out.push_back(core::CPD.NUMREF.get() + "|" + std::to_string(core::CPD.COM_FISCAL) + "|" +
                              core::CPD.MODELOIMP.get() + "|" + core::CPD.SERIALIMP.get());
        h.close();
        std::sort(out.begin(), out.end());
        return out;
    }

    // What a clinic enters before its first sale: the patient, the
    // specialist, the consultation and a product, the warehouse, the day open
    // in the book.
    static void masterData() {
        const auto add = addRecord;
        add(core::PROCLIML, {{"TIPREG", "1"},
                             {"CODIGO", "C1"},
                             {"NOMBRE", "Ana Pérez"},
                             {"RIF", "V-123"},
                             {"CODVEN", "01"},
                             {"PRECIO", "1"}});
        add(core::VENDEDORES, {{"CODVEN", "01"}, {"NOMBRE", "Caja"}});
        add(core::ALMACEN, {{"CODIGO", "01"}, {"NOMBRE", "Principal"}});
        add(core::SERVIDORES, {{"CODSER", "DR1"}, {"NOMBRE", "Dra. Ruiz"}});
        add(core::INVENTML, {{"CODPRO", "S1"},
                             {"DESCRIP1", "Consulta"},
                             {"TIPINV", "1"},
                             {"PRECIO1", "250"},
                             {"USASERVIDOR", "1"},
                             {"EXENTO", "1"}});
        add(core::INVENTML,
            {{"CODPRO", "P1"}, {"DESCRIP1", "Jarabe tos"}, {"PRECIO1", "100"}, {"IMPPOR", "16"}, {"EXISTENCIA", "5"}});
        add(core::CALENDARIO, {{"FECHA", std::to_string(rt::today())}});
    }

    std::string reports, link, log;
    std::filesystem::path before;
    rt::LaunchResult simulator;
};

TEST_F(SaleRoad, AnInvoiceOfTheNewStationIsFiscalisedAndItsCopyPrinted) {
    startPrinter("none");
    masterData();
    const std::string pdf = root + "/factura.pdf";
    // The demonstration user's book is the month of the specialists; today's cell opens the day.
    const int cell = rt::today() - monthGridFirst(rt::today());
    const std::string todayCell = "?WEEK" + std::to_string(cell / 7 + 1) + "DAY" + std::to_string(cell % 7 + 1);
    ScriptDriver d;
    signInAndSetUpStation(d)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:FISCAL"), "Simulador fiscal (modelo 20)"); })
        // The appointment, booked and confirmed in the book, and its invoice.
        .accept("?BUTTON9")
        .expectWindow("ShowCalendar")
        .focus(todayCell)
        .press(key::MOUSE_RIGHT)
        .accept("?DayMenu:Detalle del dia")
        .expectWindow("Citas_src")
        .accept("?Insert")
        .expectWindow("Update_Citas")
        .type("?CIT:CODIGO", "C1")
        .type("?CIT:CODSER", "DR1")
        .type("?CIT:CODPRO", "S1")
        .accept("?CIT:SITCITA:3")  // "Confirmada"
        .accept("?OK")
        .expectWindow("Citas_src")
        .choose("?List", 1)
        .accept("?Facturar")
        .expectWindow("SelectDepostio")  // the user works in no fixed warehouse
        .choose("?List", 1)
        .accept("?Select")
        .expectWindow("FacturacionconCONSULTORIOS_Form")
        .inspect([](const Screen& s) {
            const auto& rows = s.control("?BROWSE:2").rows;
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0].at(0), "S1");
        })
        .focus("?BROWSE:2")
        .accept("?INSERT:3")
        .expectWindow("MovimientoINFO_Frm")
        .type("?DET:CODPRO", "P1")
        .press(key::TAB)
        .type("?DET:CANTIDAD", "2")
        .press(key::TAB)
        .press(key::TAB)  // no discount: the line is taken
        .expectWindow("MovimientoINFO_Frm")
        .press(key::ESC)
        .expectWindow("TotalFac")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?CPD:MONTOTOT"), "482.00"); })
        .press(key::TAB)
        .type("?CPD:MONTOPAG", "482")
        .press(key::TAB)
        .expectWindow("DetallePagoFAC")
        .accept("?ACEPTAR")
        .expectWindow("TotalFac")
        .accept("?ACEPTAR")
        .expectWindow("Observaciones")
        .accept("?OK")
        .expectWindow("MuestraResumen")
        .accept("?Salir")
        .expectWindow("FacturacionconCONSULTORIOS_Form")
        .press(key::ESC)
        .answer(rt::BUTTON_YES)
        .expectWindow("Citas_src")
        .accept("?Close")
        .expectWindow("ShowCalendar")
        .close()
        // Its copy, from the reprint of issued invoices, to PDF.
        .expectWindow("Main_Consultorios");
    reprintFirstInvoiceToPdf(d, pdf).close();
    EXPECT_EQ(RunProgram([] { Main_Consultorios(); }), ProgramEnd::Closed);
    ASSERT_TRUE(d.ok()) << d.account();

    // The stored invoice carries the printer's number, model and serial.
    data::RecordFile& h = core::CPDOCUML.file();
    ASSERT_EQ(h.openOrCreate(), 0);
    std::string number;
    h.set();
    while (h.next() == 0)
        if (core::CPD.TIPTRAN.get() == "FAC") {
            number = core::CPD.NUMREF.get();
            EXPECT_EQ(core::CPD.COM_FISCAL, 123);
            EXPECT_EQ(core::CPD.MODELOIMP.get(), "20");
            EXPECT_EQ(core::CPD.SERIALIMP.get(), "SIM0000020");
        }
    h.close();
    ASSERT_FALSE(number.empty());
    // The simulator got the customer, both lines and the payment; the closing answered 123.
    const std::string sent = received(readAll(log));
    for (const char* t : {"Ana Perez", "V-123", "S1 Consulta", "P1 Jarabe tos", "Efectivo"})
        EXPECT_NE(sent.find(t), std::string::npos) << t << "\n" << readAll(log);
    EXPECT_NE(readAll(log).find("doc *** SIMULADOR - SIN VALOR FISCAL ***"), std::string::npos) << readAll(log);
    // The copy as the user reads it.
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + pdf + ".txt'").c_str()), 0);
    const std::string text = readAll(pdf + ".txt");
    for (const std::string& t : {std::string("FACTURA"), number, std::string("Ana Pérez"), std::string("Consulta"),
                                 std::string("Jarabe tos"), std::string("482.00")})
        EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
}

// The printer answers the status when the invoice window opens and then
// falls silent: the saved invoice is kept without a fiscal number and the
// user is told the printer did not print it.
TEST_F(SaleRoad, AnInvoiceThePrinterDoesNotAnswerIsKeptAndReported) {
    startPrinter("none", 2);  // the status's two frames
    masterData();
    ScriptDriver d;
    signInAndSetUpStation(d);
    invoiceTwoSyrups(d, "232", 0, 1).close();
    EXPECT_EQ(RunProgram([] { Main_Consultorios(); }), ProgramEnd::Closed);
    ASSERT_TRUE(d.ok()) << d.account();
    std::vector<std::string> texts;
    for (const auto& m : d.messages()) texts.push_back(m.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "La impresora fiscal no imprimió la factura.|La factura quedó guardada sin número fiscal."),
              texts.end())
        << ::testing::PrintToString(texts);
    data::RecordFile& h = core::CPDOCUML.file();
    ASSERT_EQ(h.openOrCreate(), 0);
    int invoices = 0;
    h.set();
    while (h.next() == 0)
        if (core::CPD.TIPTRAN.get() == "FAC") {
            ++invoices;
            EXPECT_EQ(core::CPD.COM_FISCAL, 0);
            EXPECT_EQ(core::CPD.MONTOTOT.get(), rt::Decimal(232));
        }
    h.close();
    EXPECT_EQ(invoices, 1);
}

// A station set to a printer of a maker's library that is not installed is
// told so at its set-up and at every fiscal act, and its invoice is kept
// without a fiscal number: nothing stands in for the printer unasked.
TEST_F(SaleRoad, AVendorModelWithoutItsLibraryIsReportedAndGivesNoNumber) {
    masterData();
    const std::string why =
        "La impresora fiscal modelo 6 necesita la librería de su fabricante, que no está instalada en esta estación.";
    ScriptDriver d;
    signInAndSetUpStation(d, {"6", 1, "", {why}}).inspect([](const Screen& s) {
        EXPECT_EQ(s.value("?LOC:FISCAL"), "Impresora fiscal modelo 6: falta la librería del fabricante");
    });
    invoiceTwoSyrups(d, "232", 1, 2).close();
    EXPECT_EQ(RunProgram([] { Main_Consultorios(); }), ProgramEnd::Closed);
    ASSERT_TRUE(d.ok()) << d.account();
    std::vector<std::string> texts;
    for (const auto& m : d.messages()) texts.push_back(m.text);
    // The set-up, the status when the window opens and the print.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), why), 3) << ::testing::PrintToString(texts);
    EXPECT_EQ(storedInvoices(), (std::vector<std::string>{"000001|0||"})) << ::testing::PrintToString(texts);
    EXPECT_FALSE(std::filesystem::exists(program + "/SimuladorFiscal.txt"));
}

// The simulator, chosen by name in the station's window for a model of a
// maker's library: the status bar says so, the invoice gets the simulator's
// first number and serial and its paper is headed as the simulator's; after
// a restart of the program the next invoice gets the next number.
TEST_F(SaleRoad, TheSimulatorChosenInTheStationWindowNumbersOnAfterARestart) {
    masterData();
    {
        ScriptDriver d;
        signInAndSetUpStation(d, {"6", 2, "", {}}).inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?LOC:FISCAL"), "Simulador fiscal (modelo 6)");
        });
        invoiceTwoSyrups(d, "232", 0, 0).close();
        EXPECT_EQ(RunProgram([] { Main_Consultorios(); }), ProgramEnd::Closed);
        ASSERT_TRUE(d.ok()) << d.account();
    }
    EXPECT_EQ(storedInvoices(), (std::vector<std::string>{"000001|1|6|SIMULADOR1"}));
    const std::string paper = readAll(program + "/SimuladorFiscal.log");
    for (const char* t : {"*** SIMULADOR - SIN VALOR FISCAL ***", "FIN FACTURA 00000001", "simulador, modelo 6"})
        EXPECT_NE(paper.find(t), std::string::npos) << t << "\n" << paper;
    {
        ScriptDriver d;
        d.expectWindow("Login")
            .type("?GLO:CODUSER", "KQZV")
            .press(key::ENTER)
            .type("?LOC:CLAVE", "Clinica1")
            .press(key::ENTER)
            .expectWindow("Main_Consultorios");
        invoiceTwoSyrups(d, "232", 0, 0).close();
        EXPECT_EQ(RunProgram([] { Main_Consultorios(); }), ProgramEnd::Closed);
        ASSERT_TRUE(d.ok()) << d.account();
    }
    EXPECT_EQ(storedInvoices(), (std::vector<std::string>{"000001|1|6|SIMULADOR1", "000002|2|6|SIMULADOR1"}));
}

}  // namespace
}  // namespace clinora::shell
