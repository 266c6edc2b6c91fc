#pragma once
// The totals windows of a keyed sales document: the full one and the
// cash-only one, with the payment detail and the credit-limit window they
// open. The caller hands over the document it totals (its kind, its control
// with the lines stored, its customer and warehouse; the header in CPD:), the
// line totals in the hand-over globals and GLO:GRABO = 0; the window hands
// the saver a draft of the document and GLO:GRABO is 1 afterwards when it
// was stored.
#include <functional>

#include "core/dictionary/globals.hpp"
#include "sales/globals.hpp"
#include "sales/saving/saving.hpp"

namespace clinora::sales::totals {

// "Totalizar" (TotalFac) and its cash-only variant (Totalfaccorto) over the
// `document` the caller hands them (its header in the CPD: buffer): true
// when the window stored it (as a sale or as a held invoice).
bool TotalFacFor(const saving::Document& document);
bool TotalfaccortoFor(const saving::Document& document);
// The payment detail of the totals windows and of the return windows, over
// the `document` they total; the invoice's answers what the document keeps
// after it (the bills' terms of the financing window it opened).
saving::WindowKept DetallePagoFAC(const saving::Document& document);
void DetallePago(const saving::Document& document);
void Limite(const saving::Document& document);  // the credit-limit window of its customer

// What the windows call outside this folder; tests put their own in to
// observe the hand-over. Each returns the one it replaced.
using Saver = std::function<core::SaveResult(const saving::Draft&)>;  // saving::save
Saver setSaver(Saver saver);
using Financing = std::function<void()>;  // Giros_Win
Financing setFinancing(Financing financing);

}  // namespace clinora::sales::totals
