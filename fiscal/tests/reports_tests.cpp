// _IfReportesFiscales, family by family.
#include <gtest/gtest.h>

#include <functional>

#include "rig.hpp"

using namespace fiscaltest;
using namespace std::literals;

namespace {

struct ReportCase {
    const char* name;
    int model, country;
    std::string kind;
    std::vector<std::string> fields;  // 11 onward
    std::function<void(Rig&)> setup;
    std::string reply;
    std::vector<std::string> calls;
};

void runCases(const std::vector<ReportCase>& cases, bool serial) {
    for (const auto& c : cases) {
        Rig rig;
        if (c.setup) c.setup(rig);
        const std::string reply = _IfReportesFiscales(Rig::request(c.model, c.country, c.kind, c.fields).c_str());
        EXPECT_EQ(reply, c.reply) << c.name;
        if (serial) {
            EXPECT_EQ(rig.writes(), c.calls) << c.name;
        } else {
            EXPECT_EQ(rig.log(), c.calls) << c.name;
        }
        EXPECT_FALSE(rig.exists("IFSTATUSZ.TXT")) << c.name;
        EXPECT_FALSE(rig.exists("UIFSTATUSZ.TXT")) << c.name;
    }
}

std::string tf(const std::string& c) { return "tfhkaif." + c; }
const std::string kOpen = tf("OpenFpctrl(\"COM1\") = 1");
const std::string kClose = tf("CloseFpctrl() = 1");

}  // namespace

TEST(FiscalReports, CommandLibraryModels) {
    const std::string zRecord = "REPORTE Z 0008\r\nVENTAS 000000000000\r\n\r\n";
    runCases(
        {
            {"Dominican range by number",
             6,
             809,
             "N",
             {"0", "00000001", "00000010", "1"},
             nullptr,
             "1||",
             {kOpen, tf("SendCmd(\"I3A0000000100000010\") = 1"), kClose}},
            {"Curaçao range by date, monthly",
             6,
             599,
             "R",
             {"0", "010124", "310124", "2"},
             nullptr,
             "1||",
             {kOpen, tf("SendCmd(\"I2M010124310124\") = 1"), kClose}},
            {"range kind out of table gives no letter",
             6,
             829,
             "N",
             {"0", "1", "2", "7"},
             nullptr,
             "1||",
             {kOpen, tf("SendCmd(\"I312\") = 1"), kClose}},
            {"Caribbean X", 31, 849, "X", {}, nullptr, "1||", {kOpen, tf("SendCmd(\"I0X\") = 1"), kClose}},
            {"Caribbean Z with flag",
             31,
             849,
             "Z",
             {"1"},
             nullptr,
             "1||",
             {kOpen, tf("SendCmd(\"I0Z1\") = 1"), kClose}},
            {"Caribbean Z without flag",
             31,
             849,
             "Z",
             {"0"},
             nullptr,
             "1||",
             {kOpen, tf("SendCmd(\"I0Z0\") = 1"), kClose}},
            {"Venezuela X", 6, 58, "X", {}, nullptr, "1||", {kOpen, tf("SendCmd(\"I0X\") = 1"), kClose}},
            {"Venezuela Z brings the record back",
             6,
             58,
             "Z",
             {"1"},
             nullptr,
             "1|" + zRecord + "|ZPA0012345",
             {kOpen, tf("SendCmd(\"I0Z\") = 1"), tf("UploadReportCmd(\"S1\", \"IFSTATUSZ.TXT\") = 1"),
              tf("UploadReportCmd(\"U3A000008000008\", \"UIFSTATUSZ.TXT\") = 1"), kClose}},
            {"model 17 reads the wide layout",
             17,
             58,
             "Z",
             {},
             nullptr,
             "1|" + zRecord + "|ZPA0012345678",
             {kOpen, tf("SendCmd(\"I0Z\") = 1"), tf("UploadReportCmd(\"S1\", \"IFSTATUSZ.TXT\") = 1"),
              tf("UploadReportCmd(\"U3A000008000008\", \"UIFSTATUSZ.TXT\") = 1"), kClose}},
            {"model 0 goes to fpctrl",
             0,
             58,
             "X",
             {},
             nullptr,
             "1||",
             {"fpctrl.OpenFpctrl(\"COM1\") = 1", "fpctrl.SendCmd(\"I0X\") = 1", "fpctrl.CloseFpctrl() = 1"}},
            {"record upload refused: the Z number stays",
             6,
             58,
             "Z",
             {},
             [](Rig& r) { r.printers.fail("UploadReportCmd", 9, 1, 1); },
             "1|0008|ZPA0012345",
             {kOpen, tf("SendCmd(\"I0Z\") = 1"), tf("UploadReportCmd(\"S1\", \"IFSTATUSZ.TXT\") = 1"),
              tf("UploadReportCmd(\"U3A000008000008\", \"UIFSTATUSZ.TXT\") = 0"), kClose}},
        },
        false);
}

