// The definitions a new reports folder gets for the business documents, so
// that an invoice, a delivery note, a quote, a receipt, a credit or debit
// note and a cheque print before anybody designs a layout, and the file
// each document kind prints with while the station names none.
#include <string>
#include <string_view>
#include <utility>

#include "core/dictionary/globals.hpp"
#include "platform/rt/text.hpp"
#include "reports/formats/formats.hpp"

namespace clinora::reports {

using core::DCT;
using core::GLO;

namespace {

using report::Align;
using report::BandKind;
using report::Object;
using report::ObjectKind;
using namespace layout;

// Whom a line document names in its heading; the stock movements have a layout of their own.
enum class Party { Customer, Supplier, Warehouses, Transfer };

struct Kind {
    const char* key;    // the station settings key of the format
    const char* file;   // the shipped definition
    const char* type;   // its report type
    const char* title;  // the document's heading
    const char* name;   // the definition's name
    Party party = Party::Customer;
};
const Kind kKinds[] = {
    {"factura", "Factura.rpt", "Formatos_Factura", "FACTURA", "Factura"},
    {"facturaespera", "FacturaEspera.rpt", "Formatos_Factura", "FACTURA EN ESPERA", "Factura en espera"},
    {"nefac", "NotaEntregaFactura.rpt", "Formatos_Factura", "NOTA DE ENTREGA", "Nota de entrega de factura"},
    {"notaentrega", "NotaEntrega.rpt", "Formatos_Especiales", "NOTA DE ENTREGA", "Nota de entrega"},
    {"presupuesto", "Presupuesto.rpt", "Formatos_Especiales", "PRESUPUESTO", "Presupuesto"},
    {"pedidosdecliente", "PedidoCliente.rpt", "Formatos_Especiales", "PEDIDO", "Pedido de cliente"},
    {"devolucionfactura", "DevolucionFactura.rpt", "Formatos_Especiales", "DEVOLUCIÓN DE FACTURA",
     "Devolución de factura"},
    {"devolucionneventas", "DevolucionNotaEntrega.rpt", "Formatos_Especiales", "DEVOLUCIÓN DE NOTA DE ENTREGA",
     "Devolución de nota de entrega"},
    {"recibodecaja", "ReciboCaja.rpt", "Formatos_Documentos", "RECIBO DE CAJA", "Recibo de caja"},
    // The notes a return, a credit note and an advance leave in the accounts.
    {"nc", "NotaCredito.rpt", "Formatos_Documentos", "NOTA DE CRÉDITO", "Nota de crédito"},
    {"nd", "NotaDebito.rpt", "Formatos_Documentos", "NOTA DE DÉBITO", "Nota de débito"},
    {"recibonc", "ReciboNotaCredito.rpt", "Formatos_Documentos", "RECIBO DE NOTA DE CRÉDITO",
     "Recibo de nota de crédito"},
    {"ndcxp", "NotaDebitoProveedor.rpt", "Formatos_Documentos", "NOTA DE DÉBITO", "Nota de débito a proveedor",
     Party::Supplier},
    // What the stock movements and the purchases print once stored.
    {"cargosalinventario", "CargoInventario.rpt", "Formatos_Especiales", "CARGO AL INVENTARIO", "Cargo al inventario",
     Party::Warehouses},
    {"descargosdelinventario", "DescargoInventario.rpt", "Formatos_Especiales", "DESCARGO DEL INVENTARIO",
     "Descargo del inventario", Party::Warehouses},
    {"ajustesinventario", "AjusteInventario.rpt", "Formatos_Especiales", "AJUSTE DE INVENTARIO", "Ajuste de inventario",
     Party::Warehouses},
    {"trasladosentredepositos", "TrasladoDepositos.rpt", "Formatos_Especiales", "TRASLADO ENTRE DEPÓSITOS",
     "Traslado entre depósitos", Party::Transfer},
    {"compra", "Compra.rpt", "Formatos_Especiales", "COMPRA", "Compra", Party::Supplier},
    {"notaentregacompra", "NotaEntregaCompra.rpt", "Formatos_Especiales", "NOTA DE ENTREGA DE COMPRA",
     "Nota de entrega de compra", Party::Supplier},
    {"ordendecompra", "OrdenCompra.rpt", "Formatos_Especiales", "ORDEN DE COMPRA", "Orden de compra", Party::Supplier},
    {"devolucioncompra", "DevolucionCompra.rpt", "Formatos_Especiales", "DEVOLUCIÓN DE COMPRA", "Devolución de compra",
     Party::Supplier},
    {"devolucionnecompras", "DevolucionNotaEntregaCompra.rpt", "Formatos_Especiales",
     "DEVOLUCIÓN DE NOTA DE ENTREGA DE COMPRA", "Devolución de nota de entrega de compra", Party::Supplier},
    {"solicitud", "SolicitudPrecios.rpt", "Formatos_Especiales", "SOLICITUD DE PRECIOS", "Solicitud de precios",
     Party::Supplier},
};

Object bold(Object o, double size = 0) {
    o.bold = true;
    if (size) o.fontSize = size, o.height = size * 0.5;
    return o;
}

// The company block of every document, from the company record.
std::vector<Object> companyHeader(const std::string& title, double titleSize = 14) {
    return {
        bold(field(0, 120, "PAR:NOMBRE"), 13), at(field(0, 120, "PAR:DIRECC1"), 7.5),
        at(field(0, 120, "PAR:DIRECC2"), 11.5),
        // A company without a telephone or a fiscal number prints no bare label.
        at(expression(0, 120, "CHOOSE(CLIP(PAR:NUMTEL) = '', '', 'Telf.: ' & CLIP(PAR:NUMTEL))"), 15.5),
        at(expression(0, 120, "CHOOSE(CLIP(PAR:NUMFISCAL) = '', '', CLIP(PAR:IDFISCAL) & ': ' & CLIP(PAR:NUMFISCAL))"),
           19.5),
        bold(text(110, 80, title, false, Align::Right), titleSize), line(26)};
}

// The stock invoice's letterhead: the company-name object (GLO:NOMSER) on a
// line of its own above the company block, which keeps its 13-point name. A
// station whose invoice layout is this one prints that line in the stock
// style (restyleCompanyName); elsewhere it prints as designed here. The line
// fills the room the block is moved down by, so the 7 points end before the
// name begins.
std::vector<Object> stockInvoiceHeader(const std::string& title) {
    const double line = 3;
    std::vector<Object> out = {field(0, 120, "GLO:NOMSER")};
    out.front().fontSize = 7, out.front().height = line;
    for (Object o : companyHeader(title)) out.push_back(at(o, o.y + line));
    return out;
}

// A return hands money back or leaves a note in the party's favour: it owes
// nothing, and its totals close as the return's totals window shows them.
bool isReturn(const Kind& k) { return std::string_view(k.key).starts_with("devolucion"); }

std::string totalLabel(const Kind& k) { return isReturn(k) ? "Total General:" : "Total a pagar:"; }

// A return stores its total before the tax withheld; what it hands back or
// notes, and what its window calls "Total General:", is that less the withholding.
std::string closingAmount(const Kind& k) { return isReturn(k) ? "CPT:MONTOTOT - CPT:MONTORETIMP" : "CPT:MONTOTOT"; }

Object pageNumbers() { return text(100, 90, "Página {PAGINA} de {PAGINAS}", false, Align::Right); }

// A document with a header, its lines and its totals, from TEMPCPDOCU:
// invoices, delivery notes, quotes, orders and returns. A batch of several
// headers prints each under its own heading.
// NOLINTNEXTLINE(readability-function-size): the shipped format's objects, a table
report::Definition lineDocument(const Kind& k) {
    report::Definition d;
    d.type = k.type;
    d.name = k.name;
    const double label = 120, value = 150;
    std::vector<Object> heading = {bold(text(0, 22, k.party == Party::Supplier ? "Proveedor:" : "Cliente:")),
                                   field(22, 95, "CPT:NOMBRE"),
                                   at(text(0, 22, "RIF:"), 5),
                                   at(field(22, 60, "CPT:RIF"), 5),
                                   at(text(0, 22, "Dirección:"), 10),
                                   at(field(22, 95, "CPT:DIRECCION"), 10),
                                   at(text(0, 22, "Teléfono:"), 15),
                                   at(field(22, 60, "PRO:NUMTEL"), 15)};
    for (Object o : {
             bold(text(label, 30, "Número:")),
             bold(field(value, 40, "CPT:NUMREF", "", Align::Right)),
             at(text(label, 30, "Fecha:"), 5),
             at(field(value, 40, "CPT:FECEMIS", "@d06", Align::Right), 5),
             at(text(label, 30, "Código:"), 10),
             at(field(value, 40, "CPT:CODIGO", "", Align::Right), 10),
             // A document printed without a condition (a quote, an order) shows no bare label.
             at(expression(label, 30, "CHOOSE(CLIP(TipoDocumento) = '', '', 'Condición:')"), 15),
             at(field(value, 40, "TipoDocumento", "", Align::Right), 15),
         })
        heading.push_back(o);
    const double h = 23;
    for (Object o : {text(0, 25, "Código", true), text(27, 80, "Descripción", true),
                     text(108, 18, "Cantidad", true, Align::Right), text(128, 22, "Precio", true, Align::Right),
                     text(152, 12, "IVA %", true, Align::Right), text(166, 24, "Total", true, Align::Right)})
        heading.push_back(at(o, h));
    heading.push_back(line(h - 0.5));
    heading.push_back(line(h + 5));
    std::vector<Object> totals = {line(1)};
    struct Total {
        const char* label;
        const char* expr;
    };
    const Total rows[] = {
        {"Sub-total:", "CPT:MONTOBRU"},
        {"Descuento:", "CPT:MONTODES"},
        {"Exento:", "CPT:TOTALEXENTAS"},
    };
    double y = 2.5;
    for (const Total& t : rows) {
        totals.push_back(at(text(label, 40, t.label), y));
        totals.push_back(at(field(160, 30, t.expr, "@n-15.2", Align::Right), y));
        y += 4.5;
    }
    // The base and the tax of each rate the document carries (LineasIVA of
    // them), and the total right under the last; a return's withholding
    // between them, as its totals window shows it.
    const double withheld = isReturn(k) ? 4.5 : 0;
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i), listed = "LineasIVA >= " + n;
        const std::string rate = "CLIP(LEFT(FORMAT(TasaIVA" + n + ", '@n6.2'))) & ' %:'";
        const auto shown = [&](const std::string& what) { return "CHOOSE(" + listed + ", " + what + ", '')"; };
        totals.push_back(at(expression(label, 42, shown("'Base imponible ' & " + rate)), y));
        totals.push_back(at(expression(160, 30, shown("FORMAT(BaseIVA" + n + ", '@n-15.2')"), "", Align::Right), y));
        totals.push_back(at(expression(label, 42, shown("'IVA ' & " + rate)), y + 4.5));
        totals.push_back(
            at(expression(160, 30, shown("FORMAT(MontoIVA" + n + ", '@n-15.2')"), "", Align::Right), y + 4.5));
        y += 9;
        const std::string last = "CHOOSE(LineasIVA = " + n + ", ";
        if (isReturn(k)) {
            totals.push_back(at(expression(label, 40, last + "'Monto retenido:', '')"), y + 0.5));
            totals.push_back(
                at(expression(160, 30, last + "FORMAT(CPT:MONTORETIMP, '@n-15.2'), '')", "", Align::Right), y + 0.5));
        }
        totals.push_back(at(bold(expression(label, 40, last + "'" + totalLabel(k) + "', '')")), y + 0.5 + withheld));
        totals.push_back(
            at(bold(expression(160, 30, last + "FORMAT(" + closingAmount(k) + ", '@n-15.2'), '')", "", Align::Right)),
               y + 0.5 + withheld));
    }
    y += 0.5 + withheld;
    totals.push_back(at(bold(text(0, 30, "Observaciones:")), 2.5));
    totals.push_back(at(field(0, 115, "OBS:OBS1"), 7));
    totals.push_back(at(field(0, 115, "OBS:OBS2"), 11));
    totals.push_back(at(field(0, 115, "OBS:OBS3"), 15));
    y += 7;
    totals.push_back(at(bold(text(0, 12, "Son:")), y));
    totals.push_back(at(expression(12, 178, "MontoEscrito(" + closingAmount(k) + ")"), y));
    totals.push_back(line(y + 5.5));
    const bool stockInvoice = std::string(k.file) == "Factura.rpt";
    d.bands = {
        {BandKind::PageHeader, stockInvoice ? 31.0 : 28.0, "",
         stockInvoice ? stockInvoiceHeader(k.title) : companyHeader(k.title)},
        {BandKind::GroupHeader, h + 6, "CPT:CONTROL", heading},
        {BandKind::Detail,
         5,
         "",
         {field(0, 25, "DET:CODPRO"), field(27, 80, "DET:DESCRIP1"),
          field(108, 18, "DET:CANTIDAD", "@n-12.2", Align::Right),
          field(128, 22, "DET:PRECOSUNI", "@n-14.2", Align::Right), field(152, 12, "DET:IMPPOR", "@n6.2", Align::Right),
          field(166, 24, "DET:TOTAL", "@n-14.2", Align::Right)}},
        {BandKind::GroupFooter, y + 8, "CPT:CONTROL", totals},
        {BandKind::PageFooter, 6, "", {text(0, 100, "Gracias por su preferencia."), pageNumbers()}},
    };
    return d;
}

