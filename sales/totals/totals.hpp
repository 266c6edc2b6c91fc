#pragma once
// The totals windows of a keyed sales document: the full one and the
// cash-only one, with the payment detail and the credit-limit window they
// open. The caller sets the hand-over globals (GLO:MOVIMIENTO, GLO:TIPSALIDA,
// GLO:CODIGO, GLO:CONTROL with the lines stored, the line totals) and
// GLO:GRABO = 0; GLO:GRABO is 1 afterwards when the document was stored.
namespace clinora::sales::totals {

void TotalFac();        // "Totalizar"
void Totalfaccorto();   // the cash-only variant
void DetallePagoFAC();  // the payment detail of the totals windows
void DetallePago();     // the payment detail of the return windows
void Limite();          // the credit-limit window

}  // namespace clinora::sales::totals
