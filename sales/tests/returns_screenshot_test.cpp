// The return windows shown by the Qt view on the offscreen 1366x768 screen:
// each must pass the layout check, and its picture is saved for review.
#include "sales/tests/returns_fixture.hpp"

#include <functional>

#include "platform/qtview/tests/window_shots.hpp"

namespace clinora::sales::returns::testing {
namespace {

class ReturnScreenshot : public ReturnStation {
protected:
    void shows(const std::string& procedure, const std::function<void()>& run) {
        source("INV1", 1, "C1", "FAC", "100");
        qtview::testing::showChecked(procedure, [&] {
            core::DataThread data;
            pending("RET1", "INV1");
            prepareHeader(CPD, pendingTotals(), d("32"));
            run();
        });
    }
};

TEST_F(ReturnScreenshot, TheInvoiceReturnTotals) { shows("TotalDev_ComprasVentas", TotalDev_ComprasVentas); }
TEST_F(ReturnScreenshot, ThePurchaseInvoiceReturnTotals) { shows("TotalDev_COMPRAS", TotalDev_COMPRAS); }
TEST_F(ReturnScreenshot, TheDeliveryNoteReturnTotals) { shows("TotalDevNE", TotalDevNE); }
TEST_F(ReturnScreenshot, TheInvoicePicker) { shows("SeleccFacturaCompraVentas", SeleccFacturaCompraVentas); }
// Opened from the return window, the "Facturas" look-up opens centred over it.
TEST_F(ReturnScreenshot, TheInvoicePickerOpensCentredOverTheReturn) {
    shows("SeleccFacturaCompraVentas", qtview::testing::overAnOwner(SeleccFacturaCompraVentas));
}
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
