// The edgeInvoice request's values, the number pictures, the edge cases of the
// item, head and closing rules, and documents that fail.
#include <gtest/gtest.h>

#include "fiscal/bridge.hpp"
#include "fiscal/sim/printer.hpp"
#include "rig.hpp"

using namespace fiscaltest;
using namespace std::literals;

namespace {

// Kept apart from the text that follows it: in a literal such as \x02dos the d would be read as
// another hex digit.
const std::string kStx(1, '\x02');

// A header of 34 fields with the given ones set (numbered from 1).
std::string header(std::initializer_list<std::pair<int, std::string>> set) {
    // The line grows when a higher field is set, so setting field 36 gives 36 fields.
    std::size_t count = 34;
    for (const auto& entry : set) count = std::max(count, static_cast<std::size_t>(entry.first));
    // Fields start as "0", and those listed next are then blanked.
    std::vector<std::string> f(count, "0");
    for (int n : {2, 3, 4, 5, 6, 8, 24, 25, 26, 27, 28, 30, 34}) f[n - 1] = "";
    f[0] = "1";
    // Applied last, so a test can override any default, including the 1 in the first field.
    // Numbers count from 1, hence the n - 1.
    for (const auto& [n, v] : set) f[n - 1] = v;
    std::string out;
    for (const auto& v : f) out += v + "|";
    return out;
}

// Joins the request, tax, header and item lines with carriage returns, in the order the export
// reads them. No items gives a document with a head and a closing only. The default tax line holds
// the rates 16, 8, 12 and 0 and the last number, 1234.
std::string edgeInvoice(int model, int country, const std::string& head, const std::vector<std::string>& items,
                        const std::string& taxLine = "16.00| 8.00|12.00|0|1234", int columns = 40) {
    std::string r = Rig::request(model, country, "", {}, columns) + "\r" + taxLine + "\r" + head + "\r";
    for (const auto& i : items) r += i + "\r";
    return r;
}

// Calls whose name contains the text, in order.
std::vector<std::string> callsWith(Rig& rig, const std::string& text) {
    // A plain substring search over the whole log. Tests put the opening quote in the text, as in
    // SendCmd("!, to match the start of the argument and not a character further on.
    std::vector<std::string> out;
    for (const auto& l : rig.log())
        if (l.find(text) != std::string::npos) out.push_back(l);
    return out;
}

}  // namespace

// The last point or comma is the decimal mark and earlier ones are dropped, so 1.234.567 reads as
// 1234.567. The point in "Bs. 10" counts too, which makes the 10 a fraction: 0.1. A misplaced or
// doubled sign gives 0.
TEST(FiscalInvoiceRequest, Amounts) {
    const std::vector<std::pair<std::string, long double>> cases = {{"1.234,56", 1234.56L},
                                                                    {"1,234.56", 1234.56L},
                                                                    {"1.234.567", 1234.567L},
                                                                    {"1,5", 1.5L},
                                                                    {"Bs 10,50", 10.5L},
                                                                    {"", 0},
                                                                    {"Bs. 10", 0.1L},
                                                                    {"12-", 0},
                                                                    {"+-3", 0},
                                                                    {" -7.25 ", -7.25L},
                                                                    {"1,234,567", 1234.567L},
                                                                    {"abc", 0}};
    for (const auto& [text, value] : cases) {
        // Compared within a tolerance, since most decimal fractions have no exact binary form.
        EXPECT_NEAR(static_cast<double>(ParseAmount(text)), static_cast<double>(value), 1e-9) << text;
    }
    // Only the five accented lower-case vowels are folded; the capital, the n with tilde and the u
    // with diaeresis pass unchanged.
    EXPECT_EQ(FoldAccents("\xE1\xE9\xED\xF3\xFA\xC1\xF1\xFC"), "aeiou\xC1\xF1\xFC");
}

