// The shipped definitions of the purchasing and payables reports: plain
// listings a new station prints with, for the users to copy and change.
#include "reports/purchase_reports/purchase_reports.hpp"

namespace clinora::reports {

using layout::columnListing;

// Pairs each shipped file name with the listing columnListing builds from a report type, a title,
// a filter, the columns and, where the listing is grouped, a group field and its heading. The type
// strings repeat those the procedures in purchase_reports.cpp run under, and expressions such as
// Ahorro use names those procedures bind, so a rename has to be made on both sides.
std::vector<DefaultDefinition> purchaseReportDefinitions() {
    // Heading shared by the three listings grouped on CPD:CODIGO: code 'P01' with name
    // 'Ferretería' gives 'P01  Ferretería'. It reads PRO:NOMBRE, so a report using it must join
    // the party to its documents.
    const std::string party = "CLIP(CPD:CODIGO) & '  ' & CLIP(PRO:NOMBRE)";
    // The four listings with their columns written out here each share out a total width of 190,
    // for example 30 + 90 + 70 for the serials, so widening one column means narrowing another to
    // keep that total. In the pending listing, 10 delivered with 4 invoiced and 1 returned prints
    // 5 under Fact.+Dev. and 5 under Pendiente.
    return {
        {"Compras.rpt",
         columnListing({"Compras", "Compras y Cuentas por Pagar - Movimientos", "CPD:TIPREG = 0",
                        layout::statementColumns(
                            "TipoTran", {"IVA", 28, "Monto_IVA_A + Monto_IVA_B + Monto_IVA_C", "@n-15.2", true}),
                        "CPD:CODIGO", party})},
        {"MovimientoProveedores.rpt",
         columnListing({"Movimiento_Proveedores", "Movimientos de Proveedores", "CPD:TIPREG = 0",
                        layout::statementColumns("TipoTran", {"Ahorro", 28, "Ahorro", "@n-15.2", true}), "CPD:CODIGO",
                        party})},
        {"Departamentos.rpt", columnListing({"Departamentos",
                                             "Listado de Categorías (nivel 1)",
                                             "",
                                             {{"Código", 30, "DEP:CODIGO"},
                                              {"Nombre", 90, "DEP:NOMBRE"},
                                              {"Clase", 25, "DEP:CLASE"},
                                              {"Cuenta de inventario", 45, "DEP:CTAINVREAL"}}})},
        {"Inventario.rpt",
         columnListing({"Inventario",
                        "Inventario de Productos y Servicios",
                        "",
                        {{"Código", 28, "INV:CODPRO"},
                         {"Descripción", 70, "INV:DESCRIP1"},
                         {"Categoría", 36, "DEP:NOMBRE"},
                         {"Existencia", 28,
                          "INV:EXISTENCIA + INV:EXISTENCIA2 + INV:EXISTENCIA3 + INV:EXISTENCIA4 + INV:EXISTENCIA5",
                          "@n-12.2", false, true},
                         {"Costo", 28, "INV:COSTOACT", "@n-12.2", false, true}}})},
        {"InventarioSeriales.rpt",
         columnListing(
             {"InventarioSeriales",
              "Seriales por Depósito",
              "",
              {{"Producto", 30, "SER:CODPRO"}, {"Descripción", 90, "INV:DESCRIP1"}, {"Serial", 70, "SER:SERIAL"}},
              "SER:CODIGO",
              "'Depósito ' & CLIP(SER:CODIGO)"})},
        // The delivery notes still open, line by line, with what is left to deliver.
        {"MovimientoPendiente.rpt",
         columnListing({"Movimiento_Pendiente",
                        "Notas de Entrega Pendientes",
                        "CLIP(CPD:TIPTRAN) = 'N/E' AND CPD:DEVUELTA <> 1 AND DET:DEVUELTA <> 1",
                        {{"Fecha", 24, "CPD:FECEMIS", "@d06"},
                         {"Número", 26, "CPD:NUMREF"},
                         {"Producto", 26, "DET:CODPRO"},
                         {"Descripción", 46, "DET:DESCRIP1"},
                         {"Entregado", 22, "DET:CANTIDAD", "@n-11.2", false, true},
                         {"Fact.+Dev.", 22, "DET:CANTIDADFAC + DET:CANTIDADDEV", "@n-11.2", false, true},
                         {"Pendiente", 24, "DET:CANTIDAD - DET:CANTIDADFAC - DET:CANTIDADDEV", "@n-11.2", true}},
                        "CPD:CODIGO",
                        party})},
    };
}

}  // namespace clinora::reports
