#pragma once
// The pickers of earlier documents of one kind, with the lines of the
// highlighted one, that a sales document window imports from. Request 4;
// the chosen control number comes back in SGLO.NUMCON (quotes),
// SGLO.NUMFACESP (held invoices, invoices) or SGLO.PEDIDOSCLI (orders; kept
// when cancelled). Quotes, held invoices and orders can be deleted there,
// held invoices printed.
namespace clinora::sales::keying {

void SeleccPresupuesto();
void SeleccFacturaEspera();
void SeleccPedidosCli();
// The invoices of GLO:TIPREG's parties; a window hands its own.
void SeleccFactura();
void SeleccFacturaFor(int registerType);

}  // namespace clinora::sales::keying