TEST(FiscalReports, ZStatusUploadGivesUpAfterElevenAttempts) {
    Rig rig;
    rig.printers.fail("UploadReportCmd", 5, -1);
    EXPECT_EQ(std::string(_IfReportesFiscales(Rig::request(6, 58, "Z").c_str())), "1||");
    int uploads = 0;
    for (const auto& l : rig.log()) uploads += l.find("UploadReportCmd(\"S1\"") != std::string::npos;
    EXPECT_EQ(uploads, 11);
    EXPECT_GE(rig.clock.slept(), 250);  // 50 after the command, 200 before the uploads
}

TEST(FiscalReports, CommandDialogRetriesUntilSentOrAborted) {
    {
        Rig rig;
        rig.printers.fail("SendCmd", 128);
        rig.sink.answers = {rt::BUTTON_RETRY};
        EXPECT_EQ(std::string(_IfReportesFiscales(Rig::request(6, 58, "X").c_str())), "1||");
        ASSERT_EQ(rig.sink.shown.size(), 1u);
        EXPECT_EQ(rig.sink.shown[0].text, "Error en Impresora fiscal: |Error #: 128|Estado#: 4|Comando: I0X|128");
        EXPECT_EQ(rig.sink.shown[0].icon, rt::Icon::Hand);
        EXPECT_EQ(rig.log(),
                  (std::vector<std::string>{kOpen, tf("SendCmd(\"I0X\") = 0"), tf("SendCmd(\"I0X\") = 1"), kClose}));
    }
    {
        // Abort: the report was not made, though the uploads that follow still run.
        Rig rig;
        rig.printers.fail("SendCmd", 128);
        rig.sink.answers = {rt::BUTTON_ABORT};
        EXPECT_EQ(std::string(_IfReportesFiscales(Rig::request(6, 58, "Z").c_str())).substr(0, 2), "0|");
        EXPECT_EQ(rig.log()[1], tf("SendCmd(\"I0Z\") = 0"));
        EXPECT_EQ(rig.log()[2], tf("UploadReportCmd(\"S1\", \"IFSTATUSZ.TXT\") = 1"));
    }
}

TEST(FiscalReports, DirectSerialModels) {
    const std::string ack = "06";
    runCases(
        {
            {"model 1 X", 1, 58, "X", {}, nullptr, "1||", {frameHex(0x21, "9\x1cX\x1cT\x1c")}},
            {"model 2 sends the whole option", 2, 58, "ZX", {}, nullptr, "1||", {frameHex(0x21, "9\x1cZX\x1cT\x1c")}},
            {"model 20 Venezuela X",
             20,
             58,
             "X",
             {},
             nullptr,
             "1||",
             {frameHex(0x82, "\x08\x1b\x02\x1c\x00\x00"s), ack}},
            {"model 20 Curaçao X",
             20,
             599,
             "X",
             {},
             nullptr,
             "1||",
             {frameHex(0x82, "\x08\x1b\x05\x1c\x00\x00"s), ack}},
            {"model 20 elsewhere X", 20, 1, "X", {}, nullptr, "1||", {frameHex(0x82, "\x00\x00"s), ack}},
            {"model 20 Venezuela Z", 20, 58, "Z", {}, nullptr, "1||", {frameHex(0x82, "\x08\x01\x1c\x00\x00"s), ack}},
            {"model 20 Curaçao Z", 20, 599, "Z", {}, nullptr, "1||", {frameHex(0x82, "\x08\x01\x1c\x00\x01"s), ack}},
            {"model 20 elsewhere Z: an empty frame", 20, 1, "Z", {}, nullptr, "1||", {"02 82 03 30 30 38 37", ack}},
            {"printer that does not answer",
             2,
             58,
             "X",
             {},
             [](Rig& r) { r.port.printer.fault = sim::Fault::Silent; },
             "0||",
             {frameHex(0x21, "9\x1cX\x1cT\x1c")}},
            {"raw port sends nothing", -1, 58, "X", {}, nullptr, "1||", {}},
        },
        true);
}