// A stock movement's voucher: its number and date, its warehouses, who
// authorised it, its observations and its lines. A transfer moves
// quantities only; a charge, a discharge or an adjustment shows each line's
// cost and the document's total. None has a sale's party, condition or
// payable total.
// NOLINTNEXTLINE(readability-function-size): the shipped format's objects, a table
report::Definition movementDocument(const Kind& k) {
    report::Definition d;
    d.type = k.type;
    d.name = k.name;
    const bool transfer = k.party == Party::Transfer;
    const double label = 35;
    std::vector<Object> heading = {
        bold(text(0, label, "Número:")),
        bold(field(label, 40, "CPT:NUMREF")),
        text(120, 20, "Fecha:"),
        field(140, 50, "CPT:FECEMIS", "@d06", Align::Right),
    };
    const auto row = [&](const Object& caption, const Object& value, double y) {
        heading.push_back(at(caption, y));
        heading.push_back(at(value, y));
    };
    if (transfer) {
        row(text(0, label, "Desde almacén:"), expression(label, 155, "CLIP(CPT:CODALENT) & '  ' & CLIP(Depsalida)"), 6);
        row(text(0, label, "Hasta almacén:"),
            expression(label, 155, "CLIP(CPT:CODALREC) & '  ' & CLIP(DepositoEntrada)"), 11);
    } else {
        // A charge names the warehouse it fills, a discharge the one it empties.
        row(text(0, label, "Almacén:"),
            expression(label, 155,
                       "CHOOSE(CLIP(CPT:CODALREC) = '', CLIP(CPT:CODALENT) & '  ' & CLIP(Depsalida), "
                       "CLIP(CPT:CODALREC) & '  ' & CLIP(DepositoEntrada))"),
            6);
        row(expression(0, label, "CHOOSE(CLIP(CPT:CENTROCOSTO) = '', '', 'Centro de costo:')"),
            field(label, 155, "CPT:CENTROCOSTO"), 11);
    }
    row(text(0, label, "Autorizado:"), field(label, 155, "CPT:NOMBRE"), 16);
    row(text(0, label, "Observaciones:"), field(label, 155, "CPT:DESCRIP1"), 21);
    heading.push_back(at(field(label, 155, "CPT:DESCRIP2"), 25.5));
    const double h = 32;
    std::vector<Object> headings, detail;
    if (transfer) {
        headings = {text(0, 30, "Código", true), text(32, 120, "Descripción", true),
                    text(154, 36, "Cantidad", true, Align::Right)};
        detail = {field(0, 30, "DET:CODPRO"), field(32, 120, "DET:DESCRIP1"),
                  field(154, 36, "DET:CANTIDAD", "@n-14.2", Align::Right)};
    } else {
        headings = {text(0, 25, "Código", true), text(27, 95, "Descripción", true),
                    text(124, 20, "Cantidad", true, Align::Right), text(146, 20, "Costo", true, Align::Right),
                    text(168, 22, "Total", true, Align::Right)};
        detail = {field(0, 25, "DET:CODPRO"), field(27, 95, "DET:DESCRIP1"),
                  field(124, 20, "DET:CANTIDAD", "@n-12.2", Align::Right),
                  field(146, 20, "DET:PRECOSUNI", "@n-14.2", Align::Right),
                  field(168, 22, "DET:TOTAL", "@n-14.2", Align::Right)};
    }
    for (const Object& o : headings) heading.push_back(at(o, h));
    heading.push_back(line(h - 0.5));
    heading.push_back(line(h + 5));
    std::vector<Object> footer = {line(1)};
    double signatures = 22;
    if (!transfer) {
        // A discharge may carry the tax of its lines: then what comes before it and the tax.
        const char* taxed = "CPT:MONTOIMP <> 0";
        const auto shown = [&](const std::string& what) {
            return std::string("CHOOSE(") + taxed + ", " + what + ", '')";
        };
        footer.push_back(at(expression(130, 30, shown("'Sub-total:'")), 2.5));
        footer.push_back(at(expression(160, 30, shown("FORMAT(CPT:MONTOBRU, '@n-15.2')"), "", Align::Right), 2.5));
        footer.push_back(at(expression(130, 30, shown("'Impuesto:'")), 7));
        footer.push_back(at(expression(160, 30, shown("FORMAT(CPT:MONTOIMP, '@n-15.2')"), "", Align::Right), 7));
        footer.push_back(at(bold(text(130, 30, "Total:")), 11.5));
        footer.push_back(at(bold(field(160, 30, "CPT:MONTOTOT", "@n-15.2", Align::Right)), 11.5));
        signatures = 32;
    }
    for (const Object& o : {line(signatures, 10, 60), line(signatures, 120, 60),
                            at(text(10, 60, "Entregado por", false, Align::Center), signatures + 1),
                            at(text(120, 60, "Recibido por", false, Align::Center), signatures + 1)})
        footer.push_back(o);
    d.bands = {
        {BandKind::PageHeader, 28, "", companyHeader(k.title, 11)},
        {BandKind::GroupHeader, h + 6, "CPT:CONTROL", heading},
        {BandKind::Detail, 5, "", detail},
        {BandKind::GroupFooter, signatures + 8, "CPT:CONTROL", footer},
        {BandKind::PageFooter, 6, "", {pageNumbers()}},
    };
    return d;
}

