// The payables windows shown by the Qt view on the offscreen 1366x768
// screen: each must pass the layout check; its picture is saved for review.
#include <QDir>
#include <QImage>
#include <QWidget>

#include <functional>

#include "payables/payables.hpp"
#include "payables/tests/payables_fixture.hpp"
#include "platform/qtview/tests/layout_check.hpp"
#include "platform/qtview/tests/qt_fixture.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::payables::testing {
namespace {

using qtview::testing::Logic;
using qtview::testing::QtScreen;
using qtview::testing::settle;
using qtview::testing::waitFor;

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

    // Runs `run` on a logic thread, waits for `procedure`, lets `act` type
    // into it, then checks the layout and saves the picture `name`.
    using Act = std::function<void(int window, const std::function<int(const char*)>& id)>;
    void shows(const std::string& procedure, const std::function<void()>& run, const std::string& name, Act act = {}) {
        QtScreen screen;
        Logic logic([&] {
            core::DataThread data;
            run();
        });
        int id = 0;
        ASSERT_TRUE(waitFor([&] {
            id = screen.renderer.windowOf(procedure);
            return id && screen.renderer.view(id) && screen.renderer.view(id)->isVisible();
        })) << procedure << " never appeared";
        settle(300);
        if (act) act(id, [&](const char* control) { return screen.renderer.controlId(id, control); });
        settle(400);
        QWidget* view = screen.renderer.view(id);
        for (const std::string& fault : qtview::testing::layoutFaults(view)) ADD_FAILURE() << name << ": " << fault;
        QDir().mkpath("screenshots");
        EXPECT_TRUE(view->grab().toImage().save(QString::fromStdString("screenshots/" + name + ".png")));
        ui::Input close;
        close.kind = ui::Input::Kind::Close;
        ui::sendInput(id, close);
        EXPECT_TRUE(logic.finished());
    }
};

TEST_F(Screenshot, TheOlderPaymentAndDebitNoteWindows) {
    GLO.MOVIMIENTO = 0;
    PGLO.CONTARPAG = 1;
    shows("X_totalpagoCxPANTERIOR", [] { X_totalpagoCxPANTERIOR(); }, "x_totalpagocxpanterior");
    GLO.MOVIMIENTO = 1;
    PGLO.CONTARPAG = 0;
    PGLO.CONTARNC = 1;
    shows("X_totalpagoCxPconNotaDebitoANTERIOR", X_totalpagoCxPconNotaDebitoANTERIOR,
          "x_totalpagocxpconnotadebitoanterior");
}

TEST_F(Screenshot, TheAccountAndItsSecondCurrencyTotals) {
    shows("CuentasporPagar", [] { CuentasporPagar(); }, "cuentasporpagar_movimiento",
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
