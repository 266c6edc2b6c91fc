// _IfStatusFiscal, family by family: request in, calls or bytes out, reply.
#include <gtest/gtest.h>

#include <functional>

#include "rig.hpp"

using namespace fiscaltest;
using namespace std::literals;

namespace {

struct StatusCase {
    const char* name;
    int model, country, kind;
    std::function<void(Rig&)> setup;
    std::string reply;
    std::vector<std::string> calls;  // stand-in calls, or the bytes written for the serial models
};

void runCases(const std::vector<StatusCase>& cases, bool serial) {
    for (const auto& c : cases) {
        Rig rig;
        if (c.setup) c.setup(rig);
        const std::string reply =
            _IfStatusFiscal(Rig::request(c.model, c.country, "", {std::to_string(c.kind)}).c_str());
        EXPECT_EQ(reply, c.reply) << c.name;
        if (serial) {
            EXPECT_EQ(rig.writes(), c.calls) << c.name;
        } else {
            EXPECT_EQ(rig.log(), c.calls) << c.name;
        }
        EXPECT_FALSE(rig.exists("IFSTATUS.TXT")) << c.name;
    }
}

}  // namespace

TEST(FiscalStatus, DirectSerialModels) {
    const std::string ack = "06";
    runCases(
        {
            {"model 2 invoice",
             2,
             58,
             1,
             nullptr,
             "1|1234|ZPA0012345",
             {frameHex(0x21, "8\x1cN\x1c"), frameHex(0x22, "\x80\x1c")}},
            {"model 2 credit note",
             2,
             58,
             -1,
             nullptr,
             "1|56|ZPA0012345",
             {frameHex(0x21, "8\x1cT\x1c"), frameHex(0x22, "\x80\x1c")}},
            {"model 3 short serial falls back",
             3,
             58,
             1,
             [](Rig& r) { r.printers.printer.serial = "Z12"; },
             "1|1234|FALLBACK01",
             {frameHex(0x21, "8\x1cN\x1c"), frameHex(0x22, "\x80\x1c")}},
            {"model 20 Venezuela",
             20,
             58,
             1,
             nullptr,
             "1|00001234|ZPA0012345",
             {frameHex(0x82, "\x08\x0a\x1c\x00\x00"s), ack, frameHex(0x83, "\x04\x1b\x02\x1c\x00\x00"s), ack}},
            {"model 20 Curaçao",
             20,
             599,
             -1,
             nullptr,
             "1|1234|ZPA0012345",
             {frameHex(0x82, "\x0a\x30\x1c\x00\x00"s), ack, frameHex(0x83, "\x04\x1b\x02\x1c\x00\x00"s), ack}},
            {"model 20 elsewhere sends nothing", 20, 1, 1, nullptr, "1||", {}},
            {"raw port sends nothing", -1, 58, 1, nullptr, "1|00000000|", {}},
            {"port that does not open", 2, 58, 1, [](Rig& r) { r.port.openFails = true; }, "0||", {}},
        },
        true);
}

TEST(FiscalStatus, FirstFramesAfterOpeningMatchTheProtocol) {
    {
        Rig rig;
        _IfStatusFiscal(Rig::request(1, 58, "", {"1"}).c_str());
        EXPECT_EQ(rig.writes().at(0), "02 21 38 1C 4E 1C 03 30 30 45 34");  // ...00E4
    }
    {
        Rig rig;
        _IfStatusFiscal(Rig::request(20, 58, "", {"1"}).c_str());
        EXPECT_EQ(rig.writes().at(0), "02 82 08 0A 1C 00 00 03 30 30 42 35");  // ...00B5
    }
}

