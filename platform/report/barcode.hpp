#pragma once
// One-dimensional bar codes: encoding a text into bars and spaces (pure
// functions), and drawing the result into a rectangle with QPainter, on a
// report page (thousandths of an inch) or a window image (pixels).
//
//   auto bc = report::encodeBarcode(report::Symbology::Ean13, "750100000001");
//   if (bc.drawn) report::drawBarcode(painter, rect, bc, style);
//
// Symbology numbers are the ones report definitions store.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <QFont>
#include <QRect>

class QPainter;

namespace clinora::report {

enum class Symbology : std::uint8_t {
    None = 0,
    Code39 = 1,
    Code39FullAscii = 2,
    Code128 = 3,  // code sets chosen run by run
    Code128A = 4,
    Code128B = 5,
    Code128C = 6,
    UpcA = 7,
    UpcE = 8,
    Ean13 = 9,
    Ean8 = 10,
    Interleaved2of5 = 11,
    TwoOfFiveBars = 12,
    Codabar = 13,
    // 14 to 20 are reserved: nothing is drawn.
};

// Answers of an encoding (and of BarcodeClass::SetCode, which adds 1 and 2).
enum BarcodeAnswer : int {
    BARCODE_DRAWN = 0,
    BARCODE_NOT_INITIALISED = 1,
    BARCODE_NO_SYMBOLOGY = 2,
    BARCODE_WRONG_CHECK_DIGIT = 3,
    BARCODE_WRONG_LENGTH = 4,
    BARCODE_WRONG_NUMBER_SYSTEM = 5,
};

struct BarcodeOptions {
    bool addCheckDigit = false;   // Code 39, 2 of 5, Codabar; Code 128 always has one
    bool printStartStop = false;  // Code 39: the text shows the "*" markers
    double wideToNarrow = 2.0;    // a wide element, in modules
    int quietLeft = 0;            // quiet zones, in modules
    int quietRight = 0;
};

struct BarElement {
    bool bar = false;
    double modules = 1;  // drawn as (module width * modules), truncated
};

struct EncodedBarcode {
    int answer = BARCODE_DRAWN;
    bool drawn = false;                // false: a refusal, an empty code or a reserved number
    std::vector<BarElement> elements;  // in reading order, quiet zones not included
    int quietLeft = 0;                 // modules left empty before the first element
    int moduleCount = 0;               // the whole symbol's width in modules, quiet zones included
    std::string text;                  // the human-readable line
    std::string measuredText;          // the text whose size leaves room under the bars
    std::vector<int> values;           // Code 128: start, data, check and stop values
    std::string invalid;               // Code 39 check: characters that have no value
};

EncodedBarcode encodeBarcode(Symbology s, std::string_view code, const BarcodeOptions& o = {});
inline EncodedBarcode encodeBarcode(int number, std::string_view code, const BarcodeOptions& o = {}) {
    return encodeBarcode(static_cast<Symbology>(number), code, o);
}

// A definition names a symbology by its number or by name ("code128", "upce").
Symbology symbologyNamed(std::string_view name);
// Why a code cannot be drawn in the symbology, in the user's words (what it
// takes); empty when it is drawn.
std::string barcodeProblem(Symbology s, std::string_view code, const BarcodeOptions& o = {});

// Modulo 10 with weights 3, 1, 3 ... from the right, over every digit given.
int ean13CheckDigit(std::string_view digits);
// UPC-A (12 digits) to UPC-E (8 digits); empty when it cannot be compressed.
std::string compressUpcA(std::string_view upcA);
// UPC-E (8 digits) to UPC-A (12 digits, with the UPC-E code's check digit).
std::string expandUpcE(std::string_view upcE);

// Module width in working units (thousandths of an inch on a report,
// pixels on a window). unitsPerDot is one device dot in those units.
struct ModuleRule {
    bool report = true;
    int unitsPerDot = 1;  // report: 1000 / dots per inch, rounded
    int xWidth = 0;       // fixed module width asked for; 0 fits the length
    bool forcePixels = false;
};
int moduleWidth(int length, int moduleCount, const ModuleRule& r);
// 1000 / dots per inch, rounded (96 gives 10, 300 gives 3, 600 gives 2).
int thousandthsPerDot(int dotsPerInch);

// Colours are 0x00BBGGRR; -1 is none (spaces and background unpainted).
struct BarcodeStyle {
    ModuleRule rule;
    int barColor = 0;
    int backColor = -1;
    bool drawText = true;
    bool drawSpaces = false;
    int textAlign = 0;  // 0 centred, 1 left, 2 right
    int angle = 0;      // tenths of a degree: 0, 900, 1800, 2700; anything else is 0
    QFont font;
};

// Where the symbol went: the control's rectangle resized along the symbol,
// the module width and the bars' length across.
struct BarcodePlacement {
    QRect rect;
    int moduleWidth = 0;
    int barLength = 0;
};

// Computes the placement without drawing (what drawBarcode will use).
BarcodePlacement placeBarcode(const QRect& control, const EncodedBarcode& bc, const BarcodeStyle& st, int textWidth,
                              int textHeight);
// Draws into the painter's current units; the text is measured with the
// painter's font metrics for st.font.
BarcodePlacement drawBarcode(QPainter& p, const QRect& control, const EncodedBarcode& bc, const BarcodeStyle& st);

}  // namespace clinora::report
