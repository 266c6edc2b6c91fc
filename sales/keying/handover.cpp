#include "sales/keying/handover.hpp"

#include "core/dictionary/globals.hpp"
#include "sales/globals.hpp"
#include "sales/keying/routines.hpp"
#include "sales/saving/saving.hpp"
#include "sales/totals/totals.hpp"

namespace clinora::sales::keying {

using namespace core;

namespace {

TotalsWindows& totalsWindows() {
    static TotalsWindows w = defaultTotalsWindows();
    return w;
}

}  // namespace

TotalsWindows defaultTotalsWindows() {
    return {&totals::TotalFacFor, &totals::TotalfaccortoFor, [](const saving::Document& document) {
                // The document window's own header and document, nothing totalled.
                saving::Document held = document;
                held.kind = saving::DocumentKind::HeldInvoice;
                const saving::Result r = saving::save(saving::draftOf(held));
                core::showFailure(r);
                return r.stored;
            }};
}

TotalsWindows setTotalsWindows(TotalsWindows windows) {
    TotalsWindows old = totalsWindows();
    totalsWindows() = std::move(windows);
    return old;
}

bool opensShortTotal(bool accessShortTotal, bool shiftEsc) { return accessShortTotal != shiftEsc; }

saving::DocumentKind kindOf(Mode m) {
    switch (m) {
    case Mode::Invoice: return saving::DocumentKind::Invoice;
    case Mode::DeliveryNote: return saving::DocumentKind::DeliveryNote;
    case Mode::Quote: return saving::DocumentKind::Quote;
    case Mode::Return: return saving::DocumentKind::InvoiceReturn;
    case Mode::Order: return saving::DocumentKind::CustomerOrder;
    }
    return saving::DocumentKind::Invoice;
}

bool openTotalsWindow(bool shortTotal, const saving::Document& document) {
    const TotalsWindows& tw = totalsWindows();
    if (document.kind == saving::DocumentKind::Invoice && opensShortTotal(DCT.ACC_TOTALCORTO_FAC != 0, shortTotal))
        return tw.cash && tw.cash(document);
    return tw.full && tw.full(document);
}

bool storeHeldInvoice(const saving::Document& document) {
    SGLO.FACESPERA = 1;
    const TotalsWindows& tw = totalsWindows();
    const bool held = tw.held && tw.held(document);
    SGLO.FACESPERA = 0;
    return held;
}

}  // namespace clinora::sales::keying
