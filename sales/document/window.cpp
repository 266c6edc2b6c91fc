// The general sales document window: its construction, its own events and
// keys over the shared ones, the user's rights on the commands, the product
// panel, and the procedure that runs it.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/info/common.hpp"
#include "core/shared/station_rates.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/locale.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/progress.hpp"
#include "sales/document/document.hpp"
#include "sales/document/document_window.hpp"
#include "sales/document/info_panel.hpp"
#include "sales/document/shared.hpp"
#include "sales/fiscalprint/fiscalprint.hpp"
#include "sales/keying/document_window.hpp"
#include "sales/keying/handover.hpp"
#include "sales/lines/line_form.hpp"
#include "sales/lines/line_store.hpp"

namespace clinora::sales::document {

using namespace core;
using namespace keying;
using rt::clipped;
namespace key = ui::key;
namespace level = ui::level;

// The controls are declared before attachLines connects the list to its lines. The totals panel is
// bound to the window's own products_ and services_, so a change to either reaches the panel
// without passing through TotalsPanel::show.
DocumentWindow::DocumentWindow() : SalesDocumentWindow("FacturacionconINFO_Form") {
    declareHeader();
    declareList();
    totalsPanel_.declare(window, products_, services_);
    declareCommands();
    attachLines();
    refreshesOnReturn_ = false;
    selectsCodeOnClose_ = true;
}

int DocumentWindow::TakeEvent() {
    // The base class goes first so that the highlight has already moved when the product is read.
    // With the panel off, no product is looked up.
    const int rc = BrowseWindow::TakeEvent();
    // The panel follows the highlighted line.
    if (panel_.on() && Field() == header_.list) showHighlightedProduct();
    return rc;
}

int DocumentWindow::TakeNewSelection() {
    // Another tab of commands sends the user back to keying, or to the
    // customer still to be named; the code already focused is not entered again.
    if (Field() == commandSheet_) {
        const int to = noCustomer() ? header_.code : header_.list;
        if (window.focus() != to) Select(to);
        return level::Notify;
    }
    return SalesDocumentWindow::TakeNewSelection();
}

// --- opening, closing, the window's own events -----------------------------

void DocumentWindow::opening() {
    // A document this station left unsaved (a crash, a power cut) goes first.
    dropLeftDocument();
    // Both flags are globals that outlive any one window, so they are zeroed at each opening
    // rather than taken as left.
    lines::MedicalInvoicing = 0;
    SGLO.FACTURAMEDICA = 0;
    readRates();
}

void DocumentWindow::opened(bool) {
    // Kept in a member before applyRights runs, because applyRights uses it to show the
    // receivables button again for each new document.
    receivablesRight_ = SEC.ACCCXC != 0;
    window.props().title = showKind();
    applyRights();
    const Mode m = mode();
    // The printer is queried only with the fiscal setting at 1 and for these three kinds of
    // document. The wait window belongs to this block and goes away with it.
    if (GLO.IMPFISCAL == 1 && (m == Mode::Invoice || m == Mode::DeliveryNote || m == Mode::Return)) {
        ui::ProgressWindow wait;
        wait.open("Un momento por favor verificando configuración fiscal...");
        fiscalprint::queryFiscalStatus(doc_.kind);
    }
}

void DocumentWindow::closing() {
    noteOpenDocument("");
    SGLO.FACDEV = "";
}

int DocumentWindow::selected(int f) {
    if (f == header_.salesperson) return salespersonSelected();
    if (f == header_.warehouse) return warehouseSelected();
    if (f == header_.priceGroup) return priceSelected();
    // Each of these three checks guards the field before it: the fiscal id needs a name, the
    // address a fiscal id, and the second address line a first one. A refusal sends the focus back
    // to the empty field. The fiscal id is demanded only if this buyer uses one.
    if (f == buyer_.fiscalId() && buyer_.on() && clipped(doc_.header.NOMBRE.get()).empty())
        return refuse("No se permite el nombre del cliente en blanco.", buyer_.name());
    if (f == buyer_.address() && buyer_.on() && clipped(doc_.header.RIF.get()).empty() && buyer_.idFiscal())
        return refuse("No se ha indicado el indentificador fiscal.", buyer_.fiscalId());
    if (f == buyer_.address2() && buyer_.on() && clipped(doc_.header.DIRECCION.get()).empty())
        return refuse("No se ha indicado la dirección fiscal.", buyer_.address());
    return Unhandled;
}

int DocumentWindow::accepted(int f) {
    if (f == addCustomer_) return addCustomer(false);
    if (f == buyer_.name()) {
        customerSettled_ = true;
        // Goes past the fiscal id when the buyer does not use one.
        Select(buyer_.idFiscal() ? buyer_.fiscalId() : buyer_.address());
        return level::Notify;
    }
    if (f == buyer_.phones()) return casualDone();
    if (f == claim_ || f == claimList_) return lookUpClaim(f == claimList_);
    if (f == orders_) return importFrom(Source::Order);
    if (f == deliveryNotes_) return importFrom(Source::DeliveryNote);
    if (f == invoices_) return importFrom(Source::Invoice);
    if (f == info_) return toggleInfo();
    if (f == automatic_) {
        Update();
        // The service is worked out from the amounts on screen: products, services, the VAT at
        // rate A and the total. The list goes to its end only when a line was added, but the focus
        // returns to it either way.
        if (!noCustomer() &&
            addAutomaticService({products_, services_, totalsPanel_.tax(0), totalsPanel_.total()}, doc_.lineContext()))
            brw_->ResetFromBottom();
        return backToList();
    }
    return Unhandled;
}

bool DocumentWindow::shortTotalPressed() const { return lines::ShortTotalsSwap == "1"; }

bool DocumentWindow::customerFree() const { return DCT.ACTCLIENTE == 1; }

int DocumentWindow::keyFirst(int f, int k) {
    // The swap lasts for one key: a new key clears it, except F11 pressed outside the list. This
    // must come before the Shift+Esc test below, which sets it again for an invoice, or that
    // setting would be lost at once.
    if (f == header_.list || k != key::F11) lines::ShortTotalsSwap = "0";
    const Mode m = mode();
    if (f == header_.list && k == key::shift(key::ESC) && m == Mode::Invoice) lines::ShortTotalsSwap = "1";
    if (f == header_.priceGroup && k == key::DOWN) autoInsertDone_ = false;
    if (k == key::F6) return m == Mode::Invoice && DCT.FACNE == 0 ? press(deliveryNotes_) : level::Notify;
    return Unhandled;
}

int DocumentWindow::fieldKey(int f, int k) {
    if (f == header_.code && (k == key::INSERT || k == key::ctrl(key::INSERT)) && DCT.CREACLIENTE == 1)
        return addCustomer(k == key::ctrl(key::INSERT));
    // The buyer's fields get the key before the rules below. Only Unhandled lets it go on to them.
    if (int rc = casualKey(f, k); rc != Unhandled) return rc;
    if (f == header_.priceGroup && k == key::UP && mode() == Mode::Invoice)
        return selectAndStop(window.shown(buyer_.fiscalId()) ? buyer_.fiscalId() : header_.salesperson);
    if (f == header_.warehouse) {
        if (k == key::UP || k == key::ESC || k == key::shift(key::TAB)) return backFromWarehouse(DCT.ACTVENDEDOR == 1);
        if (k == key::DOWN || k == key::TAB || k == key::ENTER) return selectAndStop(claim_);
    }
    // Both list keys are used up even when they may not act: Notify is returned, so nothing
    // further is tried with them. applyRights hides the invoices button, so F11 presses it on the
    // user's behalf.
    if (f == header_.list && k == key::F11)
        return mode() == Mode::Invoice && DCT.FACFAC != 1 ? press(invoices_) : level::Notify;
    if (f == header_.list && k == key::F10) return DCT.FACINFO != 1 ? press(info_) : level::Notify;
    return Unhandled;
}

int DocumentWindow::casualKey(int f, int k) {
    if (f == buyer_.name() && (k == key::ESC || k == key::UP)) return selectAndStop(header_.code);
    if (f == buyer_.phones()) return casualDone();
    // moveFrom gives 0 when the key does not move between the buyer's fields, which is why 0 falls
    // through to Unhandled.
    if (const int to = buyer_.moveFrom(f, k)) return selectAndStop(to);
    return Unhandled;
}

// --- small helpers ---------------------------------------------------------

int DocumentWindow::refuse(const std::string& text, int focus) {
    ui::Message(text, "Mensaje de Advertencia", rt::Icon::Information);
    Select(focus);
    return level::Notify;
}

// Copies the rates and renames the captions in one go, so the percentages on screen match those in
// rates_.
void DocumentWindow::readRates() {
    const auto rates = core::stationTaxRates();
    for (int i = 0; i < 3; ++i) rates_[i] = rates[i];
    totalsPanel_.nameRates(rates_);
}

// Runs for each new document, since much of it depends on the mode. The settings do not all point
// the same way: 1 in FACPED, FACESP or FACINFO takes a command away, while 1 in ACTESPERA is
// needed for held invoices.
void DocumentWindow::applyRights() {
    const Mode m = mode();
    const bool invoiceLike = m == Mode::Invoice || m == Mode::DeliveryNote;
    showCommandRights();
    window.setVisible(orders_, DCT.FACPED != 1 && m != Mode::Return);
    window.setVisible(held_, DCT.FACESP != 1 && invoiceLike && DCT.ACTESPERA == 1);
    window.setVisible(deliveryNotes_, DCT.FACNE == 1 && m == Mode::Invoice);
    window.setVisible(invoices_, false);
    window.setVisible(info_, DCT.FACINFO != 1);
    // Shown again for each new document; the list hides it once keying starts.
    window.setVisible(receivables_, receivablesRight_);
    window.setVisible(reprint_, m != Mode::Order);
    // The automatic service needs a product to add, so its button appears only when PAR.CODPRO
    // holds a code.
    window.setVisible(automatic_, !clipped(PAR.CODPRO.get()).empty());
    window.hide(keyHelp_);
    totalsPanel_.showTaxes(DCT.ACTIMP2 == 1, DCT.ACTIMP3 == 1);
}

// --- the product panel -----------------------------------------------------

std::string DocumentWindow::highlightedProduct() {
    // DET is the browse's shared buffer and holds the highlighted line only after UpdateBuffer
    // succeeds. An empty string stands for no line.
    if (brw_->Records() == 0 || !brw_->UpdateBuffer()) return "";
    return clipped(DET.CODPRO.get());
}

// The result of show is not needed here: a product that is not on file simply leaves the panel
// blank.
void DocumentWindow::showHighlightedProduct() { panel_.show(highlightedProduct()); }

int DocumentWindow::toggleInfo() {
    const std::string product = highlightedProduct();
    // Without a highlighted product the panel is left as it is, on or off, and the focus goes back
    // to the list.
    if (product.empty()) return selectAndStop(header_.list);
    // Filled while still hidden, so the panel never appears with the product of an earlier line.
    if (!panel_.on()) panel_.show(product);
    panel_.turn(!panel_.on(), info_);
    return selectAndStop(header_.list);
}

void DocumentWindow::leaving() { leaving_ = true; }

void FacturacionconINFO_Form() {
    // The order of these locals matters. They are destroyed in reverse, so the window goes first,
    // then the save files, and the window's own files last.
    const DocumentWindowFiles files;
    const SaveFiles saves;
    DocumentWindow w;
    w.Run();
}

}  // namespace clinora::sales::document