// The receipt of a collection: the stored payment of GLO:CONTROL with the
// split and the total (GLO:MONTO, over every document it paid) that the
// collection window or the reprint leaves in the globals.
// The receipt's total: GLO:MONTO, or the payment's own while no caller set it.
constexpr const char* kReceiptTotal = "CHOOSE(MontoTotal = 0, CPD:MONTOTOT, MontoTotal)";

report::Definition receipt(const Kind& k) {
    report::Definition d;
    d.type = k.type;
    d.name = k.name;
    d.filter = "CPD:CONTROL = Control";
    std::vector<Object> body = {
        // The receipt's own number: NUMREF names the collected document.
        bold(text(120, 30, "Número:")),
        bold(field(150, 40, "CPD:NUMDOC", "", Align::Right)),
        at(text(120, 30, "Fecha:"), 5),
        at(field(150, 40, "CPD:FECEMIS", "@d06", Align::Right), 5),
        bold(text(0, 30, "Recibimos de:")),
        field(30, 88, "CPD:NOMBRE"),
        at(text(0, 30, "RIF:"), 5),
        at(field(30, 60, "CPD:RIF"), 5),
        at(text(0, 30, "La cantidad de:"), 11),
        at(expression(30, 160, "MontoEscrito(" + std::string(kReceiptTotal) + ")"), 11),
        at(text(0, 30, "Por concepto de:"), 16),
        at(field(30, 160, "CPD:DESCRIP1"), 16),
        at(field(30, 160, "CPD:DESCRIP2"), 20),
        at(bold(text(0, 60, "Forma de pago")), 27),
        line(31.5, 0, 190),
    };
    struct Way {
        const char* label;
        const char* amount;
        const char* number;
        const char* bank;
    };
    const Way ways[] = {
        {"Efectivo", "MontoEfectivo", "", ""},
        {"Cheque", "MontoCheque", "NumeroCheque", "Codigobanco"},
        {"Tarjeta", "MontoTarjeta", "NumeroTarjeta", ""},
        {"Otro instrumento", "Monto_Otro1", "Numero_0tro1", "Banco_Otro1"},
        {"Otro instrumento", "Monto_Otro2", "Numero_Ortro2", "Banco_Otro2"},
    };
    double y = 33;
    for (const Way& w : ways) {
        body.push_back(at(text(0, 40, w.label), y));
        body.push_back(at(field(40, 30, w.amount, "@n-15.2", Align::Right), y));
        if (*w.number) body.push_back(at(expression(75, 60, std::string("'Nº ' & CLIP(") + w.number + ")"), y));
        if (*w.bank) body.push_back(at(expression(135, 55, std::string("'Banco ' & CLIP(") + w.bank + ")"), y));
        y += 4.5;
    }
    body.push_back(line(y + 0.5, 0, 190));
    body.push_back(at(bold(text(0, 40, "Total recibido:")), y + 2));
    body.push_back(at(bold(expression(40, 30, kReceiptTotal, "@n-15.2", Align::Right)), y + 2));
    y += 22;
    body.push_back(line(y, 10, 60));
    body.push_back(line(y, 120, 60));
    body.push_back(at(text(10, 60, "Recibido por", false, Align::Center), y + 1));
    body.push_back(at(text(120, 60, "Entregado por", false, Align::Center), y + 1));
    d.bands = {
        {BandKind::PageHeader, 28, "", companyHeader(k.title)},
        {BandKind::Detail, y + 10, "", body},
        {BandKind::PageFooter, 6, "", {pageNumbers()}},
    };
    return d;
}

