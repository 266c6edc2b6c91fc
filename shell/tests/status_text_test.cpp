// The entries and lists that carry a message for the window's status line:
// focused, the status line shows it; one that takes no focus (hidden, or read
// only and skipped) carries it all the same.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "banks/banks.hpp"
#include "care/patients/patients.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/product_lists.hpp"
#include "core/startup/startup.hpp"
#include "platform/ui/window_manager.hpp"
#include "purchases/entry/entry.hpp"
#include "sales/customers/customers.hpp"
#include "sales/people/people.hpp"
#include "sales/pickers/pickers.hpp"
#include "sales/reprint_medical/reprint_medical.hpp"
#include "sales/returns/returns.hpp"
#include "shell/src/frame_start.hpp"
#include "shell/tests/seed_station.hpp"
#include "stock/movements/movements.hpp"
#include "stock/products/products.hpp"

namespace clinora::shell {
namespace {

using ui::testing::ScriptDriver;
using ui::testing::Screen;

class StatusText : public StartedStation {};

TEST_F(StatusText, AFocusedControlShowsItsMessageInTheStatusLine) {
    const struct {
        const char* procedure;
        std::function<void()> open;
        const char* control;
        const char* message;
        bool focused = true;  // else the control's own text: it takes no focus
    } rows[] = {
        {"SeleccInventarioEstandar", core::SeleccInventarioEstandar, "?Buscar", "Código Producto"},
        {"SeleccInventarioEstandarNOMBRE", core::SeleccInventarioEstandarNOMBRE, "?Buscar", "Código Producto"},
        {"SeleccInventarioCARDESEstandar_RAPIDA", stock::SeleccInventarioCARDESEstandar_RAPIDA, "?Buscar",
         "Código Producto"},
        {"SeleccInventarioAliasEstandarINV_RAPIDA", stock::SeleccInventarioAliasEstandarINV_RAPIDA, "?Buscar",
         "Código Producto"},
        {"CambioPrecio", purchases::CambioPrecio, "?DET:PRECIO2", "Indique el Precio 2 del producto"},
        {"CambioPrecio", purchases::CambioPrecio, "?DET:UTILPRECIO3", "Porcentaje de Utilidad Precio 3"},
        {"Tercero_Win", [] { banks::Tercero_Win(); }, "?GLO:CODTER", "Indique el código del tercero,"},
        {"SelectProCliML_SER", care::SelectProCliML_SER, "?Locator:1", "Nombre Empresa"},
        {"ReimprimeFactura_SER_Brw", sales::ReimprimeFactura_SER_Brw, "?CPD:NUMREF",
         "Número del documento al que referencia"},
        {"SeleccVendedores", sales::SeleccVendedores, "?Locator", "Nombre del Vendedor"},
        {"Vendedores_New_Brw", sales::Vendedores_New_Brw, "?VEN:CODVEN", "Nombre del Vendedor"},
        {"Vendedores_New_Upd", asNew(sales::Vendedores_New_Upd), "?VEN:NOMBRE", "Nombre Empresa"},
        {"SeleccFacturaCompraVentas", sales::returns::SeleccFacturaCompraVentas, "?Browse:1", "Lista de registros"},
        {"SeleccFacturaCompraVentas", sales::returns::SeleccFacturaCompraVentas, "?Browse:2", "Examinando registros"},
        {"SeleccFacturaCompraVentas", sales::returns::SeleccFacturaCompraVentas, "?ACP:NUMREF",
         "Número del documento al que referencia"},
        {"SeleccVendedores", sales::SeleccVendedores, "?GLO:CAMPOINFO", "Indique la descripción a buscar.", false},
        {"Upd_CampoAdicional", asNew(sales::Upd_CampoAdicional), "?CAD:IDTABLAADICIONAL", "Identificador del registro",
         false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.procedure) + " " + r.control);
        core::GLO.TIPREG = 1;
        ScriptDriver d;
        std::string shown;
        d.expectWindow(r.procedure);
        if (r.focused) d.focus(r.control);
        d.inspect([&](const Screen& s) {
             shown = r.focused ? s.statusLine() : s.control(r.control).statusText;
         }).close();
        r.open();
        EXPECT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(shown, r.message);
    }
}

}  // namespace
}  // namespace clinora::shell