// One session is read into again and again, so each block of checks sees the values of the latest
// line. Country and model are set first because the reading of comments and dates depends on them.
TEST(FiscalInvoiceRequest, HeaderAndItemFields) {
    BridgeSession s;
    s.country = 58;
    s.model = 6;
    readTaxLine(s, "16.00| 8.00|12.00|0|1234");
    // The table counts rates from 1, so index 2 is the second rate; the blank before 8.00 does no
    // harm.
    EXPECT_EQ(s.TaxRateTable[2], 8.0L);
    EXPECT_EQ(s.FiscalNumber, "1234");
    readTaxLine(s, "16|8|12|0|");
    EXPECT_EQ(s.FiscalNumber, "00000000");

    // Covers payments: 1250 paid and 50 of change, then three extra instruments as type#amount.
    // Type 9 is ignored, and type 0 counts in the total without an entry in the list.
    readHeaderLine(s, header({{7, " 1 "},
                              {13, "1.250,00"},
                              {18, "50"},
                              {25, "uno" + kStx + "dos"},
                              {29, "31/12/2024"},
                              {33, "3"},
                              {34, "2#150,00"},
                              {35, "0#10"},
                              {36, "9#99"}}));
    // The blanks around the 1 in field 7 are ignored.
    EXPECT_TRUE(s.reg.ImpriRef);
    EXPECT_EQ(s.reg.CancelE, 1250.0L);
    EXPECT_EQ(s.reg.Vuelto, 50.0L);
    EXPECT_EQ(s.reg.sComentarios, "uno dos");
    EXPECT_EQ(s.reg.DevFecha.year, 1899);  // no returned edgeInvoice: the date is not read
    // 150 of type 2 and 10 of type 0; the 99 of type 9 is left out.
    EXPECT_EQ(s.OtherInstrumentsTotal, 160.0L);
    // 1250 and the 160 above; the change is not added here.
    EXPECT_EQ(s.reg.TotCancelado, 1410.0L);
    // Instruments without an amount stay listed with 0 and their name. The extra payment keeps its
    // text as written, 150,00, and the cash entry includes the change: 1250 + 50 = 1300.
    EXPECT_EQ(s.PaymentList, (std::vector<std::string>{"02|0|Cheques", "03|0|Tarjetas", "05|0|Credito",
                                                       "15|0|Adelantos", "14|0|Retencion", "06|150,00", "01|1300"}));
    // In country 599 the separator byte stays in the comments, where country 58 turned it into a
    // blank.
    s.country = 599;
    // Field 27 is set this time, and the date and time of fields 29 and 30 are read.
    readHeaderLine(s, header({{25, "uno" + kStx + "dos"}, {27, "77"}, {29, "05/03/2024"}, {30, "14:05:09"}}));
    EXPECT_EQ(s.reg.sComentarios, "uno" + kStx + "dos");
    EXPECT_EQ(dateText(s.reg.DevFecha, true) + " " + std::to_string(s.reg.DevFecha.second), "05/03/2024 9");

    // The sign comes from comparing the two prices, not from the percentage: 100 down to 90 gives
    // -10, and 90 up to 100 gives +10.
    readItemLine(s, "1|P|D|0|1|100|90|16|10");
    EXPECT_EQ(s.item.Descto, -10.0L);  // a discount
    readItemLine(s, "1|P|D|0|1|90|100|16|10");
    EXPECT_EQ(s.item.Descto, 10.0L);  // a surcharge
    // The quantity 2.7 is cut to 2, so two serial fields are looked at. Rounding to 3 would also
    // have taken S2.
    readItemLine(s, "1|P|D|0|2.7|1|1|16|0|a" + kStx + "b|UND|1|S1||S2|S3");
    EXPECT_EQ(s.SerialList, (std::vector<std::string>{"S1"}));  // fields 13 and 14 only, the empty one skipped
    EXPECT_EQ(s.item.sComents, "a b");
}

// These texts go into printer commands, where one digit more or less would shift the fields that
// follow, so they are compared exactly.
TEST(FiscalInvoiceRequest, NumberPictures) {
    // The product is 28.5, and halves round away from zero: 29 here, -3 for -2.5 below.
    EXPECT_EQ(fixedText(0.285L * 100, 0), "29");
    EXPECT_EQ(fixedText(-2.5L, 0), "-3");
    EXPECT_EQ(fixedText(0.0001L, 2), "0.00");
    // The value is already scaled: 12.5 times 100 is 1250, filled with zeros to ten digits.
    EXPECT_EQ(zeroPadded(12.5L * 100, 10), "0000001250");
    EXPECT_EQ(groupedText(1234567.891L), "1,234,567.89");
    // The decimals come first and the value second: 2 with three decimals.
    EXPECT_EQ(FormatCommaDecimal(3, 2), "2,000");
    EXPECT_EQ(generalText(10000), "10000");
    EXPECT_EQ(generalText(12.5L), "12.5");
    // 0.1 has no exact binary form, so the cut must not turn the product into 99.
    EXPECT_EQ(truncated(0.1L * 1000), 100);
    // The width counts the whole digits only: nine before the point and two after it.
    EXPECT_EQ(zeroPaddedFixed(15.82L, 9, 2), "000000015.82");
    // One day after the start is 86,400 seconds, 15180 in hex.
    for (const auto& [t, hex] :
         std::vector<std::pair<DateTimeParts, std::string>>{{{2000, 1, 1, 0, 0, 0}, "0"},
                                                            {{2000, 1, 2, 0, 0, 0}, "15180"},
                                                            {{2000, 3, 1, 0, 0, 0}, "4DC880"},
                                                            {{2005, 1, 1, 0, 0, 0}, "9675300"},
                                                            {{2016, 3, 1, 12, 0, 0}, "1E66EF40"}})
        EXPECT_EQ(SecondsSince2000Hex(t), hex);
}