// A note of the accounts (a credit or debit note, an advance's receipt): the
// stored document of GLO:CONTROL, its party, what it says and its amounts.
// A credit note over several documents is one record per document: held
// whole (WholeNote), each prints on a line of its own under the one heading
// and the totals are the note's. Its own number is NUMDOC; an advance's,
// which has none, is NUMREF.
report::Definition note(const Kind& k) {
    report::Definition d;
    d.type = k.type;
    d.name = k.name;
    d.filter = "CPD:CONTROL = Control OR EnNota() = 1";
    const char* number = "CHOOSE(CLIP(CPD:NUMDOC) = '', CLIP(CPD:NUMREF), CLIP(CPD:NUMDOC))";
    std::vector<Object> heading = {
        bold(text(120, 30, "Número:")),
        bold(expression(150, 40, number, "", Align::Right)),
        at(text(120, 30, "Fecha:"), 5),
        at(field(150, 40, "CPD:FECEMIS", "@d06", Align::Right), 5),
        bold(text(0, 22, k.party == Party::Supplier ? "Proveedor:" : "Cliente:")),
        field(22, 95, "CPD:NOMBRE"),
        at(text(0, 22, "RIF:"), 5),
        at(field(22, 60, "CPD:RIF"), 5),
        at(text(0, 22, "Concepto:"), 11),
        at(field(22, 168, "CPD:DESCRIP1"), 11),
        line(16, 0, 190),
    };
    // One line per credited document: what it says of it and its amount.
    std::vector<Object> row = {field(22, 136, "CPD:DESCRIP2"), field(160, 30, "CPD:MONTOTOT", "@n-15.2", Align::Right)};
    std::vector<Object> totals = {line(1, 0, 190)};
    // A note's tax is every rate's share (a credit note over an invoice of two
    // rates keeps each in its own fields), and what comes before it is the
    // total less that tax: a credit note's own sub-total is its whole amount.
    // Each is summed over the note's records.
    const std::string tax = "CPD:MONTOIMP + CPD:MONTOIMPR + CPD:MONTOIMPL + CPD:MONTOIMP2 + CPD:MONTOIMP3";
    const std::pair<std::string, std::string> amounts[] = {
        {"Sub-total:", "CPD:MONTOTOT - (" + tax + ")"}, {"Impuesto:", tax}, {"Total:", "CPD:MONTOTOT"}};
    double y = 3;
    for (const auto& [label, amount] : amounts) {
        const bool total = label == "Total:";
        Object caption = at(text(120, 40, label), y),
               value = at(expression(160, 30, amount, "@n-15.2", Align::Right), y);
        value.aggregate = report::Aggregate::Sum;
        totals.push_back(total ? bold(caption) : caption);
        totals.push_back(total ? bold(value) : value);
        y += 4.5;
    }
    totals.push_back(at(bold(text(0, 12, "Son:")), y + 2));
    totals.push_back(at(expression(12, 178, "MontoEscrito(TotalNota)"), y + 2));
    y += 24;
    totals.push_back(line(y, 10, 60));
    totals.push_back(line(y, 120, 60));
    totals.push_back(at(text(10, 60, "Elaborado por", false, Align::Center), y + 1));
    totals.push_back(at(text(120, 60, "Recibido por", false, Align::Center), y + 1));
    d.bands = {
        {BandKind::PageHeader, 28, "", companyHeader(k.title, 12)},
        {BandKind::GroupHeader, 17, number, heading},
        {BandKind::Detail, 4.5, "", row},
        {BandKind::GroupFooter, y + 10, number, totals},
        {BandKind::PageFooter, 6, "", {pageNumbers()}},
    };
    return d;
}

