#pragma once
// The purchasing and payables reports: the purchases and payables movements,
// the supplier movements, the category listing and the pending documents
// (which close the fully delivered delivery notes first). Report procedures
// of the frame, registered for their report types; the Run* forms return
// what the run produced.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/rt/decimal.hpp"
#include "reports/formats/formats.hpp"
#include "reports/framework/defaults.hpp"
#include "reports/framework/document_rows.hpp"
#include "reports/framework/frame.hpp"

namespace clinora::reports {

// "Proveedores": the parties with their first statistics and notes record
// (one row per party), counted by the statistics.
ReportSetup supplierMasterSetup();

// "Compras": the supplier documents with debit, credit and balance per
// supplier, the tax per station rate, the withholding voucher, the saving.
void COMPRAS();
RunOutcome RunCompras();
// "Movimiento_Proveedores": the documents with the balance per party by
// GLO:TIPREG (set to suppliers), the auxiliary record and the saving.
void MOVIMIENTO_PROVEEDORES();
RunOutcome RunMovimientoProveedores();
// "Departamentos": the first level of the product classification.
void DEPARTAMENTOS();
RunOutcome RunDepartamentos();
// "Inventario": the products and services with their first category, the
// import costs of the imported ones and the five warehouses' names;
// "InventarioSeriales": the serial numbers in stock with their product.
void INVENTARIO();
void INVENTARIOSERIALES();
RunOutcome RunProductReport(const std::string& type);

// "Movimiento_Pendiente": documents with their lines, after the delivery
// notes of the open period are closed (CloseDeliveredNotes, sales first).
void MOVIMIENTO_PENDIENTE();
RunOutcome RunMovimientoPendiente();

// The per-document values of the purchases report from the CPDOCUML buffer.
struct PurchaseValues : TaxBuckets {
    StatementValues statement;
    rt::Decimal Ahorro;
    std::string NRORETENCIONIVA;
    std::int32_t FECRETENCIONIVA = 0;
    PartyRun party;
};
void purchaseDocument(PurchaseValues& v);
// The running balance per party of the supplier movements.
void supplierMovement(PurchaseValues& v);

// The shipped definitions of these reports.
std::vector<DefaultDefinition> purchaseReportDefinitions();

}  // namespace clinora::reports