// Each case sends one invoice through the export and compares the calls that contain a given text,
// so the rest of the document can change without touching the case.
TEST(FiscalInvoiceItems, EdgeCasesByFamily) {
    const std::string plain = header({});
    struct Case {
        const char* name;
        int model;
        std::string head;
        std::vector<std::string> items;
        std::string call;  // the calls containing this
        std::vector<std::string> expected;
    };
    // For model 6 the item is a class mark, ten digits of price and eight of quantity: 12.50 and 2
    // become 0000001250 and 00002000. The mark is ! for the first rate, a blank for exempt or
    // unknown rates, and d1 on a credit note. A discount of 10 percent goes out as p-1000, in
    // hundredths. Model 4 sends the saving for the whole line: 3 times (100 - 90) is 30,00. Model
    // 21 sends the discount as a line of its own, 1000 for 10.00.
    const std::vector<Case> cases = {
        {"model 6 class 1 item",
         6,
         plain,
         {"1|W|WIDGET|0|2|12.50|12.50|16|0||"},
         "SendCmd(\"!",
         {R"(tfhkaif.SendCmd("!000000125000002000WIDGET") = 1)"}},
        {"model 6 exempt and unknown rate are class 0",
         6,
         plain,
         {"1|E|EXENTO|1|1|5|5|16|0||", "1|R|RARO|0|1|5|5|7|0||"},
         "00000500",
         {R"(tfhkaif.SendCmd(" 000000050000001000EXENTO") = 1)", R"(tfhkaif.SendCmd(" 000000050000001000RARO") = 1)"}},
        {"model 6 returned article",
         6,
         plain,
         {"-1|W|WIDGET|0|2|12.50|12.50|16|0||"},
         "WIDGET",
         {R"(tfhkaif.SendCmd("<A1>000000125000002000WIDGET") = 1)"}},
        {"model 6 credit note line",
         6,
         header({{1, "-1"}}),
         {"1|W|WIDGET|0|2|12.50|12.50|16|0||"},
         "WIDGET",
         {R"(tfhkaif.SendCmd("d1000000125000002000WIDGET") = 1)"}},
        {"model 6 item discount as a percentage",
         6,
         plain,
         {"1|W|WIDGET|0|1|100|90|16|10||"},
         "SendCmd(\"p",
         {R"(tfhkaif.SendCmd("p-1000") = 1)"}},
        {"model 4 exempt and discounted",
         4,
         plain,
         {"1|W|WIDGET|1|3|100|90|16|10||"},
         "VendeArticulo",
         {R"(Bematech_FI_VendeArticulo("W", "WIDGET  Precio: 100.00 Ahorro", "II", "F", "3,000", "2", "100,00", "$", "30,00") = 1)"}},
        {"model 9 description too long",
         9,
         header({{22, "1"}}),
         {"1|W|" + std::string(130, 'x') + "|0|1|1|1|16|0||"},
         "msc_imprime(\"2\"",
         {}},
        {"model 9 name of eighty",
         9,
         header({{3, std::string(26, 'a') + std::string(54, 'b')}}),
         {},
         "bbbbbbbbbbbbbb",
         {"msc_imprime(\"32\", \"" + std::string(26, 'a') + std::string(54, 'b') +
              "\", \"\", \"\", \"\", \"\", \"1\", \"1\", \"1\") = 1",
          "msc_imprime(\"32\", \"" + std::string(40, 'b') + "\", \"\", \"\", \"\", \"\", \"1\", \"1\", \"1\") = 1",
          "msc_imprime(\"32\", \"" + std::string(14, 'b') + "\", \"\", \"\", \"\", \"\", \"1\", \"1\", \"1\") = 1"}},
        {"model 21 discount message",
         21,
         plain,
         {"1|W|WIDGET|0|1|100|90|16|10||"},
         "<0A><02>",
         {R"(SendSerialMessage("<0A><02>", "<00><00>", "", "", "", "", "", "", "", "", "", "WIDGET", "100", "10000", "1600") = 0)",
          R"(SendSerialMessage("<0A><02>", "<00><02>", "", "", "", "", "", "", "", "", "", "Descuento", "100", "1000", "1600") = 0)"}},
        {"model 21 extended lines one by one",
         21,
         plain,
         {"1|W|WIDGET|0|1|1|1|16|0|uno" + kStx + " dos |"},
         "<0A><02>",
         {R"(SendSerialMessage("<0A><02>", "<00><00>", "uno", "dos", "", "", "", "", "", "", "", "WIDGET", "100", "100", "1600") = 0)"}},
        {"model 23 walk-in customer",
         23,
         header({{3, "?Contado"}, {4, "V123"}}),
         {},
         "<0A><01>",
         {R"(SendSerialMessage("<0A><01>", "<00><01>", "00", "", "0001", "0001", "                   ", "", "", "") = 0)"}},
        {"model 12 reference sent empty",
         12,
         header({{7, "0"}, {25, std::string(45, 'c')}}),
         {},
         "ComentarioCF",
         {"ComentarioCF(\"" + std::string(45, 'c') + "\") = 0", "ComentarioCF(\"ccccc\") = 0", "ComentarioCF(\"\") = 0",
          "ComentarioCF(\"\") = 0", "ComentarioCF(\"" + std::string(40, '-') + "\") = 0"}},
        {"model 30 Dominican sale",
         30,
         header({{2, "B0100000001"}, {4, "1234"}, {3, "ACME"}}),
         {},
         "SendCmd",
         {R"(tfhkaif.SendCmd("FB0100000001") = 1)", R"(tfhkaif.SendCmd("iR0000001234") = 1)",
          R"(tfhkaif.SendCmd("iS0ACME") = 1)", R"(tfhkaif.SendCmd("/1") = 1)", R"(tfhkaif.SendCmd("3") = 1)",
          R"(tfhkaif.SendCmd("101") = 1)", R"(tfhkaif.SendCmd("199") = 1)"}},
    };
    for (const auto& c : cases) {
        // Built anew for each case so that the log holds one document only.
        Rig rig;
        // The model 30 case expects the commands for country 809; the others use 58.
        const int country = c.model == 30 ? 809 : 58;
        _IfImprimirFactura(edgeInvoice(c.model, country, c.head, c.items).c_str());
        // An empty expected list proves that no such call was made, as with the description too
        // long for model 9.
        EXPECT_EQ(callsWith(rig, c.call), c.expected) << c.name;
    }
}

