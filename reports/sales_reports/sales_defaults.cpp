// The shipped definitions of the sales, receivable, commission and provider
// reports: plain listings a new station prints with, for the users to copy
// and change.
#include "core/forms/parties/party_form.hpp"
#include "reports/sales_reports/sales_reports.hpp"

namespace clinora::reports {

using layout::columnListing;

namespace {

// The customers' sales and receivable documents of the period asked: not the
// company's own stock documents (its reserved code) nor quotes, orders, held
// invoices and delivery notes, which are no debit or credit of the customer.
std::string salesMovementsFilter() {
    // SelecFechas asks for the period, and RunVentas has it called once before the rows. The end
    // date is FechasHasta here because RunVentas binds it under that spelling, while the customer
    // movements use FechaHasta. INLIST gives 0 for a type outside the list, so 'FAC' passes and
    // 'PRE' is dropped. The reserved code is pasted between single quotes and so must not contain
    // one. A type added to the list disappears from the printed rows.
    return "SelecFechas() = 0 AND CPD:TIPREG = 1 AND CPD:FECEMIS >= FechaDesde AND CPD:FECEMIS <= FechasHasta AND "
           "CLIP(CPD:CODIGO) <> '" +
           std::string(core::parties::kReservedCode) +
           "' AND INLIST(CLIP(CPD:TIPTRAN),'PRE','PEDxCLI','FACxESP','N/E','DEVxN/E','CAR','DES','TRA','AJU') = 0";
}

}  // namespace

// Pairs each definition's file name with a listing built by columnListing. The first string inside
// a listing is the report type, which must match a type registered in sales_reports.cpp, and it
// can differ from the file name: "MovimientosClientes.rpt" belongs to "Movimientos_Clientes". The
// expressions can use just what that type's procedure offers: fields of the files it opens, such
// as CPD: or SVD:, and the names it binds, such as Saldo or TotalPAGFAC. Renaming a bound name
// there means changing it here too.
std::vector<DefaultDefinition> salesReportDefinitions() {
    // The heading of a customer's group in the first two listings; PRO: is filled by the party
    // join of their procedures.
    const std::string party = "CLIP(CPD:CODIGO) & '  ' & CLIP(PRO:NOMBRE)";
    // Where a running Saldo is printed, the group field follows the order of the procedure: the
    // party for "Ventas" and "Movimientos_Clientes", the salesperson for "Comisiones", so the
    // balance restarts where the group does. "Comisiones" admits the three types for which its row
    // hook fills the columns; another type would print the values of the row before. The "b" in
    // the picture of TotalPAGFAC leaves the cell blank at zero, as on rows that are not invoices.
    // Explicit column widths add up to 190, so widening one means narrowing another.
    return {
        {"Ventas.rpt",
         columnListing({"Ventas", "Ventas y Cuentas por Cobrar - Movimientos", salesMovementsFilter(),
                        layout::statementColumns(
                            "Tipotran", {"IVA", 28, "Monto_IVA_A + Monto_IVA_B + Monto_IVA_C", "@n-15.2", true}),
                        "CPD:CODIGO", party})},
        {"MovimientosClientes.rpt",
         columnListing(
             {"Movimientos_Clientes", "Movimientos de Clientes", "CPD:TIPREG = 1",
              layout::statementColumns("TipoTran", {"Abonos fact.", 28, "TotalPAGFAC", "@n-15.2b", false, true}),
              "CPD:CODIGO", party})},
        {"Comisiones.rpt", columnListing({"Comisiones",
                                          "Comisiones por Vendedor",
                                          "CPD:TIPREG = 1 AND CLIP(CPD:CODVEN) <> '' AND (CLIP(CPD:TIPTRAN) = 'FAC' OR "
                                          "CLIP(CPD:TIPTRAN) = 'DEVxFAC' OR CLIP(CPD:TIPTRAN) = 'PAGxFAC')",
                                          {{"Fecha", 27, "CPD:FECEMIS", "@d06"},
                                           {"Tipo", 26, "TipoTran"},
                                           {"Número", 26, "NumDoc"},
                                           {"Cliente", 37, "CPD:NOMBRE"},
                                           {"Com. venta", 24, "Debitos", "@n-13.2", true},
                                           {"Com. cobro", 24, "Credito", "@n-13.2", true},
                                           {"Acumulado", 26, "Saldo", "@n-13.2", false, true}},
                                          "CPD:CODVEN",
                                          "'Vendedor: ' & CLIP(CPD:CODVEN) & '  ' & CLIP(VEN:NOMBRE)"})},
        {"Servidores.rpt", columnListing({"Servidores",
                                          "Listado de Servidores",
                                          "",
                                          {{"Código", 26, "SVD:CODSER"},
                                           {"Nombre", 74, "SVD:NOMBRE"},
                                           {"Teléfono", 46, "SVD:NUMTEL"},
                                           {"% Comisión", 22, "SVD:PORCOMISION", "@n6.2", false, true},
                                           {"Clase", 22, "SVD:CLASE"}}})},
        {"MovimientoServidores.rpt", columnListing({"Movimiento_Servidores",
                                                    "Ventas por Servidor",
                                                    "CLIP(DET:CODSER) <> ''",
                                                    {{"Fecha", 27, "DET:FECEMIS", "@d06"},
                                                     {"Tipo", 20, "DET:TIPTRAN"},
                                                     {"Documento", 26, "CPD:NUMREF"},
                                                     {"Servicio", 51, "DET:DESCRIP1"},
                                                     {"Total", 34, "DET:TOTAL", "@n-15.2", true},
                                                     {"Comisión", 32, "DET:MONTOCOMISION", "@n-15.2", true}},
                                                    "DET:CODSER",
                                                    "'Servidor: ' & CLIP(DET:CODSER) & '  ' & CLIP(SVD:NOMBRE)"})},
        {"VendedoresCobradores.rpt", columnListing({"VendedoresCobradores",
                                                    "Listado de Vendedores - Cobradores",
                                                    "",
                                                    {{"Código", 26, "VEN:CODVEN"},
                                                     {"Nombre", 74, "VEN:NOMBRE"},
                                                     {"Teléfono", 46, "VEN:NUMTEL"},
                                                     {"% Venta", 22, "VEN:PORVENGEN", "@n6.2", false, true},
                                                     {"% Cobro", 22, "VEN:PORCOBGEN", "@n6.2", false, true}}})},
        {"ComisionesVentas.rpt", columnListing({"ComisionesVentas",
                                                "Comisiones por Producto",
                                                "DET:TIPREG = 1 AND CLIP(CPD:CODVEN) <> ''",
                                                {{"Fecha", 27, "DET:FECEMIS", "@d06"},
                                                 {"Tipo", 20, "DET:TIPTRAN"},
                                                 {"Documento", 26, "CPD:NUMREF"},
                                                 {"Producto", 51, "DET:DESCRIP1"},
                                                 {"Total", 34, "DET:TOTAL", "@n-15.2", true},
                                                 {"Comisión", 32, "DET:COMISVEN", "@n-15.2", true}},
                                                "CPD:CODVEN",
                                                "'Vendedor: ' & CLIP(CPD:CODVEN) & '  ' & CLIP(VEN:NOMBRE)"})},
    };
}

}  // namespace clinora::reports
