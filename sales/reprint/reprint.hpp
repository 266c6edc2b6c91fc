#pragma once
// The reprint of stored customer documents: the documents of one kind over
// two dates, marked by the user, printed with the station's format of
// their kind. The marks belong to the window (this station) and are gone
// when it closes or after a print run.
namespace clinora::sales {

// Invoices, held invoices and returns of invoices, and the delivery notes
// of the marked invoices.
void ReimprimeFactura_Brw();
// Delivery notes, quotes, customer orders and returns of delivery notes.
void ReimpresionNEPRE();

}  // namespace clinora::sales