// Calls PrintItemLine directly, without head or closing, and reads the sums from the session the
// bridge was given.
TEST(FiscalInvoiceItems, TotalsPerTaxClass) {
    BridgeSession s;
    Bridge b(seams(), s);
    s.model = 15;  // no printer: only the sums
    readTaxLine(s, "16|8|12|0|1");
    PrintItemLine(b, "1|A|A|0|1|100|100|16|0||");
    PrintItemLine(b, "1|B|B|0|2|25|25|16|0||");
    // 1 times 100 and 2 times 25 make 150, and 16 percent of that is 24.
    EXPECT_EQ(s.TaxClassTotals[1].base, 150.0L);
    EXPECT_EQ(s.TaxClassTotals[1].tax, 24.0L);
    // Counts lines and not units: two lines here, though three units were sold.
    EXPECT_EQ(s.TaxClassTotals[1].count, 2);
    EXPECT_EQ(s.reg.TotalItems, 150.0L);
    EXPECT_EQ(s.ItemCounter, 2);
}

// A description longer than 40 characters goes ahead in frames of its own. The last piece, here
// the 20 letters b, travels in the item frame with quantity, price and rate.
TEST(FiscalInvoiceItems, DirectSerialLongDescriptionGoesOutInChunks) {
    Rig rig;
    const std::string description = std::string(40, 'a') + std::string(20, 'b');
    _IfImprimirFactura(edgeInvoice(1, 58, header({{22, "1"}}), {"1|W|" + description + "|0|1|1|1|16|0||"}).c_str());
    const auto writes = rig.writes();
    // Stops the test before the indexes below could run past the end. The first write is the
    // document's head.
    ASSERT_GE(writes.size(), 3u);
    EXPECT_EQ(writes[1], frameHex(0x22, "A\x1c" + std::string(40, 'a') + "\x1cS\x1c"));
    // The literal is split after each \x1c because the digits that follow would otherwise be read
    // as part of the hex escape. The values are scaled: quantity 1 is 1000, price 1 is 100 and the
    // rate of 16 is 1600.
    EXPECT_EQ(writes[2], frameHex(0x23, "B\x1c" + std::string(20, 'b') +
                                            "\x1c"
                                            "1000\x1c"
                                            "100\x1c"
                                            "1600\x1cM\x1c\x7f\x1c\x7f\x1c\x7f\x1c"));
}

