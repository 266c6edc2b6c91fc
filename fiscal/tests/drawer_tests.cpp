// _IfAbrirGaveta, family by family.
#include <gtest/gtest.h>

#include <functional>

#include "rig.hpp"

using namespace fiscaltest;
using namespace std::literals;

namespace {

// The calls are compared whole and in order, so an extra, missing or moved call fails the case. A
// null setup leaves the rig as built.
struct DrawerCase {
    const char* name;
    int model;
    std::string option;
    std::function<void(Rig&)> setup;
    std::string reply;
    std::vector<std::string> calls;
};

void runCases(const std::vector<DrawerCase>& cases, bool serial) {
    for (const auto& c : cases) {
        // A new rig for each case keeps one case's faults and recorded calls out of the next.
        Rig rig;
        if (c.setup) c.setup(rig);
        EXPECT_EQ(std::string(_IfAbrirGaveta(Rig::request(c.model, 58, c.option).c_str())), c.reply) << c.name;
        // Serial cases compare only the bytes written, as hex text; library cases compare the full
        // log, with opening and closing the port.
        if (serial) {
            EXPECT_EQ(rig.writes(), c.calls) << c.name;
        } else {
            EXPECT_EQ(rig.log(), c.calls) << c.name;
        }
    }
}

}  // namespace

// On model 1 the option's decimal codes become bytes, #27#112#0 giving 1B 70 00, and a blank
// option sends the { command instead. Model 20 sends its own two frames whatever the option says,
// ending in 00 and 01 for the two drawers.
TEST(FiscalDrawer, DirectSerialModels) {
    // What is written back after each answer of model 20. The silent printer's case has none, as
    // there was no answer to acknowledge.
    const std::string ack = "06";
    runCases(
        {
            {"model 1 with drawer bytes",
             1,
             "#27#112#0#25#250",
             nullptr,
             "1",
             {frameHex(0x21, "\x1b\x70\x00\x19\xfa\x1c"s)}},
            {"model 1 blank option", 1, "", nullptr, "1", {frameHex(0x21, "{\x1c")}},
            {"model 20 opens both drawers",
             20,
             "#27",
             nullptr,
             "1",
             {frameHex(0x82, "\x07\x07\x1c\x00\x00"s), ack, frameHex(0x83, "\x07\x07\x1c\x00\x01"s), ack}},
            {"model 20 without answer stops at the first drawer",
             20,
             "",
             [](Rig& r) { r.port.printer.fault = sim::Fault::Silent; },
             "0",
             {frameHex(0x82, "\x07\x07\x1c\x00\x00"s)}},
            {"raw port writes byte by byte", -1, "#27#112#0", nullptr, "1", {"1B", "70", "00"}},
            // No printer answers on the raw port: what went out is all it knows.
            {"raw port with no bytes opens nothing", -1, "", nullptr, "0", {}},
            {"raw port that takes no byte", -1, "#27#112", [](Rig& r) { r.port.writeFails = true; }, "0", {"1B", "70"}},
            {"port that does not open", 3, "", [](Rig& r) { r.port.openFails = true; }, "0", {}},
        },
        true);
}

// Success differs by family: openCD returning 0 is a refusal, while a 0 from the Vmax2 or Vmaxfpi
// calls goes with a reply of 1. The refused FiscalUser case still expects WClosePort, so a failure
// must not leave the port open. In the Winfis case the 3 returned on opening is the handle passed
// to the later calls.
TEST(FiscalDrawer, LibraryFamilies) {
    runCases(
        {
            {"model 6 empty option",
             6,
             "",
             nullptr,
             "1",
             {"tfhkaif.OpenFpctrl(\"COM1\") = 1", "tfhkaif.SendCmd(\"0\") = 1", "tfhkaif.CloseFpctrl() = 1"}},
            {"model 0 with bytes",
             0,
             "#27#112#0",
             nullptr,
             "1",
             {"fpctrl.OpenFpctrl(\"COM1\") = 1", "fpctrl.SendCmd(\"<1B>p<00>\") = 1", "fpctrl.CloseFpctrl() = 1"}},
            {"Bemafi", 4, "", nullptr, "1", {"Bematech_FI_AnulaCupon() = 1", "Bematech_FI_AccionaGaveta() = 1"}},
            {"Mscifw",
             9,
             "",
             nullptr,
             "1",
             {"msc_openport(\"COM1\") = 1",
              "msc_imprime(\"25\", \"\", \"\", \"\", \"\", \"\", \"1\", \"1\", \"1\") = 1",
              "msc_closeport(\"1\") = 1"}},
            {"Winfis",
             14,
             "",
             nullptr,
             "1",
             {"VersionDLLFiscal() = 300", "SetModoEpson(\"1\") = 0", "OpenComFiscal(\"1\", \"0\") = 3",
              "MandaPaqueteFiscal(\"3\", \"{\") = 0", "CloseComFiscal(\"3\") = 0"}},
            {"Vmax2 result does not change the reply",
             12,
             "",
             nullptr,
             "1",
             {"AbrirPuerto(\"1\", \"9600\") = 0", "AbrirCajonDinero(\"0\") = 0", "CerrarPuerto() = 0"}},
            {"FiscalUser refused",
             18,
             "",
             [](Rig& r) { r.printers.fail("openCD", 0); },
             "0",
             {"WOpenPort(\"COM1\", \"9600\") = 0", "openCD() = 0", "WClosePort() = 0"}},
            {"Vmaxfpi",
             25,
             "",
             nullptr,
             "1",
             {"OpenSerialPort(\"1\", \"9600\") = 0", "SendSerialMessage(\"<07><07>\", \"<00><00>\") = 0",
              "CloseSerialPort() = 0"}},
            {"no printer sends nothing and opens nothing", 15, "#27", nullptr, "0", {}},
            {"model 29 has no printer either", 29, "", nullptr, "0", {}},
            {"model 34 sends nothing", 34, "#27", nullptr, "0", {}},
        },
        false);
}

TEST(FiscalDrawer, RawPortPacesItsBytes) {
    Rig rig;
    EXPECT_EQ(std::string(_IfAbrirGaveta(Rig::request(-1, 58, "#27#112#0#25#250").c_str())), "1");
    // The zero from #0 is a byte like the others and is counted.
    EXPECT_EQ(rig.clock.slept(), 5);  // 1 ms after each of the five bytes
    EXPECT_EQ(rig.log().front(), "open COM1");
    EXPECT_EQ(rig.log().back(), "close");
}

TEST(FiscalDrawer, RepliesStayValidUntilTheNextCall) {
    Rig rig;
    const char* first = _IfStatusFiscal(Rig::request(2, 58, "", {"1"}).c_str());
    // Turned into a string before the next call, since the pointer is good only until then. Model
    // 2 returns its number unpadded.
    EXPECT_EQ(std::string(first), "1|1234|ZPA0012345");
    const char* second = _IfAbrirGaveta(Rig::request(15, 58).c_str());
    EXPECT_EQ(std::string(second), "0");
    // Null and empty requests read as all fields empty: model -1 on COM1, no drawer bytes.
    EXPECT_EQ(std::string(_IfAbrirGaveta(nullptr)), "0");
    // The raw port reads no number, and the empty one is filled to eight zeros because model -1 is
    // not among those returned as read.
    EXPECT_EQ(std::string(_IfStatusFiscal("")), "1|00000000|");
}
