#pragma once
// The windows of the payables module. Each runs on the calling thread and
// returns when it closes.
#include <string>
#include <vector>

#include "payables/saving/saving.hpp"

namespace clinora::payables {

// The account window of one supplier ("Cuentas por pagar").
int CuentasporPagar();

// "Saldos otra moneda": the account window's five totals in the second
// currency (PGLO.TOTDEBBC...).
void Saldos_CXP_BC();

// The amount to pay of the document `control` (by name:
// PGLO.SelectedDocumentControl).
int PagarDetalleCxP_FrmFor(const std::string& control);
int PagarDetalleCxP_Frm();

// The payment windows are handed the supplier whose documents they pay; each
// opened alone, by name, takes the one in GLO:TIPREG and GLO:CODIGO. After a
// posting the party is left there, where the print formats read it.

// Payment of the one marked document `document` (by name:
// PGLO.DocumentToPayControl).
int totalpagoCxP_UNOFor(const Party& supplier, const std::string& document);
int totalpagoCxP_UNO();
// The same window collecting `amount` of `customer`'s document `document`
// ("Totalizar pago factura" of the receivables):
// the customer's credits and advance notes, no bank movement.
// `leftBack`: set when the user left backwards from the VAT withheld or the
// amount, with nothing posted.
int collectOneDocument(const Party& customer, const std::string& document, const Decimal& amount,
                       bool* leftBack = nullptr);
// What the account window marked, handed to the payment window it opens:
// the total to pay (by name GLO:TOTALPAGO), the marked documents' taxable
// base (by name PGLO.BASEIMPONIBLE) and `debitNote`, the means of payment
// hidden while the account opens its debit note (by name PGLO.DebitNoteMode 1).
struct MarkedTotals {
    Decimal total;
    Decimal base;
    bool debitNote = false;
};

// Payment of every marked document, or with `advanceNote` the
// advance-payment debit note (by name: GLO:NOTAESPECIAL 1).
int totalpagoCxP_VARIOSFor(const Party& supplier, bool advanceNote, const MarkedTotals& marked);
int totalpagoCxP_VARIOS();
// The older payment window of the marked documents of GLO:CODIGO (no
// caller in the system): one marked document with its withholdings and
// advances, several as one payment, or with GLO:NOTAESPECIAL the advance
// note; each takes the purchase's fiscal control number.
int X_totalpagoCxPANTERIOR();
inline int X_TOTALPAGOCXPANTERIOR() { return X_totalpagoCxPANTERIOR(); }
// Debit note against the one marked document `document`, `total` marked
// (by name: PGLO.DocumentToPayControl, GLO:TOTALPAGO).
int totalpagoCxPconNotaDebitoFor(const Party& supplier, const std::string& document, const Decimal& total);
int totalpagoCxPconNotaDebito();

// The older debit-note window: one note per marked document with the
// operation's tax, numbered as typed (no caller in the system).
void X_totalpagoCxPconNotaDebitoANTERIOR();
inline void X_TOTALPAGOCXPCONNOTADEBITOANTERIOR() { X_totalpagoCxPconNotaDebitoANTERIOR(); }

// The document classifier typed in `value`: kept when blank or a known
// operation type (unless `pick`), else chosen from the operation types.
// False when the list was cancelled (`value` unchanged).
bool takeClassifier(std::string& value, bool pick);

// The descriptions, classifier and fiscal control number of the document
// in CPD (request 2 change, 6 view), for a user with DCT:MODIFDESCXP.
int CambiaDescripcionCxP_FRM();

// Offers to print a withholding receipt ("N/DxIMP", "N/DxRET") or, for a
// reprint, a debit note ("N/DxFAC") with its format; `repeat` asks again
// after each print (the receipts after a payment). True when printed.
bool offerDocumentPrint(const std::string& kind, const std::string& control, bool repeat);

// After a posting with a cheque: the bank movement through the bank
// movement window (which saves it the one way every movement is saved) and
// the cheque print. `pendingControl` is the payment whose pending bank
// movement is cleared once it is recorded (empty: none).
void bankMovementAndCheque(const PaymentParts& parts, core::Long date, const std::string& chequeConcept,
                           const std::string& pendingControl);

// "Opciones para programador de pago": the payment scheduler's options;
// with " Desea Iniciar los datos" the suppliers' rows of the work list are
// built again. The response.
int Pedir_Datos();
inline int PEDIR_DATOS() { return Pedir_Datos(); }
// "Programador de pagos": the options, then the suppliers' open invoices
// marked with the amount to pay.
void Programador_de_Pagos();
inline void PROGRAMADOR_DE_PAGOS() { Programador_de_Pagos(); }
// Whether an invoice `days` overdue falls in the options' age range: 0 not
// due, 1 to 4 overdue less than 30, 60, 90 or 120 days, 5 from 120 days on.
bool takesPaymentAge(int range, long days);

// The bill form: the due date (not before `issued`) and the amount (not 0)
// of bills[at]; Up and Down on the due date move to the neighbouring bill
// in number order, past either end the form closes. True when a bill was
// changed.
struct BillFormNames {
    std::string procedure = "UpdateGiros";
    std::string title = "Actualizando giros o letra de cambio";
    std::string amountTip = "Monto del Giro o letra de cambio.";
};
bool UpdateGiros(std::vector<Bill>& bills, std::size_t at, core::Long issued, const BillFormNames& names = {});

}  // namespace clinora::payables