// The number in the reply comes from the request's tax line or from the printer, depending on the
// model.
TEST(FiscalInvoiceDriver, NumberingAndDrawer) {
    const std::string sale = header({{13, "10"}});
    {
        Rig rig;  // model 6 numbers the tax line's number on; 99999999 grows a digit
        EXPECT_EQ(std::string(_IfImprimirFactura(edgeInvoice(6, 58, sale, {}).c_str())), "1|00001235|00000000");
        // The same rig serves all four invoices, which shows that the number follows each tax line
        // and not the invoice before it. An empty or unreadable number counts as zero, so the next
        // is 00000001.
        EXPECT_EQ(std::string(_IfImprimirFactura(edgeInvoice(6, 58, sale, {}, "16|8|12|0|99999999").c_str())),
                  "1|100000000|00000000");
        EXPECT_EQ(std::string(_IfImprimirFactura(edgeInvoice(6, 58, sale, {}, "16|8|12|0|").c_str())),
                  "1|00000001|00000000");
        EXPECT_EQ(std::string(_IfImprimirFactura(edgeInvoice(6, 58, sale, {}, "16|8|12|0|X1").c_str())),
                  "1|00000001|00000000");
    }
    {
        Rig rig;  // model 20 takes the printer's number, padded to eight
        // The printer issues the next number after this one, 57.
        rig.printers.printer.lastInvoice = 56;
        EXPECT_EQ(std::string(_IfImprimirFactura(edgeInvoice(20, 58, sale, {}).c_str())), "1|00000057|00000000");
    }
    {
        Rig rig;  // model 21 takes it as it came
        rig.printers.printer.lastInvoice = 122;
        // Six digits as the printer gave them, not filled to eight as for model 20.
        EXPECT_EQ(std::string(_IfImprimirFactura(edgeInvoice(21, 58, sale, {}).c_str())), "1|000123|00000000");
    }
    // Field 23 asks for the cash drawer to be opened.
    const std::string drawer = header({{13, "10"}, {23, "1"}});
    for (int model : {0, 6, 17}) {
        Rig rig;
        _IfImprimirFactura(edgeInvoice(model, 58, drawer, {}).c_str());
        const std::string lib = model == 0 ? "fpctrl" : "tfhkaif";
        // Model 17 opens it with 0, sent twice; models 0 and 6 send w once.
        auto sent = callsWith(rig, "SendCmd(\"" + std::string(model == 17 ? "0" : "w") + "\")");
        EXPECT_EQ(sent.size(), model == 17 ? 2u : 1u) << model;
        const auto& log = rig.log();
        // The customer's line marks where the head begins. If no call holds that text, head is the
        // end of the log and every call counts as before it.
        const auto head = std::find_if(log.begin(), log.end(),
                                       [](const std::string& l) { return l.find("RIF/C.I.") != std::string::npos; });
        const auto first = std::find(log.begin(), log.end(), sent.front());
        // Models 0 and 17 open the drawer before the head, model 6 after it.
        EXPECT_EQ(first < head, model != 6) << model;
    }
    {
        Rig rig;
        _IfImprimirFactura(edgeInvoice(1, 58, drawer, {}).c_str());
        // The drawer frame is the very first one written, ahead of the document's head.
        EXPECT_EQ(rig.writes().at(0), frameHex(0x21, "{\x1c\x00\x00\x1c"s));
    }
}

// Amounts beyond any printer's integers: refused with the failure reply
// before the printer is opened, on every family.
TEST(FiscalInvoiceDriver, AmountsOutOfRangeAreRefusedBeforePrinting) {
    // Sixty digits are far beyond a 64-bit integer, so converting such an amount for a command
    // would have no defined result.
    const std::string sixty(60, '9');
    struct Case {
        const char* name;
        std::string head;
        std::string item;
    } cases[] = {
        {"a 60-digit discount", header({{10, sixty}}), "1|A|A|0|1|10|10|16|0||"},
        {"a 60-digit payment", header({{13, sixty}}), "1|A|A|0|1|10|10|16|0||"},
        {"a 60-digit price", header({}), "1|A|A|0|1|" + sixty + "|" + sixty + "|16|0||"},
        {"quantity times price", header({}), "1|A|A|0|2000000|1000000|1000000|16|0||"},
        {"an extra payment", header({{33, "1"}, {34, "2#" + sixty}}), "1|A|A|0|1|10|10|16|0||"},
    };
    // The amount check has to hold for each of these models, as each scales its amounts for a
    // different library or port.
    for (int model : {12, 6, 2, 21, 4, 9, 10, 18}) {
        for (const auto& c : cases) {
            Rig rig;
            const std::string reply = _IfImprimirFactura(edgeInvoice(model, 58, c.head, {c.item}).c_str());
            // Only the flag is checked, because the number and serial after it vary with the
            // model.
            EXPECT_EQ(reply.substr(0, 2), "0|") << c.name << " on model " << model;
            // No paper and no open document show that the refusal came before printing. In the
            // quantity case each factor is ordinary and only the product, 2,000,000 times
            // 1,000,000, is too large.
            EXPECT_TRUE(rig.printers.printer.paper.empty()) << c.name << " on model " << model;
            EXPECT_FALSE(rig.printers.printer.documentOpen) << c.name << " on model " << model;
        }
        Rig rig;  // the same request with ordinary amounts prints
        EXPECT_EQ(
            std::string(_IfImprimirFactura(edgeInvoice(model, 58, header({}), {"1|A|A|0|1|10|10|16|0||"}).c_str()))
                .substr(0, 2),
            "1|")
            << model;
    }
}

