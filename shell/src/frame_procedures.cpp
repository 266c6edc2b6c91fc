#include "shell/src/frame_procedures.hpp"
#include "shell/src/data_server_window.hpp"

#include "banks/banks.hpp"
#include "batch/batch.hpp"
#include "care/history/history.hpp"
#include "care/patients/patients.hpp"
#include "cash/cash.hpp"
#include "core/dictionary/files/configfiscal.hpp"
#include "core/forms/banks/banks.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/products/info/info.hpp"
#include "core/utility/customer_query.hpp"
#include "payables/payables.hpp"
#include "platform/qtview/help/help_viewer.hpp"
#include "posting/posting.hpp"
#include "purchases/entry/entry.hpp"
#include "purchases/reprint/reprint.hpp"
#include "purchases/suppliers/suppliers.hpp"
#include "queries/queries.hpp"
#include "receivables/sms/sms.hpp"
#include "receivables/windows/windows.hpp"
#include "reports/books/day_closing.hpp"
#include "reports/framework/manager.hpp"
#include "sales/customers/customers.hpp"
#include "sales/document/document.hpp"
#include "sales/instruments/instruments.hpp"
#include "sales/medical/medical.hpp"
#include "shell/src/frame.hpp"

#include "sales/people/people.hpp"
#include "sales/reprint_medical/reprint_medical.hpp"
#include "sales/returns/returns.hpp"
#include "scales/scales.hpp"
#include "shell/src/clinic/appointments.hpp"
#include "shell/src/clinic/calendar.hpp"
#include "shell/src/clinic/exports.hpp"
#include "shell/src/clinic/masters.hpp"
#include "shell/src/clinic/templates.hpp"
#include "shell/src/frame_rights.hpp"
#include "shell/src/params_window.hpp"
#include "shell/src/station_window.hpp"
#include "shell/src/users.hpp"
#include "stock/classification/classification.hpp"
#include "stock/counts/counts.hpp"
#include "stock/movements/movements.hpp"
#include "stock/products/labels.hpp"
#include "stock/products/products.hpp"
#include "stock/warehouses/warehouses.hpp"

