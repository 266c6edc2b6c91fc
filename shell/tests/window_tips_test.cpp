// The tips the windows' controls show, where a window's own differ from the
// shared parts it is built of or were missing: each as its window opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "banks/banks.hpp"
#include "batch/batch.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/products/info/info.hpp"
#include "core/products/product_lists.hpp"
#include "purchases/entry/entry.hpp"
#include "purchases/lookups/lookups.hpp"
#include "queries/queries.hpp"
#include "reports/dialogs/range_dialogs.hpp"
#include "reports/inventory_reports/inventory_reports.hpp"
#include "sales/instruments/instruments.hpp"
#include "sales/pickers/pickers.hpp"
#include "sales/returns/returns.hpp"
#include "scales/scales.hpp"
#include "shell/src/clinic/masters.hpp"
#include "shell/src/clinic/templates.hpp"
#include "shell/src/frame_procedures.hpp"
#include "shell/src/frame_rights.hpp"
#include "shell/src/frame_start.hpp"
#include "shell/src/login.hpp"
#include "shell/src/notify_settings.hpp"
#include "shell/src/seed.hpp"
#include "shell/tests/seed_station.hpp"
#include "stock/movements/movements.hpp"

namespace clinora::shell {
namespace {

using ui::testing::Screen;
using ui::testing::ScriptDriver;

// Adds nothing to StartedStation; it names the suite, so both tests below start from that
// fixture's set-up.
class WindowTips : public StartedStation {};

// A new line of a purchase from supplier "P1".
void newPurchaseLine() {
    // The purchase form takes no arguments, so the party's code and the request have to be in the
    // globals before the call. The request is cleared by the test loop once the window has closed,
    // not here.
    core::GLO.CODIGO = "P1";
    ui::GlobalRequest = ui::InsertRecord;
    purchases::MovimientoCompras_Frm();
}

// The whole tip, with "|" where a new line starts. The two literals join into one string, so the
// second goes on in the middle of the tip's last line. Every character is compared, so a space or
// a spelling changed in the window has to be changed here too.
constexpr const char* kNameSearchTip =
    "Indique el nombre a buscar o parte del mismo|puede usar el * antes o despues de la la palabra |a buscar según "
    "le convenga";

// One text for two forms: the rows of ?SERBA:DATOFIJO and ?SERBC:DATOFIJO both compare with it, so
// the two windows have to change their wording together.
constexpr const char* kFixedTip = "Marque para indicar que esta pregunta|se cargue siempre por defecto";

void newQuestion() {
    ui::GlobalRequest = ui::InsertRecord;
    Update_Anamnesis();
}

// The seeded user's password change.
void changePassword() {
    // The user's record is read into the shared buffer before the form is asked to change it, and
    // the file is closed only once the form has returned.
    core::SECUSUML.access().Open();
    // The lookup goes by the key's field in the buffer, so CODUSER is filled before the call.
    core::SEC.CODUSER = DemoCredential();
    core::SECUSUML.access().TryFetch(core::SEC.KEYSEC01);
    ui::GlobalRequest = ui::ChangeRecord;
    CambiaClave();
    core::SECUSUML.access().Close();
}

// Three rows compare with this text: ?GLO:PROHAS in both option windows and ?LOC:PROHAS in
// Cambiarcodigoproducto. The matching "desde" text is needed once, so it stands in its own row.
constexpr const char* kToProductTip = "Indique el código del producto, hasta el cual|se hará el ajuste.";
constexpr const char* kMembersTip = "Púlselo para ver los integrantes que cumplen|con las condiciones estipuladas";

void newScaleItem() {
    ui::GlobalRequest = ui::InsertRecord;
    scales::UpdateSERBaremosC();
}

void newTableValue() {
    ui::GlobalRequest = ui::InsertRecord;
    core::UpdateTabDetalle();
}

void pickCardType() {
    ui::GlobalRequest = ui::SelectRecord;
    banks::SelTarjetas();
}

// A new line of a transfer from warehouse 01 to 02.
void newTransferLine() {
    // The transfer's number and both warehouses go into the globals first, as MovimientoTRAS has
    // no parameters: "01" gives the goods and "02" receives them.
    core::GLO.CONTROL = "T1";
    core::GLO.CODALMENT = "01";
    core::GLO.CODALMREC = "02";
    ui::GlobalRequest = ui::InsertRecord;
    stock::MovimientoTRAS();
}

void pickSpeciality() {
    ui::GlobalRequest = ui::SelectRecord;
    core::Seleccionar_Espec_Brw();
}

// Each row first queues a script and then runs its window, which plays the script: check the
// window's name, choose the tab if one is named, read one control's tip, close. A window with
// several rows is opened once for each of them, so no row depends on the tab another one chose.
TEST_F(WindowTips, EachControlShowsItsWindowsTip) {
    // A window the frame does not open is opened by `open`; `tab`, when
    // named, is chosen before the tip is read.
    const struct {
        // Serves twice: it is the name the script expects the opened window to have and, when open
        // is null, the name by which the frame's procedure is found. It has to be exact even in
        // rows that bring their own opener.
        const char* procedure;
        const char* control;
        const char* tip;
        // Null means that the frame is asked for the procedure. This field and tab have defaults,
        // so a row may stop after the tip; a row that needs only a tab writes nullptr here, as the
        // one for Proveedores_Brw does.
        void (*open)() = nullptr;
        const char* tab = nullptr;
    } rows[] = {
        {"Conciliacion_Brw", "?LookupBanco", "Muestra ventana con bancos disponibles."},
        {"Conciliacion_Brw", "?Saldos", "Muestra ventana con los saldos y movimientos|del banco. (consulta)"},
        {"Conciliacion_Brw", "?Ver",
         "Ver unicamente las transacciones|con fecha menor o igual al mes de |conciliación."},
        {"Conciliacion_Brw", "?Buscar", "Permite buscar movimientos de bancos."},
        {"DevolucionCompraVENTAS_Form", "?GLO:CODIGO", "[F2] para buscar"},
        {"DevolucionCompraVENTAS_Form", "?CPD:CODVEN", "Código del vendedor."},
        {"DevolucionCompraVENTAS_Form", "?GLO:CODALMENT", "Almacen o depósito que entrega los productos."},
        {"DevolucionCompraVENTAS_Form", "?Total", "Presione para Totalizar|ó Presione tecla [Esc]"},
        // The return's pickers of the document given back, a tip's lines joined by "|".
        {"SeleccFacturaCompraVentas", "?Party", "Permite seleccionar un cliente |o proveedor, en particular",
         sales::returns::SeleccFacturaCompraVentas},
        {"SeleccFacturaCompraVentas", "?ACP:NUMREF",
         "Número de la factura a buscar.|[TAB] Ubica.|[ENTER] Ubica y selecciona.",
         sales::returns::SeleccFacturaCompraVentas},
        {"SeleccNE", "?Party", "Permite seleccionar un cliente o|proveedor", sales::returns::SeleccNE},
        {"SeleccNE", "?ACP:NUMREF",
         "Número de la Nota de Entrega o remisión a buscar.|[TAB] Ubica.|[ENTER] Ubica y selecciona.",
         sales::returns::SeleccNE},
        // The free text's two locators, one on each order's tab.
        {"SMS_Clientes_Libre", "?PRO:CODIGO", "Permite Buscar clientes por código."},
        {"SMS_Clientes_Libre", "?PRO:NOMBRE", "Permite Buscar clientes por descripción."},
        // The purchase return's serial picker (the stock's keeps its own words).
        {"SeleccionarSeriales", "?Close", "Salir de la ventana.", purchases::SeleccionarSeriales},
        // One locator serves both tabs of the suppliers' list.
        {"Proveedores_Brw", "?Locator", "Indique la descripción del proveedor a buscar.", nullptr, "?Tab:2"},
        // The stock's specialties' picker, in its own words.
        {"Seleccionar_Espec_Brw", "?Browse:1", "Browsing the SEREspecialidad file", pickSpeciality},
        {"Seleccionar_Espec_Brw", "?Select", "Select the Record", pickSpeciality},
        {"Seleccionar_Espec_Brw", "?Close", "Close Window", pickSpeciality},
        // The bank side's card types, opened to pick one.
        {"SelTarjetas", "?Select", "Seleccionar un registro", pickCardType},
        {"SelTarjetas", "?Close", "Cierra la ventana", pickCardType},
        // Tips of several lines, joined by "|".
        {"UpdateParaEstacion", "?DCT:ESTACION",
         "Indique el numero o identificador único|de esta estación. Es su responsabilidad el asignar|un "
         "identificador que no este repetido en otra estación|de lo contrario se pueden ocacionar "
         "problemas|irreversibles."},
        {"UpdateParaEstacion", "?GLO:COPIAS",
         "Indique la cantidad de copias que tendrá el|sistema por defecto, al momento de imprimir|documentos."},
        {"UpdateParameML", "?PAR:RECONVERSION:2", "Totales en ambas monedas|Desde el 01/10/2007 hasta 31/12/2007"},
        {"Consulta_Factura", "?GLO:TIPTRAN",
         "Indique el tipo de transacción que|desea consultar. [F2] para seleccionar."},
        {"Consulta_Factura", "?Lookup", "Muestra ventana con los tipos de|documentos."},
        {"SelecClientes", "?GLO:CAMPOINFO", kNameSearchTip, core::SelecClientes},
        {"ResumenDiario", "?Enviar", "Permite enviar notificación del resumen diario|a través de Orvex Beacon",
         core::ResumenDiario},
        {"Update_USU_NotiFy", "?ImprimirUsuario", "Imprimir notificacion a las cuales esta|suscrito el usuario",
         [] {
             ui::GlobalRequest = ui::InsertRecord;
             Update_USU_NotiFy();
         }},
        {"Update_Anamnesis", "?SERBA:PUBLICOPRIV:2", "Para ser visto por usuarios con|priviegio privado", newQuestion},
        {"Update_Anamnesis", "?SERBA:DATOFIJO", kFixedTip, newQuestion},
        {"Update_Clinico", "?SERBC:DATOFIJO", kFixedTip,
         [] {
             ui::GlobalRequest = ui::InsertRecord;
             Update_Clinico();
         }},
        {"CambiaClave", "?LOC:CLAVE2", "Indique de nuevo la nueva clave,|de hasta diez (10) caracteres.",
         changePassword},
        {"SeleccionarOpciones", "?GLO:PROHAS", kToProductTip, [] { reports::SeleccionarOpciones(); }},
        {"SeleccionarOpcionesServicios", "?GLO:PROHAS", kToProductTip, [] { reports::SeleccionarOpcionesServicios(); }},
        {"AdvSearch", "?Buscar", kMembersTip, [] { core::AdvSearch(); }},
        {"AdvSearch_inv", "?Buscar", kMembersTip, [] { core::AdvSearch_inv(); }},
        {"SServidores", "?Desde", "Indique el código del banco desde", [] { reports::SServidores(); }},
        {"SServidores", "?Hasta", "Indique el código del banco hasta", [] { reports::SServidores(); }},
        {"SServidoresFec", "?Desde", "Indique el código del banco desde", [] { reports::SServidoresFec(); }},
        {"SServidoresFec", "?Hasta", "Indique el código del banco hasta", [] { reports::SServidoresFec(); }},
        {"MovimientoCompras_Frm", "?DET:CODPRO",
         "Indique el código del producto, referencia|o fabricante|[CtrlTab] Para cambiar entre busqueda por "
         "|codigo,  referencia, Cod. Fabricante|[F2] Buscar|[Insertar] para agregar un producto.",
         newPurchaseLine},
        {"MovimientoCompras_Frm", "?DET:DESCRIP1", "[Esc] para salir de incluir o modificar. Llama a Totalizar",
         newPurchaseLine},
        {"MovimientoCompras_Frm", "?DET:CANTIDAD", "Cantidad.|[F4] para ampliar descripción", newPurchaseLine},
        {"MovimientoTRAS", "?DET:DESCRIP1", "Ingrese la descripción 1 del producto", newTransferLine},
        // One locator on both tabs of the payment instruments, in each tab's words.
        {"Tarjetas_Brw", "?Locator", "Permite Buscar tipos de tarjeta por código.", sales::Tarjetas_Brw},
        {"Tarjetas_Brw", "?Locator", "Permite Buscar tipos de tarjeta por descripción.", sales::Tarjetas_Brw, "?Tab:2"},
        {"Conciliacion_Brw", "?BAN:CODIGO", "Indique el código del banco o tecla F2 para|mostrar bancos disponibles."},
        {"Conciliacion_Brw", "?BAN:MESEDO", "Indique el mes de la conciliación."},
        {"Conciliacion_Brw", "?BAN:ANIOEDO", "Indique el año de la conciliación."},
        {"Conciliacion_Brw", "?BAN:SALDOEDO", "Saldo según el estado de cuenta par el mes a conciliar."},
        {"Config_Plantillas", "?PAR:NROINIAJU", "Ingrese el próximo número de Ajustes de|inventario.",
         Config_Plantillas},
        {"Config_Plantillas", "?PAR:NUMFISCAL", "Ingrese Número de Identificador Fiscal", Config_Plantillas},
        {"UpdateSERBaremosC", "?BARC:CODPRO", "Indique el código del producto", newScaleItem},
        {"UpdateSERBaremosC", "?BARC:PRECIO1", "Indique el Precio 1 del producto", newScaleItem},
        {"Seleccionar_Productos_Servicios", "?Locator", "Ingrese la descripción 1 del producto",
         scales::Seleccionar_Productos_Servicios},
        {"Cambiarcodigoproducto", "?LOC:PRODES", "Indique el código del producto, desde el cual|se hará el ajuste.",
         batch::Cambiarcodigoproducto},
        {"Cambiarcodigoproducto", "?LOC:PROHAS", kToProductTip, batch::Cambiarcodigoproducto},
        {"Ver_ComprasAnteriores", "?Browse:1", "Browsing the DETAliasB file", purchases::Ver_ComprasAnteriores},
        {"UpdateTabDetalle", "?DTA:CODORGD", "Código Detalle de Tabla", newTableValue},
        {"UpdateTabDetalle", "?DTA:DESCRIP", "Descripción", newTableValue},
    };
    for (const auto& r : rows) {
        // The tab is part of the trace because two rows can share window and control:
        // "Tarjetas_Brw ?Locator" and "Tarjetas_Brw ?Locator ?Tab:2" expect different words.
        SCOPED_TRACE(std::string(r.procedure) + " " + r.control + (r.tab ? std::string(" ") + r.tab : ""));
        const FrameProcedure* run = r.open ? nullptr : FindFrameProcedure(r.procedure);
        // Ends the whole test when a row has no opener and the frame does not know its name, since
        // the call below would go through a null pointer. The rows after it are then not run.
        ASSERT_TRUE(r.open || run);
        // A new driver for each row, filled before the window opens: the call that opens it
        // returns only when the window has closed, so a step added later would come too late.
        ScriptDriver d;
        d.expectWindow(r.procedure);
        if (r.tab) d.chooseTab(r.tab);
        // The lambda refers to r, which stays valid because the window runs within this same pass
        // of the loop. The close comes last, to end the window and bring control back here.
        d.inspect([&r](const Screen& s) { EXPECT_EQ(s.control(r.control).tip, r.tip); }).close();
        if (r.open)
            r.open();
        else
            (*run)();
        // Asks whether the script was played as written. Without this check, a window that did not
        // open would leave the inspection unrun, and the row would pass with no tip compared.
        EXPECT_TRUE(d.ok()) << d.account();
        // The openers leave InsertRecord, ChangeRecord or SelectRecord in this global. It is
        // cleared so that the next row's window does not start with a request meant for this one.
        ui::GlobalRequest = 0;
    }
}

// The lists that mark a composite product with an icon say so on the cells
// that carry it, in every row: the first column, or both flag columns of the
// replacement lookups and of the purchase's product browse.
TEST_F(WindowTips, TheKitIconCellsSayWhatTheyMark) {
    // Adding needs the file open, and a failed open ends the test here, since the lists below
    // would lack their two products.
    ASSERT_EQ(core::INVENTML.access().Open(), data::Level::Benign);
    // The two products differ in code, description and mark: KIT1 is composite (PROCOMPUESTO 1)
    // and GASA is not (0). One row of each kind lets the checks below tell a tip on every row from
    // a tip on the kit's row alone.
    for (auto [code, kit] : {std::pair{"KIT1", 1}, {"GASA", 0}}) {
        // Emptied on each pass, so that GASA does not take over a field left from KIT1.
        core::INVENTML.buffer().clear();
        core::INV.CODPRO = code;
        core::INV.DESCRIP1 = code;
        core::INV.CODIGO = "9999";
        core::INV.PROCOMPUESTO = kit;
        ASSERT_EQ(core::INVENTML.file().add(), 0);
    }
    core::INVENTML.access().Close();
    const struct {
        const char* procedure;
        void (*open)();
        const char* list;
        // The columns, counted from 0, that must carry the tip. {0, 1} means the first two; an
        // empty list means that no column may have one, as for Inventario_Fac_Brw.
        std::vector<std::size_t> columns;
        bool kitIcon = false;  // the kit's row shows its icon in the first column of its own
    } lists[] = {
        {"Inventario_Brw", nullptr, "?Browse:1", {0}},
        {"Inventario_Medico_Brw", nullptr, "?Browse:1", {0}},
        {"Inventario_GYM_Brw", nullptr, "?Browse:1", {0}},
        {"InventarioEtiquetas_Brw", nullptr, "?Browse:1", {0}},
        {"InventarioConteo1_Brw", nullptr, "?Browse:1", {0}},
        {"Inventario_Fac_BrwA", queries::Inventario_Fac_BrwA, "?Browse:1", {0}},
        {"SeleccInventario_REM_EQU", core::SeleccInventario_REM_EQU, "?List", {0, 1}},
        {"SeleccInventario_REM_EQU_RAPIDA", core::SeleccInventario_REM_EQU_RAPIDA, "?List", {0, 1}},
        {"Inventario_Fac_Brw_Comp", purchases::Inventario_Fac_Brw_Comp, "?List", {0, 1}, true},
        // The counter's browse shows the icons and gives them no tip.
        {"Inventario_Fac_Brw", sales::Inventario_Fac_Brw, "?List", {}, true},
        {"SeleccInventarioDep", batch::SeleccInventarioDep, "?List", {0}},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.procedure);
        const FrameProcedure* run = l.open ? nullptr : FindFrameProcedure(l.procedure);
        ASSERT_TRUE(l.open || run);
        ScriptDriver d;
        d.expectWindow(l.procedure)
            .inspect([&l](const Screen& s) {
                const auto& styles = s.control(l.list).rowStyles;
                // Guards the loop over the rows: on an empty list it would check nothing and pass.
                // Two is the least, for KIT1 and GASA; more rows are allowed.
                EXPECT_GE(styles.size(), 2u);
                if (l.kitIcon) {
                    // Exactly one row may have the icon in its first cell: KIT1 has it and GASA
                    // has not. Another composite product among the listed ones would break this
                    // count.
                    EXPECT_EQ(std::count_if(styles.begin(), styles.end(),
                                            [](const ui::RowStyle& st) {
                                                return !st.cellIcons.empty() && st.cellIcons[0] == "Producto.ico";
                                            }),
                              1);
                }
                for (const auto& st : styles) {
                    // A row may hold fewer tips than there are columns to check; a cell past the
                    // end counts as having none.
                    const std::size_t shown = st.cellTips.size();
                    // Looks one column past the widest case, so a tip spread too far is caught.
                    // With {0, 1}, columns 0 and 1 must read "Producto Compuesto" and column 2
                    // must be empty; with {0}, columns 1 and 2 must both be empty.
                    for (std::size_t c = 0; c < 3; ++c) {
                        const bool tipped = std::find(l.columns.begin(), l.columns.end(), c) != l.columns.end();
                        EXPECT_EQ(c < shown ? st.cellTips[c] : "", tipped ? "Producto Compuesto" : "") << c;
                    }
                }
            })
            .close();
        if (l.open)
            l.open();
        else
            (*run)();
        EXPECT_TRUE(d.ok()) << d.account();
        ui::GlobalRequest = 0;
    }
}

}  // namespace
}  // namespace clinora::shell