// Quantities and prices of any length reach the simulated printer from the
// serial line: its total is kept at its limit instead of wrapping round.
TEST(FiscalSimulatedPrinter, HugeLinesKeepTheTotalAtItsLimit) {
    // Works on the simulator's state directly, without a rig or an export.
    clinora::fiscal::sim::PrinterState p;
    p.openDocument(false);
    // Quantity and price are both the largest 64-bit value, so a plain product would overflow;
    // lineAmount has to cap it.
    p.sell({"A", INT64_MAX, INT64_MAX, clinora::fiscal::sim::lineAmount(INT64_MAX, INT64_MAX, 1000), p.rateOf(1)});
    p.sell({"B", 1000, INT64_MAX, INT64_MAX, INT64_MAX, -1});
    p.sell({"C", 1000, INT64_MAX, INT64_MAX, p.rateOf(1)});
    // The lines sold after the first must not carry the total over the limit or wrap it to a
    // negative value.
    EXPECT_EQ(p.documentTotalCents, clinora::fiscal::sim::kMaxTotalCents);
    // 2.500 units at 19.99 make 49.975, which rounds up to 4998 cents.
    EXPECT_EQ(clinora::fiscal::sim::lineAmount(2500, 1999, 1000), 4998);  // rounded as before
}

// The payments sent must add up to the printer's own total, which can differ by some cents from
// the program's. The difference goes into the first payment sent.
TEST(FiscalInvoiceClosing, PaymentsAndAdjustment) {
    struct Case {
        const char* name;
        std::string head;
        long long offset;
        std::vector<std::string> payments;
    };
    // A partial payment is 2, a two-digit instrument and twelve digits of cents: 202000000005000
    // is 50.00 by cheque. Cash alone closes the whole document with 101. When the printer's total
    // is 50 cents higher, the cheque becomes 5050 and the cash stays at 7000.
    const std::vector<Case> cases = {
        {"cash with change", header({{13, "100"}, {18, "20"}}), 0, {R"(tfhkaif.SendCmd("101") = 1)"}},
        {"cheque and cash",
         header({{13, "70"}, {14, "50"}}),
         0,
         {R"(tfhkaif.SendCmd("202000000005000") = 1)", R"(tfhkaif.SendCmd("201000000007000") = 1)"}},
        {"printer total half a unit more",
         header({{13, "70"}, {14, "50"}}),
         50,
         {R"(tfhkaif.SendCmd("202000000005050") = 1)", R"(tfhkaif.SendCmd("201000000007000") = 1)"}},
        {"extra payment written with a comma",
         header({{13, "70"}, {33, "1"}, {34, "2#50,00"}}),
         0,
         {R"(tfhkaif.SendCmd("206000000005000") = 1)", R"(tfhkaif.SendCmd("201000000007000") = 1)"}},
        {"nothing paid still closes", header({}), 0, {R"(tfhkaif.SendCmd("101") = 1)"}},
    };
    for (const auto& c : cases) {
        Rig rig;
        // Makes the simulated printer's total differ from the sum of the items by this many cents.
        rig.printers.printer.totalOffsetCents = c.offset;
        // 120 with tax: the printer's total matches what was paid.
        _IfImprimirFactura(edgeInvoice(6, 58, c.head, {"1|A|A|0|1|103.448275862|103.448275862|16|0||"}).c_str());
        std::vector<std::string> got;
        // Keeps the commands that begin with 1 or 2, those that close the document or add a
        // payment.
        for (const auto& l : rig.log())
            if (l.find("SendCmd(\"1") != std::string::npos || l.find("SendCmd(\"2") != std::string::npos)
                got.push_back(l);
        EXPECT_EQ(got, c.payments) << c.name;
        // The file used to read the printer's total must be gone once the document ends.
        EXPECT_FALSE(rig.exists("IFSTATUS2.TXT")) << c.name;
    }
    {
        Rig rig;  // vmaxfpi: card 30 and cash 70, the rounding in the first
        // Card is sent before cash, so the 7 cents make it 3007 while the cash stays at 7000.
        rig.printers.printer.totalOffsetCents = 7;
        _IfImprimirFactura(
            edgeInvoice(21, 58, header({{13, "70"}, {15, "30"}}), {"1|A|A|0|1|86.206896552|86.206896552|16|0||"})
                .c_str());
        EXPECT_EQ(
            callsWith(rig, "<0A><05>"),
            (std::vector<std::string>{R"(SendSerialMessage("<0A><05>", "<00><00>", "003", "3007", "", "", "") = 0)",
                                      R"(SendSerialMessage("<0A><05>", "<00><00>", "001", "7000", "", "", "") = 0)"}));
    }
    {
        Rig rig;  // vmaxfpi without comment lines still closes the document
        _IfImprimirFactura(edgeInvoice(21, 58, header({{13, "10"}}), {}).c_str());
        EXPECT_EQ(callsWith(rig, "<0A><06>").size(), 1u);
    }
    {
        Rig rig;  // Bemafi credit note: no payment, the visit message
        _IfImprimirFactura(edgeInvoice(4, 58, header({{1, "-1"}, {13, "10"}, {27, "5"}}), {}).c_str());
        EXPECT_TRUE(callsWith(rig, "EfectuaFormaPago").empty());
        EXPECT_NE(callsWith(rig, "FinalizarCierreCupon(\"GRACIAS POR SU VISITA").size(), 0u);
    }
}