TEST(FiscalStatus, CommandLibraryModels) {
    auto tf = [](const std::string& c) { return "tfhkaif." + c; };
    const std::vector<std::string> tfS1 = {
        tf("OpenFpctrl(\"COM1\") = 1"), tf("UploadStatusCmd(\"S1\", \"IFSTATUS.TXT\") = 1"), tf("CloseFpctrl() = 1")};
    runCases(
        {
            {"model 0 through fpctrl",
             0,
             58,
             1,
             nullptr,
             "1|00001234|ZPA0012345",
             {"fpctrl.OpenFpctrl(\"COM1\") = 1", "fpctrl.UploadReportCmd(\"S1\", \"IFSTATUS.TXT\") = 1",
              "fpctrl.CloseFpctrl() = 1"}},
            {"model 6 Venezuela invoice", 6, 58, 1, nullptr, "1|00001234|ZPA0012345", tfS1},
            {"model 6 Venezuela credit note uses U0X",
             6,
             58,
             -1,
             nullptr,
             "1|00000056|ZPA0012345",
             {tf("OpenFpctrl(\"COM1\") = 1"), tf("UploadStatusCmd(\"S1\", \"IFSTATUS.TXT\") = 1"),
              tf("UploadReportCmd(\"U0X\", \"IFSTATUS.TXT\") = 1"), tf("CloseFpctrl() = 1")}},
            {"model 6 other country reads nothing", 6, 1, 1, nullptr, "1|00000000|", tfS1},
            {"model 16 Panama", 16, 507, 1, nullptr, "1|00001234|ZPA0012345678", tfS1},
            {"model 17 credit note", 17, 1, 2, nullptr, "1|00000056|ZPA0012345", tfS1},
            {"model 30 Dominican serial of six", 30, 809, 1, nullptr, "1|00001234|ZPA001", tfS1},
            {"upload refused",
             6,
             58,
             1,
             [](Rig& r) { r.printers.fail("UploadStatusCmd", 3); },
             "0|00000000|",
             {tf("OpenFpctrl(\"COM1\") = 1"), tf("UploadStatusCmd(\"S1\", \"IFSTATUS.TXT\") = 0"),
              tf("CloseFpctrl() = 1")}},
            {"library that never writes the file", 6, 58, 1,
             [](Rig& r) {
                 r.printers.withholdFiles = true;
                 r.writeFile("IFSTATUS.TXT", std::string(100, '9'));  // left by an earlier call
             },
             "0|00000000|", tfS1},
            {"port that does not open",
             6,
             58,
             1,
             [](Rig& r) { r.printers.fail("OpenFpctrl", 0); },
             "0|00000000|",
             {tf("OpenFpctrl(\"COM1\") = 0")}},
        },
        false);
}

namespace {

// A command library whose status record is laid out by hand, character by character.
class HandWrittenStatus final : public CommandLibraryApi {
public:
    explicit HandWrittenStatus(std::filesystem::path folder) : folder_(std::move(folder)) {}
    int OpenFpctrl(std::string_view) override { return 1; }
    int CloseFpctrl() override { return 1; }
    int SendCmd(int&, int&, std::string_view) override { return 1; }
    int UploadReportCmd(int& st, int& err, std::string_view cmd, std::string_view f) override {
        return UploadStatusCmd(st, err, cmd, f);
    }
    int UploadStatusCmd(int& st, int& err, std::string_view cmd, std::string_view f) override {
        st = err = 0;
        std::string line(200, '.');
        if (cmd == "S1") {
            line.replace(21, 8, "00001234");     // characters 22 to 29
            line.replace(66, 10, "X1Y2Z3W4V5");  // 67 to 76
        } else {
            line.replace(168, 8, "00000777");  // 169 to 176
        }
        std::ofstream(folder_ / f, std::ios::binary) << "S\r\n" << line.substr(3) << "\r\n";
        return 1;
    }

private:
    std::filesystem::path folder_;
};

}  // namespace

TEST(FiscalStatus, StatusRecordPositionsCountLinesWithTheirLineBreaks) {
    Rig rig;
    HandWrittenStatus lib(rig.folder);
    Seams s = seams();
    s.vendors.tfhkaif = &lib;
    installSeams(s);
    // The record's first line "S" and its CR LF take characters 1 to 3.
    EXPECT_EQ(std::string(_IfStatusFiscal(Rig::request(6, 58, "", {"1"}).c_str())), "1|00001234|X1Y2Z3W4V5");
    EXPECT_EQ(std::string(_IfStatusFiscal(Rig::request(6, 58, "", {"-1"}).c_str())), "1|00000777|X1Y2Z3W4V5");
    EXPECT_FALSE(rig.exists("IFSTATUS.TXT"));
}

