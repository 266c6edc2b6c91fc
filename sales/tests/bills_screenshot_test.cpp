// The bills window with three generated bills and the bill form, shown by
// the Qt view on the offscreen platform and saved as pictures.
#include <QDir>
#include <QImage>
#include <QWidget>

#include "platform/qtview/tests/qt_fixture.hpp"
#include "sales/tests/bills_fixture.hpp"

namespace clinora::sales::testing {
namespace {

using qtview::testing::Logic;
using qtview::testing::QtScreen;
using qtview::testing::settle;
using qtview::testing::shownWindow;

class BillsScreenshot : public BillsStation {
protected:
    // Waits for the procedure's window, saves it and closes it.
    static void shoot(QtScreen& screen, const char* procedure, const char* file) {
        int id = 0;
        id = shownWindow(screen.renderer, procedure);
        ASSERT_NE(id, 0) << procedure << " never appeared";
        settle(300);
        const QImage img = screen.renderer.view(id)->grab().toImage();
        QDir().mkpath("screenshots");
        EXPECT_TRUE(img.save(QString("screenshots/") + file));
        EXPECT_GT(img.width(), 300);
        ui::Input close;
        close.kind = ui::Input::Kind::Close;
        ui::sendInput(id, close);
    }
};

TEST_F(BillsScreenshot, TheBillsWindowAndTheBillFormShowAndAreSaved) {
    addBills(3, "333.33");
    SGLO.NUMCOMPRA = "1/3";
    core::GLO.FECHA = D;
    QtScreen screen;
    {
        Logic logic([] {
            core::DataThread data;
            ui::GlobalRequest = ui::ChangeRecord;
            bills::UpdateGiros();
        });
        shoot(screen, "UpdateGiros", "updategiros.png");
        EXPECT_TRUE(logic.finished());
    }
    {
        Logic logic([] {
            core::DataThread data;
            CPD.MONTOGIROS = rt::Value(rt::Decimal::parse("1000"));
            bills::Giros_Win();
        });
        shoot(screen, "Giros_Win", "giros_win.png");
        EXPECT_TRUE(logic.finished());
    }
}

}  // namespace
}  // namespace clinora::sales::testing
