// The sale of a new station, from the frame: the station set up with its
// fiscal printer through its settings window (the simulator on a
// pseudo-terminal, the station's COM1 pointed at it), an invoice keyed and
// paid in the medical invoice window, fiscalised on the simulator, and its
// copy printed to PDF from the reprint of issued invoices.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "platform/rt/process.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "shell/src/frame.hpp"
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
        reports = root + "/reportes";
        std::filesystem::create_directories(reports);
        link = program + "/ttyFISCAL";
        log = root + "/fiscal.log";
        // The printer: the simulator on a terminal of its own, reached by its link.
        const std::string sim =
            (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "bin" / "fiscalsim").string();
        rt::LaunchOptions o;
        o.wait = false;
        simulator = rt::launch({sim, "--model", "20", "--country", "58", "--link", link, "--log", log, "--serial",
                                "SIM0000020", "--last-invoice", "122"},
                               o);
        ASSERT_TRUE(simulator.started) << simulator.error;
        // The station's COM1 is that terminal; the bridge reads the settings of its folder.
        writeSuite("RutaDatos=" + datos + "\nReportes=" + reports + "\nPuertoCOM1=" + link +
                   "\nIVAA=16\nIVAB=8\nIVAC=12\n");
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

    // The patient and the product a clinic enters before its first sale.
    static void masterData() {
        data::RecordFile& p = core::PROCLIML.file();
        ASSERT_EQ(p.openOrCreate(), 0);
        core::PROCLIML.buffer().clear();
        core::PRO.TIPREG = 1;
        core::PRO.CODIGO = "C1";
        core::PRO.NOMBRE = "Ana Pérez";
        core::PRO.RIF = "V-123";
        core::PRO.CODVEN = "01";
        core::PRO.PRECIO = 1;
        ASSERT_EQ(p.add(), 0);
        p.close();
        data::RecordFile& i = core::INVENTML.file();
        ASSERT_EQ(i.openOrCreate(), 0);
        core::INVENTML.buffer().clear();
        core::INV.CODPRO = "P1";
        core::INV.DESCRIP1 = "Jarabe tos";
        core::INV.PRECIO1 = rt::Decimal(100);
        core::INV.IMPPOR = rt::Decimal(16);
        core::INV.EXISTENCIA = rt::Decimal(5);
        ASSERT_EQ(i.add(), 0);
        i.close();
    }

    std::string reports, link, log;
    std::filesystem::path before;
    rt::LaunchResult simulator;
};

TEST_F(SaleRoad, DISABLED_AnInvoiceOfTheNewStationIsFiscalisedAndItsCopyPrinted) {
    for (int i = 0; i < 500 && !std::filesystem::exists(link); ++i) ::usleep(10000);
    ASSERT_TRUE(std::filesystem::exists(link));
    masterData();
    const std::string pdf = root + "/factura.pdf";
    ScriptDriver d;
    d.expectWindow("Login")
        .type("?GLO:CODUSER", "KQZV")
        .press(key::ENTER)
        .type("?LOC:CLAVE", "KQZV")
        .press(key::ENTER)
        .press(key::ENTER)
        .answer(rt::BUTTON_OK)
        .expectWindow("CambiaClave")
        .type("?LOC:CLAVE1", "Clinica1")
        .type("?LOC:CLAVE2", "Clinica1")
        .type("?SEC:ACCPRE", "¿Ciudad?")
        .type("?LOC:RESPUESTA", "Mérida")
        .accept("?OK")
        .expectWindow("Main_Consultorios")
        // The station's settings: its number and its fiscal printer on COM1 at 9600.
        .accept("?ParametrosEstacion")
        .expectWindow("UpdateParaEstacion")
        .type("?DCT:ESTACION", "1")
        .chooseTab("?TabFiscal")
        .type("?GLO:IMPFISCAL", "1")
        .type("?CFI:MODELOIMPFISCAL", "20")
        .press(key::TAB)
        .type("?CFI:PUERTOSERIAL", "0")
        .type("?CFI:BAUDIOS", "6")
        .accept("?OK")
        .expectWindow("Main_Consultorios")
        // The sale.
        .accept("?FACT")
        .expectWindow("FacturacionconCONSULTORIOS_Form")
        .type("?GLO:CODIGO", "C1")
        .press(key::TAB)
        .focus("?BROWSE:2")
        .expectWindow("MovimientoINFO_Frm")
        .type("?DET:CODPRO", "P1")
        .press(key::TAB)
        .type("?DET:CANTIDAD", "2")
        .press(key::TAB)
        .expectWindow("MovimientoINFO_Frm")
        .press(key::ESC)
        .expectWindow("TotalFac")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?CPD:MONTOTOT"), "232.00"); })
        .press(key::TAB)
        .type("?CPD:MONTOPAG", "232")
        .press(key::TAB)
        .expectWindow("DetallePagoFAC")
        .accept("?ACEPTAR")
        .expectWindow("TotalFac")
        .accept("?ACEPTAR")
        .expectWindow("FacturacionconCONSULTORIOS_Form")
        .press(key::ESC)
        .answer(rt::BUTTON_YES)
        // Its copy, from the reprint of issued invoices, to PDF.
        .expectWindow("Main_Consultorios")
        .accept("?ReimprimeFacturas")
        .expectWindow("ReimprimeFactura_SER_Brw")
        .accept("?Mostrar:FAC")
        .choose("?Browse:1", 1)
        .press(key::SPACE)
        .accept("?ImprimirFAC")
        .answer(rt::BUTTON_YES)
        .accept("?Target2")
        .accept("?Preview")
        .accept("?OK")
        .answerFile(pdf)
        .expectWindow("ReimprimeFactura_SER_Brw")
        .accept("?Close")
        .expectWindow("Main_Consultorios")
        .close()
        .answer(rt::BUTTON_YES);
    Main_Consultorios();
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
        }
    h.close();
    ASSERT_FALSE(number.empty());
    // The simulator got the item and closed the document.
    const std::string sent = received(readAll(log));
    EXPECT_NE(sent.find("Jarabe tos"), std::string::npos) << readAll(log);
    // The copy as the user reads it.
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + pdf + ".txt'").c_str()), 0);
    const std::string text = readAll(pdf + ".txt");
    for (const std::string& t :
         {std::string("FACTURA"), number, std::string("Ana Pérez"), std::string("Jarabe tos"), std::string("232.00")})
        EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
}

}  // namespace
}  // namespace clinora::shell
