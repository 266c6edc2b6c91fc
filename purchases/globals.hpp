#pragma once
// buymod's own globals: what the purchase window, its line form, the totals
// window, the payment detail and the posting hand each other. One copy per
// process, as every GLO: global.
#include "core/dictionary/globals.hpp"

namespace clinora::purchases {

struct PurchaseGlobals {
    core::CStr<21> NUMCOMPRA;                      // GLO:NUMCOMPRA: the supplier's document number
    core::Dec17_2 PORIMP, PORIMP2, PORIMP3;        // general rate, second and third tax
    core::Dec17_2 TOTALBASEIMPONIBEDET;            // base at the general rate
    core::Dec17_2 BASEIMPONIBLER, BASEIMPONIBLEL;  // bases at the reduced and third rate
    core::Dec17_2 PORIMPR, PORIMPL;                // the reduced and third rate
    core::Byte GRABO = 0;                          // GLO:GRABO: 1 the document was stored
    core::Byte GRABO1 = 0;                         // GLO:GRABO1: 1 the payment detail was accepted
    core::Byte IMPGIR = 0;                         // GLO:IMPGIR: 1 the supplier's advances were applied
    core::CStr<256> NROSNE;                        // DCT:NROSNE: the documents loaded into this one
    core::CStr<20> NUMCON;                         // GLO:NUMCON: the order loaded
    core::CStr<20> PEDIDOSCLI;                     // GLO:PEDIDOSCLI: the price request or customer order loaded
    core::Dec17_2 COSTOFINAL;                      // GLO:COSTOFINAL: the final local cost of an import
    core::Byte CANCELAR = 0;                       // GLO:CANCELAR: 1 the import data were cancelled
    core::Dec15_2 SALDOPORVENCER, SALDOVENCIDO, SALDOA30, SALDOA60, SALDOA90, SALDOA120, SALDOM120;
};
extern PurchaseGlobals BGLO;

}  // namespace clinora::purchases
