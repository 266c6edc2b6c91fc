/*
 * Hands a keyed sales document to one of three replaceable callbacks and clears its control once
 * the callback answers that it was stored. openTotalsWindow chooses between the full and the cash
 * callback, storeHeldInvoice takes the held one, and both go through handOver. The callbacks sit
 * in one static table shared by the whole program, which setTotalsWindows swaps. The KeyedDocument
 * setters keep the document's own customer, warehouse and control, while the customer forms
 * exchange their code with it through the shared GLO:CODIGO.
 */
#include "sales/keying/handover.hpp"

#include "core/dictionary/globals.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/ui/events.hpp"
#include "sales/globals.hpp"
#include "sales/keying/routines.hpp"
#include "sales/saving/saving.hpp"
#include "sales/totals/totals.hpp"

namespace clinora::sales::keying {

using namespace core;

namespace {

// Built from the defaults on first use; the reference lets setTotalsWindows replace the set in
// place.
TotalsWindows& totalsWindows() {
    static TotalsWindows w = defaultTotalsWindows();
    return w;
}

}  // namespace

TotalsWindows defaultTotalsWindows() {
    return {[](const saving::Document& d, core::CPDOCUML_Record& h) { return totals::TotalFacFor(d, h); },
            [](const saving::Document& d, core::CPDOCUML_Record& h) { return totals::TotalfaccortoFor(d, h); },
            [](const saving::Document& document, core::CPDOCUML_Record& header) {
                // The document window's own header and document, nothing totalled.
                saving::Document held = document;
                // The kind changes on a copy only, so the caller's document keeps the kind of its
                // mode.
                held.kind = saving::DocumentKind::HeldInvoice;
                const core::SaveResult r = saving::save(saving::draftOf(held, header));
                core::showFailure(r);
                return r.stored;
            }};
}

TotalsWindows setTotalsWindows(TotalsWindows windows) {
    TotalsWindows old = totalsWindows();
    totalsWindows() = std::move(windows);
    return old;
}

// With the access setting off, Shift+Esc opens the short window (false != true); with it on, plain
// Esc does (true != false) and Shift+Esc opens the full one.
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

namespace {

lines::DocumentKind lineKindOf(Mode m) {
    switch (m) {
    case Mode::Invoice: return lines::DocumentKind::Invoice;
    case Mode::DeliveryNote: return lines::DocumentKind::DeliveryNote;
    case Mode::Quote: return lines::DocumentKind::Quote;
    case Mode::Return: return lines::DocumentKind::Return;
    case Mode::Order: return lines::DocumentKind::CustomerOrder;
    }
    return lines::DocumentKind::Invoice;
}

}  // namespace

lines::LineContext KeyedDocument::lineContext() const {
    return {control, customer, warehouse, lineKindOf(mode), header.CODVEN.get(), priceLevel, kept.customerKind};
}

void KeyedDocument::setControl(const std::string& code) {
    // At the width its lines are stored under.
    const decltype(GLO.CONTROL) width(code);
    control = width.str();
}

void KeyedDocument::setCustomer(const std::string& code) { customer = rt::clipped(code); }

void KeyedDocument::clearCustomer() {
    setCustomer("");
    header.NOMBRE = "";
    header.RIF = "";
    header.NIT = "";
    header.DIRECCION = "";
    header.DIRECCION2 = "";
    header.TELEFCLIEV = "";
    credit = {};
}

void KeyedDocument::setWarehouse(const std::string& code) { warehouse = rt::clipped(code); }

void KeyedDocument::headerCopied(const lines::LineContext& copied) {
    customer = rt::clipped(copied.customer);
    warehouse = rt::clipped(copied.warehouse);
    priceLevel = std::uint8_t(copied.priceLevel);
    kept.customerKind = copied.customerKind;
}

void KeyedDocument::offerCustomer() const { GLO.CODIGO = customer; }

bool KeyedDocument::customerAnswered() {
    // GlobalResponse and GLO:CODIGO are shared, so ask right after the form closes, before another
    // window changes them. When the form was cancelled the customer stays as it was.
    const bool completed = ui::GlobalResponse == ui::RequestCompleted;
    if (completed) customer = rt::clipped(GLO.CODIGO.str());
    return completed;
}

namespace {

// An unset callback counts as not stored. The control is cleared only on success: a document that
// was refused keeps it, and with it the way to its lines.
saving::Totalled handOver(const TotalsWindows::Run& window, KeyedDocument& document) {
    // The totals window and the save it opens are handed the document.
    if (!window) return false;
    saving::Totalled answer = window(document, document.header);
    if (answer.stored) document.setControl("");
    return answer;
}

}  // namespace

saving::Totalled openTotalsWindow(bool shortTotal, KeyedDocument& document) {
    const TotalsWindows& tw = totalsWindows();
    const bool cash =
        document.kind == saving::DocumentKind::Invoice && opensShortTotal(DCT.ACC_TOTALCORTO_FAC != 0, shortTotal);
    // Read before the hand-over, because the callback gets the header by reference and may change
    // it.
    const std::string salesperson = rt::clipped(document.header.CODVEN.get());
    saving::Totalled answer = handOver(cash ? tw.cash : tw.full, document);
    if (answer.stored) document.storedBiller = salesperson;
    return answer;
}

bool storeHeldInvoice(KeyedDocument& document) {
    // The flag is up only while the held saver runs, and goes down whether or not it stored the
    // invoice.
    SGLO.FACESPERA = 1;
    const bool held = handOver(totalsWindows().held, document);
    SGLO.FACESPERA = 0;
    return held;
}

}  // namespace clinora::sales::keying
