#pragma once
// The windows of the payables module. Each runs on the calling thread and
// returns when it closes.
#include <string>

#include "payables/posting.hpp"

namespace clinora::payables {

// The account window of one supplier ("Cuentas por pagar").
int CuentasporPagar();

// The amount to pay of the document PGLO.SelectedDocumentControl.
int PagarDetalleCxP_Frm();

// Payment of the one marked document (PGLO.DocumentToPayControl).
int totalpagoCxP_UNO();
// Payment of every marked document, or with GLO:NOTAESPECIAL the
// advance-payment debit note.
int totalpagoCxP_VARIOS();
// Debit note against the one marked document.
int totalpagoCxPconNotaDebito();

// After a posting with a cheque: the bank movement through the bank
// movement window (which saves it the one way every movement is saved) and
// the cheque print. `pendingControl` is the payment whose pending bank
// movement is cleared once it is recorded (empty: none).
void bankMovementAndCheque(const PaymentParts& parts, core::Long date, const std::string& chequeConcept,
                           const std::string& pendingControl);

}  // namespace clinora::payables
