/*
 * Takes barcodes from text to pixels: the symbol values, texts and module counts given by
 * encodeBarcode, the Spanish reasons of barcodeProblem, the conversions between UPC-A and UPC-E,
 * the module width and the drawn image. Tables of cases drive the larger tests, and a failing row
 * shows its code in the message. Only the last test paints: it hands an encoded symbol to
 * drawBarcode and reads the pixels of a QImage.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/report/barcode.hpp"

namespace clinora::report {
namespace {

// Digits that open the code are packed in pairs by set C (start 105); other text goes in set B
// (start 104). So 12AB starts 105, 12 and changes to B with 100, while the six digits of A123456
// stay single in B. The tab takes set A for one symbol: 101, then 73 (9 + 64), then 100 back to B.
TEST(Code128, ChoosesCodeSetsRunByRun) {
    struct Case {
        Symbology s;
        std::string code;
        std::vector<int> values;
    } cases[] = {
        {Symbology::Code128, "123456", {105, 12, 34, 56, 44, 106}},
        {Symbology::Code128, "AB12", {104, 33, 34, 17, 18, 19, 106}},
        {Symbology::Code128, "12AB", {105, 12, 100, 33, 34, 37, 106}},
        {Symbology::Code128, "12345", {105, 12, 34, 100, 21, 54, 106}},
        {Symbology::Code128, "A123456", {104, 33, 17, 18, 19, 20, 21, 22, 63, 106}},
        {Symbology::Code128, "abc\tdef", {104, 65, 66, 67, 101, 73, 100, 68, 69, 70, 27, 106}},
        {Symbology::Code128C, "123456", {105, 12, 34, 56, 44, 106}},
        {Symbology::Code128C, "12345", {}},
        {Symbology::Code128,
         "A\xC3\xA9"
         "B",
         {}},  // é (233) has no symbol: left out
        {Symbology::Code128,
         "\xC3\x89"
         "A1",
         {}},  // É (201) is FNC1
    };
    // Check values not stated by hand are computed here from the rule.
    auto withCheck = [](std::vector<int> v) {
        // The start value counts once, each later value times its position: {105, 12, 34} gives
        // 105 + 12 + 68 = 185, and 185 % 103 = 82. The stop value 106 is added after the sum and
        // is no part of it.
        long sum = v[0];
        for (size_t i = 1; i < v.size(); ++i) sum += v[i] * static_cast<long>(i);
        v.push_back(static_cast<int>(sum % 103));
        v.push_back(106);
        return v;
    };
    // The indexes point at the rows left with {} in the table, so a row put in above them must
    // move them too. Set C leaves out the odd last digit: of 12345 only 12 and 34 are encoded.
    cases[7].values = withCheck({105, 12, 34});
    cases[8].values = withCheck({104, 33, 34});
    cases[9].values = withCheck({104, 102, 33, 17});
    for (const auto& c : cases) {
        auto bc = encodeBarcode(c.s, c.code);
        EXPECT_EQ(bc.values, c.values) << c.code;
        // A symbol is 11 modules wide and the stop 13, hence the 2: six values make 68.
        EXPECT_EQ(bc.moduleCount, static_cast<int>(c.values.size()) * 11 + 2) << c.code;
        // The text stays the whole code even where a character got no symbol.
        EXPECT_EQ(bc.text, c.code);
    }
    EXPECT_FALSE(encodeBarcode(Symbology::Code128, "").drawn);
}

// A code one digit short gets its check digit; a full one has it compared. The digits of
// 400638133393, weighted 1 and 3 in turn, add up to 89, so 1 completes 90. UPC-E also takes a
// UPC-A of 11 or 12 digits and compresses it, which is why three different codes end as 04252614.
TEST(EanUpc, AddsOrVerifiesTheCheckDigit) {
    struct Case {
        Symbology s;
        const char* code;
        int answer;
        const char* text;
    } cases[] = {
        {Symbology::Ean13, "400638133393", 0, "4006381333931"},
        {Symbology::Ean13, "4006381333931", 0, "4006381333931"},
        {Symbology::Ean13, "4006381333932", BARCODE_WRONG_CHECK_DIGIT, ""},
        {Symbology::Ean13, "12345", BARCODE_WRONG_LENGTH, ""},
        {Symbology::Ean8, "9638507", 0, "96385074"},
        {Symbology::UpcA, "03600029145", 0, "036000291452"},
        {Symbology::UpcE, "042100005264", 0, "04252614"},
        {Symbology::UpcE, "04210000526", 0, "04252614"},
        {Symbology::UpcE, "04252614", 0, "04252614"},
        {Symbology::UpcE, "04252615", BARCODE_WRONG_CHECK_DIGIT, ""},
        {Symbology::UpcE, "24210000526", BARCODE_WRONG_NUMBER_SYSTEM, ""},
    };
    for (const auto& c : cases) {
        auto bc = encodeBarcode(c.s, c.code);
        EXPECT_EQ(bc.answer, c.answer) << c.code;
        EXPECT_EQ(bc.drawn, c.answer == 0) << c.code;
        if (bc.drawn) {
            EXPECT_EQ(bc.text, c.text) << c.code;
        }
    }
    // Quiet zones count as modules: 95 for the EAN-13 and 9 on either side make 113. The two
    // symbols after it have none.
    BarcodeOptions quiet;
    quiet.quietLeft = quiet.quietRight = 9;
    EXPECT_EQ(encodeBarcode(Symbology::Ean13, "400638133393", quiet).moduleCount, 113);
    EXPECT_EQ(encodeBarcode(Symbology::Ean8, "9638507").moduleCount, 67);
    EXPECT_EQ(encodeBarcode(Symbology::UpcE, "04252614").moduleCount, 51);
}

// Why a code is not drawn, in the user's words; nothing for one that is.
TEST(BarcodeProblem, SaysWhatTheSymbologyTakes) {
    const struct {
        Symbology s;
        const char *code, *says;
    } cases[] = {
        {Symbology::UpcE, "04252614", ""},
        {Symbology::UpcE, "0123456", "«0123456» no se puede dibujar como UPC-E: lleva 8 dígitos"},
        {Symbology::UpcE, "04252615", "como UPC-E: su último dígito no es el de control"},
        {Symbology::UpcE, "24210000526", "el sistema numérico) debe ser 0 o 1"},
        {Symbology::Ean13, "75010000000", "como EAN-13: lleva 12 dígitos, o 13 con el de control"},
        {Symbology::Ean8, "ABC", "como EAN-8: lleva 7 dígitos"},
        {Symbology::UpcE, "   ", "el código está vacío"},
        {Symbology(17), "123", "el tipo de código de barras 17 no existe"},
    };
    for (const auto& c : cases) {
        const std::string said = barcodeProblem(c.s, c.code);
        // An empty `says` asks for an empty message; any other is just a part that the message
        // must contain.
        if (*c.says == '\0')
            EXPECT_EQ(said, "") << c.code;
        else
            EXPECT_NE(said.find(c.says), std::string::npos) << c.code << ": " << said;
    }
    EXPECT_EQ(symbologyNamed("UPCE"), Symbology::UpcE);
    EXPECT_EQ(symbologyNamed("8"), Symbology::UpcE);
}

TEST(UpcE, CompressesAndExpands) {
    // Maker 42100 and product 00526 shrink to 42, 526 and a final 1, between the number system 0
    // and the check digit 4.
    EXPECT_EQ(compressUpcA("042100005264"), "04252614");
    EXPECT_EQ(expandUpcE("04252614"), "042100005264");
    EXPECT_EQ(compressUpcA("012000012345"), "");  // maker ends in 000, product above 999
    // Sixth digit 6: maker d1..d5, product 0000 and the digit.
    std::string e = expandUpcE("01234566");
    EXPECT_EQ(e.substr(1, 10), "1234500006");
    // Sixth digit 2: maker d1 d2 2 00, product 00 d3 d4 d5.
    EXPECT_EQ(expandUpcE("01234520").substr(1, 10), "1220000345");
    // One code for each way of dropping zeros: maker ending in 000, in 00 after a 3, in a single
    // 0, and in no zero. 012300000647 (maker 12300, product 00064) becomes 123, 64 and a 3, and
    // must come back with its check digit.
    for (const char* a : {"034000000050", "012300000647", "012340000058", "012345000065"}) {
        EXPECT_EQ(expandUpcE(compressUpcA(a)), a) << a;
    }
}

TEST(OtherSymbologies, CheckCharactersAndTexts) {
    BarcodeOptions check;
    check.addCheckDigit = true;
    BarcodeOptions startStop;
    startStop.printStartStop = true;
    // A, B and C are worth 10, 11 and 12; their sum 33, below the modulus 43, is the value of X.
    EXPECT_EQ(encodeBarcode(Symbology::Code39, "ABC", check).text, "ABCX");
    EXPECT_EQ(encodeBarcode(Symbology::Code39, "*ABC*").text, "*ABC*");
    EXPECT_EQ(encodeBarcode(Symbology::Code39, "abc", startStop).text, "*ABC*");
    // The check character goes in before the stop letter: 16 + 1 + 2 + 3 + 17 = 39, and 9 brings
    // that to 48, a multiple of 16.
    EXPECT_EQ(encodeBarcode(Symbology::Codabar, "A123B", check).text, "A1239B");
    // Digits are coded in pairs, so an odd count gets a leading zero; with a check digit five
    // become six and need none.
    EXPECT_EQ(encodeBarcode(Symbology::Interleaved2of5, "12345").text, "012345");
    EXPECT_EQ(encodeBarcode(Symbology::Interleaved2of5, "12345", check).text.size(), 6u);
    EXPECT_EQ(encodeBarcode(Symbology::Interleaved2of5, "12345", check).text.substr(0, 5), "12345");
    // Code 39: 13 modules a character with its gap; start and stop are characters.
    EXPECT_EQ(encodeBarcode(Symbology::Code39, "A").moduleCount, 3 * 13);
    // Full ASCII writes lower case as +A+B+C: three times as many characters as plain.
    EXPECT_EQ(encodeBarcode(Symbology::Code39FullAscii, "abc").moduleCount,
              encodeBarcode(Symbology::Code39, "+A+B+C").moduleCount);
    // Interleaved 2 of 5: 3 narrow and 2 wide per digit, 6 narrow and 1 wide more.
    EXPECT_EQ(encodeBarcode(Symbology::Interleaved2of5, "1234").moduleCount, 4 * 7 + 8);
    EXPECT_EQ(encodeBarcode(Symbology::TwoOfFiveBars, "1234").moduleCount, 4 * 12 + 14);
    // These numbers give answer 0 and still no symbol, so only `drawn` tells whether there is
    // something to draw.
    for (int reserved = 14; reserved <= 20; ++reserved) {
        auto bc = encodeBarcode(reserved, "123");
        EXPECT_EQ(bc.answer, 0);
        EXPECT_FALSE(bc.drawn);
    }
}

// For a report the width is cut to whole dots: 2000 / 95 is 21, so 20 with dots of 2 and 21 with
// dots of 3. At 200 / 95 it stays at 9, and the symbol outgrows its length. In the other rows the
// result is in dots: 50 / 95 is raised to 1, and an xWidth of 20 at 10 a dot is 2.
TEST(BarcodeGeometry, ModuleWidthInWholeDots) {
    struct Case {
        bool report;
        int dot, xWidth, length, count, width;
    } cases[] = {
        {true, 2, 0, 2000, 95, 20}, {true, 3, 0, 2000, 95, 21}, {true, 3, 0, 200, 95, 9},    {true, 3, 10, 2000, 95, 9},
        {false, 10, 0, 300, 95, 3}, {false, 10, 0, 50, 95, 1},  {false, 10, 20, 300, 95, 2},
    };
    for (const auto& c : cases) {
        ModuleRule r{c.report, c.dot, c.xWidth, false};
        EXPECT_EQ(moduleWidth(c.length, c.count, r), c.width) << c.length << "/" << c.count;
    }
    EXPECT_EQ(moduleWidth(300, 95, ModuleRule{false, 10, 4, true}), 4);
    EXPECT_EQ(thousandthsPerDot(96), 10);
    EXPECT_EQ(thousandthsPerDot(300), 3);
    // 1000 / 600 is 1.67 and goes to the nearest whole number, not down.
    EXPECT_EQ(thousandthsPerDot(600), 2);
}

// Which columns of row y are dark.
std::string darkColumns(const QImage& img, int y) {
    // One character for each column, so an offset into the string is an x in the image.
    std::string s;
    for (int x = 0; x < img.width(); ++x) s += qGray(img.pixel(x, y)) < 128 ? '1' : '0';
    return s;
}

TEST(BarcodeDrawing, PlacesModulesAlongTheAngle) {
    auto bc = encodeBarcode(Symbology::Ean8, "9638507");
    BarcodeStyle st;
    st.rule = {false, 1, 0, false};
    st.drawText = false;
    QImage img(200, 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    BarcodePlacement pl;
    {
        // The block ends the painter before the pixels are read.
        QPainter p(&img);
        pl = drawBarcode(p, QRect(10, 5, 140, 30), bc, st);
    }
    EXPECT_EQ(pl.moduleWidth, 2);               // 140 / 67
    EXPECT_EQ(pl.rect, QRect(10, 5, 134, 30));  // resized to the symbol
    EXPECT_EQ(pl.barLength, 29);                // without text one unit short
    std::string row = darkColumns(img, 10);
    EXPECT_EQ(row.substr(10, 6), "110011");  // guard 101 at two pixels a module
    EXPECT_EQ(row.substr(0, 10), std::string(10, '0'));
    EXPECT_EQ(row.substr(144), std::string(56, '0'));
    EXPECT_EQ(qGray(img.pixel(10, 34)), 255);  // the last unit stays empty

    // Turned 900: read upwards from the bottom, bars across from the left.
    QImage up(40, 200, QImage::Format_RGB32);
    up.fill(Qt::white);
    {
        QPainter p(&up);
        pl = drawBarcode(p, QRect(5, 10, 30, 140), bc, [&] {
            auto s = st;
            s.angle = 900;
            return s;
        }());
    }
    EXPECT_EQ(pl.rect, QRect(5, 10, 30, 134));
    // The bottom row is y 143. Rows 143 and 142 are the first dark module, and 141 is in the light
    // one that follows.
    EXPECT_LT(qGray(up.pixel(20, 10 + 134 - 1)), 128);  // the first guard bar at the bottom
    EXPECT_EQ(qGray(up.pixel(20, 10 + 134 - 3)), 255);
}

}  // namespace
}  // namespace clinora::report