TEST(FiscalReports, OtherLibraryFamilies) {
    runCases(
        {
            {"Bemafi X",
             4,
             58,
             "X",
             {},
             nullptr,
             "1||",
             {"Bematech_FI_AnulaCupon() = 1", "Bematech_FI_LecturaX() = 1"}},
            {"Bemafi Z counts the reports",
             5,
             58,
             "Z",
             {},
             nullptr,
             "1|0008|",
             {"Bematech_FI_AnulaCupon() = 1", "Bematech_FI_ReduccionZ(\"(null)\", \"(null)\") = 1",
              "Bematech_FI_NumeroReducciones() = 1"}},
            {"Mscifw X",
             9,
             58,
             "X",
             {},
             nullptr,
             "1||",
             {"msc_openport(\"COM1\") = 1",
              "msc_imprime(\"40\", \"\", \"\", \"\", \"\", \"\", \"1\", \"1\", \"1\") = 1",
              "msc_closeport(\"1\") = 1"}},
            {"Mscifw Z",
             9,
             58,
             "Z",
             {},
             nullptr,
             "1||",
             {"msc_openport(\"COM1\") = 1",
              "msc_imprime(\"42\", \"\", \"\", \"\", \"\", \"\", \"1\", \"1\", \"1\") = 1",
              "msc_closeport(\"1\") = 1"}},
            {"Vmax2 X",
             12,
             58,
             "X",
             {},
             nullptr,
             "1||",
             {"AbrirPuerto(\"1\", \"9600\") = 0", "ReporteX() = 0", "CerrarPuerto() = 0"}},
            {"Vmax2 Z record from the fiscal day",
             13,
             58,
             "Z",
             {},
             nullptr,
             "1|0008|J06|J07|J08|J09|J10|J11|J12|J13|J14|J15|J16|J17|J18|J19|J20|J21|J22|J23|J35|"
             "00001234|J38|",
             {"AbrirPuerto(\"1\", \"9600\") = 0", "ReporteZ() = 0", "InformacionJornadaFiscal() = 0",
              "CerrarPuerto() = 0"}},
            {"Vmax2 Z refused",
             13,
             58,
             "Z",
             {},
             [](Rig& r) { r.printers.fail("ReporteZ", 7); },
             "1||",
             {"AbrirPuerto(\"1\", \"9600\") = 0", "ReporteZ() = 7", "CerrarPuerto() = 0"}},
            {"FiscalUser X refused",
             18,
             58,
             "X",
             {},
             [](Rig& r) { r.printers.fail("printX", 0); },
             "0||",
             {"WOpenPort(\"COM1\", \"9600\") = 0", "printX() = 0", "WClosePort() = 0"}},
            {"FiscalUser Z",
             19,
             58,
             "Z",
             {},
             nullptr,
             "1|Z0008|",
             {"WOpenPort(\"COM1\", \"9600\") = 0", "zeta() = 1", "WClosePort() = 0"}},
            {"Vmaxfpi Z with flag",
             22,
             58,
             "Z",
             {"1"},
             nullptr,
             "1|Z0008|",
             {"OpenSerialPort(\"1\", \"9600\") = 0", "SendSerialMessage(\"<08><01>\", \"<00><01>\") = 0",
              "CloseSerialPort() = 0"}},
            {"Vmaxfpi X",
             22,
             58,
             "X",
             {},
             nullptr,
             "1||",
             {"OpenSerialPort(\"1\", \"9600\") = 0", "SendSerialMessage(\"<08><05>\", \"<00><00>\") = 0",
              "CloseSerialPort() = 0"}},
            {"Vmaxfpi range reads lines until a blank one",
             23,
             58,
             "R",
             {"0", "0001", "0009"},
             nullptr,
             "1||",
             {"OpenSerialPort(\"1\", \"9600\") = 0",
              "SendSerialMessage(\"<09><01>\", \"<00><01>\", \"0001\", \"0009\") = 0",
              "SendSerialMessage(\"<09> \", \"<00><00>\") = 0", "SendSerialMessage(\"<09> \", \"<00><00>\") = 0",
              "SendSerialMessage(\"<09> \", \"<00><00>\") = 0", "SendSerialMessage(\"<09> \", \"<00><00>\") = 0",
              "SendSerialMessage(\"<09>!\", \"<00><00>\") = 0", "CloseSerialPort() = 0"}},
            {"Vmaxfpi unknown kind sends an empty message",
             24,
             58,
             "Q",
             {},
             nullptr,
             "1||",
             {"OpenSerialPort(\"1\", \"9600\") = 0", "SendSerialMessage() = 0", "CloseSerialPort() = 0"}},
            {"no printer", 29, 58, "Z", {}, nullptr, "1||", {}},
            {"not opened",
             12,
             58,
             "X",
             {},
             [](Rig& r) { r.printers.fail("AbrirPuerto", 1); },
             "0||",
             {"AbrirPuerto(\"1\", \"9600\") = 1"}},
        },
        false);
}

