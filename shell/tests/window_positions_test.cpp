// Which windows keep their position and size in the settings: most do, under
// their procedure's name; the patients, clinical-history and fee-scale
// windows (coremod's product list too, when a scale opens it), the suppliers'
// picker, the appointments' specialist picker and the purchase line's
// description viewer keep none, neither taking a stored place nor storing one.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "banks/banks.hpp"
#include "batch/batch.hpp"
#include "care/history/history.hpp"
#include "care/patients/patients.hpp"
#include "cash/cash.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/products/product_lists.hpp"
#include "platform/ui/window_manager.hpp"
#include "purchases/entry/entry.hpp"
#include "receivables/windows/windows.hpp"
#include "sales/linewin/linewin.hpp"
#include "scales/scales.hpp"
#include "shell/src/clinic/appointments.hpp"
#include "shell/src/frame_start.hpp"
#include "shell/tests/seed_station.hpp"

namespace clinora::shell {
namespace {

using ui::testing::ScriptDriver;

// A settings object that has a place for every window and notes who asks.
struct Places : ui::PositionStore {
    std::set<std::string> loaded, saved;
    bool load(const std::string& procedure, ui::Rect& r) override {
        loaded.insert(procedure);
        r = {11, 12, 500, 300};
        return true;
    }
    void save(const std::string& procedure, const ui::Rect&) override { saved.insert(procedure); }
};

class WindowPositions : public StartedStation {};

TEST_F(WindowPositions, OnlyTheWindowsThatKeepAPlaceTakeAndStoreIt) {
    const struct {
        const char* procedure;
        std::function<void()> open;
        bool kept;
    } rows[] = {
        {"Clientes_DEREZO_Brw", care::Clientes_DEREZO_Brw, false},
        {"Clientes_DEREZO_Frm", asNew(care::Clientes_DEREZO_Frm), false},
        {"SelectProCliML_SER", care::SelectProCliML_SER, false},
        {"SelectServidores_SER", care::SelectServidores_SER, false},
        {"Seleccionar_Baremo_Brw", care::Seleccionar_Baremo_Brw, false},
        {"Vendedores_SER_Brw", care::Vendedores_SER_Brw, false},
        {"Vendedores_SER_Upd", asNew(care::Vendedores_SER_Upd), false},
        {"Zonas_SER_Brw", care::Zonas_SER_Brw, false},
        {"Update_Zonas_SER", asNew(care::Update_Zonas_SER), false},
        {"Select_Detalle_Diagnostico", care::Select_Detalle_Diagnostico, false},
        {"Baremos_Brw", scales::Baremos_Brw, false},
        {"Baremos_Frm", asNew(scales::Baremos_Frm), false},
        {"Baremo_Nivel2_Brw", scales::Baremo_Nivel2_Brw, false},
        {"Seleccionar_Productos_Servicios", scales::Seleccionar_Productos_Servicios, false},
        {"SelecProveedores", core::SelecProveedores, false},
        {"SelectServidores", SelectServidores, false},
        {"VerAmpliadaCompras", purchases::VerAmpliadaCompras, false},
        // Beside them, the ones that keep it.
        {"Act_Cuentas", asNew(banks::Act_Cuentas), true},
        {"SelectCajaH", cash::SelectCajaH, true},
        {"SelecClientes", core::SelecClientes, true},
        {"SelecClientesGYM", core::SelecClientesGYM, true},
        {"SeleccInventarioEstandarNOMBRE", core::SeleccInventarioEstandarNOMBRE, true},
        {"VerAmpliada", sales::VerAmpliada, true},
        {"Zonas_CxC_Brw", receivables::Zonas_CxC_Brw, true},
        // The batch windows' classification lists, under their own names.
        {"SelecProCat1", batch::SelecProCat1, true},
        {"SelecProCat2", batch::SelecProCat2, true},
        {"SelecProCat3", batch::SelecProCat3, true},
    };
    Places places;
    ui::PositionStore* was = ui::setPositionStore(&places);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.procedure);
        places.loaded.clear();  // one procedure opens from two callers
        places.saved.clear();
        ScriptDriver d;
        d.expectWindow(r.procedure).close();
        r.open();
        EXPECT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(places.loaded.count(r.procedure), r.kept ? 1u : 0u);
        EXPECT_EQ(places.saved.count(r.procedure), r.kept ? 1u : 0u);
    }
    ui::setPositionStore(was);
}

}  // namespace
}  // namespace clinora::shell
