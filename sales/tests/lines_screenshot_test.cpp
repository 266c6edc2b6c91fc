// The line form shown by the Qt view on the offscreen platform, changing a
// stored line of a product, and saved as a picture.
#include "sales/tests/lines_fixture.hpp"

#include <cstdlib>

#include "platform/qtview/tests/window_shots.hpp"

namespace clinora::sales::lines::testing {
namespace {

class LineScreenshot : public LineStation {};

TEST_F(LineScreenshot, TheLineFormShowsAndIsSaved) {
    SEC.VERCOSTOINFOVENT = 1;
    qtview::testing::showChecked("MovimientoINFO_Frm", [] {
        core::DataThread data;
        DETMOVML.buffer().clear();
        DET.CONTROL = GLO.CONTROL.str();
        DET.FECHORA = "L1";
        DET.CODPRO = "P1";
        DET.DESCRIP1 = "Jarabe tos";
        DET.CANTIDAD = rt::Value(d("2"));
        DET.PRECOSUNI = rt::Value(d("100"));
        DET.TOTAL = rt::Value(d("200"));
        ui::GlobalRequest = ui::ChangeRecord;
        MovimientoINFO_Frm();
    });
}

}  // namespace
}  // namespace clinora::sales::lines::testing

namespace clinora::sales::lines::testing {
namespace {

// Each cost's amount with tax stands on its cost's row; the date of the last
// purchase has a row of its own (the amounts with tax stood beside it).
TEST_F(LineScreenshot, TheCostsWithTaxStandBesideTheirCosts) {
    SEC.VERCOSTOINFOVENT = 1;
    qtview::testing::QtScreen screen;
    qtview::testing::Logic logic([] {
        core::DataThread data;
        DETMOVML.buffer().clear();
        DET.CONTROL = GLO.CONTROL.str();
        DET.FECHORA = "L1";
        DET.CODPRO = "P1";
        DET.CANTIDAD = rt::Value(d("2"));
        ui::GlobalRequest = ui::ChangeRecord;
        MovimientoINFO_Frm();
    });
    int id = 0;
    id = qtview::testing::shownWindow(screen.renderer, "MovimientoINFO_Frm");
    ASSERT_NE(id, 0);
    qtview::testing::settle(300);
    QWidget* top = screen.renderer.view(id);
    auto middle = [&](const char* name) {
        QWidget* w = screen.renderer.controlWidget(id, screen.renderer.controlId(id, name));
        EXPECT_NE(w, nullptr) << name;
        return w ? w->mapTo(top, QPoint(0, w->height() / 2)).y() : -1;
    };
    auto sameRow = [&](const char* a, const char* b) { return std::abs(middle(a) - middle(b)) < 4; };
    EXPECT_TRUE(sameRow("?INV:COSTOACT", "?LOC:COSTOULTCONIVA"));
    EXPECT_TRUE(sameRow("?INV:COSTOPRO", "?LOC:COSTOPROCONIVA"));
    EXPECT_FALSE(sameRow("?INV:FECCOM", "?LOC:COSTOULTCONIVA"));
    EXPECT_FALSE(sameRow("?INV:FECCOM", "?LOC:COSTOPROCONIVA"));
    ui::Input close;
    close.kind = ui::Input::Kind::Close;
    ui::sendInput(id, close);
    EXPECT_TRUE(logic.finished());
}

}  // namespace
}  // namespace clinora::sales::lines::testing
