// _IfImprimirDocNoFiscal, family by family, with the counter file.
#include <gtest/gtest.h>

#include <functional>

#include "rig.hpp"

using namespace fiscaltest;
using namespace std::literals;

namespace {

std::string request(int model, const std::string& file, int columns = 40) {
    return Rig::request(model, 58, "", {file}, columns);
}

std::string commands(const Rig& rig) {
    std::string out;
    for (const auto& l : rig.printers.log.lines)
        if (l.find("SendCmd") != std::string::npos) out += l.substr(l.find('(')) + "\n";
    return out;
}

}  // namespace

TEST(FiscalNonFiscal, CommandLibraryLinesFitTheColumns) {
    const std::string line40(40, 'a');
    struct Case {
        const char* name;
        std::string file;
        int columns;
        std::string sent;
    } cases[] = {
        {"cut to 32", line40 + "\r\n" + line40 + "\r\n", 32,
         "(\"800" + std::string(32, 'a') + "\") = 1\n(\"810" + std::string(32, 'a') + "\") = 1\n"},
        {"padded to 48", line40 + "\n", 48, "(\"810" + line40 + std::string(8, ' ') + "\") = 1\n"},
        {"empty line is a blank line", "x\r\rz", 4, "(\"800x   \") = 1\n(\"800    \") = 1\n(\"810z   \") = 1\n"},
    };
    for (const auto& c : cases) {
        Rig rig;
        rig.writeFile("REIMPFISCAL.TXT", c.file);
        EXPECT_EQ(std::string(_IfImprimirDocNoFiscal(request(6, "REIMPFISCAL.TXT", c.columns).c_str())), "1");
        EXPECT_EQ(commands(rig), c.sent) << c.name;
    }
}

TEST(FiscalNonFiscal, CounterFileIsKeptOnlyWhenItExists) {
    struct Case {
        const char* name;
        std::string before;  // empty: no file
        std::string after;
    } cases[] = {
        {"counted", "5\r\n", "6\r\n"},
        {"not a number counts from 0", "abc\n", "1\r\n"},
        {"absent stays absent", "", ""},
    };
    for (const auto& c : cases) {
        Rig rig;
        rig.writeFile("doc.txt", "uno\r\ndos\r\n");
        if (!c.before.empty()) rig.writeFile("Counter.Txt", c.before);
        EXPECT_EQ(std::string(_IfImprimirDocNoFiscal(request(2, "doc.txt").c_str())), "1") << c.name;
        EXPECT_EQ(rig.exists("Counter.Txt"), !c.after.empty()) << c.name;
        if (!c.after.empty()) {
            EXPECT_EQ(rig.readFile("Counter.Txt"), c.after) << c.name;
        }
    }
}

TEST(FiscalNonFiscal, DirectSerialDocuments) {
    Rig rig;
    rig.writeFile("doc.txt", "Niño\r\n");
    EXPECT_EQ(std::string(_IfImprimirDocNoFiscal(request(2, "doc.txt").c_str())), "1");
    EXPECT_EQ(rig.writes(), (std::vector<std::string>{frameHex(0x21, "H\x1c"), frameHex(0x22, "I\x1cNi\xf1o"s),
                                                      frameHex(0x23, "J\x1c")}));
    EXPECT_EQ(rig.printers.printer.paper, (std::vector<std::string>{"NO FISCAL", "  Ni\xf1o", "FIN NO FISCAL"}));

    Rig rig20;
    rig20.writeFile("doc.txt", "L1\n");
    EXPECT_EQ(std::string(_IfImprimirDocNoFiscal(request(20, "doc.txt").c_str())), "1");
    EXPECT_EQ(rig20.writes(), (std::vector<std::string>{frameHex(0x82, "\x0e\x01\x1c\x00\x00"s), "06",
                                                        frameHex(0x83, "\x0e\x1b\x02\x1c\x00\x00\x1cL1"s), "06",
                                                        frameHex(0x84, "\x0e\x06\x1c\x00\x01"s), "06"}));
}

