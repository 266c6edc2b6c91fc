// Draws bar codes into an in-memory image and checks them by decoding, by return code and by pixel
// or size. Label owns the image, painter, target and control that a BarcodeClass draws with; Init
// ties them together before SetCode encodes and draws. Boxes catches the message boxes that
// refusals raise. The macro must precede the ZXing header, so that decoded text comes back as a
// UTF-8 std::string.
#define ZX_USE_UTF8 1
#include <gtest/gtest.h>

#include <ZXing/ReadBarcode.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "platform/rt/message.hpp"
#include "reports/barcode/barcode_class.hpp"

namespace clinora::reports {
namespace {

// Installs itself as the message sink on construction and puts the previous one back on
// destruction, so boxes are recorded and answered with OK only while it lives.
struct Boxes : rt::MessageSink {
    std::vector<rt::MessageRequest> shown;
    rt::MessageSink* old = rt::setMessageSink(this);
    ~Boxes() override { rt::setMessageSink(old); }
    unsigned ask(const rt::MessageRequest& r) override {
        shown.push_back(r);
        return rt::BUTTON_OK;
    }
};

// Fonts need the application object (the offscreen platform in tests).
void guiApp() {
    // Static because QGuiApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "printmod_tests";
    static char* argv[] = {name, nullptr};
    // Qt allows one application object per process, so an existing one is reused.
    static QGuiApplication* app = QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    (void)app;
}

// A window image with one bar-code control, read back by a decoder.
struct Label {
    // The image is declared before the painter so that it is destroyed after it.
    QImage img{600, 120, QImage::Format_Grayscale8};
    QPainter painter;
    BarcodeTarget target;
    BarcodeControl control;
    BarcodeClass bc;
    Label() {
        guiApp();
        img.fill(Qt::white);
        painter.begin(&img);
        target.painter = &painter;
        control.rect = QRect(20, 10, 560, 100);
    }
    std::string read(ZXing::BarcodeFormat f) {
        // Painting must be finished before the pixels are read, so nothing can be drawn on this
        // label afterwards.
        painter.end();
        ZXing::DecodeHints h;
        h.setFormats(f).setTryCode39ExtendedMode(true).setReturnCodabarStartEnd(true).setTryHarder(true);
        auto r = ZXing::ReadBarcode(
            {img.constBits(), img.width(), img.height(), ZXing::ImageFormat::Lum, static_cast<int>(img.bytesPerLine())},
            h);
        return r.isValid() ? r.text() : "(unreadable)";
    }
};

TEST(BarcodeClass, DrawsSymbolsThatReadBack) {
    using F = ZXing::BarcodeFormat;
    // The last field is what the decoder returns, including added digits. Code 39 "ABC" sums 10 +
    // 11 + 12 = 33, which is X; interleaved "12345" gains a leading 0 because digits are coded in
    // pairs.
    struct Case {
        int type;
        const char* code;
        bool check;
        F format;
        const char* read;
    } cases[] = {
        {1, "CLINORA-39", false, F::Code39, "CLINORA-39"},
        {1, "ABC", true, F::Code39, "ABCX"},
        {2, "abc-1", false, F::Code39, "abc-1"},
        {3, "Pac12345678", false, F::Code128, "Pac12345678"},
        {3, "abc\tdef", false, F::Code128, "abc\tdef"},
        {4, "ABC123", false, F::Code128, "ABC123"},
        {6, "12345678", false, F::Code128, "12345678"},
        {7, "03600029145", false, F::UPCA, "036000291452"},
        {8, "042100005264", false, F::UPCE, "04252614"},
        {8, "14252611", false, F::UPCE, "14252611"},
        {9, "400638133393", false, F::EAN13, "4006381333931"},
        {10, "9638507", false, F::EAN8, "96385074"},
        {11, "1234567", true, F::ITF, "12345670"},
        {11, "12345", false, F::ITF, "012345"},
        {13, "A123B", true, F::Codabar, "A1239B"},
    };
    for (const auto& c : cases) {
        Label l;
        l.bc.Init(&l.target, &l.control, 0, c.type);
        l.bc.ADDCHECKDIGIT = c.check;
        l.bc.CLEARAREALEFT = l.bc.CLEARAREARIGHT = 10;
        l.bc.DRAWTEXT = 0;
        EXPECT_EQ(l.bc.SetCode(c.code, 0, 1), 0) << c.code;
        EXPECT_EQ(l.read(c.format), c.read) << c.type << " " << c.code;
    }
}

TEST(BarcodeClass, AnswersAndRefusals) {
    Boxes boxes;
    Label l;
    EXPECT_EQ(l.bc.SetCode("123", 9, 0), 1);  // not initialised
    EXPECT_EQ(l.bc.Draw(), 1);
    BarcodeTarget report = l.target;
    report.report = true;
    l.bc.Init(&report, &l.control, 0, 9);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Barcode Initialization Error!");
    EXPECT_EQ(boxes.shown[0].text,
              "For reports you need to specify the DETAIL BAND where you want the barcode printed");
    EXPECT_EQ(l.bc.SetCode("123", 9, 0), 1);

    // Type 0 leaves the symbology open, so the next SetCode fails with 2 until a call names one.
    l.bc.Init(&l.target, &l.control, 0, 0);  // a window needs no band
    EXPECT_FALSE(l.control.visible);
    EXPECT_EQ(l.bc.SetCode("123", 0, 1), 2);  // no symbology chosen
    EXPECT_EQ(l.bc.SetCode("400638133393", 9, 0), 0);
    EXPECT_EQ(l.bc.BCTYPE, 9);
    EXPECT_EQ(l.bc.SetCode("9638507", 10, 1), 4);  // still EAN-13: seven digits are refused
    EXPECT_EQ(l.bc.BCTYPE, 9);
    // The right check digit is 1, so a final 2 is refused with 3.
    EXPECT_EQ(l.bc.SetCode("4006381333932", 0, 0), 3);

    l.bc.ADDCHECKDIGIT = 1;
    l.bc.SetCode("AB\xC3\xB1", 1, 0);  // ñ has no Code 39 value
    // rfind from position 0 tests only the start of the message.
    EXPECT_EQ(boxes.shown.back().text.rfind("Invalid code in barcode: ", 0), 0u);
}

TEST(BarcodeClass, ReportModulesAreWholePrinterDots) {
    // An EAN-13 symbol is 95 modules wide: 95 x 20 = 1900, 95 x 21 = 1995, 95 x 9 = 855. The last
    // exceeds the control's 200, yet ORIGINALWIDTH keeps the 200.
    struct Case {
        int dpi, width, module, drawn;
    } cases[] = {{600, 2000, 20, 1900}, {300, 2000, 21, 1995}, {300, 200, 9, 855}};
    for (const auto& c : cases) {
        Label l;
        l.target.report = true;
        l.target.dpiX = c.dpi;
        l.control.rect = QRect(0, 0, c.width, 500);
        l.control.angle = 450;  // not a right angle: drawn at 0
        l.bc.Init(&l.target, &l.control, 1, 9);
        EXPECT_EQ(l.bc.BARANGLE, 0);
        ASSERT_EQ(l.bc.SetCode("400638133393", 0, 1), 0);
        EXPECT_EQ(l.bc.WIDTH, c.drawn) << c.dpi << " " << c.width;
        EXPECT_EQ(l.bc.ORIGINALWIDTH, c.width);
    }
}

TEST(BarcodeClass, ShorterCodeClearsTheLongerOne) {
    Label l;
    l.control.backColor = -1;
    l.bc.Init(&l.target, &l.control, 0, 3);
    l.bc.DRAWTEXT = 0;
    // A fixed bar width makes the symbol's width follow the code's length.
    l.bc.XWIDTH = 2;
    l.bc.FORCEPIXELS = 1;
    l.bc.SetCode("ABCDEFGHIJKLMNOP", 0, 1);
    int longWidth = l.bc.WIDTH;
    l.bc.SetCode("A", 0, 1);
    EXPECT_LT(l.bc.WIDTH, longWidth);
    // Nothing dark is left beyond the short symbol.
    l.painter.end();
    // 20 is the control's left edge, and row 50 crosses the bars.
    for (int x = 20 + l.bc.WIDTH; x < 20 + longWidth; ++x) ASSERT_EQ(qGray(l.img.pixel(x, 50)), 255) << x;
}

}  // namespace
}  // namespace clinora::reports
