// The calculator keys the windows share: each window the frame opens takes
// the ones it offers, from the shared keys of the window base, and the
// windows that start no calculator let them pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dictionary/globals.hpp"
#include "core/products/support.hpp"
#include "core/startup/startup.hpp"
#include "platform/ui/window_manager.hpp"
#include "shell/src/frame_procedures.hpp"
#include "shell/src/frame_rights.hpp"
#include "shell/src/frame_start.hpp"
#include "shell/tests/seed_station.hpp"

namespace clinora::shell {
namespace {

namespace key = ui::key;
using ui::testing::ScriptDriver;

std::vector<int> g_started;

class SharedKeys : public SeedStation {
protected:
    void SetUp() override {
        SeedStation::SetUp();
        ui::setSharedKeyStart(nullptr);
        writeSuite("RutaDatos=" + datos + "\n");
        ASSERT_EQ(load(), core::LoadResult::Ready);
        ASSERT_TRUE(PrepareFrameStart().ok);
        RegisterShellFrameProcedures();
        // What the frame's start installed, replaced by a record of the keys.
        installed_ = ui::setSharedKeyStart([](int k) { g_started.push_back(k); });
        core::DCT.TRANINVCAR = 1;
        core::DCT.TRANINVDES = 1;
    }
    void TearDown() override {
        ui::setSharedKeyStart(installed_);
        FinishFrame();
        core::DCT.TRANINVCAR = 0;
        core::DCT.TRANINVDES = 0;
        SeedStation::TearDown();
    }
    ui::SharedKeyStart installed_ = nullptr;
};

TEST_F(SharedKeys, EachWindowStartsTheCalculatorsItsUsersAreOffered) {
    EXPECT_EQ(installed_, &core::products::startSharedKey);
    const int calc = core::products::kCalculatorKey, pad = core::products::kPadKey;
    const std::vector<int> both{calc, pad}, system{calc}, none{};
    const struct {
        const char* procedure;
        std::vector<int> started;
    } rows[] = {
        {"DevolucionCompraVENTAS_Form", both},
        {"DevolucionCOMPRAS_Form", none},
        {"Cargos_Brw", both},
        {"Descargos_Brw", both},
        {"Traslados", both},
        {"Cargos_GYM_Brw", system},
        {"Descargos_GYM_Brw", both},
        {"ReimprimeMovInv_Brw", both},
        {"Precios_Brw", both},
        {"CuentasporPagar", both},
        {"MovBancos_Brw", system},
        {"Bancos_Brw", system},
        {"MovimientoCaja_Brw", system},
        {"X_totalpagoCxPANTERIOR", both},
        {"Compras_Frm", system},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.procedure);
        const FrameProcedure* run = FindFrameProcedure(r.procedure);
        ASSERT_NE(run, nullptr);
        g_started.clear();
        core::GLO.TIPREG = 1;
        core::GLO.MOVIMIENTO = 3;
        ScriptDriver d;
        d.expectWindow(r.procedure).press(calc).press(pad).expectWindow(r.procedure).close();
        (*run)();
        EXPECT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(g_started, r.started);
    }
}

}  // namespace
}  // namespace clinora::shell