// The customer's cheque of an invoice, with its stub; the invoice's lines
// come in the view but print nothing.
report::Definition cheque() {
    report::Definition d;
    d.type = "Formatos_ChequeFactura";
    d.name = "Cheque de cobro";
    d.filter = "CPD:CONTROL = Control";
    Object frame;
    frame.kind = ObjectKind::Box;
    frame.width = 190, frame.height = 72;
    std::vector<Object> title = {
        frame,
        at(text(130, 15, "Nº"), 4),
        at(field(145, 40, "CPD:NUMCHE", "", Align::Right), 4),
        at(bold(expression(115, 70, "'*** ' & CLIP(LEFT(FORMAT(CPD:MONTOCHE, '@n-17.2'))) & ' ***'", "", Align::Right)),
           12),
        at(text(5, 45, "Páguese a la orden de:"), 22),
        at(bold(field(50, 135, "PAR:NOMBRE")), 22),
        at(text(5, 30, "La cantidad de:"), 30),
        at(expression(35, 150, "MontoEscrito(CPD:MONTOCHE)"), 30),
        at(expression(5, 100, "CLIP(PAR:CIUDAD) & ' ' & FORMAT(CPD:FECEMIS, '@d06')"), 40),
        at(field(5, 100, "CPD:NOMBRE"), 55),
        line(60, 120, 65),
        at(text(120, 65, "Firma", false, Align::Center), 61),
        at(bold(text(0, 60, "Comprobante")), 78),
        line(82.5),
        at(text(0, 30, "Cliente:"), 84),
        at(field(30, 100, "CPD:NOMBRE"), 84),
        at(text(0, 30, "Factura Nº:"), 89),
        at(field(30, 40, "CPD:NUMREF"), 89),
        at(text(0, 30, "Cheque Nº:"), 94),
        at(field(30, 40, "CPD:NUMCHE"), 94),
        at(text(0, 30, "Monto:"), 99),
        at(field(30, 40, "CPD:MONTOCHE", "@n-15.2"), 99),
    };
    d.bands = {
        {BandKind::Title, 106, "", title},
        {BandKind::Detail, 0, "", {}},
    };
    return d;
}

}  // namespace

