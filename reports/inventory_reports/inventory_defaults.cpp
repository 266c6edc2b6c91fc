// The shipped definitions of the inventory reports: the transactions and
// serial listings, the category listing, and three label sheets of 3 x 7
// labels (63.5 x 38.1 mm) with the product's bar code.
#include "reports/inventory_reports/inventory_reports.hpp"

namespace clinora::reports {

using layout::Column;
using layout::columnListing;

namespace {

// Works on a copy and returns it, so calls can be nested around layout::field. The font size is
// written even when it is not given, replacing the object's own with 0.
report::Object sized(report::Object o, double y, double height, double fontSize = 0) {
    o.y = y;
    o.height = height;
    o.fontSize = fontSize;
    return o;
}

report::Object barcode(const std::string& expression) {
    report::Object o;
    o.kind = report::ObjectKind::Barcode;
    // Shares the left edge and width of the text fields, ending at 60.5 and so leaving 3 mm on
    // both sides of a 63.5 label. It runs from 14 down to 27, just above the printed code at 28.5.
    o.x = 3, o.y = 14, o.width = 57.5, o.height = 13;
    o.text = expression;
    o.symbology = "2";                // Code 39 with every ASCII character
    o.barcodeText = false;            // the label prints the code as a field of its own
    o.quietLeft = o.quietRight = 10;  // the least a Code 39 reader needs either side
    return o;
}

// A sheet of labels: the detail band is one label, printed 3 across and 7 down.
report::Definition labelSheet(const std::string& type, const std::string& name, const std::string& filter,
                              const std::string& title, const std::string& code, const std::string& price) {
    // Builds the sheet shared by the three label reports, which differ in names, filter and the
    // expressions for title, code and price. The filter and expressions are kept as text here, so
    // their names must be known to the report that uses the definition.
    report::Definition d;
    d.type = type;
    d.name = name;
    d.filter = filter;
    d.page.left = d.page.right = 7.2;
    d.page.top = 15.1;
    d.page.bottom = 10;
    d.page.fontSize = 8;
    // Three labels of 63.5 take 190.5 across, and seven of 38.1 take 266.7 down, ending at 281.8
    // from the top margin of 15.1. The label size appears again in the band height and the object
    // positions, so these change together.
    d.labels = {3, 7, 63.5, 38.1, 2.5, 0};
    report::Band label;
    label.kind = report::BandKind::Detail;
    // Must equal the label height given in d.labels, since one detail band is one label.
    label.height = 38.1;
    report::Object company = sized(layout::field(3, 57.5, "PAR:NOMBRE"), 2, 3.5, 6);
    report::Object description = sized(layout::field(3, 57.5, title), 6, 4, 8);
    description.bold = true;
    // The code goes in twice, as bars and as readable text. It fills 3 to 33 on the bottom line
    // and the price 33 to 60.5, so widening either makes them overlap.
    label.objects = {company, description, barcode(code), sized(layout::field(3, 30, code), 28.5, 4, 8),
                     sized(layout::expression(33, 27.5, price, "@n-9.2", report::Align::Right), 28.5, 4, 9)};
    d.bands = {label};
    return d;
}

}  // namespace

std::vector<DefaultDefinition> inventoryReportDefinitions() {
    // Pairs each file name with its definition. The column widths of each listing add up to 190,
    // as in 30 + 130 + 30 for the categories, so a wider column needs a narrower one beside it.
    // SaldoAnterior and SALDOUND are the running figures unitBalanceRow keeps, which is why the
    // transactions listing has to stay grouped by DTM:CODPRO. Names without a file prefix, such as
    // PrecioconIVA1 or controlcompra, must be bound under exactly that spelling.
    return {
        {"InventarioCodBar.rpt", labelSheet("InventarioCodBar", "Etiquetas de productos por existencia",
                                            "INV:TIPINV = 0", "INV:DESCRIP1", "INV:CODPRO", "INV:PRECIO1")},
        {"EtiquetasInventario.rpt", labelSheet("Formatos_EtiquetasInventario", "Etiquetas de productos marcados", "",
                                               "INV:DESCRIP1", "INV:CODPRO", "PrecioconIVA1")},
        {"EtiquetasCompras.rpt",
         labelSheet("Formatos_EtiquetasCompras", "Etiquetas de la compra", "DET:CONTROL = controlcompra",
                    "DET:DESCRIP1", "DET:CODPRO", "INV:PRECIO1")},
        {"TransaccionesInventario.rpt", columnListing({"Transacciones_Inventario",
                                                       "Movimientos de Inventario",
                                                       "Opciones_Transacciones() = 0",
                                                       {{"Fecha", 27, "DTM:FECEMIS", "@d06"},
                                                        {"Tipo", 38, "DTM:TIPOTRA"},
                                                        {"Documento", 24, "DTM:NUMREF"},
                                                        {"Cliente o prov.", 31, "DTM:NOMBRE"},
                                                        {"Cantidad", 22, "DTM:CANTIDAD", "@n-12.2", true},
                                                        {"Saldo ant.", 26, "SaldoAnterior", "@n-12.2", false, true},
                                                        {"Saldo", 22, "SALDOUND", "@n-12.2", false, true}},
                                                       "DTM:CODPRO",
                                                       "'Producto: ' & CLIP(DTM:CODPRO) & '  ' & CLIP(INV:DESCRIP1)"})},
        {"MovimientoSeriales.rpt", columnListing({"Movimiento_Seriales",
                                                  "Movimientos de Seriales",
                                                  "",
                                                  {{"Serial", 40, "DES:SERIAL"},
                                                   {"Movimiento", 38, "TipoTranserial"},
                                                   {"Fecha", 26, "CPD:FECEMIS", "@d06"},
                                                   {"Documento", 30, "CPD:NUMREF"},
                                                   {"Cliente o proveedor", 56, "CPD:NOMBRE"}},
                                                  "DES:CODPRO",
                                                  "'Producto: ' & CLIP(DES:CODPRO) & '  ' & CLIP(INV:DESCRIP1)"})},
        {"CategoriasInventario.rpt",
         columnListing({"Categorias_Inventario",
                        "Listado de Categorias",
                        "",
                        {{"Código", 30, "DEP:CODIGO"}, {"Nombre", 130, "DEP:NOMBRE"}, {"Clase", 30, "DEP:CLASE"}}})},
    };
}

}  // namespace clinora::reports
