#pragma once
// The inventory reports: the transactions listing over its per-station work
// file, the product and purchase labels, the serial-number movements and the
// category listing, with the functions and windows their definitions call.
// Report procedures of the frame, registered for their report types.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/rt/decimal.hpp"
#include "reports/framework/defaults.hpp"
#include "reports/framework/frame.hpp"
#include "reports/framework/names.hpp"

namespace clinora::reports {

void TRANSACCIONES_INVENTARIO();
void INVENTARIOCODBAR();
void FORMATOS_ETIQUETASINVENTARIO();
// The caller names the purchase in GLO:CONTROL ("controlcompra").
void FORMATOS_ETIQUETASCOMPRAS();
void MOVIMIENTO_SERIALES();
void CATEGORIAS_INVENTARIO();
RunOutcome RunInventoryReport(const std::string& type);
// The products with their first category and import costs, the five
// warehouses' names (read when the files open, "Error en Almacen" for a
// missing one), the option ranges and the stock functions: the bar-code
// labels' setup and the product master report's.
ReportSetup productMasterSetup(const std::string& type);

// The names of the five classification levels ("NOMCAT1".."NOMCAT5").
ReportNames& categoryNames(ReportNames& n);
// The options window's ranges: the classification levels ("CODCAT1D",
// "CODCAT1H", "CT1D", "CT1H" .. level 5), the warehouses ("Depodes",
// "DepoHas") and the products ("ProDes", "ProHas").
ReportNames& inventoryRangeNames(ReportNames& n);
// The options windows ("SelOpciones" and "SeleccionarOpciones",
// "OpcionesServicios") and the product pick list ("SelProducto").
void bindInventoryOptionWindows(rt::Bindings& b);

// "CalCular_Depo": the product's stock over warehouse positions `first` to
// `last` (1 to 5, read as numbers and cut to whole ones), two decimals.
std::string CALCULAR_DEPO(const std::string& product, const std::string& first, const std::string& last);
// "AtributoxProducto": the value of attribute `id` of the product in INV:,
// in its type's form ("N" the number, "A" the text, "F" the day number of
// a ddmmyyyy date, "T" the table row's value), at most 32 characters.
std::string ATRIBUTO_PRODUCTO(const std::string& id);

// What the transactions work file is filled with. The type switches follow
// the document-type table (purchases, sales, inventory).
struct TransactionSelection {
    std::int32_t from = 0, to = 0;
    bool allDepartments = true;
    std::string depFrom, depTo;  // text ranges
    bool allProducts = true;
    std::string proFrom, proTo;  // compared as numbers
    bool allCustomers = true, allSuppliers = true;
    std::string customer, supplier;
    bool allWarehouses = true;
    std::string whFrom, whTo;  // compared as numbers
    bool allTypes = true;
    std::array<bool, 15> types{true, true, true, true, true, true, true, true,
                               true, true, true, true, true, true, true};
    bool services = false;  // services only; else products only
    bool serials = false;   // with the detailed mode only
    bool detailed = false;
    bool idle = false;           // a row for each product without movement
    bool currentPeriod = false;  // the period's stock movement: its own types, no ranges
};
// The fifteen document types of the transactions options, in their order:
// register kind, type code and the name written into DTM:TIPOTRA.
struct TransactionType {
    int tipreg;
    const char* type;
    const char* name;
};
const std::array<TransactionType, 15>& transactionTypes();

// Empties TEMPDETMOV and fills it with one row per document line of the
// selection (and the idle rows); returns the rows written.
int FillInventoryTransactions(const TransactionSelection& s);
// Closes the delivery notes of the open processing period of one register
// kind whose lines are all returned or invoiced: each settled line and each
// note left without an open line (or without lines) get DEVUELTA 1. One
// transaction: returns the documents closed, or the negated error of a write
// that failed, and then no flag of the run is kept.
int CloseDeliveredNotes(int tipreg);

// The running balance of the transactions report, fed one work row (DTM:).
struct UnitBalance {
    std::string product;
    rt::Decimal SALDOUND, SaldoAnterior;
};
void unitBalanceRow(UnitBalance& b);

// Windows the definitions call: the transactions options (fills the work
// file), the period's stock movement, the dates alone, the label count, the
// serial number and the product-detail question.
// "SelOpciones": the classification, warehouse and product ranges into
// reportGlobals(); "&Salir" sets the cancel flag to "Si". Answers 0.
int SeleccionarOpciones();
// "OpcionesServicios": the same window over a range of services.
int SeleccionarOpcionesServicios();
int Opciones_Transa_Inevntario();
int Opciones_Transa_177();
int TranSFecHora();
std::string GetCantidad(const std::string& product);
std::string NroSerial();
std::string Detalledescripcion();

std::vector<DefaultDefinition> inventoryReportDefinitions();

}  // namespace clinora::reports
