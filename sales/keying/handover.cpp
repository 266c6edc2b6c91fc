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
    return {&totals::TotalFac, &totals::Totalfaccorto, [] {
                // The document window's own header and document, nothing totalled.
                return saving::save(saving::draftOf(saving::DocumentKind::HeldInvoice)).stored;
            }};
}

TotalsWindows setTotalsWindows(TotalsWindows windows) {
    TotalsWindows old = totalsWindows();
    totalsWindows() = std::move(windows);
    return old;
}

bool opensShortTotal(bool accessShortTotal, bool shiftEsc) { return accessShortTotal != shiftEsc; }

bool openTotalsWindow(bool shortTotal) {
    const TotalsWindows& tw = totalsWindows();
    if (currentMode() == Mode::Invoice && opensShortTotal(DCT.ACC_TOTALCORTO_FAC != 0, shortTotal))
        return tw.cash && tw.cash();
    return tw.full && tw.full();
}

bool storeHeldInvoice() {
    SGLO.FACESPERA = 1;
    const TotalsWindows& tw = totalsWindows();
    const bool held = tw.held && tw.held();
    SGLO.FACESPERA = 0;
    return held;
}

}  // namespace clinora::sales::keying
