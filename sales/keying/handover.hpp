#pragma once
// The hand-over of a keyed sales document to the totals windows that store
// it: the header totals are in the thread's CPD: buffer and the lines stored
// under the document's control; the window in use says whether it stored it.
#include <functional>

#include "sales/keying/routines.hpp"
#include "sales/saving/saving.hpp"

namespace clinora::sales::keying {

// The totals windows a document window opens ("Totalizar": sales::totals::
// TotalFacFor, and TotalfaccortoFor for the short total) and the held-invoice
// saver; each is handed the document window's document and answers whether
// it was stored. Tests put their own in to observe the hand-over.
struct TotalsWindows {
    using Run = std::function<bool(const saving::Document&)>;
    Run full;  // TotalFac
    Run cash;  // Totalfaccorto
    Run held;  // the held-invoice saver
};
TotalsWindows setTotalsWindows(TotalsWindows windows);
// The defaults: the totals windows and the held-invoice saver of the sales module.
TotalsWindows defaultTotalsWindows();

// The kind stored of a document keyed in mode `m`.
saving::DocumentKind kindOf(Mode m);

// "Totalizar": the totals window in use for the open `document`, the short
// one for an invoice when opensShortTotal says so. True when it stored the
// document.
bool openTotalsWindow(bool shortTotal, const saving::Document& document);
// "&Guardar": the open `document` stored as a held invoice through the
// held-invoice saver in use. True when stored.
bool storeHeldInvoice(const saving::Document& document);

// Which totals window "Totalizar" opens for an invoice: DCT:ACC_TOTALCORTO_FAC
// swaps the meaning of Esc (short = false) and Shift+Esc (short = true).
// True: the short, cash-only window.
bool opensShortTotal(bool accessShortTotal, bool shiftEsc);

}  // namespace clinora::sales::keying