TEST(FiscalStatus, OtherLibraryFamilies) {
    runCases(
        {
            {"Bemafi invoice",
             4,
             58,
             1,
             nullptr,
             "1|00001234|ZPA0012345",
             {"Bematech_FI_AnulaCupon() = 1", "Bematech_FI_NumeroComprobanteFiscal() = 1",
              "Bematech_FI_NumeroSerie() = 1"}},
            {"Bemafi credit note",
             5,
             58,
             -1,
             nullptr,
             "1|00000056|ZPA0012345",
             {"Bematech_FI_AnulaCupon() = 1", "Bematech_FI_ContadorNotaDeCredito() = 1",
              "Bematech_FI_NumeroSerie() = 1"}},
            {"Bemafi failure raised while opening",
             4,
             58,
             1,
             [](Rig& r) { r.printers.raise("Bematech_FI_AnulaCupon"); },
             "0|00000000|",
             {"Bematech_FI_AnulaCupon raised"}},
            {"Winfis",
             10,
             58,
             1,
             nullptr,
             "1|00001234|ZPA0012345",
             {"VersionDLLFiscal() = 300", "SetModoEpson(\"1\") = 0", "OpenComFiscal(\"1\", \"0\") = 3",
              "MandaPaqueteFiscal(\"3\", \"*\") = 0", "UltimaRespuesta(\"3\") = 0",
              "MandaPaqueteFiscal(\"3\", \"<80>\") = 0", "UltimaRespuesta(\"3\") = 0", "CloseComFiscal(\"3\") = 0"}},
            {"Winfis credit note",
             14,
             58,
             -1,
             nullptr,
             "1|00000056|ZPA0012345",
             {"VersionDLLFiscal() = 300", "SetModoEpson(\"1\") = 0", "OpenComFiscal(\"1\", \"0\") = 3",
              "MandaPaqueteFiscal(\"3\", \"*\") = 0", "UltimaRespuesta(\"3\") = 0",
              "MandaPaqueteFiscal(\"3\", \"<80>\") = 0", "UltimaRespuesta(\"3\") = 0", "CloseComFiscal(\"3\") = 0"}},
            {"Winfis port negative",
             10,
             58,
             1,
             [](Rig& r) { r.printers.fail("OpenComFiscal", -1); },
             "0|00000000|",
             {"VersionDLLFiscal() = 300", "SetModoEpson(\"1\") = 0", "OpenComFiscal(\"1\", \"0\") = -1"}},
            {"Vmax2",
             12,
             58,
             1,
             nullptr,
             "1|00001234|ZPA0012345678",
             {"AbrirPuerto(\"1\", \"9600\") = 0", "ObtenerDatosSerializacion() = 0", "InformacionJornadaFiscal() = 0",
              "CerrarPuerto() = 0"}},
            {"Vmax2 credit note",
             13,
             58,
             -1,
             nullptr,
             "1|00000056|ZPA0012345678",
             {"AbrirPuerto(\"1\", \"9600\") = 0", "ObtenerDatosSerializacion() = 0", "InformacionJornadaFiscal() = 0",
              "CerrarPuerto() = 0"}},
            {"FiscalUser",
             18,
             58,
             1,
             nullptr,
             "1|00001234|FALLBACK01",
             {"WOpenPort(\"COM1\", \"9600\") = 0", "readCont() = 1", "WClosePort() = 0"}},
            {"FiscalUser high bit of the opening ignored",
             19,
             58,
             1,
             [](Rig& r) { r.printers.fail("WOpenPort", 0x80); },
             "1|00001234|FALLBACK01",
             {"WOpenPort(\"COM1\", \"9600\") = 128", "readCont() = 1", "WClosePort() = 0"}},
            {"FiscalUser refused",
             19,
             58,
             1,
             [](Rig& r) { r.printers.fail("readCont", 0); },
             "0|00001234|FALLBACK01",
             {"WOpenPort(\"COM1\", \"9600\") = 0", "readCont() = 0", "WClosePort() = 0"}},
            {"Vmaxfpi number as it came",
             21,
             58,
             1,
             nullptr,
             "1|001234|ZPA0012345",
             {"OpenSerialPort(\"1\", \"9600\") = 0", "SendSerialMessage(\"<04><02>\", \"<00><00>\") = 0",
              "SendSerialMessage(\"<0A>0\", \"<00><00>\") = 0", "CloseSerialPort() = 0"}},
            {"Vmaxfpi exchange that never ends",
             28,
             58,
             1,
             [](Rig& r) { r.printers.busyRounds = -1; },
             "0||",
             {"OpenSerialPort(\"1\", \"9600\") = 0", "SendSerialMessage(\"<04><02>\", \"<00><00>\") = 0",
              "SendSerialMessage(\"<0A>0\", \"<00><00>\") = 0", "CloseSerialPort() = 0"}},
            {"Mscifw reads nothing",
             9,
             58,
             1,
             nullptr,
             "1|00000000|",
             {"msc_openport(\"COM1\") = 1", "msc_closeport(\"1\") = 1"}},
            {"no printer", 15, 58, 1, nullptr, "1|00000000|", {}},
            {"model -7", -7, 58, 1, nullptr, "1|00000000|", {}},
        },
        false);
}

