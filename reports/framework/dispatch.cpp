/*
 * Finds the procedure that prints or designs a report type and runs it. Procedures are registered
 * by type name in a map under registryLock, and reportProcedure() falls back from that map to the
 * section headings and then to the type list. PrintByType() and DesignByType() set the FRB globals
 * and run the procedure on the calling thread. PROCESOS() takes a row number instead and starts a
 * thread, which is kept in a list until a later start drops it or WaitForReports() joins it.
 */
#include "reports/framework/dispatch.hpp"

#include <list>
#include <map>
#include <mutex>
#include <utility>

#include "platform/data/errorclass.hpp"
#include "platform/report/kit.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/logic_thread.hpp"
#include "reports/module.hpp"

namespace clinora::reports {

using report::FRB;

// The order is part of the interface: a type's row is its position counted from 1, and PROCESOS()
// receives that number. Inserting a line shifts the codes after it. As it stands "12" is
// Tablastitulo and "15" is Clientes.
const std::vector<ReportType>& reportTypes() {
    static const std::vector<ReportType> t = {
        {"Formatos_Factura", "Formatos de Factura", "FORMATOS_FACTURA"},
        {"Formatos_ChequeFactura", "Formatos de Cheque Cobro", "FORMATOS_CHEQUEFACTURA"},
        {"Formatos_ChequePago", "Formatos de Cheque Pago y Mov. Bancos", "FORMATOS_CHEQUEPAGO"},
        {"Formatos_Especiales", "Formatos Inventario (compras/cargos/descargos/etc.)", "FORMATOS_ESPECIALES"},
        {"Formatos_Documentos", "Formatos Especiales CxC - CxP", "FORMATOS_DOCUMENTOS"},
        {"Formatos_Pagos_Cobros", "Formatos de Programador de Pagos y Cobros", "FORMATOS_PAGOS_COBROS"},
        {"Formatos_EtiquetasCompras", "Formatos de Etiquetas desde compras", "FORMATOS_ETIQUETASCOMPRAS"},
        {"Formatos_EtiquetasInventario", "Formatos de Etiquetas desde Inventario", "FORMATOS_ETIQUETASINVENTARIO"},
        {"Formatos_ResumenOP", "Formatos Resumen de Operaciones", "FORMATOS_RESUMENOP"},
        {"Formatos_Informe", "Formato de informe medico", "FORMATOS_INFORME"},
        {"Formato_Recipes", "Formato recipe medico", "FORMATO_RECIPES"},
        {"Tablastitulo", "---- Reportes de archivos comunes del sistema ----", "TABLASTITULO"},
        {"Cuentas", "Archivo de Cuentas Contables Bancos", "CUENTAS"},
        {"Beneficiarios", "Archivo de Beneficiarios Bancos", "BENEFICIARIOS"},
        {"Clientes", "Archivo de Clientes", "CLIENTES"},
        {"Proveedores", "Archivo de Proveedores", "PROVEEDORES"},
        {"Servidores", "Archivo de Servidores", "SERVIDORES"},
        {"VendedoresCobradores", "Archivo de Vendedores-Cobradores", "VENDEDORESCOBRADORES"},
        {"Departamentos", "Archivo de Departamentos (nivel 1)", "DEPARTAMENTOS"},
        {"Inventariotitulo", "---- Reportes de Inventario productos servicios ----", "INVENTARIOTITULO"},
        {"Inventario", "Inventario Productos - Servicios (Archivo)", "INVENTARIO"},
        {"InventarioCodBar", "Inventario Productos Impresión etiquetas (Archivo)", "INVENTARIOCODBAR"},
        {"InventarioSeriales", "Inventario Productos Impresión seriales (Archivo)", "INVENTARIOSERIALES"},
        {"Transacciones_Inventario", "Inventario Productos - Servicios (Movimientos)", "TRANSACCIONES_INVENTARIO"},
        {"Movimiento_Pendiente", "Inventario Productos - Servicios (Movimientos Pendientes)", "MOVIMIENTO_PENDIENTE"},
        {"Movimiento_Seriales", "Inventario Productos - Servicios (Movimientos Seriales)", "MOVIMIENTO_SERIALES"},
        {"Ventastitulo", "---- Reportes de ventas y cuentas por cobrar ----", "VENTASTITULO"},
        {"Ventas", "Ventas - CxC - Movimientos", "VENTAS"},
        {"Libros_Ventas", "Ventas - CxC - Libros", "LIBROS_VENTAS"},
        {"ComisionesVentas", "Ventas - Comisiones x Producto", "COMISIONESVENTAS"},
        {"Movimiento_Servidores", "Ventas - Servidores", "MOVIMIENTO_SERVIDORES"},
        {"Caja", "Ventas - Caja movimiento", "CAJA"},
        {"Comprastitulo", "---- Reportes de compras y cuentas por pagar ----", "COMPRASTITULO"},
        {"Compras", "Compras - CxP - Movimientos", "COMPRAS"},
        {"Bancostitulo", "---- Reportes de bancos ----", "BANCOSTITULO"},
        {"MovimientosBancos", "Bancos - Movimiento", "MOVIMIENTOSBANCOS"},
        {"ContabilidadBancos", "Bancos - Movimiento contable", "CONTABILIDADBANCOS"},
        {"SaldosBancos", "Bancos - Saldos - Conciliaciones", "SALDOSBANCOS"},
        {"Medicotitulo", "---- Reportes de servicio medicos ----", "MEDICOTITULO"},
        {"Citas", "Citas", "CITAS"},
        {"Baremos", "Baremos", "BAREMOS"},
        {"Cuestionario", "Cuestionario", "CUESTIONARIO"},
    };
    return t;
}

// Trailing spaces are ignored, so "Caja  " finds the row of "Caja"; the match is otherwise exact,
// including case. Returns 0 for an unknown type, which is why rows start at 1.
int reportTypeRow(const std::string& type) {
    std::string t = type;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    const auto& all = reportTypes();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (t == all[i].type) return int(i) + 1;
    return 0;
}

namespace {

std::mutex registryLock;
// Built on first use, because other source files register their procedures while their static
// objects are initialised, in an order that C++ does not fix between files. Callers hold
// registryLock.
std::map<std::string, ReportProcedure>& registry() {
    static std::map<std::string, ReportProcedure> m;
    return m;
}

// Shows the message that the procedure is not defined and leaves the response as cancelled, so
// that a heading picked from the list ends like a cancelled request.
void heading(const char* name) {
    printmod().errors().ThrowMessage(data::Msg::ProcedureNotDefined, name);
    ui::GlobalResponse = ui::RequestCancelled;
}

std::mutex threadsLock;
// A list keeps its elements in place, so adding or removing one thread does not move the others
// while they run.
std::list<ui::LogicThread>& threads() {
    static std::list<ui::LogicThread> t;
    return t;
}

}  // namespace

void TABLASTITULO() { heading("Tablastitulo"); }
void INVENTARIOTITULO() { heading("Inventariotitulo"); }
void VENTASTITULO() { heading("Ventastitulo"); }
void COMPRASTITULO() { heading("Comprastitulo"); }
void BANCOSTITULO() { heading("Bancostitulo"); }
void MEDICOTITULO() { heading("Medicotitulo"); }

// A second registration of the same type replaces the first.
void RegisterReportProcedure(const std::string& type, ReportProcedure procedure) {
    std::lock_guard lock(registryLock);
    registry()[type] = std::move(procedure);
}

// The result is always true; it lets a namespace-scope constant be initialised by this call, which
// performs the registration at startup.
bool RegisterReportProcedures(std::initializer_list<std::pair<const char*, void (*)()>> table) {
    for (const auto& [type, procedure] : table) RegisterReportProcedure(type, procedure);
    return true;
}

// Returns a copy, so the caller runs the procedure after registryLock is released and the
// procedure may itself use the registry. The result is empty only for a type that is in none of
// the three sources.
ReportProcedure reportProcedure(const std::string& type) {
    {
        std::lock_guard lock(registryLock);
        // A slot holding an empty procedure counts as unregistered and falls through to the
        // headings and the type list.
        if (auto it = registry().find(type); it != registry().end() && it->second) return it->second;
    }
    static const std::map<std::string, void (*)()> headings = {
        {"Tablastitulo", &TABLASTITULO},   {"Inventariotitulo", &INVENTARIOTITULO}, {"Ventastitulo", &VENTASTITULO},
        {"Comprastitulo", &COMPRASTITULO}, {"Bancostitulo", &BANCOSTITULO},         {"Medicotitulo", &MEDICOTITULO},
    };
    if (auto it = headings.find(type); it != headings.end()) return it->second;
    const int row = reportTypeRow(type);
    if (!row) return {};
    // A report whose procedure is not built yet says so as a heading does.
    const std::string name = reportTypes()[std::size_t(row - 1)].type;
    // The name is captured by value because the returned procedure outlives this call.
    return [name] { heading(name.c_str()); };
}

// Asks the registry alone: a heading or a listed type without its own procedure gives false here,
// although reportProcedure() returns something callable for it.
bool ReportProcedureRegistered(const std::string& type) {
    std::lock_guard lock(registryLock);
    auto it = registry().find(type);
    return it != registry().end() && it->second;
}

std::vector<std::string> RegisteredReportTypes() {
    std::lock_guard lock(registryLock);
    std::vector<std::string> out;
    for (const auto& [type, procedure] : registry())
        if (procedure) out.push_back(type);
    return out;
}

// Replaces the type's procedure for the lifetime of this object. The previous one is kept, empty
// if there was none, since indexing the map creates the slot.
ReportProcedureStandIn::ReportProcedureStandIn(std::string type, ReportProcedure procedure) : type_(std::move(type)) {
    std::lock_guard lock(registryLock);
    ReportProcedure& slot = registry()[type_];
    previous_ = std::move(slot);
    slot = std::move(procedure);
}

ReportProcedureStandIn::~ReportProcedureStandIn() {
    std::lock_guard lock(registryLock);
    registry()[type_] = std::move(previous_);
}

bool CallReportType(const std::string& type) {
    const ReportProcedure p = reportProcedure(type);
    if (!p) return false;
    p();
    return true;
}

// The code is compared as text with each row number, so "012" matches nothing. Rows below 12, the
// print formats, cannot be started from here, and an unmatched code does nothing.
void PROCESOS(const std::string& code) {
    const auto& all = reportTypes();
    for (std::size_t row = 12; row <= all.size(); ++row) {
        if (code != std::to_string(row)) continue;
        const ReportProcedure p = reportProcedure(all[row - 1].type);
        if (!p) return;
        // The new thread takes the kit's globals as the caller left them,
        // before the caller can set them again for another report.
        const std::string file = FRB.ReportFileName.str(), path = FRB.ReportSearchPath.str();
        const int action = FRB.ReportEditAction;
        std::lock_guard lock(threadsLock);
        // Finished threads are dropped at each start, so the list does not grow with every report
        // run.
        threads().remove_if([](const ui::LogicThread& t) { return !t.running(); });
        // Everything is captured by value, since this function returns while the thread may still
        // be running. The three globals are set before the procedure is called because it reads
        // its file, folder and action from them.
        threads().emplace_back().start([p, file, path, action] {
            FRB.ReportFileName = file;
            FRB.ReportSearchPath = path;
            FRB.ReportEditAction = action;
            p();
        });
        return;
    }
}

void WaitForReports() {
    // The list is emptied under the lock but joined outside it, so a report still running can
    // start another without blocking on threadsLock. A thread started after the swap is not waited
    // for.
    std::list<ui::LogicThread> done;
    {
        std::lock_guard lock(threadsLock);
        done.swap(threads());
    }
    for (ui::LogicThread& t : done) t.join();
}

// The saved device mode applies only when there is a printer as well. Action 0 marks a print run,
// against 1 in DesignByType(), and the call returns once the procedure has finished.
bool PrintByType(const std::string& type, const std::string& fileName, const std::string& folder, bool hasPrinter,
                 bool savedDevMode) {
    FRB.UseSavedDevMode = hasPrinter && savedDevMode;
    const ReportProcedure p = reportProcedure(type);
    if (!p) return false;
    FRB.ReportFileName = fileName;
    FRB.ReportSearchPath = folder;
    FRB.ReportEditAction = 0;
    p();
    return true;
}

// Records the calling thread as the report manager's before the procedure runs. False means an
// unknown type, with the globals left untouched.
bool DesignByType(const std::string& type, const std::string& fileName, const std::string& folder) {
    const ReportProcedure p = reportProcedure(type);
    if (!p) return false;
    FRB.ReportManagerThread = ui::threadNumber();
    FRB.ReportFileName = fileName;
    FRB.ReportSearchPath = folder;
    FRB.ReportEditAction = 1;
    p();
    return true;
}

// A new report takes the design path with an empty file name.
bool NewByType(const std::string& type, const std::string& folder) { return DesignByType(type, "", folder); }

}  // namespace clinora::reports
