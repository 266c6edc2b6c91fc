#pragma once
// The totals windows of a keyed sales document: the full one and the
// cash-only one, with the payment detail and the credit-limit window they
// open. The caller sets the hand-over globals (GLO:MOVIMIENTO, GLO:TIPSALIDA,
// GLO:CODIGO, GLO:CONTROL with the lines stored, the line totals) and
// GLO:GRABO = 0; GLO:GRABO is 1 afterwards when the document was stored.
#include <functional>

#include "core/dictionary/globals.hpp"
#include "sales/globals.hpp"

namespace clinora::sales::totals {

// "Totalizar" and its cash-only variant: true when the window stored the
// document (as a sale or as a held invoice).
bool TotalFac();
bool Totalfaccorto();
void DetallePagoFAC();  // the payment detail of the totals windows
void DetallePago();     // the payment detail of the return windows
void Limite();          // the credit-limit window

// What the windows call outside this folder; tests replace them. Each saver
// returns as the saving:: one it stands for; financing is Giros_Win.
struct Calls {
    std::function<int()> invoice{}, deliveryNote{}, quote{}, customerOrder{}, invoiceReturn{}, heldInvoice{};
    std::function<void()> financing{};
};
// Sets the calls (an empty member keeps the default) and returns the old ones.
Calls setCalls(Calls calls);

}  // namespace clinora::sales::totals
