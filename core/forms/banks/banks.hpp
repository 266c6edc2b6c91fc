#pragma once
// The bank side's shared windows: cost centres, payees, accounting accounts,
// the bank and payment-instrument pickers, the accounting line of a bank
// movement and the bank movement of a payment. Each is a window procedure:
// it takes GlobalRequest, runs its window until it closes and returns the
// response it leaves in GlobalResponse (1 completed, 2 cancelled); its result
// is the record left in the buffer of the file it lists.
namespace clinora::core {

// Cost centres (CENTROSCOSTOS): the list, pick with request 4; its form.
int CentrosCosto_Brw();
int CentrosCosto_FRM();

// Payees (BENEFICIARIOS): the list with its form; the pick list filtered by
// the name pattern in GLO:CAMPOINFO (when GLO:SELINFO is "N"), maintained in
// place; the form.
int Beneficiarios_Brw();
int SelecBeneficiario();
int Beneficiarios_Update();

// Accounting accounts (CUENTAS). Every list loads GLO:RUTACONTAB and
// GLO:RUTADATOSCONTAB from the parameters when it opens.
int Cuentas_Brw();
int Cuentas_Bancos_Brw();
int SelectCuentas();
// The accounting package's two folders from the company parameters into
// GLO:RUTACONTAB and GLO:RUTADATOSCONTAB (both emptied without the record);
// both set means the system is linked to the package.
void loadAccountingFolders();
bool linkedToAccounting();
int Cuentas_Frm();
int CuentasSelect_Frm();

// Bank and payment-instrument pickers; the choice is left in the buffer of
// the file each lists (BAN, ABAN1, ABAN2, TAR, ATAR1, ATRA2).
int SeleccBanco();
int SeleccBancoInterno();
int SeleccBancoInstru1();
int SeleccBancoInstru2();
int SeleccTarjeta();
int SeleccInstrumento1();
int SeleccInstrumento2();

// One accounting line (CONBANCO) of the bank movement being entered; keeps
// GLO:LINEA and GLO:DIFERENCIAS in step with the caller.
int Act_Cuentas1();

// The bank movement of a payment (MOVBANCO with its lines); takes the
// cheque-payment globals when GLO:PAGOCHEQUE is 1.
int MovBancoPagos();

}  // namespace clinora::core
