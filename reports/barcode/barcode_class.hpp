#pragma once
// BarcodeClass: draws a bar code in place of a placeholder control of a
// report band or a window. The control gives the place, font, colours,
// angle and justification; the class hides it and draws the bars (and the
// human-readable line) where it was. The label reports keep one object per
// bar-code control:
//
//   BarcodeClass bc;
//   bc.Init(&target, &control, detailBand, 2);
//   for each label: bc.DRAWTEXT = 0; bc.CLEARAREALEFT = ...; bc.SetCode(text, 0, 1); bc.Draw();
//   bc.Kill();
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <QColor>
#include <QFont>
#include <QRect>

#include "platform/report/barcode.hpp"

class QPainter;

namespace clinora::reports {

// The placeholder control, in the target's units.
struct BarcodeControl {
    QRect rect;
    QString fontFamily = QStringLiteral("Arial");
    int fontSize = 8;  // points
    bool bold = false;
    bool italic = false;
    int fontColor = -1;  // 0x00BBGGRR, -1 none
    int backColor = -1;
    int angle = 0;  // tenths of a degree
    enum class Justify { None, Left, Centre, Right } justify = Justify::None;
    bool visible = true;
};

// Where the bars go: a report band (thousandths of an inch) or a window
// image (pixels), and the device's dots per inch (0: not known).
struct BarcodeTarget {
    QPainter* painter = nullptr;
    bool report = false;
    int dpiX = 96;
    int dpiY = 96;
    QColor erase = Qt::white;  // what a cleared area shows
};

class BarcodeClass {
public:
    // Options a caller may set between Init and SetCode.
    std::uint8_t DRAWTEXT = 0;
    std::uint8_t DRAWSPACES = 0;
    std::uint8_t ADDCHECKDIGIT = 0;
    std::uint8_t PRINTSTARTSTOP = 0;
    std::uint8_t TEXTALIGN = 0;  // 0 centred, 1 left, 2 right
    double WIDE2NARROWRATIO = 0;
    int XWIDTH = 0;
    int FORCEPIXELS = 0;
    int CLEARAREALEFT = 0, CLEARAREARIGHT = 0;
    int CLEARAREATOP = 0, CLEARAREABOTTOM = 0, CLEARAREAMIDDLE = 0;  // kept for the callers

    // Read-only state.
    int BARCOLOR = 0, BACKCOLOR = 0, BARANGLE = 0;
    int ORIGINALWIDTH = 0, ORIGINALHEIGHT = 0, WIDTH = 0, HEIGHT = 0;
    int THOUSPERPIXEL = 0;
    std::uint8_t BCTYPE = 0;
    std::uint8_t ISREPORT = 0;

    // A report target needs its band (non-zero); a window target takes 0.
    void Init(BarcodeTarget* target, BarcodeControl* control, int band, int bcType);
    // 0 drawn; 1 not initialised; 2 no symbology; 3, 4, 5 refusals of the
    // EAN and UPC codes. keepType 0 with a bcType switches symbology.
    int SetCode(std::string_view code, int bcType, int keepType);
    // Reads the control again (font, colours, angle, justification); 1 when
    // not initialised.
    int Draw();
    void Kill();

    // The last symbol drawn (its encoding), for callers that lay out around it.
    const report::EncodedBarcode& Encoded() const { return encoded_; }

private:
    void readControl();
    int thousPerPixel();

    BarcodeTarget* target_ = nullptr;
    BarcodeControl* control_ = nullptr;
    int band_ = 0;
    QRect lastRect_;
    report::EncodedBarcode encoded_;
};

}  // namespace clinora::reports
