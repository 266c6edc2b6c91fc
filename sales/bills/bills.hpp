#pragma once
// Bills of exchange: the financing window of the payment detail and the
// posting of the accepted bills with their invoice.
#include "core/dictionary/globals.hpp"

namespace clinora::sales::bills {

// The values of the bills, one copy per process: what the payment detail
// hands the window, what the window leaves for the posting.
struct BillsGlobals {
    core::Long NUMGIR = 0;           // GLO:NUMGIR, number of bills (0 to 99)
    core::CStr<41> DESCRIPGIR;       // GLO:DESCRIPGIR
    core::Long FECHA = 0;            // GLO:FECHA, issue date of the bills
    core::Long DIASGIR = 0;          // GLO:DIASGIR, days between due dates
    core::Long FECVEN = 0;           // GLO:FECVEN, first due date
    core::CStr<16> VENDEDOR;         // GLO:VENDEDOR, the collector
    core::Dec17_2 MONTOMANEJO;       // GLO:MONTOMANEJO, handling charge
    core::Dec17_2 MONTOINTERES;      // GLO:MONTOINTERES, interest charge
    core::Dec17_2 TOTALPAGO;         // GLO:TOTALPAGO, the global amount shared by the bills
    core::Byte GRABOGIROS = 0;       // GLO:GRABOGIROS, 1 when the user accepted the bills
    core::Byte IMPGIR = 0;           // GLO:IMPGIR
    core::Byte COMISV = 0;           // GLO:COMISV
    core::CStr<11> NUMCOMPRA;        // GLO:NUMCOMPRA, the bill handed to the bill form
    core::CStr<31> NUMFAC;           // GLO:NUMFAC, the invoice number named in the description
    core::CStr<20> CONTROLGIR;       // DCT:CONTROLGIR, control number of the financed invoice
    // DCT:NROAUTORIZA, DCT:FECHAAUTORIZA, DCT:NROPTOEMISION: the station's
    // printing authorisation, copied onto every bill.
    core::CStr<21> NROAUTORIZA;
    core::Long FECHAAUTORIZA = 0;
    core::CStr<21> NROPTOEMISION;
};
extern BillsGlobals BGLO;

// "Emisión giros o letras": the bills of the amount in CPD:MONTOGIROS into
// TEMPGIROS. The caller sets TOTALPAGO, MONTOMANEJO, MONTOINTERES to 0,
// VENDEDOR empty and GRABOGIROS 0; GRABOGIROS is 1 when accepted.
void Giros_Win();
// "Detalle giro": due date and amount of the bill BGLO.NUMCOMPRA (change
// requests only; insert and delete are refused).
void UpdateGiros();
// The bills in TEMPGIROS stored for the invoice DCT:CONTROLGIR of customer
// GLO:CODIGO as "GIRO" documents, each added to the customer's debits, inside
// the saver's transaction. 0 or the runtime error (the saver rolls back).
int postBills();

}  // namespace clinora::sales::bills
