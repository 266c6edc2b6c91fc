// The totals windows shown by the Qt view on the offscreen 1366x768 screen:
// each must pass the layout check, and its picture is saved for review.
#include "sales/tests/totals_fixture.hpp"

#include <QDir>
#include <QImage>
#include <QWidget>

#include <functional>

#include "platform/qtview/tests/layout_check.hpp"
#include "platform/qtview/tests/qt_fixture.hpp"
#include "sales/totals/totals_rules.hpp"

namespace clinora::sales::totals::testing {
namespace {

using qtview::testing::Logic;
using qtview::testing::QtScreen;
using qtview::testing::settle;
using qtview::testing::waitFor;

class TotalsScreenshot : public TotalsStation {
protected:
    void shows(const std::string& procedure, const std::function<void()>& run) {
        QtScreen screen;
        Logic logic([&] {
            core::DataThread data;
            lines("1000", "600", "300", "100");
            CPD.MONTOTOT = rt::Value(d("1145"));
            CPD.MONTOPAG = rt::Value(d("1145"));
            CPD.BASEIMPONIBLE = rt::Value(d("600"));
            CPD.BASEIMPONIBLER = rt::Value(d("300"));
            CPD.BASEIMPONIBLEL = rt::Value(d("100"));
            splitPayment();
            run();
        });
        int id = 0;
        ASSERT_TRUE(waitFor([&] {
            id = screen.renderer.windowOf(procedure);
            return id && screen.renderer.view(id) && screen.renderer.view(id)->isVisible();
        })) << procedure
            << " never appeared";
        settle(300);
        QWidget* view = screen.renderer.view(id);
        for (const std::string& fault : qtview::testing::layoutFaults(view)) ADD_FAILURE() << fault;
        QDir().mkpath("screenshots");
        const QImage img = view->grab().toImage();
        EXPECT_TRUE(img.save(QString::fromStdString("screenshots/" + rt::lower(procedure) + ".png")));
        ui::Input close;
        close.kind = ui::Input::Kind::Close;
        ui::sendInput(id, close);
        EXPECT_TRUE(logic.finished());
    }
};

TEST_F(TotalsScreenshot, TheFullWindowOfASpecialTaxpayer) {
    customer({{"CONESPECIAL", "1"}, {"PORRETIMP", "75"}});
    DCT.ACTIMP2 = 1;
    DCT.IDIMPUESTO2 = "ISLR";
    SGLO.PORIMP2 = d("1");
    DCT.ACTESPERA = 1;
    shows("TotalFac", TotalFac);
}

TEST_F(TotalsScreenshot, TheCashOnlyWindow) { shows("Totalfaccorto", Totalfaccorto); }

TEST_F(TotalsScreenshot, ThePaymentDetailWithEveryPart) {
    customer({{"CALCIMPUESTO", "1"}, {"PORRET", "3"}});
    DCT.GIRFAC = 1;
    shows("DetallePagoFAC", DetallePagoFAC);
}

TEST_F(TotalsScreenshot, TheCreditLimit) {
    customer({{"MONTODEB", "5000"}, {"MONTOCRE", "3000"}, {"ANTICIPOS", "500"}, {"LIMITECRE", "3000"}});
    SGLO.ESTATRAN = d("2000");
    shows("Limite", Limite);
}

}  // namespace
}  // namespace clinora::sales::totals::testing
