#pragma once
// GLO: values the receivables windows hand to each other: one copy per
// process, named as the windows bind them. The GLO: and DCT: globals other
// modules read too are coremod's.
#include "core/dictionary/globals.hpp"

namespace clinora::receivables {

struct ReceivablesGlobals {
    // taxable bases of the invoice's three tax lines and of a debit note
    core::Dec17_2 BASEIMPONIBLE, BASEIMPONIBLER, BASEIMPONIBLEL, BASEIMPONIBLE1;
    core::CStr<20> CONTROLPAGAR;                          // GLO:CONTROLPAGAR: the document being marked
    core::CStr<31> CONTROLCOBRO;                          // GLO:CONTROLCOBRO: the one-document collection's document
    core::Dec15_2 TOTALANTICIPO;                          // GLO:TOTALANTICIPO: the customer's advances as shown
    core::Dec17_2 TOTALPAGO1, MONTOMANEJO, MONTOINTERES;  // invoices into bills
    core::Byte GIROSCREADOS = 0, GIROSRECHAZO = 0;
    core::Dec17_2 TOTDEBBC, TOTREBC, TOTSALBC, TOTANTIBC, SALDOCLIBC;  // second-currency totals
    core::Byte CREDITNOTEMODE = 0;  // read only by the collection window opened by name: 1 no means of payment
    // hand-over to and from the collection windows
    core::Byte GRABO = 0;                    // GLO:GRABO: 1 the window posted
    core::Byte NOTAESPECIAL = 0;             // GLO:NOTAESPECIAL: 1 an advance note
    core::Byte IMPGIR = 0;                   // GLO:IMPGIR: 1 advances were applied
    core::Long NUMEROPAGO = 0;               // GLO:NUMEROPAGO: the number the tab showed
    core::Long CONTARPAG = 0, CONTARNC = 0;  // GLO:CONTARPAG, GLO:CONTARNC: documents marked
    core::CStr<31> DES_OPERACIONES;          // DCT:DES_OPERACIONES: the classifier of the collection
    core::Byte LISTARESUMIDA = 0;            // the scheduler's list was rebuilt one row per customer
};

extern ReceivablesGlobals RGLO;

}  // namespace clinora::receivables
