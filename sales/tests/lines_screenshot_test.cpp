// The line form shown by the Qt view on the offscreen platform, changing a
// stored line of a product, and saved as a picture.
#include "sales/tests/lines_fixture.hpp"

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
