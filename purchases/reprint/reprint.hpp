#pragma once
// The reprints of stored supplier documents (register type 0): the documents of the kind chosen,
// by number, with their lines, serials and amounts; the documents the user marks print in number
// order with the station's format of their kind and the marks are cleared. The marks belong to
// the window (this station) and are gone when it closes or after a run.
namespace clinora::purchases {

// "Impresión Compras y Devoluciones compras": invoices ("FAC", DCT:COMPRA) and returns
// ("DEVxFAC", DCT:DEVOLUCIONCOMPRA, GLO:TIPO emptied) between two dates (the processing month).
void ReimprimeCompras_Brw();
// Received delivery notes, orders, price requests and returns of delivery notes.
void ReimpresionNEPED();
// "Impresión de Etiquetas Compras": every supplier invoice; one label a unit of each line of the
// marked ones ("EtiquetasCompras.rpt" of the reports folder).
void ReimprimeEtiquetasCompras_Brw();

}  // namespace clinora::purchases
