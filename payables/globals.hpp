#pragma once
// GLO: values and hand-over values only the payables module uses: one copy
// per process, shared by the payables window, the amount form and the
// payment windows.
#include "core/dictionary/globals.hpp"

namespace clinora::payables {

struct PayablesGlobals {
    // GLO:BASEIMPONIBLE..L: the invoice tab's three bases; in the payment
    // tabs GLO:BASEIMPONIBLE is the taxable base of the marked amounts.
    core::Dec17_2 BASEIMPONIBLE, BASEIMPONIBLER, BASEIMPONIBLEL;
    core::Dec17_2 BASEIMPONIBLE1;            // GLO:BASEIMPONIBLE1: the credit-note tab's base
    core::Byte CONTARPAG = 0;                // GLO:CONTARPAG: marked documents of the payment list
    core::Byte CONTARNC = 0;                 // GLO:CONTARNC: marked documents of the debit-note list
    core::CStr<16> NUMRECIBO;                // GLO:NUMRECIBO: receipt number of a payment
    core::Long NUMEROPAGO = 0;               // GLO:NUMEROPAGO
    core::Byte NOTAESPECIAL = 0;             // GLO:NOTAESPECIAL: 1 for the advance-payment debit note
    core::Byte GRABO = 0;                    // GLO:GRABO: 1 when the called window posted
    core::Byte IMPGIR = 0;                   // GLO:IMPGIR: 1 when the older window applies the advances
    core::Dec15_2 MTOANTICIPOMSG;            // GLO:MTOANTICIPOMSG: the supplier's advances, shown
    core::CStr<31> DES_OPERACIONES;          // DCT:DES_OPERACIONES: classifier chosen in a payment window
    core::CStr<31> DocumentToPayControl;     // the one document handed to a one-document window
    core::CStr<20> SelectedDocumentControl;  // the row handed to the amount form
    core::CStr<20> ChequeDocumentControl;    // the payment that carries a cheque
    core::Byte DebitNoteMode = 0;            // 1 while the debit-note window is called
    core::Dec17_2 DocumentTaxBase;           // the base of the last document marked, for the by-name debit note
    // The account window's five totals in the second currency.
    core::Dec17_2 TOTDEBBC, TOTREBC, TOTSALBC, TOTANTIBC, SALDOCLIBC;
};

extern PayablesGlobals PGLO;

}  // namespace clinora::payables
