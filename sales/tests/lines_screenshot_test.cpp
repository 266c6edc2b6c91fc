// The line form shown by the Qt view on the offscreen platform, changing a
// stored line of a product, and saved as a picture.
#include "sales/tests/lines_fixture.hpp"

#include <QDir>
#include <QImage>
#include <QWidget>

#include "platform/qtview/tests/qt_fixture.hpp"

namespace clinora::sales::lines::testing {
namespace {

using qtview::testing::Logic;
using qtview::testing::QtScreen;
using qtview::testing::settle;
using qtview::testing::waitFor;

class LineScreenshot : public LineStation {};

TEST_F(LineScreenshot, TheLineFormShowsAndIsSaved) {
    SEC.VERCOSTOINFOVENT = 1;
    QtScreen screen;
    Logic logic([] {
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
    int id = 0;
    ASSERT_TRUE(waitFor([&] {
        id = screen.renderer.windowOf("MovimientoINFO_Frm");
        return id && screen.renderer.view(id) && screen.renderer.view(id)->isVisible();
    })) << "the line form never appeared";
    settle(300);
    const QImage img = screen.renderer.view(id)->grab().toImage();
    QDir().mkpath("screenshots");
    EXPECT_TRUE(img.save("screenshots/movimientoinfo_frm.png"));
    EXPECT_GT(img.width(), 300);
    ui::Input close;
    close.kind = ui::Input::Kind::Close;
    ui::sendInput(id, close);
    EXPECT_TRUE(logic.finished());
}

}  // namespace
}  // namespace clinora::sales::lines::testing
