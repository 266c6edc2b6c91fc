// The return windows shown by the Qt view on the offscreen 1366x768 screen:
// each must pass the layout check, and its picture is saved for review.
#include "sales/tests/returns_fixture.hpp"

#include <QDir>
#include <QImage>
#include <QWidget>

#include <functional>

#include "platform/qtview/tests/layout_check.hpp"
#include "platform/qtview/tests/qt_fixture.hpp"

namespace clinora::sales::returns::testing {
namespace {

using qtview::testing::Logic;
using qtview::testing::QtScreen;
using qtview::testing::settle;
using qtview::testing::waitFor;

class ReturnScreenshot : public ReturnStation {
protected:
    void shows(const std::string& procedure, const std::function<void()>& run) {
        source("INV1", 1, "C1", "FAC", "100");
        QtScreen screen;
        Logic logic([&] {
            core::DataThread data;
            pending("RET1", "INV1");
            prepareHeader(pendingTotals(), d("32"));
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

TEST_F(ReturnScreenshot, TheInvoiceReturnTotals) { shows("TotalDev_ComprasVentas", TotalDev_ComprasVentas); }
TEST_F(ReturnScreenshot, ThePurchaseInvoiceReturnTotals) { shows("TotalDev_COMPRAS", TotalDev_COMPRAS); }
TEST_F(ReturnScreenshot, TheDeliveryNoteReturnTotals) { shows("TotalDevNE", TotalDevNE); }
TEST_F(ReturnScreenshot, TheInvoicePicker) { shows("SeleccFacturaCompraVentas", SeleccFacturaCompraVentas); }
TEST_F(ReturnScreenshot, TheLineForm) {
    shows("MovimientoDevCompraVentas_Frm", [] {
        DETMOVML.access().Open();
        INVENTML.access().Open();
        DETMOVML.buffer().clear();
        DET.CONTROL = "RET1";
        DETMOVML.file().setKeyFrom(DET.KEYDET01);
        DETMOVML.file().next();
        MovimientoDevCompraVentas_Frm();
        INVENTML.access().Close();
        DETMOVML.access().Close();
    });
}

}  // namespace
}  // namespace clinora::sales::returns::testing
