/*
 * Encodes a text as a bar code and paints it where a hidden placeholder control stands. Init
 * attaches the target and control and sets the defaults, SetCode encodes, erases the old symbol
 * and paints the new one, and Draw only reads the control again for the next SetCode. The target
 * and control are held as plain pointers, so they must outlive their use here.
 */
#include "reports/barcode/barcode_class.hpp"

#include <QPainter>

#include "platform/rt/message.hpp"

namespace clinora::reports {

namespace {
constexpr const char* kInitCaption = "Barcode Initialization Error!";
}

// A refused call returns before anything is stored, so a new object stays unattached and SetCode
// answers BARCODE_NOT_INITIALISED.
void BarcodeClass::Init(BarcodeTarget* target, BarcodeControl* control, int band, int bcType) {
    if (target && target->report && band == 0) {
        rt::message("For reports you need to specify the DETAIL BAND where you want the barcode printed", kInitCaption,
                    rt::Icon::Information);
        return;
    }
    if (!target || !target->painter || !control) {
        rt::message("The Window/Report you specified was invalid!", kInitCaption, rt::Icon::Information);
        return;
    }
    target_ = target;
    control_ = control;
    band_ = band;
    DRAWTEXT = 1;
    DRAWSPACES = 0;
    WIDE2NARROWRATIO = 2.0;
    ORIGINALWIDTH = ORIGINALHEIGHT = 0;
    BCTYPE = static_cast<std::uint8_t>(bcType);
    readControl();
}

void BarcodeClass::readControl() {
    // The target's kind decides the units, not its current measurement unit.
    ISREPORT = target_->report ? 1 : 0;
    // Measured once after Init, because SetCode writes the drawn size back to the control. If a
    // control 200 wide gets a symbol 150 wide, the next code still starts from 200.
    if (ORIGINALWIDTH == 0) {
        ORIGINALWIDTH = WIDTH = control_->rect.width();
        ORIGINALHEIGHT = HEIGHT = control_->rect.height();
        lastRect_ = control_->rect;
    }
    BARCOLOR = control_->fontColor;
    BACKCOLOR = control_->backColor;
    BARANGLE = control_->angle;
    // Only right angles are kept, in tenths of a degree: 450 (45 degrees) becomes 0.
    if (BARANGLE != 0 && BARANGLE != 900 && BARANGLE != 1800 && BARANGLE != 2700) BARANGLE = 0;
    control_->visible = false;
    if (BARCOLOR == -1 && BACKCOLOR == -1) BARCOLOR = 0;
    switch (control_->justify) {
    case BarcodeControl::Justify::Centre: TEXTALIGN = 0; break;
    case BarcodeControl::Justify::Left: TEXTALIGN = 1; break;
    case BarcodeControl::Justify::Right: TEXTALIGN = 2; break;
    // Leaves TEXTALIGN as the caller set it; the other cases overwrite it on each read.
    case BarcodeControl::Justify::None: break;
    }
    THOUSPERPIXEL = thousPerPixel();
}

int BarcodeClass::thousPerPixel() {
    // Bars turned by 90 or 270 degrees advance down the page, so the vertical resolution counts.
    int dpi = (BARANGLE == 900 || BARANGLE == 2700) ? target_->dpiY : target_->dpiX;
    if (dpi <= 0) {
        if (ISREPORT) rt::message("Unable to Create Print Device Context", "CreateDC Error!");
        return 0;
    }
    return report::thousandthsPerDot(dpi);
}

int BarcodeClass::SetCode(std::string_view code, int bcType, int keepType) {
    if (!target_) return report::BARCODE_NOT_INITIALISED;
    // With keepType 1 and bcType 0, the type given to Init stays in use.
    if (keepType == 0 && bcType != 0)
        BCTYPE = static_cast<std::uint8_t>(bcType);
    else if (BCTYPE == 0)
        return report::BARCODE_NO_SYMBOLOGY;
    if (THOUSPERPIXEL == 0) THOUSPERPIXEL = thousPerPixel();

    report::BarcodeOptions o;
    o.addCheckDigit = ADDCHECKDIGIT != 0;
    o.printStartStop = PRINTSTARTSTOP != 0;
    o.wideToNarrow = WIDE2NARROWRATIO;
    o.quietLeft = CLEARAREALEFT;
    o.quietRight = CLEARAREARIGHT;
    encoded_ = report::encodeBarcode(BCTYPE, code, o);
    if (!encoded_.invalid.empty())
        for (char c : encoded_.invalid) rt::message(std::string("Invalid code in barcode: ") + c);

    QPainter& p = *target_->painter;
    bool reserved = BCTYPE >= 14;
    // The previous symbol goes first, so nothing of a longer code remains.
    if (!reserved) p.fillRect(QRect(lastRect_.topLeft(), QSize(WIDTH, HEIGHT)), target_->erase);
    // Returning only after the erase means that, for types below 14, a refused code leaves a blank
    // area and not the previous label's symbol.
    if (!encoded_.drawn) return encoded_.answer;

    QRect start(control_->rect.topLeft(), QSize(ORIGINALWIDTH, ORIGINALHEIGHT));
    report::BarcodeStyle st;
    st.rule = {ISREPORT != 0, ISREPORT ? THOUSPERPIXEL : std::max(THOUSPERPIXEL, 1), XWIDTH, FORCEPIXELS != 0};
    st.barColor = BARCOLOR;
    st.backColor = BACKCOLOR;
    st.drawText = DRAWTEXT != 0;
    st.drawSpaces = DRAWSPACES != 0;
    st.textAlign = TEXTALIGN;
    st.angle = BARANGLE;
    st.font = QFont(control_->fontFamily);
    // Font sizes are points; the target's unit decides how many units that is.
    double unitsPerPoint = ISREPORT ? 1000.0 / 72.0 : (target_->dpiY > 0 ? target_->dpiY : 96) / 72.0;
    // An 8 point font becomes 111 units on a report (8 * 1000 / 72) and 10 pixels in a 96 dpi
    // window. The minimum of 1 is there because Qt rejects a pixel size of zero or less.
    st.font.setPixelSize(std::max(1, static_cast<int>(control_->fontSize * unitsPerPoint)));
    st.font.setBold(control_->bold);
    st.font.setItalic(control_->italic);
    report::BarcodePlacement pl = report::drawBarcode(p, start, encoded_, st);
    control_->rect = pl.rect;
    WIDTH = pl.rect.width();
    HEIGHT = pl.rect.height();
    // The next SetCode erases from this corner over WIDTH by HEIGHT, so all three must describe
    // the symbol just drawn.
    lastRect_ = pl.rect;
    return encoded_.answer;
}

int BarcodeClass::Draw() {
    if (!target_) return report::BARCODE_NOT_INITIALISED;
    readControl();
    return 0;
}

// Drops only the encoding; the target and control stay attached.
void BarcodeClass::Kill() { encoded_ = {}; }

}  // namespace clinora::reports
