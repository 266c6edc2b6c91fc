#pragma once
// The sales document window of the general edition: invoices, delivery
// notes, quotes, customer orders and returns keyed one at a time, with the
// customer (a casual buyer typed on the document), the lines keyed through
// the sales line form, the totals by tax rate, imports of earlier documents,
// held invoices, and the hand-over to the totals windows that store it. Also
// the pickers of earlier documents it imports from.
namespace clinora::sales::document {

// "Facturación" (and its kinds): GLO:MOVIMIENTO 1 with GLO:TIPSALIDA 0 an
// invoice, not 0 a delivery note; 2 a quote, 3 a return, 4 a customer order.
// Runs on the caller's thread until the user leaves it; every document it
// did not store is discarded, and one left by a crash is cleaned the next
// time the station opens it.
void FacturacionconINFO_Form();

// The pickers of earlier documents of one kind, with the lines of the
// highlighted one. Request 4; the chosen control number comes back in
// SGLO.NUMCON (quotes), SGLO.NUMFACESP (held invoices, invoices) or
// SGLO.PEDIDOSCLI (orders; kept when cancelled). Quotes, held invoices and
// orders can be deleted there, held invoices printed.
void SeleccPresupuesto();
void SeleccFacturaEspera();
void SeleccPedidosCli();
void SeleccFactura();

}  // namespace clinora::sales::document
