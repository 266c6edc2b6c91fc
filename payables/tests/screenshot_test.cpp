// The payables windows shown by the Qt view on the offscreen 1366x768
// screen: each must pass the layout check; its picture is saved for review.

#include <functional>

#include "payables/payables.hpp"
#include "payables/tests/payables_fixture.hpp"
#include "platform/qtview/tests/window_shots.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::payables::testing {
namespace {

class Screenshot : public PayablesStation {
protected:
    void SetUp() override {
        PayablesStation::SetUp();
        writeSuite("IVAA=16\nIVAB=8\nIVAC=0\n");
        GLO.RUTAPROG = program;
        invoice = storeDocument("FAC", "F-7", "1160", "1160");
        ASSERT_EQ(markDocument(invoice, amount("1160")), 0);
        GLO.TOTALPAGO = amount("1160");
        PGLO.BASEIMPONIBLE = amount("1000");
        PGLO.DocumentTaxBase = amount("1000");
    }
    void TearDown() override {
        GLO.RUTAPROG = "";
        PayablesStation::TearDown();
    }
    std::string invoice;

    // Shows the window of `procedure` that `run` opens, after `act`, as the picture `name`.
    void shows(const std::string& procedure, const std::function<void()>& run, const std::string& name,
               qtview::testing::ShotAct act = {}) {
        qtview::testing::showChecked(procedure,
                                     [&] {
                                         core::DataThread data;
                                         run();
                                     },
                                     {{name, act}});
    }
};

TEST_F(Screenshot, TheOlderPaymentAndDebitNoteWindows) {
    GLO.MOVIMIENTO = 0;
    PGLO.CONTARPAG = 1;
    shows(
        "X_totalpagoCxPANTERIOR", [] { X_totalpagoCxPANTERIOR(); }, "x_totalpagocxpanterior");
    GLO.MOVIMIENTO = 1;
    PGLO.CONTARPAG = 0;
    PGLO.CONTARNC = 1;
    shows("X_totalpagoCxPconNotaDebitoANTERIOR", X_totalpagoCxPconNotaDebitoANTERIOR,
          "x_totalpagocxpconnotadebitoanterior");
}

TEST_F(Screenshot, TheOneDocumentPaymentWithEveryWithholdingGroup) {
    otherWithholdingRights(1, 1);
    PGLO.DocumentToPayControl = invoice;
    shows(
        "totalpagoCxP_UNO", [] { totalpagoCxP_UNO(); }, "totalpagocxp_uno");
    shows(
        "totalpagoCxPconNotaDebito", [] { totalpagoCxPconNotaDebito(); }, "totalpagocxpconnotadebito");
}

TEST_F(Screenshot, TheAccountAndItsSecondCurrencyTotals) {
    shows(
        "CuentasporPagar", [] { CuentasporPagar(); }, "cuentasporpagar_movimiento",
        [](int w, const std::function<int(const char*)>& id) {
            ui::Input in;
            in.kind = ui::Input::Kind::Type;
            in.control = id("?GLO:CODIGO");
            in.text = "P001";
            ui::sendInput(w, in);
            ui::Input tab;
            tab.kind = ui::Input::Kind::Key;
            tab.key = ui::key::TAB;
            ui::sendInput(w, tab);
        });
    DCT.NOMBREMONEDA = "Dólares";
    PGLO.TOTREBC = amount("-1.16");
    shows("Saldos_CXP_BC", Saldos_CXP_BC, "saldos_cxp_bc");
    DCT.NOMBREMONEDA = "";
}

}  // namespace
}  // namespace clinora::payables::testing