// In each of these cases the reply must begin with 0 and repeat the number of the last invoice,
// 1234, unless a retry saved the document. A number moved on for a failed document would leave a
// gap in the sequence.
TEST(FiscalInvoiceFailures, FailedDocumentsAreNeverReportedPrinted) {
    const std::string sale = header({{13, "10"}});
    const std::vector<std::string> items = {"1|A|A|0|1|1|1|16|0||", "1|B|B|0|1|1|1|16|0||"};
    {
        Rig rig;  // the user aborts the first item: nothing after it, the number unchanged
        rig.printers.fail("SendCmd", 5, 1, 2);
        // The answer the test gives to the error message in place of a user.
        rig.sink.answers = {rt::BUTTON_ABORT};
        EXPECT_EQ(std::string(_IfImprimirFactura(edgeInvoice(6, 58, sale, items).c_str())), "0|1234|00000000");
        EXPECT_EQ(callsWith(rig, "SendCmd(\"!"),
                  (std::vector<std::string>{R"(tfhkaif.SendCmd("!000000010000001000A") = 0)"}));
        EXPECT_TRUE(callsWith(rig, "SendCmd(\"3\")").empty());
        // The port is closed even after an abort, so the next call can open it.
        EXPECT_EQ(rig.log().back(), "tfhkaif.CloseFpctrl() = 1");
    }
    {
        Rig rig;  // Retry sends the refused command again and the document goes on
        rig.printers.fail("SendCmd", 5, 1, 2);
        rig.sink.answers = {rt::BUTTON_RETRY};
        EXPECT_EQ(std::string(_IfImprimirFactura(edgeInvoice(6, 58, sale, items).c_str())), "1|00001235|00000000");
        // The refused first item, the same item sent again, and the second item.
        EXPECT_EQ(callsWith(rig, "SendCmd(\"!").size(), 3u);
    }
    {
        Rig rig;  // model 2 stops answering mid-document
        // The printer answers the head and the first item, then falls silent.
        rig.port.printer.answersLeft = 2;
        EXPECT_EQ(std::string(_IfImprimirFactura(edgeInvoice(2, 58, sale, items).c_str())), "0|1234|00000000");
        EXPECT_EQ(rig.writes().size(), 3u);  // head, first item, the unanswered second
        EXPECT_EQ(rig.log().back(), "close");
    }
    {
        Rig rig;  // model 20 answers NAK to the closing
        rig.port.printer.answersLeft = 3;
        EXPECT_EQ(std::string(_IfImprimirFactura(edgeInvoice(20, 58, sale, {}).c_str())), "0|1234|00000000");
    }
    {
        Rig rig;  // Bemafi out of paper on the second item: the coupon is cancelled
        rig.printers.fail("Bematech_FI_VendeArticulo", 0, 1, 1);
        rig.printers.bemafiSt1 = 128;
        rig.sink.answers = {rt::BUTTON_ABORT};
        EXPECT_EQ(std::string(_IfImprimirFactura(edgeInvoice(4, 58, sale, items).c_str())), "0|1234|00000000");
        // Stops here if no message was shown, as the next lines read the first one.
        ASSERT_EQ(rig.sink.shown.size(), 1u);
        EXPECT_EQ(rig.sink.shown[0].title, "Bematech_FI_VendeArticulo");
        // The text follows from the status value 128 set above, which the program turns into
        // words.
        EXPECT_EQ(rig.sink.shown[0].text, "Error en impresora fiscal: Su impresora se encuentra sin papel");
        // The closing must not be started on a coupon that lacks an item.
        EXPECT_TRUE(callsWith(rig, "IniciaCierreCupon").empty());
        EXPECT_EQ(callsWith(rig, "AnulaCupon").size(), 2u);  // on opening, and for the failed coupon
    }
    {
        Rig rig;  // vmaxfpi never ends the exchange
        // The call must still return, so the wait for the printer has to have an end.
        rig.printers.busyRounds = -1;
        EXPECT_EQ(std::string(_IfImprimirFactura(edgeInvoice(21, 58, sale, items).c_str())), "0|1234|00000000");
    }
    // Refusal looks different in each library: 0 for msc_imprime and item, a negative value for
    // MandaPaqueteFiscal, and anything but 0 for ItemCF and SendSerialMessage. Each result given
    // here is a refusal in its own family.
    for (const auto& [model, call, result] :
         std::vector<std::tuple<int, std::string, int>>{{9, "msc_imprime", 0},
                                                        {10, "MandaPaqueteFiscal", -1},
                                                        {12, "ItemCF", 3},
                                                        {18, "item", 0},
                                                        {21, "SendSerialMessage", 7}}) {
        Rig rig;  // a refused call of any other family
        // The fault begins after a first successful call, so the document has already been started
        // when it strikes.
        rig.printers.fail(call, result, -1, 1);
        EXPECT_EQ(std::string(_IfImprimirFactura(edgeInvoice(model, 58, sale, items).c_str())), "0|1234|00000000")
            << model;
    }
}

