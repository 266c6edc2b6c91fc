#pragma once
// The sales, receivables, commission and service-provider reports: report
// procedures of the frame (reports/framework/frame.hpp) over the stored
// documents, their lines and the master files. Each procedure is registered
// for its report type; the Run* forms return what the run produced (tests,
// callers that look at the pages).
#include <string>

#include "platform/rt/decimal.hpp"
#include "reports/framework/defaults.hpp"
#include "reports/framework/document_rows.hpp"
#include "reports/framework/frame.hpp"

namespace clinora::reports {

// "Ventas": the documents with debit, credit and balance per customer, the
// tax per station rate, the cost, the payment names.
void VENTAS();
RunOutcome RunVentas();
// "Clientes": the parties with their additional data, statistics, notes,
// zone and salesperson.
ReportSetup customerMasterSetup();
// "Movimientos_Clientes": the documents with the payments and credit notes
// applied to each invoice.
void MOVIMIENTOS_CLIENTES();
RunOutcome RunMovimientosClientes();
// "Comisiones": the documents with a running commission per salesperson.
void COMISIONES();
RunOutcome RunComisiones();
// "ComisionesVentas": the lines with their header, party and the header's
// salesperson.
void COMISIONESVENTAS();
RunOutcome RunComisionesVentas();
// "Servidores", "Movimiento_Servidores", "VendedoresCobradores": listings
// over the master files and the lines.
void SERVIDORES();
void MOVIMIENTO_SERVIDORES();
void VENDEDORESCOBRADORES();
RunOutcome RunListing(const std::string& type);

// The per-document values of the sales report, worked out from the
// CPDOCUML buffer (and the lines, products, warehouses it reads).
struct SalesValues : TaxBuckets {
    rt::Decimal MontoCosto;
    rt::Decimal Debitos, Credito, Saldo;
    std::string Tipotran, NumDoc;
    std::string NOMBREBANCOCHEQUE, NOMBRETIPOTARJETA, NOMBRETIPOINSTRU1, NOMBREBANCOINSTRU1, NOMBRETIPOINSTRU2,
        NOMBREBANCOINSTRU2;
    std::string previousParty;
    bool started = false;
};
void salesDocument(SalesValues& v);

// The shipped definitions of these reports.
std::vector<DefaultDefinition> salesReportDefinitions();

}  // namespace clinora::reports