TEST(FiscalStatus, Vmax2WithoutFiscalDaySaysSo) {
    Rig rig;
    rig.printers.printer.fiscalDayOpen = false;
    EXPECT_EQ(std::string(_IfStatusFiscal(Rig::request(12, 58, "", {"1"}).c_str())), "0|00000000|ZPA0012345678");
    EXPECT_EQ(rig.sink.texts(), std::vector<std::string>{"Jornada Fiscal no Iniciada!"});
}

TEST(FiscalStatus, BemafiStatusMessages) {
    Rig rig;
    rig.printers.fail("Bematech_FI_AnulaCupon", -2);
    rig.printers.bemafiSt1 = 128;
    rig.printers.bemafiSt2 = 1;
    EXPECT_EQ(std::string(_IfStatusFiscal(Rig::request(4, 58, "", {"1"}).c_str())), "0|00000000|");
    ASSERT_EQ(rig.sink.shown.size(), 1u);
    EXPECT_EQ(rig.sink.shown[0].text,
              "Error en impresora fiscal: Parámetro no válido|Su impresora se encuentra sin papel|"
              "Comando no ejecutado|Puede que su factura no haya sido impresa satisfactoriamente...");
    EXPECT_EQ(rig.sink.shown[0].buttons, unsigned(rt::BUTTON_ABORT | rt::BUTTON_RETRY));

    struct Case {
        int ack;
        std::vector<std::string> texts;
    } acks[] = {{21, {"La Impresora retorno NAK. Revise su estado"}}, {0, {"Error de comunicación..."}}, {9, {}}};
    for (const auto& c : acks) {
        Rig r;
        r.printers.fail("Bematech_FI_NumeroSerie", 0);
        r.printers.bemafiAck = c.ack;
        EXPECT_EQ(std::string(_IfStatusFiscal(Rig::request(4, 58, "", {"1"}).c_str())),
                  "1|00001234|");  // the serial stays the blank-filled buffer, trimmed
        EXPECT_EQ(r.sink.texts(), c.texts) << c.ack;
    }
}

TEST(FiscalStatus, NumbersLongerThanEightKeepTheirLastEight) {
    Rig rig;
    rig.printers.printer.lastInvoice = 1234567890;
    EXPECT_EQ(std::string(_IfStatusFiscal(Rig::request(12, 58, "", {"1"}).c_str())), "1|34567890|ZPA0012345678");
    Rig rig2;
    rig2.printers.printer.lastInvoice = 123456789;
    EXPECT_EQ(std::string(_IfStatusFiscal(Rig::request(18, 58, "", {"1"}).c_str())), "1|12345678|FALLBACK01");
    Rig rig3;
    rig3.printers.printer.lastInvoice = 1234567;
    EXPECT_EQ(std::string(_IfStatusFiscal(Rig::request(10, 58, "", {"1"}).c_str())), "1|01234567|ZPA0012345");
}
