#pragma once
// The sales document window of the general edition: invoices, delivery
// notes, quotes, customer orders and returns keyed one at a time, with the
// customer (a casual buyer typed on the document), the lines keyed through
// the sales line form, the totals by tax rate, imports of earlier documents,
// held invoices, and the hand-over to the totals windows that store it.
namespace clinora::sales::document {

// "Facturación" (and its kinds): GLO:MOVIMIENTO 1 with GLO:TIPSALIDA 0 an
// invoice, not 0 a delivery note; 2 a quote, 3 a return, 4 a customer order.
// Runs on the caller's thread until the user leaves it; every document it
// did not store is discarded, and one left by a crash is cleaned the next
// time the station opens it.
void FacturacionconINFO_Form();

}  // namespace clinora::sales::document
