// The line commands of the sales document windows over their list, the
// line totals and the hand-over to the totals windows.
#include <string>

#include "core/dictionary/globals.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/render.hpp"
#include "sales/globals.hpp"
#include "sales/keying/document_window.hpp"
#include "sales/keying/handover.hpp"
#include "sales/lines/line_store.hpp"

namespace clinora::sales::keying {

using namespace core;
namespace level = ui::level;

// The sums go to a local first: when the read fails, totals_, the header and the screen keep the
// previous figures.
void SalesDocumentWindow::refreshTotals() {
    ui::BusyWhile busy;  // every line of the document, not the page
    const LineTotals t = sumLines(doc_.control, rates_[0], rates_[1], rates_[2], automaticServiceCode());
    if (t.readFailed) return;
    totals_ = t;
    showLineTotals(doc_.header, t, vatByRate());
    showTotals(t);
}

int SalesDocumentWindow::addLines() {
    Update();
    if (noCustomer()) {
        Select(header_.code);
        return level::Notify;
    }
    // The callback refreshes totals_ and gives the loop the current count of lines. A true answer
    // means the totals were asked for from the form, and the swap flag at "1" then asks for the
    // short window.
    if (commands_->insertLoop([this] {
            refreshTotals();
            return totals_.lines;
        }))
        return totalize(lines::ShortTotalsSwap == "1");
    return afterLineForm();
}

int SalesDocumentWindow::afterLineForm() {
    Update();
    header_.readWarehouse(doc_.warehouse);
    refreshTotals();
    Reset(true);
    Select(header_.list);
    return level::Notify;
}

int SalesDocumentWindow::changeLine() {
    // The lock is tested first, so the line form does not open on a document that is only viewed.
    if (linesLocked() || !commands_->change()) return level::Notify;
    return afterLineForm();
}

int SalesDocumentWindow::deleteLine() {
    if (linesLocked() || !commands_->remove(doc_.control, [this] {
            refreshTotals();
            return totals_.lines;
        }))
        return level::Notify;
    lineDeleted();
    return afterLineForm();
}

int SalesDocumentWindow::afterRefusal() {
    Select(header_.list);
    return level::Notify;
}

void SalesDocumentWindow::prepareHeader(bool onGross) {
    doc_.sums = prepareHeaderTotals(doc_.header, totals_, onGross ? totals_.gross : totals_.baseA, DCT.FECHAPROCESO);
}

// totals_ is worked again before the checks, because the refusal, the count of lines and the sign
// of the gross are all judged from it.
int SalesDocumentWindow::totalize(bool shortTotal) {
    Update();
    refreshTotals();
    totalling();
    if (refusedForTotals(false)) return afterRefusal();
    SGLO.FACESPERA = 0;
    const Mode m = mode();
    if (warnsOfStock(m) && DCT.ADVEXISTENCIAS == 1) warnStockShortage(doc_.control);
    beforeTotals();
    if (totals_.lines == 0) {
        Select(header_.code);
        return level::Notify;
    }
    const bool deliveryNote = m == Mode::DeliveryNote;
    // An invoice with lines but a gross of 0.00 stops here and asks whether to drop it; an order
    // or a delivery note with the same gross goes on to the totals.
    if (!deliveryNote && !(totals_.gross.sign() > 0) && m != Mode::Order) {
        if (ui::Confirm("Desea Ud. anular la carga de esta transacción ?")) {
            documentAbandoned();
            Select(header_.code);
        } else {
            Select(header_.list);
        }
        return level::Notify;
    }
    prepareHeader(deliveryNote);
    handingOver(deliveryNote);
    if (!deliveryNote) SGLO.CONTROLPARAFISCAL = "";
    if (vat_.offer(doc_.control, totals_.baseA, rates_[0], rates_[1], rates_[2])) {
        // The bases and every header amount follow the lines at their new rate.
        brw_->ResetFromTop();
        refreshTotals();
        prepareHeader(deliveryNote);
    }
    // A copy of the number, so that stored or undo gets the document that was totalled, whatever
    // the totals window leaves in doc_.
    const std::string pending = doc_.control;
    const saving::Totalled answer = openTotalsWindow(shortTotal, doc_);
    totalsWindowClosed();
    if (answer.stored) {
        // The fiscal print of the stored invoice names the reduction: it is
        // forgotten only after it.
        const int next = stored(pending, answer);
        vat_.clear();
        return next;
    }
    // The VAT reduction is undone before refreshTotals sums the lines; in the other order the
    // header and the screen would keep the reduced figures.
    vat_.undo(pending);
    restoreHeaderTotals(doc_.header, doc_.sums, answer);
    brw_->ResetFromTop();
    refreshTotals();
    Reset(true);
    Select(header_.list);
    return level::Notify;
}

}  // namespace clinora::sales::keying