TEST(FiscalNonFiscal, LibraryFamilies) {
    struct Case {
        const char* name;
        int model;
        std::vector<std::string> calls;
    } cases[] = {
        {"Mscifw",
         9,
         {"msc_openport(\"COM1\") = 1", "msc_imprime(\"30\", \"\", \"\", \"\", \"\", \"\", \"1\", \"1\", \"1\") = 1",
          "msc_imprime(\"32\", \"L1\", \"\", \"\", \"\", \"\", \"1\", \"1\", \"1\") = 1",
          "msc_imprime(\"33\", \"\", \"\", \"\", \"\", \"\", \"1\", \"1\", \"1\") = 1", "msc_closeport(\"1\") = 1"}},
        {"Winfis",
         10,
         {"VersionDLLFiscal() = 300", "SetModoEpson(\"1\") = 0", "OpenComFiscal(\"1\", \"0\") = 3",
          "MandaPaqueteFiscal(\"3\", \"H\") = 0", "MandaPaqueteFiscal(\"3\", \"I<1C>L1\") = 0",
          "MandaPaqueteFiscal(\"3\", \"J\") = 0", "CloseComFiscal(\"3\") = 0"}},
        {"Vmax2",
         13,
         {"AbrirPuerto(\"1\", \"9600\") = 0", "AbrirCNF() = 0", "LineaCNF(\"L1\") = 0", "CerrarCNF() = 0",
          "CerrarPuerto() = 0"}},
        {"FiscalUser",
         18,
         {"WOpenPort(\"COM1\", \"9600\") = 0", "openDctoNoFiscal() = 1", "printTextNoFiscal(\"L1\") = 1",
          "closeDctoNoFiscal() = 1", "WClosePort() = 0"}},
        {"Vmaxfpi numbers its documents",
         26,
         {"OpenSerialPort(\"1\", \"9600\") = 0", "SendSerialMessage(\"<0E><01>\", \"<00><00>\") = 0",
          "SendSerialMessage(\"<0E><02>\", \"<00><00>\", \"NRO SECUENCIAL DOC. NO VENTA: 000041\") = 0",
          "SendSerialMessage(\"<0E><02>\", \"<00><00>\", \"L1\") = 0",
          "SendSerialMessage(\"<0E><06>\", \"<00><01>\") = 0", "CloseSerialPort() = 0"}},
        {"Bemafi prints nothing for a plain name", 5, {"Bematech_FI_AnulaCupon() = 1"}},
        {"no printer", 29, {}},
    };
    for (const auto& c : cases) {
        Rig rig;
        rig.writeFile("doc.txt", "L1\r\n");
        rig.writeFile("Counter.Txt", "41\r\n");
        EXPECT_EQ(std::string(_IfImprimirDocNoFiscal(request(c.model, "doc.txt").c_str())), "1") << c.name;
        EXPECT_EQ(rig.log(), c.calls) << c.name;
        EXPECT_EQ(rig.readFile("Counter.Txt"), c.model == 5 ? "41\r\n" : "42\r\n") << c.name;
    }
}

TEST(FiscalNonFiscal, BemafiDetailTape) {
    Rig rig;
    EXPECT_EQ(std::string(_IfImprimirDocNoFiscal(request(4, "*0001").c_str())), "1");
    EXPECT_EQ(rig.log().back(), "Bematech_FI_ImpresionCintaDetalle(\"2\", \"*0001\", \"*0001\", \"1\") = 1");
}

TEST(FiscalNonFiscal, VmaxfpiRestartsEveryNinetyEightLines) {
    Rig rig;
    std::string file;
    for (int i = 0; i < 200; ++i) file += "linea " + std::to_string(i) + "\r\n";
    rig.writeFile("doc.txt", file);
    rig.writeFile("Counter.Txt", "10\r\n");
    EXPECT_EQ(std::string(_IfImprimirDocNoFiscal(request(21, "doc.txt").c_str())), "1");
    EXPECT_EQ(rig.readFile("Counter.Txt"), "13\r\n");
    std::vector<std::string> numbering;
    int opens = 0, closes = 0, lines = 0;
    for (const auto& l : rig.log()) {
        if (l.find("NRO SECUENCIAL") != std::string::npos) numbering.push_back(l.substr(l.size() - 12, 6));
        opens += l.find("\"<0E><01>\"") != std::string::npos;
        closes += l.find("\"<0E><06>\"") != std::string::npos;
        lines += l.find("\"linea ") != std::string::npos;
    }
    EXPECT_EQ(numbering, (std::vector<std::string>{"000010", "000011", "000012"}));
    EXPECT_EQ(opens, 3);
    EXPECT_EQ(closes, 3);
    EXPECT_EQ(lines, 200 + 2 * 9);  // lines 0 to 8 again after each restart
}

TEST(FiscalNonFiscal, WhatCannotBePrintedStillAnswers) {
    {
        Rig rig;  // a file that is not there
        EXPECT_EQ(std::string(_IfImprimirDocNoFiscal(request(6, "missing.txt").c_str())), "1");
        EXPECT_EQ(commands(rig), "");
    }
    {
        Rig rig;  // no file named
        EXPECT_EQ(std::string(_IfImprimirDocNoFiscal(request(6, "").c_str())), "1");
    }
    {
        Rig rig;  // the printer does not open: the counter is left alone
        rig.writeFile("Counter.Txt", "7\r\n");
        rig.writeFile("doc.txt", "a\r\n");
        rig.printers.fail("OpenFpctrl", 0);
        EXPECT_EQ(std::string(_IfImprimirDocNoFiscal(request(6, "doc.txt").c_str())), "0");
        EXPECT_EQ(rig.readFile("Counter.Txt"), "7\r\n");
    }
    {
        Rig rig;  // Abort on the first line skips the rest
        rig.writeFile("doc.txt", "a\r\nb\r\nc\r\n");
        rig.printers.fail("SendCmd", 3);
        rig.sink.answers = {rt::BUTTON_ABORT};
        EXPECT_EQ(std::string(_IfImprimirDocNoFiscal(request(6, "doc.txt", 2).c_str())), "0");
        EXPECT_EQ(commands(rig), "(\"800a \") = 0\n");
    }
}
