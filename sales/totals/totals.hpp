#pragma once
// The totals windows of a keyed sales document: the full one and the
// cash-only one, with the payment detail and the credit-limit window they
// open. The caller sets the hand-over globals (GLO:MOVIMIENTO, GLO:TIPSALIDA,
// GLO:CODIGO, GLO:CONTROL with the lines stored, the line totals) and
// GLO:GRABO = 0; GLO:GRABO is 1 afterwards when the document was stored.
#include <functional>

#include "core/dictionary/globals.hpp"

namespace clinora::sales::totals {

void TotalFac();        // "Totalizar"
void Totalfaccorto();   // the cash-only variant
void DetallePagoFAC();  // the payment detail of the totals windows
void DetallePago();     // the payment detail of the return windows
void Limite();          // the credit-limit window

// GLO: globals of the totals windows, their callers and the savers (one copy
// per process). The line totals come in; the results go back.
struct TotalsGlobals {
    // In: set by the document form before the call.
    core::Dec17_2 MONTOBRUTO;                                                 // GLO:MONTOBRUTO
    core::Dec17_2 TOTALBASEIMPONIBEDET, TOTALBASEIMPONIBERDET, TOTALBASEIMPONIBELDET;  // the three bases
    core::Dec17_2 PORIMP2, PORIMP3, MONTOIMP2, MONTOIMP3;                    // second and third tax
    core::Dec17_2 LIMITECRE, SALDOCLI;  // the customer's credit limit and balance
    core::Byte PERCREDITO = 0;          // GLO:PERCREDITO: the customer may buy on credit
    core::Byte FACTURAMEDICA = 0;       // GLO:FACTURAMEDICA: called by the medical invoice form
    // Out and in between.
    core::Byte GRABO = 0;               // GLO:GRABO: 1 the document was stored
    core::Byte GRABO1 = 0;              // GLO:GRABO1: 1 the payment detail was accepted
    core::Byte FACESPERA = 0;           // GLO:FACESPERA: the invoice is being held
    core::Byte CANCOPIAS = 0;           // GLO:CANCOPIAS: copies to print
    core::Long NUMFAC = 0;              // GLO:NUMFAC
    core::CStr<16> CODCLIEADIC;         // GLO:CODCLIEADIC
    core::CStr<31> OPERACIONES;         // GLO:OPERACIONES: the classifier the savers store
    core::Dec17_2 ESTATRAN;             // GLO:ESTATRAN: the credit part shown by Limite
    core::Dec17_2 MONTOPACIENTE;        // GLO:MONTOPACIENTE
    core::Dec<13, 2> TOTALVENTA;        // GLO:TOTALVENTA
    core::CStr<20> CLIENTEVENTA, NUMEROVENTA;  // GLO:CLIENTEVENTA, GLO:NUMEROVENTA
    core::CStr<11> TIPO;                // GLO:TIPO: "CONTADO" or "CREDITO" (the invoice saver)
    core::CStr<20> CONTROLPARAFISCAL;   // DCT:CONTROLPARAFISCAL (the invoice saver, fiscal stations)
    core::Dec17_2 EFECAJA;              // GLO:EFECAJA, with coremod's cash-box hand-over
    // The payment detail and the financing window.
    core::Dec17_2 BASERETPAGO;          // GLO:BASERETPAGO: the income-tax withholding base
    core::Dec17_2 TOTALPAGO, MONTOMANEJO, MONTOINTERES;  // GLO:TOTALPAGO, GLO:MONTOMANEJO, GLO:MONTOINTERES
    core::Byte GRABOGIROS = 0;          // GLO:GRABOGIROS: the bills were accepted
    core::Byte IMPGIR = 0;              // GLO:IMPGIR: the advances are being applied
    core::CStr<16> VENDEDOR;            // GLO:VENDEDOR, cleared for the financing window
    // 1 while the cash-only window calls the invoice saver: its save leaves
    // out what that window does not offer (advances, withholdings, bills).
    core::Byte CASHONLY = 0;
};
extern TotalsGlobals TGLO;

// What the windows call outside this folder; tests replace them. Each saver
// returns as the saving:: one it stands for; financing is Giros_Win.
struct Calls {
    std::function<int()> invoice, deliveryNote, quote, customerOrder, invoiceReturn, heldInvoice;
    std::function<void()> financing;
};
// Sets the calls (an empty member keeps the default) and returns the old ones.
Calls setCalls(Calls calls);

}  // namespace clinora::sales::totals