TEST(FiscalInvoiceHead, CommandLibraryVariants) {
    {
        Rig rig;  // a quote in Curaçao prints as a non-fiscal document
        _IfImprimirFactura(
            edgeInvoice(30, 599, header({{1, "4"}, {3, "ACME"}, {4, "123"}}), {"1|A|A|0|2|5|5|16|0||"}).c_str());
        const auto sent = callsWith(rig, "SendCmd");
        // The checks below index up to the eighth command.
        ASSERT_GE(sent.size(), 8u);
        EXPECT_EQ(sent[0], R"(tfhkaif.SendCmd("/6") = 1)");
        // The customer's number 123 is filled with zeros to nine digits.
        EXPECT_EQ(sent[1], R"(tfhkaif.SendCmd("800CRIB/ID CONSUMER: 000000123") = 1)");
        EXPECT_EQ(sent[2], R"(tfhkaif.SendCmd("800CONSUMER NAME: ACME") = 1)");
        EXPECT_EQ(sent[4], R"(tfhkaif.SendCmd("80<A1>BUDGET") = 1)");
        EXPECT_EQ(sent[6], "tfhkaif.SendCmd(\"80*DESCRIPTION" + std::string(26, ' ') + "VALUE\") = 1");
        // After the 800 the line is 60 characters wide: 5 of text, 51 blanks and 4 of price. The
        // heading above it is 42 wide, so the two do not share a right edge.
        EXPECT_EQ(sent[7], "tfhkaif.SendCmd(\"8002 x A" + std::string(51, ' ') + "5.00\") = 1");
        // 810 ends the non-fiscal document and has to be the last command.
        EXPECT_EQ(sent.back(), R"(tfhkaif.SendCmd("810") = 1)");
    }
    {
        Rig rig;  // a credit note on model 17 in Venezuela: five prepared lines, then lines from 00
        _IfImprimirFactura(
            edgeInvoice(
                17, 58,
                header({{1, "-1"}, {3, "ACME"}, {4, "J1"}, {5, "Calle"}, {27, "9"}, {28, "ZPA1"}, {29, "02/01/2025"}}),
                {})
                .c_str());
        const auto sent = callsWith(rig, "SendCmd");
        ASSERT_GE(sent.size(), 6u);
        // The prepared lines name the invoice being returned, from fields 27, 28 and 29, and then
        // the customer's number and name. The address follows as the first numbered line, i00.
        EXPECT_EQ(
            std::vector<std::string>(sent.begin(), sent.begin() + 6),
            (std::vector<std::string>{R"(tfhkaif.SendCmd("iF*9") = 1)", R"(tfhkaif.SendCmd("iI*ZPA1") = 1)",
                                      R"(tfhkaif.SendCmd("iD002/01/2025") = 1)", R"(tfhkaif.SendCmd("iR*J1") = 1)",
                                      R"(tfhkaif.SendCmd("iS*ACME") = 1)", R"(tfhkaif.SendCmd("i00Calle") = 1)"}));
    }
}
