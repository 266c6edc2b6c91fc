#include <gtest/gtest.h>

#include "fiscal/bridge.hpp"
#include "fiscal/text.hpp"
#include "rig.hpp"

using namespace clinora::fiscal;

TEST(FiscalText, FieldsAreTakenByPositionAndTrimmed) {
    struct Case {
        std::string text;
        int n;
        char delimiter;
        std::string want;
    } cases[] = {
        {"a||c", 2, ' ', ""},
        {"a||c", 3, ' ', "c"},
        {"1|2| 58 |4", 3, ' ', "58"},
        {"1|2|\t\r58\r\n", 3, ' ', "58"},
        {"1|2|3|4|5|6|7|8|9|10", 12, ' ', ""},
        {"1|2", 0, ' ', ""},
        {"one", 1, ' ', "one"},
        {"a\x1c"
         "b\x1c"
         "c",
         2, FS, "b"},
        {"x|y", 1, '|', "x"},
    };
    for (const auto& c : cases) EXPECT_EQ(getField(c.text, c.n, c.delimiter), c.want) << c.text << " #" << c.n;
}

TEST(FiscalText, ByteListsDecodeToTheirLowBytes) {
    EXPECT_EQ(hexBytes(decodeByteList("#27#112#0#25#250")), "1B 70 00 19 FA");
    EXPECT_EQ(hexBytes(decodeByteList("#300")), "2C");
    EXPECT_EQ(hexBytes(decodeByteList("27#112")), "07 70");
    EXPECT_EQ(decodeByteList(""), "");
    // Items that are not numbers are passed over; the call goes on.
    EXPECT_EQ(hexBytes(decodeByteList("#27#x#112#")), "1B 70");
}

TEST(FiscalText, SetFieldRebuildsWithTrailingDelimiter) {
    EXPECT_EQ(setField("a|b|c", '|', 2, "X"), "a|X|c|");
    EXPECT_EQ(setField("a|b", '|', 4, "X"), "a|b||X|");
    EXPECT_EQ(setField("", '|', 1, "X"), "X|");
    EXPECT_EQ(setField("|b|", '|', 1, "X"), "X|b|");
    EXPECT_EQ(padRight("abc", 5), "abc  ");
    EXPECT_EQ(padRight("abcdef", 4), "abcd");
}

TEST(FiscalText, Cp1252AtTheBoundary) {
    const std::string utf8 = "Año €5 — niño";
    const std::string ansi = toCp1252(utf8);
    EXPECT_EQ(hexBytes(ansi.substr(1, 1)), "F1");
    EXPECT_EQ(hexBytes(ansi.substr(4, 1)), "80");
    EXPECT_EQ(fromCp1252(ansi), utf8);
    EXPECT_EQ(toCp1252("日"), "?");
    // Bytes that are not UTF-8 are already cp1252.
    EXPECT_EQ(toCp1252("\xF1"), "\xF1");
}

TEST(FiscalFrame, ConfigurationLineDefaults) {
    struct Case {
        std::string line;
        int columns, port, model, country;
    } cases[] = {
        {"0|0|||||S|X|2|58", 40, 1, 2, 58},
        {"-3||||||||abc|x", 40, 1, -1, 0},
        {"|3", 40, 4, -1, 0},
        {"abc|z", 40, 1, -1, 0},
        {"32|1||||||| 6 |507", 32, 2, 6, 507},
        {"", 40, 1, -1, 0},
    };
    fiscaltest::Rig rig;
    BridgeSession s;
    Bridge b(seams(), s);
    for (const auto& c : cases) {
        b.ParseConfigLine(c.line);
        EXPECT_EQ(s.columns, c.columns) << c.line;
        EXPECT_EQ(s.port, c.port) << c.line;
        EXPECT_EQ(b.portName(), "COM" + std::to_string(c.port));
        EXPECT_EQ(s.model, c.model) << c.line;
        EXPECT_EQ(s.country, c.country) << c.line;
    }
}

TEST(FiscalFrame, ModelsMapToFamilies) {
    struct Case {
        int model;
        PrinterFamily family;
    } cases[] = {
        {-1, PrinterFamily::DirectSerial},  {1, PrinterFamily::DirectSerial},   {20, PrinterFamily::DirectSerial},
        {0, PrinterFamily::CommandLibrary}, {6, PrinterFamily::CommandLibrary}, {33, PrinterFamily::CommandLibrary},
        {4, PrinterFamily::Bemafi},         {9, PrinterFamily::Mscifw},         {14, PrinterFamily::Winfis},
        {13, PrinterFamily::Vmax2},         {19, PrinterFamily::FiscalUser},    {21, PrinterFamily::Vmaxfpi},
        {28, PrinterFamily::Vmaxfpi},       {15, PrinterFamily::NoPrinter},     {29, PrinterFamily::NoPrinter},
        {34, PrinterFamily::NoPrinter},     {-7, PrinterFamily::NoPrinter},
    };
    for (const auto& c : cases) EXPECT_EQ(familyOf(c.model), c.family) << c.model;
}

TEST(FiscalFrame, NonFiscalLineAttributes) {
    EXPECT_EQ(hexBytes(FormatNonFiscalLine("x\x02IB\x02texto")), "1B 1B 0C 49 42 02 74 65 78 74 6F");
    EXPECT_EQ(FormatNonFiscalLine("plain"), "plain");
    // Letters that name no attribute stay in front of the text.
    EXPECT_EQ(FormatNonFiscalLine("\x02zz\x02hi"), "zzzz\x02hi");
}