namespace clinora::shell {

// One line per window, added as each is built.
// NOLINTNEXTLINE(readability-function-size): a table of the frame's procedures
void RegisterShellFrameProcedures() {
    RegisterFrameProcedure("UpdateParameML", &UpdateParameML);
    RegisterFrameProcedure("UpdateParaEstacion", &UpdateParaEstacion);
    RegisterFrameProcedure("ServidorDatos_Win", &ServidorDatos_Win);
    RegisterFrameProcedure("Usuarios", [] { Usuarios(); });
    RegisterFrameProcedure("MovimientoCaja_Brw", [] { cash::MovimientoCaja_Brw(); });
    RegisterFrameProcedure("MantenimientoCaja_Brw", [] { cash::MantenimientoCaja_Brw(); });
    RegisterFrameProcedure("Administrador_Formatos", &reports::ADMINISTRADOR_FORMATOS);
    RegisterFrameProcedure("Bancos_Brw", [] { banks::Bancos_Brw(); });
    RegisterFrameProcedure("MovBancos_Brw", [] { banks::MovBancos_Brw(); });
    RegisterFrameProcedure("Conciliacion_Brw", [] { banks::Conciliacion_Brw(); });
    // Accounts payable.
    RegisterFrameProcedure("CuentasporPagar", [] { payables::CuentasporPagar(); });
    RegisterFrameProcedure("Clientes_DEREZO_Brw", &care::Clientes_DEREZO_Brw);
    RegisterFrameProcedure("Vendedores_SER_Brw", &care::Vendedores_SER_Brw);
    RegisterFrameProcedure("Proveedores_Brw", &purchases::Proveedores_Brw);
    RegisterFrameProcedure("Consulta_Brw", &care::Consulta_Brw);
    RegisterFrameProcedure("Baremos_Brw", &scales::Baremos_Brw);
    RegisterFrameProcedure("Citas_src", &Citas_src);
    RegisterFrameProcedure("ShowCalendar", &ShowCalendar);
    RegisterFrameProcedure("GeneraCalendario_win", &GeneraCalendario_win);
    RegisterFrameProcedure("Inventario_Medico_Brw", &stock::Inventario_Medico_Brw);
    RegisterFrameProcedure("Servicios_Brw", &stock::Servicios_Brw);
    RegisterFrameProcedure("Servidores_Medicos_Brw", &stock::Servidores_Medicos_Brw);
    RegisterFrameProcedure("Cierre_Inventario", &batch::Cierre_Inventario);
    RegisterFrameProcedure("Almacen_Brw", &stock::Almacen_Brw);
    RegisterFrameProcedure("InventarioEtiquetas_Brw", &stock::InventarioEtiquetas_Brw);
    RegisterFrameProcedure("Cargos_Brw", &stock::Cargos_Brw);
    RegisterFrameProcedure("Descargos_Brw", &stock::Descargos_Brw);
    RegisterFrameProcedure("Traslados", &stock::Traslados);
    RegisterFrameProcedure("InventarioConteo1_Brw", &stock::InventarioConteo1_Brw);
    RegisterFrameProcedure("Inventario_Brw", &stock::Inventario_Brw);
    RegisterFrameProcedure("Precios_Brw", &stock::Precios_Brw);
    RegisterFrameProcedure("ReimprimeMovInv_Brw", &stock::ReimprimeMovInv_Brw);
    RegisterFrameProcedure("Tarjetas_Brw", &sales::Tarjetas_Brw);
    RegisterFrameProcedure("FacturacionconCONSULTORIOS_Form", &sales::medical::FacturacionconCONSULTORIOS_Form);
    // The general edition's sales document window (its kind set by the menu item).
    RegisterFrameProcedure("FacturacionconINFO_Form", &sales::document::FacturacionconINFO_Form);

    RegisterFrameProcedure("ReimprimeFactura_SER_Brw", &sales::ReimprimeFactura_SER_Brw);
    RegisterFrameProcedure("Clientes_Brw", &sales::Clientes_Brw);
    RegisterFrameProcedure("Vendedores_New_Brw", &sales::Vendedores_New_Brw);
    RegisterFrameProcedure("Zonas_Brw", &sales::Zonas_Brw);
    // Returns of sales and purchases (the menu item sets the side first).
    RegisterFrameProcedure("DevolucionCompraVENTAS_Form", &sales::returns::DevolucionCompraVENTAS_Form);
    RegisterFrameProcedure("DevolucionCOMPRAS_Form", &sales::returns::DevolucionCOMPRAS_Form);
    RegisterFrameProcedure("TiposDevolucion_Brw", &core::TiposDevolucion_Brw);
    RegisterFrameProcedure("Cuentas_Brw", [] { core::Cuentas_Brw(); });
    // The classification levels: stockmod's lists, on coremod's forms (a
    // value a product carries is never deleted).
    RegisterFrameProcedure("Categoria1_Brw", &stock::Categoria1_Brw);
    RegisterFrameProcedure("Grupos_Brw", &stock::Grupos_Brw);
    RegisterFrameProcedure("Lineas_Brw", &stock::Lineas_Brw);
    // Posting to accounting.
    RegisterFrameProcedure("ParametrosConsolidar", &posting::PARAMETROSCONSOLIDAR);
    RegisterFrameProcedure("Clientes_Consolida", &posting::CLIENTES_CONSOLIDA);
    RegisterFrameProcedure("Proveedores_Consolida", &posting::PROVEEDORES_CONSOLIDA);
    RegisterFrameProcedure("Vendedores_Consolida", &posting::VENDEDORES_CONSOLIDA);
    RegisterFrameProcedure("Servidores_Consolida", &posting::SERVIDORES_CONSOLIDA);
    RegisterFrameProcedure("Servicios_Consolida", &posting::SERVICIOS_CONSOLIDA);
    RegisterFrameProcedure("Categoria1consolidar_Brw", &posting::CATEGORIA1CONSOLIDAR_BRW);
    RegisterFrameProcedure("OpcionesConsolidar_New", &posting::OPCIONESCONSOLIDAR_NEW);
    // Clinic master tables.
    RegisterFrameProcedure("Diagnosticos_Brw", &Diagnosticos_Brw);
    RegisterFrameProcedure("Especialidades_Brw", &Especialidades_Brw);
    RegisterFrameProcedure("HTablas_Brw", &HTablas_Brw);
    RegisterFrameProcedure("Terceros_referidores_Brw", &Terceros_referidores_Brw);
    RegisterFrameProcedure("Regiones_Geograficas_Brw", &Regiones_Geograficas_Brw);
    RegisterFrameProcedure("Medicamentos_V_Brw", &Medicamentos_V_Brw);
    RegisterFrameProcedure("ExcelVentas_Win", &ExcelVentas_Win);
    RegisterFrameProcedure("Excel_Libro_Ventas_Win", &Excel_Libro_Ventas_Win);
    RegisterFrameProcedure("Config_Plantillas", &Config_Plantillas);
    // Purchases: every kind of purchase document ("Compras", the "comprar" tile).
    RegisterFrameProcedure("Compras_Frm", &purchases::Compras_Frm);
    // Purchases: the reprints of supplier documents and the labels of purchases.
    RegisterFrameProcedure("ReimprimeCompras_Brw", &purchases::ReimprimeCompras_Brw);
    RegisterFrameProcedure("ReimpresionNEPED", &purchases::ReimpresionNEPED);
    RegisterFrameProcedure("ReimprimeEtiquetasCompras_Brw", &purchases::ReimprimeEtiquetasCompras_Brw);
    // Accounts receivable: the customer's account.
    RegisterFrameProcedure("CuentasPorCobrar", &receivables::CuentasPorCobrar);
    // Receivables and payables entries no menu item opens: the schedulers and the text messages.
    RegisterFrameProcedure("Programador_de_Cobros", &receivables::Programador_de_Cobros);
    RegisterFrameProcedure("Programador_de_Pagos", &payables::Programador_de_Pagos);
    RegisterFrameProcedure("SMS_Clientes_CxC", &receivables::SMS_Clientes_CxC);
    RegisterFrameProcedure("SMS_Clientes_Libre", &receivables::SMS_Clientes_Libre);
    RegisterFrameProcedure("SMS_Ventas_Dia", &receivables::SMS_Ventas_Dia);
    // Payables: the older payment and debit-note windows, kept for callers of their own.
    RegisterFrameProcedure("X_totalpagoCxPANTERIOR", [] { payables::X_totalpagoCxPANTERIOR(); });
    RegisterFrameProcedure("X_totalpagoCxPconNotaDebitoANTERIOR", &payables::X_totalpagoCxPconNotaDebitoANTERIOR);
    // printmod's day closings ask the station's fiscal printer for its X or Z report.
    reports::SetFiscalReportCall([](const std::string& option) -> std::string {
        core::CONFIGFISCAL.access().Open();
        core::CFI.CODIGO = "1";
        const bool found =
            core::CONFIGFISCAL.access().TryFetch(core::CONFIGFISCAL_Buffer::KEYCFI01) == data::Level::Benign;
        core::CONFIGFISCAL.access().Close();
        return found ? frameCalls().fiscalReports(FiscalConfigLine(option)) : std::string();
    });
    // The frame's help: the pages shipped beside the program, in the help viewer.
    RegisterFrameProcedure("AyudaContenido", [] { qtview::help::openHelp(qtview::help::Start::Contents); });
    RegisterFrameProcedure("AyudaBuscar", [] { qtview::help::openHelp(qtview::help::Start::Search); });
    RegisterFrameProcedure("AyudaComoUsar", [] { qtview::help::openHelp(qtview::help::Start::HowTo); });
    // The query and statistics windows of lookmod, under their exported names.
    RegisterFrameProcedure("ConsultaInventario", &queries::ConsultaInventario);
    RegisterFrameProcedure("ConsultaServicios", &queries::ConsultaServicios);
    RegisterFrameProcedure("ConsultaProducto", &queries::ConsultaProducto);
    RegisterFrameProcedure("ConsultaClientes", &queries::ConsultaClientes);
    RegisterFrameProcedure("ConsultaClientesVentas", &queries::ConsultaClientesVentas);
    RegisterFrameProcedure("ConsultaVendedores", &queries::ConsultaVendedores);
    RegisterFrameProcedure("ConsultaProveedores", &queries::ConsultaProveedores);
    RegisterFrameProcedure("EstadisticaProducto", &queries::EstadisticaProducto);
    RegisterFrameProcedure("ConsultaMovProHis", &queries::ConsultaMovProHis);
    RegisterFrameProcedure("ConsultaMovProHisTodos", &queries::ConsultaMovProHisTodos);
    RegisterFrameProcedure("ConsultaMovProHisFechas", &queries::ConsultaMovProHisFechas);
    RegisterFrameProcedure("EstadisticasCli", &queries::EstadisticasCli);
    RegisterFrameProcedure("ConsultaMovimientoCli", &queries::ConsultaMovimientoCli);
    RegisterFrameProcedure("ConsultaMovimientoPro", &queries::ConsultaMovimientoPro);
    RegisterFrameProcedure("Consulta_Factura", &queries::Consulta_Factura);
    RegisterFrameProcedure("MovimientoDoc", &queries::MovimientoDoc);
    RegisterFrameProcedure("EstadisticasResumen", &queries::EstadisticasResumen);
    RegisterFrameProcedure("ResumenOperaciones", &queries::ResumenOperaciones);
    RegisterFrameProcedure("ConsultaSeriales", &queries::ConsultaSeriales);
    RegisterFrameProcedure("SelectInventMLSERIALES", &queries::SelectInventMLSERIALES);
    RegisterFrameProcedure("ConsultaUnSerial", &queries::ConsultaUnSerial);
    RegisterFrameProcedure("SelecCC", &queries::SelecCC);
    RegisterFrameProcedure("ConsultaConsumosCC_Br", &queries::ConsultaConsumosCC_Br);
    RegisterFrameProcedure("Inventario_Fac_BrwA", &queries::Inventario_Fac_BrwA);
    RegisterFrameProcedure("HistorialPorTextAdic", &queries::HistorialPorTextAdic);
    RegisterFrameProcedure("ESTADISTICAS_NEW", &queries::ESTADISTICAS_NEW);
    RegisterFrameProcedure("ComisionCobranza", &queries::ComisionCobranza);
    // Stock: the gym edition's masters and movements, opened by name (no menu of this frame offers them).
    RegisterFrameProcedure("Inventario_GYM_Brw", &stock::Inventario_GYM_Brw);
    RegisterFrameProcedure("Servicios_GYM_Brw", &stock::Servicios_GYM_Brw);
    RegisterFrameProcedure("Servidores_GYM_Brw", &stock::Servidores_GYM_Brw);
    RegisterFrameProcedure("Cargos_GYM_Brw", &stock::Cargos_GYM_Brw);
    RegisterFrameProcedure("Descargos_GYM_Brw", &stock::Descargos_GYM_Brw);
    // The query browse and its query builder over the customers.
    RegisterFrameProcedure("ConsultaClientesSQL", &core::ConsultaClientesSQL);
}

}  // namespace clinora::shell
