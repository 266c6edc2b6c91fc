// The entries and lists that carry a message for the window's status line:
// focused, the status line shows it; one that takes no focus (hidden, or read
// only and skipped) carries it all the same.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "banks/banks.hpp"
#include "batch/batch.hpp"
#include "care/history/history.hpp"
#include "care/patients/patients.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/products/info/info.hpp"
#include "core/products/product_lists.hpp"
#include "core/startup/startup.hpp"
#include "payables/payables.hpp"
#include "platform/ui/window_manager.hpp"
#include "purchases/entry/entry.hpp"
#include "reports/dialogs/bank_dialogs.hpp"
#include "sales/bills/bills.hpp"
#include "sales/customers/customers.hpp"
#include "sales/instruments/instruments.hpp"
#include "sales/medical/medical.hpp"
#include "sales/people/people.hpp"
#include "sales/pickers/pickers.hpp"
#include "sales/reprint_medical/reprint_medical.hpp"
#include "sales/returns/returns.hpp"
#include "scales/scales.hpp"
#include "shell/src/clinic/templates.hpp"
#include "shell/src/frame_start.hpp"
#include "shell/tests/seed_station.hpp"
#include "stock/movements/movements.hpp"
#include "stock/products/products.hpp"

namespace clinora::shell {
namespace {

using ui::testing::ScriptDriver;
using ui::testing::Screen;

// Adds nothing to StartedStation; it gives the test below a suite name of its own. What the
// windows need to open comes from that base, so a window added to the table must either open on
// the station as it stands or get its own small opener, as the two bill forms do.
class StatusText : public StartedStation {};

// The bill forms of payables (shared by receivables) and of sales, on one bill.
void payablesBill() {
    // The form is handed a list that already holds one default-built bill. The list lives in this
    // function, so whatever the form writes to it is gone when payablesBill returns, and no other
    // row can see it.
    std::vector<payables::Bill> bills(1);
    payables::UpdateGiros(bills, 0, 0);
}
void salesBill() {
    // This form is called without arguments, so the request reaches it through the global, which
    // has to be set right before the call. The table names salesBill as it is, not wrapped in
    // asNew, and the request set here is a change.
    ui::GlobalRequest = ui::ChangeRecord;
    sales::bills::UpdateGiros();
}

// Each row opens one window, reads one message and closes the window again. The steps are queued
// on the driver first and played while the window runs, so the message is carried out in a
// variable and compared after the call. Covering another control takes one more row and no change
// to the loop.
TEST_F(StatusText, AFocusedControlShowsItsMessageInTheStatusLine) {
    const struct {
        // The name the driver expects of the window, which need not match the C++ function:
        // "UpdateGiros" is opened by payablesBill or salesBill, and "Update_TiposDevolución" keeps
        // its accent while the function has none.
        const char* procedure;
        // A std::function, because the table mixes plain functions, lambdas and what asNew
        // returns; all are called the same way, without arguments.
        std::function<void()> open;
        const char* control;
        // Compared whole, spelling and punctuation included: the comma that ends "Indique el
        // código del tercero," is part of the expected text, and so is the lack of an accent in
        // "Linea 1 de observaciones".
        const char* message;
        // Rows that leave this out get true. In Bancos_Brw, ?BAN:CODIGO leaves it out and is read
        // from the status line after taking the focus; ?BAN:NOMBRE says false and is read from the
        // control, with no focus step queued.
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
        {"Selecct_Paciente_Alias_SER", sales::medical::Selecct_Paciente_Alias_SER, "?Locator:1", "Nombre Empresa"},
        {"Update_Reemplazo_INV", asNew(stock::Update_Reemplazo_INV), "?INDICE", "Indice único de la tabla", false},
        {"ReimprimeFactura_SER_Brw", sales::ReimprimeFactura_SER_Brw, "?CPD:NUMREF",
         "Número del documento al que referencia"},
        {"SeleccVendedores", sales::SeleccVendedores, "?Locator", "Nombre del Vendedor"},
        {"Vendedores_New_Brw", sales::Vendedores_New_Brw, "?VEN:CODVEN", "Nombre del Vendedor"},
        {"Vendedores_New_Upd", asNew(sales::Vendedores_New_Upd), "?VEN:NOMBRE", "Nombre Empresa"},
        {"SeleccFacturaCompraVentas", sales::returns::SeleccFacturaCompraVentas, "?Browse:1", "Lista de registros"},
        {"SeleccFacturaCompraVentas", sales::returns::SeleccFacturaCompraVentas, "?Browse:2", "Examinando registros"},
        {"SeleccFacturaCompraVentas", sales::returns::SeleccFacturaCompraVentas, "?ACP:NUMREF",
         "Número del documento al que referencia"},
        {"Bancos_Brw", [] { banks::Bancos_Brw(); }, "?BAN:CODIGO", "Código del Banco"},
        {"Bancos_Brw", [] { banks::Bancos_Brw(); }, "?BAN:NOMBRE", "Nombre Empresa", false},
        // Both bill forms: the amount's message is not its tip.
        {"UpdateGiros", payablesBill, "?GIR:MONTOBRU", "Monto Bruto", false},
        {"UpdateGiros", payablesBill, "?GIR:FECVENC", "Fecha de Vencimiento del Documento"},
        {"UpdateGiros", salesBill, "?GIR:MONTOBRU", "Monto Bruto", false},
        {"UpdateGiros", salesBill, "?GIR:NUMDOC", "Número del documento", false},
        {"Update_Reemplazo_INV", asNew(stock::Update_Reemplazo_INV), "?INDICE", "Indice único de la tabla", false},
        // The discharge's header and the gym's windows built on it, not the charge's.
        {"Descargos_Brw", stock::Descargos_Brw, "?GLO:DEPOSITO", "Indique el código del deposito o almacen a buscar."},
        {"Descargos_Brw", stock::Descargos_Brw, "?CPD:NOMBRE", "Nombre Empresa", false},
        {"Descargos_Brw", stock::Descargos_Brw, "?CPD:DESCRIP2", "Descripcion2", false},
        {"Descargos_Brw", stock::Descargos_Brw, "?Browse:1", "Lista de registros", false},
        {"Cargos_GYM_Brw", stock::Cargos_GYM_Brw, "?CPD:DESCRIP1", "Descripcion1", false},
        {"Cargos_Brw", stock::Cargos_Brw, "?CPD:DESCRIP1", "", false},
        // The quantity resets: the button's message differs from its tip by a capital.
        {"Aju_Comprometidas", batch::Aju_Comprometidas, "?Aceptar", "Operación de aceptar"},
        {"Aju_CanPedida", batch::Aju_CanPedida, "?Cancelar", "Cancela operación"},
        {"Borrar_Conteo", batch::Borrar_Conteo, "?Aceptar", "Operación de aceptar"},
        {"SeleccVendedores", sales::SeleccVendedores, "?GLO:CAMPOINFO", "Indique la descripción a buscar.", false},
        {"Upd_CampoAdicional", asNew(sales::Upd_CampoAdicional), "?CAD:IDTABLAADICIONAL", "Identificador del registro",
         false},
        {"Conciliacion_Brw", [] { banks::Conciliacion_Brw(); }, "?BAN:CODIGO", "Código"},
        {"Conciliacion_Brw", [] { banks::Conciliacion_Brw(); }, "?BAN:MESEDO", "Mes de Conciliación", false},
        {"Conciliacion_Brw", [] { banks::Conciliacion_Brw(); }, "?BAN:ANIOEDO", "Año de Conciliación", false},
        {"Conciliacion_Brw", [] { banks::Conciliacion_Brw(); }, "?BAN:SALDOEDO", "Saldo del Edo de Cuenta", false},
        {"Config_Plantillas", Config_Plantillas, "?PAR:NOMBRE", "Nombre Empresa"},
        {"Config_Plantillas", Config_Plantillas, "?PAR:DIRECC1", "Dirección"},
        {"Config_Plantillas", Config_Plantillas, "?PAR:NUMTEL", "Números Teléfonicos"},
        {"Config_Plantillas", Config_Plantillas, "?PAR:IDFISCAL", "Identificador Fiscal"},
        {"Config_Plantillas", Config_Plantillas, "?PAR:NUMFISCAL2", "Número de Identificador Fiscal"},
        {"Tarjetas_Brw", sales::Tarjetas_Brw, "?Locator", "Código Tarjeta de Crédito"},
        {"Tarjetas_Frm", asNew(sales::Tarjetas_Frm), "?TAR:NOMBRE", "Indique el Nombre"},
        {"Update_TiposDevolución", asNew(core::Update_TiposDevolucion), "?DEV:NOMBRE", "Indique el Nombre"},
        {"UpdateTabDetalle", asNew(core::UpdateTabDetalle), "?DTA:CODORGD", "Código Detalle de Tabla"},
        {"SeleccNotaEntrega", core::SeleccNotaEntrega, "?ACP:NUMREF", "Número del documento al que referencia"},
        {"SFecBancoMes", [] { reports::SFecBancoMes(); }, "?Desde", "Código"},
        {"SFecBancoMes", [] { reports::SFecBancoMes(); }, "?Hasta", "Código"},
        {"Observaciones", core::Observaciones, "?GLO:OBS1", "Linea 1 de observaciones"},
        {"Observaciones", core::Observaciones, "?GLO:OBS4", "Observación 04", false},
        {"Detalle_Historia_Recipes_Frm", asNew(care::Detalle_Historia_Recipes_Frm), "?SERHRD:INDICACIONES",
         "Dosificación de uso"},
        {"Clientes_DEREZO_Frm", asNew(care::Clientes_DEREZO_Frm), "?PRO:MENSAFACTURAR",
         "Mensaje de alerta, El mismo se validará al momento de Compras y Ventas. Deje en blanco para eliminar la "
         "validación",
         false},
        {"UpdateSERBaremosC", asNew(scales::UpdateSERBaremosC), "?BARC:PRECIO1", "Precio 1", false},
        {"Seleccionar_Productos_Servicios", scales::Seleccionar_Productos_Servicios, "?Locator", "Descripcion1"},
        {"Update_Baremo_Nivel2", asNew(scales::Update_Baremo_Nivel2), "?SERBN2:GRUPOINV", "Tipo de Empaque", false},
        {"Ver_ComprasAnteriores", purchases::Ver_ComprasAnteriores, "?Close", "Close Window", false},
    };
    // A window with several rows is opened once for each of them, so Conciliacion_Brw runs four
    // times; no row relies on the focus another one left.
    for (const auto& r : rows) {
        // The procedure alone would not tell rows apart, as Config_Plantillas has five. The label
        // is still the same for ?GIR:MONTOBRU of the two UpdateGiros forms; there the bill that
        // was opened is the difference.
        SCOPED_TRACE(std::string(r.procedure) + " " + r.control);
        // Set again for each row: the global outlives the window, and a value left by the previous
        // one must not decide how the next one opens.
        core::GLO.TIPREG = 1;
        ScriptDriver d;
        // Declared outside the step because the lambda fills it by reference while the window is
        // open and the comparison comes after it has closed.
        std::string shown;
        d.expectWindow(r.procedure);
        // The status line follows the focus, so the control must have it before the inspection. A
        // row marked false skips this step, since its control would not take the focus.
        if (r.focused) d.focus(r.control);
        // Both readings end in the same variable, so one comparison serves both kinds of row. The
        // close queued behind the inspection lets r.open() return.
        d.inspect([&](const Screen& s) {
             shown = r.focused ? s.statusLine() : s.control(r.control).statusText;
         }).close();
        // Plays the whole script; everything above has to be queued before this call.
        r.open();
        // An expectation, not an assertion, so one failing window does not keep the remaining rows
        // from running. It is checked besides the text because a script that stopped early leaves
        // the variable unfilled, and the comparison alone would not say why.
        EXPECT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(shown, r.message);
    }
}

}  // namespace
}  // namespace clinora::shell
