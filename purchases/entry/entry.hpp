#pragma once
// The purchase document windows: every kind (GLO:MOVIMIENTO 1 invoice or,
// with GLO:TIPCOMPRA not 0, received delivery note; 2 order; 3 return; 4
// price request) is keyed in one window whose lines are stored at once by the
// line form, totalled in the totals window and posted there.
#include "purchases/saving/saving.hpp"

namespace clinora::purchases {

// "Compras" and the other kinds' titles: the pending document's header and
// lines; one opening serves any number of documents.
void Compras_Frm();
// One line of the purchase window's document `doc` (request 1, 2 or 3; the
// DET: buffer holds the line for 2 and 3): a new line is stored under its
// control, received in its warehouse, of its supplier. Leaves GLO:INSERTAR 1
// after an added line and GLO:ESCAPAR 1 when the user left with Esc from the
// product code.
void purchaseLine(const PurchaseInput& doc);
// The same form opened alone, on publishedPurchase().
void MovimientoCompras_Frm();
// "Seriales": the serials in stock that a return line takes back to the
// supplier, the stock's own picker with the purchase's words; by name, of
// DCT:CODPRO in warehouse DCT:CODIGO.
void SeleccionarSeriales();
// The totals window of the purchase window's document `doc`: discount,
// surcharge, bases, taxes, withholdings, the amount paid and its detail,
// dates and copies, kept in `doc` (its header keyed in `doc.header`);
// "&Aceptar" posts it. True (and BGLO.GRABO 1) when stored.
bool totalPurchase(PurchaseInput& doc);
// The document the globals name, for a window of the purchase opened alone
// by name: the kind of GLO:MOVIMIENTO and GLO:TIPCOMPRA, GLO:CONTROL,
// GLO:CODIGO, BGLO:NUMCOMPRA, GLO:CODALMREC, GLO:TIPREG, the order and note,
// the bases and rates of the last header completed and the header in CPD:. The purchase window
// hands its own document to the windows it opens.
PurchaseInput publishedPurchase();
// The same window opened alone, on publishedPurchase(); not stored, CPD:
// gets the header as keyed.
void TotalCompras();
// "Detalle pago" of the document `doc` (its supplier's advances offered to
// an invoice or a received delivery note): the amount paid among advances,
// cash, cheque and card, in `doc.header`. True (and BGLO.GRABO1 1) when
// accepted.
bool paymentDetail(PurchaseInput& doc);
// The same window alone, on publishedPurchase(), answering in CPD:.
void DetallePagoCompras();
// "Actualizar precio": the three sale prices of the line's product (DET: and
// INV: buffers as the line form leaves them), kept in the line.
void CambioPrecio();
// "Datos de importación": the import costs of the line (DET: buffer, its
// product in INV:) in the local and a foreign currency, and the sale prices
// in both. BGLO.CANCELAR 1 when cancelled; otherwise BGLO.COSTOFINAL the
// final local cost.
void DatosImportacion();
// "Descripción ampliada" of the line being keyed (DET: buffer, its AMPLIADA
// record in AMP: or a cleared buffer), stored on "&Aceptar"; and the
// extended description of a stored line, shown only.
void DescripcionAmpliadaCompras();
void VerAmpliadaCompras();
// "Histórico de compras": the purchase invoices of the INV: buffer's product
// from the supplier GLO:CODIGO, oldest first.
void Ver_ComprasAnteriores();
// The responsible persons (VENDEDORES); the choice in VEN: and as both ends
// of GLO:CODVENDES..GLO:CODVENHAS.
void SeleccResponsable();
// The warehouses (ALMACEN); the choice in ALM: and GLO:CODALMREC, which a
// list left without one leaves empty.
void SelectDepostioCompra();

}  // namespace clinora::purchases
