/*
 * Keeps one table of menu items and tiles and works out from a user's record which of them that
 * user may see. HiddenByRights starts from a small set of hidden controls and runs the trimming
 * rows over it in order; RightsShow then checks a place and every menu above it against the
 * result. LoggedUserMay does the same for the logged user after reading the record from the file.
 * The table and the rows are tied together by control names alone, so a control renamed in one
 * must be renamed in the other. Apart from this, a registry behind a mutex maps procedure names to
 * the functions that open windows.
 */
#include "shell/src/frame_rights.hpp"

#include <map>
#include <mutex>

#include "core/dictionary/globals.hpp"
#include "platform/data/read_query.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/events.hpp"

namespace clinora::shell {

namespace {

using core::DCT;
using core::GLO;

// Absolute paths, so the tile pictures are looked for in this one folder wherever the program
// itself runs from.
constexpr const char* kAzul = "C:\\Halvane\\Imagenes\\ORVEX_AZUL.jpg";
constexpr const char* kVerde = "C:\\Halvane\\Imagenes\\ORVEX_VERDE.jpg";
constexpr const char* kMorado = "C:\\Halvane\\Imagenes\\ORVEX_MORADO.jpg";
constexpr const char* kNaranja = "C:\\Halvane\\Imagenes\\ORVEX_NARANJA.jpg";

// The functions from here to suppliersSide are the prepare hooks of the table. Several places open
// the same window and differ just in these globals: the invoice and the estimate share
// FacturacionconCONSULTORIOS_Form, with MOVIMIENTO 1 against 2. TIPSALIDA is written even when it
// is 0, because the globals outlive the window and could still hold the 1 of a delivery note.
void invoice() {
    GLO.MOVIMIENTO = 1;
    GLO.TIPSALIDA = 0;
}
void estimate() {
    GLO.MOVIMIENTO = 2;
    GLO.TIPSALIDA = 0;
}
// MOVIMIENTO is the same 1 as for an invoice, so TIPSALIDA 1 is what tells the two apart.
void deliveryNote() {
    GLO.MOVIMIENTO = 1;
    GLO.TIPSALIDA = 1;
}
// Shares FacturacionconINFO_Form with the delivery note, which sets 1 and 1 where this sets 4 and
// 0.
void customerOrder() {
    GLO.MOVIMIENTO = 4;
    GLO.TIPSALIDA = 0;
}
// Used by both the menu item and the tile, so the two open Compras_Frm in the same state. It sets
// TIPCOMPRA and leaves TIPSALIDA as it was.
void purchase() {
    GLO.MOVIMIENTO = 1;
    GLO.TIPCOMPRA = 0;
}
// Both returns open DevolucionCompraVENTAS_Form with the same MOVIMIENTO, TIPSALIDA and
// COMPRAVENTA; TIPREG alone picks the side, 1 for sales and 0 for purchases.
void salesReturn() {
    GLO.TIPREG = 1;
    GLO.MOVIMIENTO = 3;
    GLO.TIPSALIDA = 0;
    DCT.COMPRAVENTA = 0;
}
void purchaseReturn() {
    GLO.TIPREG = 0;
    GLO.MOVIMIENTO = 3;
    GLO.TIPSALIDA = 0;
    DCT.COMPRAVENTA = 0;
}
void reprint() { GLO.TIPREG = 1; }
// Puts the request in place before Config_Plantillas runs, so that the window finds ChangeRecord
// rather than whatever request was left there.
void changeRequest() { ui::GlobalRequest = ui::ChangeRecord; }
// The accounts lists show the register type the caller set.
void customersSide() { core::GLO.TIPREG = 1; }
// The counterpart of customersSide, with the same convention as the returns: TIPREG 1 for
// customers, 0 for suppliers.
void suppliersSide() { core::GLO.TIPREG = 0; }

using K = PlaceKind;
using R = PlaceRun;

// NOLINTNEXTLINE(readability-function-size): a table of the frame's places
std::vector<FramePlace> makePlaces() {
    // The first number of a row is its identity, not its position: 120 stands between 5 and 6, and
    // 61 comes after the items of menu 55 although its parent is 40. A new row needs a number no
    // other menu row has and a parent that is the number of a Menu row, since RightsShow treats a
    // place whose parent it can't find as not usable. Tiles all carry 0 and have no parent.
    const R P = R::Procedure;
    return {
        {1, K::Menu, "?MenuDatosGenerales", "&Datos generales", 0, R::Nothing, ""},
        {2, K::Separator, "?Separador2", "-", 1, R::Nothing, ""},
        {3, K::Menu, "?MenuConfiguracion", "&Configuración", 1, R::Nothing, ""},
        {4, K::Item, "?ParametrosGenerales", "Parámetros generales", 3, P, "UpdateParameML"},
        {5, K::Item, "?ParametrosEstacion", "P&arámetros de la estación", 3, P, "UpdateParaEstacion"},
        // Where the station keeps its data: its folder or a shared server.
        {120, K::Item, "?ServidorDatos", "Ser&vidor de datos", 3, P, "ServidorDatos_Win"},
        {6, K::Item, "?Usuarios", "&Usuarios", 3, P, "Usuarios"},
        {7, K::Item, "?RegionesGeograficas", "Regiones geográficas", 3, P, "Regiones_Geograficas_Brw"},
        {8, K::Item, "?TablasAdicionales", "Tablas adicionales", 3, P, "HTablas_Brw"},
        {9, K::Item, "?GenerarCalendario", "Generar calendario de citas", 3, P, "GeneraCalendario_win"},
        {10, K::Item, "?Almacenes", "Nombres almacenes-depósitos", 3, P, "Almacen_Brw"},
        {11, K::Item, "?TiposDevolucion", "Tipos de devoluciones", 3, P, "TiposDevolucion_Brw"},
        {12, K::Item, "?InstrumentosPago", "Instrumentos de pago", 3, P, "Tarjetas_Brw"},
        {13, K::Item, "?CuentasContables", "Cuentas contables para pagos", 3, P, "Cuentas_Brw"},
        {14, K::Item, "?Baremos", "Baremos", 3, P, "Baremos_Brw"},
        {15, K::Item, "?DisenoFormatos", "&Diseño de formatos especiales y Reportes", 3, P, "Administrador_Formatos"},
        {16, K::Item, "?Vademecum", "Vademecum general", 3, P, "Medicamentos_V_Brw"},
        {17, K::Item, "?Especialidades", "Especialidades - Configurardor Historia", 3, P, "Especialidades_Brw"},
        {18, K::Item, "?Diagnosticos", "Diagnósticos", 3, P, "Diagnosticos_Brw"},
        {19, K::Separator, "?Separador19", "-", 1, R::Nothing, ""},
        {20, K::Menu, "?MenuServicios", "Servicios - Productos- medicamentos - Exámenes", 1, R::Nothing, ""},
        {21, K::Item, "?Categoria1", "Categoria 1 (Servc-Invent)", 20, P, "Categoria1_Brw"},
        {22, K::Item, "?Categoria2", "Categoria 2 (Servc-Invent)", 20, P, "Grupos_Brw"},
        {23, K::Item, "?Categoria3", "Categoria 3 (Servc-Invent)", 20, P, "Lineas_Brw"},
        {24, K::Item, "?Servicios", "Se&rvicios - Exámenes", 20, P, "Servicios_Brw"},
        {25, K::Item, "?Productos", "Productos - Medicamentos", 20, P, "Inventario_Medico_Brw"},
        {26, K::Item, "?Plantillas", "Exámenes (Plantillas)", 20, P, "Config_Plantillas", "", "", "", false,
         &changeRequest},
        {27, K::Item, "?Especialistas", "Especialistas (servidores) - Vademecum", 1, P, "Servidores_Medicos_Brw"},
        {28, K::Item, "?Terceros", "Terceros intermediario", 1, P, "Terceros_referidores_Brw"},
        {29, K::Item, "?Vendedores", "Vendedores", 1, P, "Vendedores_SER_Brw"},
        {30, K::Separator, "?Separador30", "-", 1, R::Nothing, ""},
        {31, K::Item, "?ClientePaciente", "Cliente - Paciente", 1, P, "Clientes_DEREZO_Brw"},
        {32, K::Item, "?Proveedores", "Proveedores", 1, P, "Proveedores_Brw"},
        {33, K::Item, "?Bancos", "Bancos", 1, P, "Bancos_Brw"},
        {34, K::Item, "?ConfigurarImpresora", "Configurar i&mpresora", 1, R::Frame, "", "Configurar impresora"},
        {35, K::Item, "?Salir", "&Salir", 1, R::Frame, "", "Salir de la aplicación", "[F10]"},
        {36, K::Menu, "?MenuMovimientos", "&Movimientos", 0, R::Nothing, ""},
        {37, K::Separator, "?Separador37", "-", 36, R::Nothing, ""},
        {38, K::Item, "?Cargos", "Cargos en inventario", 36, P, "Cargos_Brw"},
        {39, K::Item, "?Descargos", "Descargos del inventario", 36, P, "Descargos_Brw"},
        // Transfers and the physical count beside the charges and discharges.
        {75, K::Item, "?Traslados", "Traslados entre almacenes", 36, P, "Traslados"},
        {76, K::Item, "?ConteoInventario", "Carga conteo inventario", 36, P, "InventarioConteo1_Brw"},
        {40, K::Menu, "?MenuVentas", "&Ventas", 36, R::Nothing, ""},
        {41, K::Item, "?Presupuesto", "E&mitir Presupuesto", 40, P, "FacturacionconCONSULTORIOS_Form", "", "", "",
         false, &estimate},
        {42, K::Item, "?VentasFacturacion", "&Ventas facturación", 40, P, "FacturacionconCONSULTORIOS_Form", "", "", "",
         false, &invoice},
        {43, K::Item, "?DevolucionVentas", "Devolución &ventas", 40, P, "DevolucionCompraVENTAS_Form", "", "", "",
         false, &salesReturn},
        {44, K::Item, "?ReimprimeFacturas", "&Impresión de facturas emitidas, espera y devoluciones", 40, P,
         "ReimprimeFactura_SER_Brw", "", "", "", false, &reprint},
        {45, K::Separator, "?Separador45", "-", 36, R::Nothing, ""},
        {46, K::Item, "?CuentasPorCobrar", "Cuentas por c&obrar", 36, P, "CuentasPorCobrar"},
        {47, K::Item, "?Compras", "Compras", 36, P, "Compras_Frm", "", "", "", false, &purchase},
        {48, K::Item, "?DevolucionCompras", "Devolución compras", 36, P, "DevolucionCompraVENTAS_Form", "", "", "",
         false, &purchaseReturn},
        // Purchases: the reprints of supplier documents and the labels of purchases.
        {99, K::Item, "?ReimprimeCompras", "Impresión compras y devoluciones compras", 36, P, "ReimprimeCompras_Brw"},
        {100, K::Item, "?ReimpresionNEPED", "Impresión notas de entrega recibidas, órdenes de compra y solicitudes", 36,
         P, "ReimpresionNEPED"},
        {101, K::Item, "?ReimprimeEtiquetasCompras", "Impresión de etiquetas compras", 36, P,
         "ReimprimeEtiquetasCompras_Brw"},
        {49, K::Item, "?CuentasPorPagar", "Cuentas por pagar", 36, P, "CuentasporPagar"},
        // Receivables and payables: the two schedulers and the text messages to customers.
        {130, K::Menu, "?MenuProgramadores", "Programadores y mensajes de texto", 36, R::Nothing, ""},
        {131, K::Item, "?ProgramadorCobros", "Programador de &cobros", 130, P, "Programador_de_Cobros"},
        {132, K::Item, "?ProgramadorPagos", "Programador de &pagos", 130, P, "Programador_de_Pagos"},
        {133, K::Separator, "?Separador133", "-", 130, R::Nothing, ""},
        {134, K::Item, "?SMSClientesCxC", "SMS de &saldos a clientes", 130, P, "SMS_Clientes_CxC"},
        {135, K::Item, "?SMSClientesLibre", "SMS de texto &libre a clientes", 130, P, "SMS_Clientes_Libre"},
        {136, K::Item, "?SMSVentasDia", "SMS de &ventas del día", 130, P, "SMS_Ventas_Dia"},
        {50, K::Menu, "?MenuBancoCaja", "Banco - Caja", 36, R::Nothing, ""},
        {51, K::Item, "?MovBancos", "Movimiento libro banco", 50, P, "MovBancos_Brw"},
        {52, K::Item, "?Conciliacion", "Movimiento edo.cta. banco", 50, P, "Conciliacion_Brw"},
        {53, K::Item, "?MovimientoCaja", "Movimiento caja", 50, P, "MovimientoCaja_Brw"},
        {54, K::Item, "?MantenimientoCaja", "Mantenimiento movimiento caja", 50, P, "MantenimientoCaja_Brw"},
        {55, K::Menu, "?MenuEspeciales", "Operaciones &especiales", 0, R::Nothing, ""},
        {56, K::Item, "?CierreMes", "Cierre de mes", 55, P, "Cierre_Inventario"},
        {57, K::Item, "?ReporteX", "C&orte impresora fiscal (X)", 55, R::Frame, ""},
        {58, K::Item, "?ReporteZ", "C&orte impresora fiscal (Z)", 55, R::Frame, ""},
        {59, K::Item, "?VentasExcel", "Pasar ventas a excel", 55, P, "ExcelVentas_Win"},
        {60, K::Item, "?LibroVentasExcel", "Pasar a excel libro ventas impresota fiscal", 55, P,
         "Excel_Libro_Ventas_Win"},
        // Delivery notes and customer orders are keyed in the general sales
        // document window; the queries get a menu of their own.
        {61, K::Item, "?NotasEntrega", "&Notas de entrega", 40, P, "FacturacionconINFO_Form", "", "", "", false,
         &deliveryNote},
        {62, K::Item, "?PedidosClientes", "&Pedidos de clientes", 40, P, "FacturacionconINFO_Form", "", "", "", false,
         &customerOrder},
        // Posting to the accounting package: its accounts, parameters and the run.
        {90, K::Menu, "?MenuContabilidad", "&Contabilidad", 55, R::Nothing, ""},
        {91, K::Item, "?ParametrosConsolidar", "&Parámetros de consolidación", 90, P, "ParametrosConsolidar"},
        {92, K::Item, "?CuentasClientes", "Cuentas contables de &clientes", 90, P, "Clientes_Consolida", "", "", "",
         false, &customersSide},
        {93, K::Item, "?CuentasProveedores", "Cuentas contables de &proveedores", 90, P, "Proveedores_Consolida", "",
         "", "", false, &suppliersSide},
        {94, K::Item, "?CuentasVendedores", "Cuentas contables de &vendedores", 90, P, "Vendedores_Consolida"},
        {95, K::Item, "?CuentasServidores", "Cuentas contables de &especialistas", 90, P, "Servidores_Consolida"},
        {96, K::Item, "?CuentasServicios", "Cuentas contables de &servicios", 90, P, "Servicios_Consolida"},
        {97, K::Item, "?CuentasCategoria", "Cuentas contables de ca&tegoría 1", 90, P, "Categoria1consolidar_Brw"},
        {98, K::Item, "?PasarContabilidad", "&Generar y pasar a contabilidad", 90, P, "OpcionesConsolidar_New"},
        {63, K::Menu, "?MenuConsultas", "C&onsultas", 0, R::Nothing, ""},
        {64, K::Item, "?ConsultaInventario", "&Inventario", 63, P, "ConsultaInventario"},
        {65, K::Item, "?ConsultaServicios", "&Servicios", 63, P, "ConsultaServicios"},
        {66, K::Item, "?ConsultaClientes", "&Clientes y sus ventas", 63, P, "ConsultaClientesVentas"},
        {67, K::Item, "?ConsultaProveedores", "&Proveedores", 63, P, "ConsultaProveedores"},
        {68, K::Item, "?ConsultaSeriales", "Seriale&s", 63, P, "ConsultaSeriales"},
        // The customers through the query browse and its query builder.
        {140, K::Item, "?ConsultaClientesSQL", "Clientes por &filtros", 63, P, "ConsultaClientesSQL"},
        {69, K::Menu, "?MenuReportes", "&Reportes", 0, R::Nothing, ""},
        {70, K::Menu, "?MenuAyuda", "A&yuda", 0, R::Nothing, "", "Submenú de ayuda en línea"},
        {71, K::Item, "?AyudaContenido", "&Contenido", 70, P, "AyudaContenido"},
        {72, K::Item, "?AyudaBuscar", "&Buscar ayuda sobre", 70, P, "AyudaBuscar", "Buscar una palabra en la ayuda"},
        {73, K::Item, "?AyudaComoUsar", "&Cómo usar la ayuda", 70, P, "AyudaComoUsar",
         "¿Cómo puedo utilizar la Ayuda de Windows?"},
        {74, K::Item, "?AcercaDe", "&Acerca de...", 70, R::Frame, "Splashit", "Pantalla sobre los diseñadores"},
        // The tile panel, row by row.
        {0, K::Tile, "?CLIENTES:2", "clientes-pacientes", 0, P, "Clientes_DEREZO_Brw",
         "Mantenimiento de pacientes (clientes)", "", kAzul},
        {0, K::Tile, "?BUTTON7", "consulta médica", 0, P, "Consulta_Brw", "", "", kVerde},
        {0, K::Tile, "?BUTTON11", "comprar", 0, P, "Compras_Frm", "", "", kAzul, true, &purchase},
        {0, K::Tile, "?FACT", "facturar", 0, P, "FacturacionconCONSULTORIOS_Form", "Facturación", "", kMorado, false,
         &invoice},
        {0, K::Tile, "?CXC", "cuentas por cobrar", 0, P, "CuentasPorCobrar", "Módulo de Cuentas por Cobrar.", "",
         kNaranja},
        {0, K::Tile, "?CXP", "cuentas por pagar", 0, P, "CuentasporPagar", "", "", kMorado, true},
        {0, K::Tile, "?BUTTON6", "citas", 0, P, "Citas_src", "", "", kVerde, true},
        {0, K::Tile, "?BUTTON9", "citas", 0, P, "ShowCalendar", "", "", kVerde, true},
    };
}

using User = core::SECUSUML_Buffer;

// What a user restricted to invoicing loses. Naming a menu is enough to take away what it holds,
// because RightsShow climbs through the parents: ?VentasFacturacion (42) lies in 40, which lies in
// the hidden 36. Of the tiles ?FACT remains, and of the menu bar ?MenuAyuda. A new tile or top
// menu stays visible to such a user unless it is added here.
const std::vector<const char*>& invoicingOnlyHides() {
    static const std::vector<const char*> v = {"?MenuDatosGenerales",
                                               "?MenuMovimientos",
                                               "?MenuEspeciales",
                                               "?MenuReportes",
                                               "?MenuConsultas",
                                               "?Especialistas",
                                               "?CLIENTES:2",
                                               "?BUTTON6",
                                               "?BUTTON9",
                                               "?BUTTON7",
                                               "?CXP",
                                               "?CXC",
                                               "?BUTTON11"};
    return v;
}

}  // namespace

// The needs are joined by "and", and the first that differs ends the test. Values are compared for
// equality, so a field holding something other than the listed number doesn't match. A row with no
// needs would apply to everyone.
bool TrimRow::applies(const User& u) const {
    for (const Need& n : when)
        if (u.units(n.field) != n.value) return false;
    return true;
}

// Each row is a list of needs, the controls to hide and the controls to show. Order counts, since
// a later row can show again what an earlier one hid. Hiding is otherwise cumulative:
// ?DevolucionCompras goes when either ACCCOM or ACTDEVCOMPRAS is 0, as each has its own row, while
// ?MenuBancoCaja goes only when ACCBAN and ACCCAJA are both 0, as they share one.
const std::vector<TrimRow>& trimRows() {
    using F = User::F;
    // Control names must be spelled exactly as in makePlaces, case included: framePlace ignores
    // case, but the set of hidden names does not. A misspelled name would be put in the set and
    // match no place, so the place would stay visible without any error.
    static const std::vector<TrimRow> rows = {
        {{{F::SERCITAS, 1}, {F::TIPODECITA, 1}}, {"?BUTTON9"}, {"?BUTTON6"}},
        {{{F::SERCITAS, 1}, {F::TIPODECITA, 2}}, {"?BUTTON6"}, {"?BUTTON9"}},
        {{{F::SERCITAS, 0}}, {"?BUTTON6", "?BUTTON9"}, {}},
        {{{F::ACCARC, 0}}, {"?MenuDatosGenerales", "?CLIENTES:2"}, {}},
        {{{F::ACCARC, 1}, {F::ACCECON, 0}}, {"?Separador2", "?MenuConfiguracion"}, {}},
        {{{F::ACCARC, 1}, {F::ACCECON, 1}, {F::ACCEUSU, 0}}, {"?Separador19", "?Usuarios"}, {}},
        {{{F::ACCARC, 1}, {F::ACCECON, 1}, {F::ACCEFOR, 0}}, {"?DisenoFormatos"}, {}},
        {{{F::ACCECIE, 0}}, {"?MenuEspeciales"}, {}},
        {{{F::ACCFAC, 0}},
         {"?FACT", "?MenuVentas", "?VentasFacturacion", "?Separador37", "?Presupuesto", "?DevolucionVentas"},
         {}},
        {{{F::ACCFAC, 1}, {F::FACFACTURACION, 0}}, {"?FACT", "?VentasFacturacion"}, {}},
        {{{F::ACCFAC, 1}, {F::FACFACTURACION, 1}, {F::FACTIPPOS, 0}}, {}, {"?FACT", "?VentasFacturacion"}},
        {{{F::ACCFAC, 1}, {F::FACPRESUPUESTO, 0}}, {"?Presupuesto"}, {}},
        {{{F::ACCFAC, 1}, {F::FACREIMPFAC, 0}}, {"?ReimprimeFacturas"}, {}},
        {{{F::ACCFAC, 1}, {F::ACTDEVVENTAS, 0}}, {"?DevolucionVentas"}, {}},
        {{{F::ACCCXC, 0}}, {"?CuentasPorCobrar", "?CXC"}, {}},
        {{{F::ACCCXP, 0}}, {"?CuentasPorPagar", "?CXP"}, {}},
        {{{F::TRANINVCAR, 0}}, {"?Cargos"}, {}},
        {{{F::TRANINVDES, 0}}, {"?Descargos"}, {}},
        {{{F::TRANINVTRASLADOS, 0}}, {"?Traslados"}, {}},
        // The count is written into the products for the adjustments: the movements' right.
        {{{F::ACCAJU, 0}}, {"?ConteoInventario"}, {}},
        {{{F::ACCMODULOESPEC, 0}}, {"?BUTTON7"}, {}},
        {{{F::ACCBAN, 0}, {F::ACCCAJA, 0}}, {"?MenuBancoCaja"}, {}},
        {{{F::ACCCAJA, 1}, {F::ACCBAN, 0}}, {"?MovBancos", "?Conciliacion"}, {}},
        {{{F::ACCBAN, 1}, {F::ACCCAJA, 0}}, {"?MovimientoCaja", "?MantenimientoCaja"}, {}},
        {{{F::ACCCOM, 0}}, {"?Compras", "?DevolucionCompras", "?BUTTON11"}, {}},
        {{{F::ACTDEVCOMPRAS, 0}}, {"?DevolucionCompras"}, {}},
        {{{F::ACC_COM, 0}}, {"?Compras"}, {}},
        {{{F::ACCCOM, 0}}, {"?ReimprimeCompras", "?ReimpresionNEPED", "?ReimprimeEtiquetasCompras"}, {}},
        {{{F::ACC_IMP_ETIQ_COM, 0}}, {"?ReimprimeEtiquetasCompras"}, {}},
        {{{F::ACCREPORTES, 0}}, {"?MenuReportes", "?BUTTON11"}, {}},
        // The schedulers follow the accounts they schedule; the messages go on the company's account.
        {{{F::ACCCXC, 0}}, {"?ProgramadorCobros"}, {}},
        {{{F::ACCCXP, 0}}, {"?ProgramadorPagos"}, {}},
        {{{F::ACC_SMS, 0}}, {"?Separador133", "?SMSClientesCxC", "?SMSClientesLibre", "?SMSVentasDia"}, {}},
        {{{F::ACCCXC, 0}, {F::ACCCXP, 0}, {F::ACC_SMS, 0}}, {"?MenuProgramadores"}, {}},
        // The queries follow the queries right; those that show sales, the
        // sales right; the customers by filters, whose rows open the customer
        // form, the customer list's.
        {{{F::ACCCONSULTAS, 0}}, {"?MenuConsultas"}, {}},
        {{{F::ACCFAC, 0}}, {"?ConsultaClientes", "?VentasExcel", "?LibroVentasExcel"}, {}},
        {{{F::ACCARC, 0}}, {"?ConsultaClientesSQL"}, {}},
    };
    return rows;
}

namespace {

// The mutex guards the map in each of the three functions that use it. The transparent comparator
// std::less<> lets FindFrameProcedure search with a string_view without building a string first.
struct Registry {
    std::mutex m;
    std::map<std::string, FrameProcedure, std::less<>> procedures;
};
// Built on the first call, so a module may register from its own start-up code without depending
// on the order in which globals are initialised.
Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

// Built once and never changed afterwards, so the pointers framePlace hands out stay valid as long
// as the program runs.
const std::vector<FramePlace>& framePlaces() {
    static const std::vector<FramePlace> places = makePlaces();
    return places;
}

// Both sides are put in upper case, so "?usuarios" finds "?Usuarios". The first match in table
// order wins, and a caller must be ready for null.
const FramePlace* framePlace(std::string_view control) {
    const std::string wanted = rt::upper(std::string(control));
    for (const FramePlace& p : framePlaces())
        if (rt::upper(p.control) == wanted) return &p;
    return nullptr;
}

// Works on the record alone and keeps nothing between calls. The set holds the controls named by
// the rules, not the items inside a hidden menu; use RightsShow to ask about a single place.
std::set<std::string> HiddenByRights(const User& u) {
    // The two appointment tiles begin hidden and need a row to bring one back. With SERCITAS 1 and
    // TIPODECITA 2, the second row hides ?BUTTON6 again and erases ?BUTTON9, so just ?BUTTON9 is
    // seen. With SERCITAS 1 and a TIPODECITA other than 1 or 2, no row matches and both stay
    // hidden.
    std::set<std::string> hidden = {"?BUTTON6", "?BUTTON9"};
    // The restriction replaces the individual rights instead of adding to them: the rows are not
    // run, so ?FACT stays visible here even when ACCFAC is 0.
    if (u.SOLOFAC == 1) {
        hidden.insert(invoicingOnlyHides().begin(), invoicingOnlyHides().end());
        return hidden;
    }
    for (const TrimRow& row : trimRows()) {
        if (!row.applies(u)) continue;
        // Hiding comes before showing, so a control named in both lists of one row would end up
        // visible.
        for (const char* c : row.hide) hidden.insert(c);
        for (const char* c : row.show) hidden.erase(c);
    }
    return hidden;
}

// Reads the record on each call, so a right changed in the file counts from the next question on.
// The answer is no when the user's record can't be found.
bool LoggedUserMay(std::string_view control) {
    using core::SEC;
    using core::SECUSUML;
    // The thread's user buffer and place in the file are the caller's.
    auto& users = SECUSUML.access();
    users.Open();
    // The state is saved before SEC is touched and restored before the file is closed, so a window
    // that is itself working on user records finds its buffer and position unchanged.
    const auto kept = users.SaveFile();
    // Clears what the caller had in the buffer, so that the lookup starts from the user code set
    // next and from no leftover field.
    SEC.clear();
    SEC.CODUSER = GLO.CODUSER.str();
    // The lookup returns 0 on success, and the "and" keeps RightsShow from judging a buffer that
    // was not filled. The answer must be taken here, before RestoreFile puts the caller's record
    // back in SEC.
    const bool may = SECUSUML.file().get(SEC.KEYSEC01) == 0 && RightsShow(SEC, control);
    users.RestoreFile(kept);
    users.Close();
    return may;
}

// Hands the data layer a function to call, so that it can ask about rights without knowing the
// frame or its table.
void InstallQueryRights() { data::setQueryRights(&LoggedUserMay); }

// Climbs from the place to the menu bar and says yes only if no step is hidden. For ?MovBancos the
// steps are 51, 50 and 36: hiding ?MovBancos, ?MenuBancoCaja or ?MenuMovimientos each gives no.
// The set is computed once, before the climb. Parents must not form a loop, or the climb would not
// end.
bool RightsShow(const User& user, std::string_view control) {
    const std::set<std::string> hidden = HiddenByRights(user);
    // An unknown control gives null, the loop doesn't start and the answer is no, so a mistyped
    // name refuses access.
    for (const FramePlace* p = framePlace(control); p;) {
        // Looks up the table's spelling, not the caller's, which is why the case of the argument
        // doesn't matter.
        if (hidden.count(p->control)) return false;
        if (p->parent == 0) return true;
        const FramePlace* up = nullptr;
        // The kind is checked along with the number, so that only a menu can be a parent. When
        // none is found, p becomes null and the function ends with no.
        for (const FramePlace& q : framePlaces())
            if (q.number == p->parent && q.kind == PlaceKind::Menu) up = &q;
        p = up;
    }
    return false;
}

// Trailing blanks are cut first, because a fixed-length field may be padded: "Caja   " becomes
// "Caja". After that the comparison is exact, case included.
bool ReportTypeShown(const User& user, std::string_view type) {
    std::string t(type);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    static const std::set<std::string, std::less<>> sales = {"Ventas", "Libros_Ventas", "ComisionesVentas",
                                                             "Movimiento_Servidores", "Caja"};
    // These types need both conditions, so a user restricted to invoicing is refused even with
    // ACCFAC 1.
    if (sales.count(t)) return user.SOLOFAC == 0 && user.ACCFAC == 1;
    if (t == "Compras") return user.SOLOFAC == 0 && user.ACCCOM == 1;
    // A type not named above is shown to everyone; a new type that needs a right must be added to
    // the tests before this line.
    return true;
}

// Registering a name again replaces its function. The name must match the procedure text of the
// table exactly, case included.
void RegisterFrameProcedure(std::string name, FrameProcedure procedure) {
    std::lock_guard lock(registry().m);
    registry().procedures[std::move(name)] = std::move(procedure);
}

// Removing a name that isn't registered does nothing. It destroys the stored function, so a
// pointer got earlier from FindFrameProcedure for that name must no longer be used.
void UnregisterFrameProcedure(const std::string& name) {
    std::lock_guard lock(registry().m);
    registry().procedures.erase(name);
}

// Returns null for an unknown name. The pointer is used after the lock is released: adding other
// names doesn't move a map entry, so it stays valid until its own name is unregistered, but
// registering that name again changes the function behind it.
const FrameProcedure* FindFrameProcedure(std::string_view name) {
    std::lock_guard lock(registry().m);
    auto it = registry().procedures.find(name);
    return it == registry().procedures.end() ? nullptr : &it->second;
}

}  // namespace clinora::shell
