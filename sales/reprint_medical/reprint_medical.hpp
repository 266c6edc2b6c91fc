#pragma once
// The reprint of documents already issued to customers and patients:
// invoices, invoices on hold and returns of invoices.
namespace clinora::sales {

// "Impresión de facturas emitidas, espera y devoluciones": the documents of
// register type 1 of one kind issued between two dates, with their totals,
// lines and serials. Marked documents (of any kind) print in one run in the
// order of their numbers, each through its own format; "Imprimir NE" prints
// the delivery notes of the marked invoices. The marks belong to this window
// (this station) and are gone when it closes or after a run.
void ReimprimeFactura_SER_Brw();

}  // namespace clinora::sales
