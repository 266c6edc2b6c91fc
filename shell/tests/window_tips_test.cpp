// The tips the windows' controls show, where a window's own differ from the
// shared parts it is built of or were missing: each as its window opens.
#include <gtest/gtest.h>

#include <string>

#include "shell/src/frame_procedures.hpp"
#include "shell/src/frame_rights.hpp"
#include "shell/src/frame_start.hpp"
#include "shell/tests/seed_station.hpp"

namespace clinora::shell {
namespace {

using ui::testing::Screen;
using ui::testing::ScriptDriver;

class WindowTips : public StartedStation {};

TEST_F(WindowTips, EachControlShowsItsWindowsTip) {
    const struct {
        const char* procedure;
        const char* control;
        const char* tip;
    } rows[] = {
        {"Conciliacion_Brw", "?LookupBanco", "Muestra ventana con bancos disponibles."},
        {"Conciliacion_Brw", "?Saldos", "Muestra ventana con los saldos y movimientos|del banco. (consulta)"},
        {"Conciliacion_Brw", "?Ver",
         "Ver unicamente las transacciones|con fecha menor o igual al mes de |conciliación."},
        {"Conciliacion_Brw", "?Buscar", "Permite buscar movimientos de bancos."},
        {"DevolucionCompraVENTAS_Form", "?GLO:CODIGO", "[F2] para buscar"},
        {"DevolucionCompraVENTAS_Form", "?CPD:CODVEN", "Código del vendedor."},
        {"DevolucionCompraVENTAS_Form", "?GLO:CODALMENT", "Almacen o depósito que entrega los productos."},
        // The free text's two locators, one on each order's tab.
        {"SMS_Clientes_Libre", "?PRO:CODIGO", "Permite Buscar clientes por código."},
        {"SMS_Clientes_Libre", "?PRO:NOMBRE", "Permite Buscar clientes por descripción."},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.procedure) + " " + r.control);
        const FrameProcedure* run = FindFrameProcedure(r.procedure);
        ASSERT_NE(run, nullptr);
        ScriptDriver d;
        d.expectWindow(r.procedure)
            .inspect([&r](const Screen& s) { EXPECT_EQ(s.control(r.control).tip, r.tip); })
            .close();
        (*run)();
        EXPECT_TRUE(d.ok()) << d.account();
    }
}

}  // namespace
}  // namespace clinora::shell
