#pragma once
// Cash-box lines of a sale, a return or a collection. The caller fills the
// cash-box globals (DCT:IDCAJERO, GLO:REFCAJA, GLO:FECCAJA, GLO:MONTOCAJA,
// DCT:TIPTRANCAJA, DCT:NUMDOCCAJA, DCT:CODIGOCAJA, DCT:DESCRIP1CAJA and, for
// an instrument, GLO:TIPOCAJA, GLO:CHETARCAJA, GLO:BANCOCAJA, GLO:TARCAJA,
// DCT:OTRAPLAZA) and calls once per payment part. The globals are left as
// they are.
//
// Both write inside the caller's transaction on the data folder when there
// is one (else in one of their own, so header and line go in together) and
// return 0 or the runtime error of the write that failed; a failure is never
// passed over, so the saver can roll its document back. They leave the
// line in the CAJAM buffer and the header in the CAJAH buffer.
namespace clinora::core {

// A cash line: TIPOCOBRO 0, no cheque, bank or card.
int ACTUALIZAEFECTIVOCAJA();

// A cheque, card or other instrument line.
int ACTUALIZACHETARCAJA();

}  // namespace clinora::core