std::string defaultFormatFile(const std::string& kindKey) {
    for (const Kind& k : kKinds)
        if (kindKey == k.key) return k.file;
    return {};
}

std::string documentFormat(const std::string& kindKey) {
    std::string setting;
#define FORMAT_SETTING_(no, key, name, width) \
    if (kindKey == key) setting = DCT.name.str();
    CLINORA_FORMAT_KINDS(FORMAT_SETTING_)
#undef FORMAT_SETTING_
    setting = std::string(rt::clip(setting));
    if (!setting.empty()) return setting;
    const std::string file = defaultFormatFile(kindKey);
    if (file.empty()) return {};
    return std::string(rt::clip(GLO.RUTAREPORTES.str())) + "\\" + file;
}

std::vector<DefaultDefinition> formatDefinitions() {
    std::vector<DefaultDefinition> out;
    for (const Kind& k : kKinds)
        out.push_back({k.file, std::string(k.key) == "recibodecaja"                         ? receipt(k)
                               : std::string(k.type) == "Formatos_Documentos"               ? note(k)
                               : k.party == Party::Transfer || k.party == Party::Warehouses ? movementDocument(k)
                                                                                            : lineDocument(k)});
    out.push_back({kDefaultChequeFormat, cheque()});
    return out;
}

}  // namespace clinora::reports