TEST(FiscalReports, WinfisZRecord) {
    const std::vector<std::string> head = {"VersionDLLFiscal() = 300", "SetModoEpson(\"1\") = 0",
                                           "OpenComFiscal(\"1\", \"0\") = 3"};
    {
        Rig rig;
        EXPECT_EQ(std::string(_IfReportesFiscales(Rig::request(10, 58, "Z").c_str())),
                  "1|0008|0008|Z04|Z11|Z13|Z05|Z12|Z14|0|Z08|0|0|00001234|00000056|0|0||");
        auto log = head;
        for (auto c : {"9<1C>Z", "8<1C>N", "*"}) {
            log.push_back("MandaPaqueteFiscal(\"3\", \""s + c + "\") = 0");
            log.push_back("UltimaRespuesta(\"3\") = 0");
        }
        log.push_back("CloseComFiscal(\"3\") = 0");
        EXPECT_EQ(rig.log(), log);
    }
    {
        // "8" FS "N" and "*" refused: fields 1, 13 and 14 stay empty, no trailing delimiter.
        Rig rig;
        rig.printers.fail("MandaPaqueteFiscal", -1, 2, 1);
        EXPECT_EQ(std::string(_IfReportesFiscales(Rig::request(10, 58, "Z").c_str())),
                  "1||0008|Z04|Z11|Z13|Z05|Z12|Z14|0|Z08|0|0|||0|0|");
    }
    {
        Rig rig;
        rig.printers.fail("MandaPaqueteFiscal", -1);
        EXPECT_EQ(std::string(_IfReportesFiscales(Rig::request(14, 58, "Z").c_str())), "1||");
        EXPECT_EQ(rig.log().size(), head.size() + 2);  // the Z command and the closing
    }
    {
        Rig rig;
        EXPECT_EQ(std::string(_IfReportesFiscales(Rig::request(14, 58, "X").c_str())), "1||");
        EXPECT_EQ(rig.log()[3], "MandaPaqueteFiscal(\"3\", \"9<1C>X<1C>A\") = 0");
    }
}

TEST(FiscalReports, VendorFailureDuringWorkStillAnswers) {
    Rig rig;
    rig.printers.raise("Bematech_FI_LecturaX");
    EXPECT_EQ(std::string(_IfReportesFiscales(Rig::request(4, 58, "X").c_str())), "0||");
}
