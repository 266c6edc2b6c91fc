/*
 * Runs the commands around an open sales document: choosing its customer, salesperson and
 * warehouse, copying earlier documents into it, holding it, and leaving it. A command typically
 * takes the screen with Update(), works on doc_, and returns an event level after redisplaying or
 * moving the focus; a non-zero answer from a refusal hook ends it early. The lines open through
 * listSelected, which sends the user to the first header field still blank and, once none is, sets
 * customerSettled_. takeCustomer relies on that flag, and pickCustomer and emptyHeader take it
 * back.
 */
#include "sales/keying/document_window.hpp"

#include <algorithm>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/products/categories.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/ui/message.hpp"
#include "sales/keying/handover.hpp"
#include "sales/lines/line_store.hpp"
#include "sales/pickers/pickers.hpp"

namespace clinora::sales::keying {

using namespace core;
namespace level = ui::level;

// The event is queued, not run here: the button's command starts after the current handler has
// returned.
int SalesDocumentWindow::press(int button) {
    Post(ui::event::Accepted, button);
    return level::Notify;
}

int SalesDocumentWindow::selectAndStop(int control) {
    Select(control);
    return level::Notify;
}

int SalesDocumentWindow::redisplay() {
    Reset(true);
    return level::Notify;
}

bool SalesDocumentWindow::noCustomer() const { return doc_.customer.empty(); }

std::string SalesDocumentWindow::pickSalesperson() {
    // GLO.CODVENDES is read only after a completed pick, so a code left there by an earlier choice
    // is not taken for a new one.
    return pick(SeleccVendedores) ? rt::clipped(GLO.CODVENDES.str()) : "";
}

int SalesDocumentWindow::backToList() {
    refreshTotals();
    Reset(true);
    return selectAndStop(noCustomer() ? header_.code : header_.list);
}

int SalesDocumentWindow::summary(void (*report)()) {
    Update();
    report();
    if (!noCustomer()) return refreshesOnReturn_ ? backToList() : selectAndStop(header_.list);
    if (!startNewDocument()) {
        PostClose();
        if (!selectsCodeOnClose_) return level::Notify;
    }
    return selectAndStop(header_.code);
}

int SalesDocumentWindow::showBalances() {
    Update();
    if (!customerBalances(doc_.customer)) Select(header_.code);
    return level::Notify;
}

int SalesDocumentWindow::secondCurrency() {
    Update();
    showSecondCurrency(currencyAmounts());
    return refreshesOnReturn_ ? backToList() : selectAndStop(header_.list);
}

int SalesDocumentWindow::reprintLast() {
    Update();
    reprintLastAsked(doc_);
    // Blanked before startNewDocument, which discards the open document, so that the discard does
    // not go by the reprinted number.
    doc_.setControl("");  // its lines went with the reprint
    documentClosed();
    if (!startNewDocument()) {
        PostClose();
        return level::Notify;
    }
    return newDocumentField();
}

// The checks run from refusal to empty document to missing amount, and the header is changed only
// after them. prepareHeader(true) then writes totals based on the gross, which a failed save has
// to take back through restoreHeaderTotals.
int SalesDocumentWindow::holdInvoice() {
    Update();
    refreshTotals();
    if (refusedForTotals(true)) return afterRefusal();
    if (totals_.lines == 0) return heldEnds(Held::Empty);
    if (mode() == Mode::DeliveryNote) return level::Notify;
    if (!(totals_.gross.sign() > 0)) return heldEnds(Held::WithoutAmount);
    prepareHeader(true);
    if (storeHeldInvoice(doc_)) return heldEnds(Held::Stored);
    restoreHeaderTotals(doc_.header, doc_.sums);
    return heldEnds(Held::NotStored);
}

// When the user declines, the two ways in differ: from the keys the customer code is emptied for a
// new entry, while from the button the document stays as it is and the focus returns to the lines,
// or to the code if there are none.
int SalesDocumentWindow::leave(bool keys) {
    if (ui::Confirm(leaveQuestion(mode(), keys))) {
        leaving();
        PostClose();
        return level::Notify;
    }
    if (keys) {
        doc_.setCustomer("");
        Reset(true);
        return selectAndStop(header_.code);
    }
    return selectAndStop(brw_->Records() > 0 ? header_.list : header_.code);
}

// Request and response are globals shared by the windows, so the request is set just before the
// picker runs and the response read straight after it, before another window can overwrite it.
bool SalesDocumentWindow::pick(void (*picker)()) {
    if (linesLocked()) return false;
    ui::GlobalRequest = ui::SelectRecord;
    picker();
    return ui::GlobalResponse == ui::RequestCompleted;
}

int SalesDocumentWindow::lookUpSalesperson(bool button) {
    Update();
    if (int rc = salespersonRefused(button)) return rc;
    // The first function also loads the salesperson's name through readSalesperson when the code
    // is found. The second leaves the header untouched when the list closes without a choice.
    return lookUp(
        button, header_.salesperson,
        [this, &v = doc_.header.CODVEN] { return rt::clipped(v.get()).empty() || header_.readSalesperson(v.get()); },
        [this] {
            const std::string chosen = pickSalesperson();
            if (chosen.empty()) return false;
            doc_.header.CODVEN = chosen;
            header_.readSalesperson(doc_.header.CODVEN.get());
            return true;
        });
}

int SalesDocumentWindow::lookUp(bool button, int entry, const std::function<bool()>& known,
                                const std::function<bool()>& choose) {
    if (!button && known()) return redisplay();
    // choose() stands first so that the picker also runs for the button. With an unknown code
    // typed and the list cancelled, both are false and the entry is selected again; with the
    // button and the list cancelled, the header is just redisplayed.
    if (choose() || button) return redisplay();
    Reset(true);
    return selectAndStop(entry);
}

int SalesDocumentWindow::lookUpWarehouse(bool button) {
    Update();
    if (int rc = warehouseRefused(button)) return rc;
    if (!button && (doc_.warehouse.empty() || header_.readWarehouse(doc_.warehouse))) return redisplay();
    if (pick(SelectDepostio)) {
        doc_.setWarehouse(ALM.CODIGO.get());
        header_.readWarehouse(doc_.warehouse);
        return warehouseChosen();
    }
    // Leaving the list without a choice blanks the warehouse when the button opened it. A typed
    // code that was not found stays in the entry to be corrected, without a name beside it.
    if (button) doc_.setWarehouse("");
    header_.warehouseText.clear();
    Reset(true);
    return selectAndStop(header_.warehouse);
}

namespace {

// What the document keeps of an earlier one copied into it: its note among
// the sources and, with its header, the name (the customer's tax kind comes
// with the header copied).
void keepImported(saving::WindowKept& kept, const std::string& source, bool headerTaken, const std::string& name) {
    // Sources are joined by commas: "A1" followed by "B2" gives "A1,B2", and an empty source adds
    // nothing.
    if (!source.empty()) kept.sources += (kept.sources.empty() ? "" : ",") + source;
    if (headerTaken) kept.walkInName = name;
}

}  // namespace

int SalesDocumentWindow::importFrom(Source kind) {
    if (int rc = importRefused(kind)) return rc;
    Update();
    const EarlierDocument chosen = chooseEarlierDocument(kind, mode());
    Reset(true);
    if (!chosen.control.empty()) {
        // Asked once, before the copy, because the copied header could change the answer that the
        // later steps depend on.
        const bool takeHeader = takesImportedHeader();
        lines::LineContext into = doc_.lineContext();
        const int added = copyDocument({chosen.control, kind, chosen.updatePrices, takeHeader}, into, doc_.header);
        keepImported(doc_.kept, chosen.source, takeHeader, doc_.header.NOMBRE.get());
        if (takeHeader) doc_.headerCopied(into);
        // The row moves down by the lines added, counted from at least 1 and held at 21: row 0
        // with 3 lines gives 4, and row 15 with 10 lines gives 21.
        if (added > 0) commands_->setRow(std::min(std::max(commands_->row(), 1) + added, 21));
        if (takeHeader && !noCustomer()) {
            // The source's customer, salesperson and warehouse, with their names
            // (the copy read its credit).
            importedCustomer();
            doc_.credit = customerCredit();
            header_.readSalesperson(doc_.header.CODVEN.get());
            header_.readWarehouse(doc_.warehouse);
        }
        brw_->ResetFromBottom();
    }
    return imported(kind, chosen);
}

int SalesDocumentWindow::takeCustomer() {
    const std::string code = doc_.customer;
    // Tested before customerSettled_, so the ten dots clear the customer even when the header is
    // already settled.
    if (code == "..........") {
        doc_.setCustomer("");
        Reset(true);
        return selectAndStop(header_.code);
    }
    if (code.empty()) return selectAndStop(header_.code);
    if (customerSettled_) return level::Benign;
    return customerTyped(code);
}

bool SalesDocumentWindow::runCustomerList() {
    ui::GlobalRequest = ui::SelectRecord;
    SelecClientes();
    return doc_.customerAnswered();
}

int SalesDocumentWindow::pickCustomer() {
    Update();
    if (keepsLines()) return level::Notify;
    // Done before the list runs, so a list closed without a choice also leaves the header
    // unsettled and adding disabled until the focus reaches the lines again.
    customerSettled_ = false;
    window.disable(insert_);
    return customerListed(runCustomerList());
}

int SalesDocumentWindow::customerCodeSelected() {
    if (window.focus() != header_.code) return level::Benign;
    return customerCodeEntered();
}

// One missing field is asked for at a time, in the order customer, salesperson, warehouse. With a
// customer but a blank salesperson, the salesperson's button is pressed and the method returns
// with insert_ still disabled; the warehouse is looked at on a later arrival.
int SalesDocumentWindow::listSelected() {
    enteringLines();
    Update();
    if (noCustomer()) return press(header_.customerList);
    if (rt::clipped(doc_.header.CODVEN.get()).empty()) return press(header_.salespersonList);
    if (doc_.warehouse.empty()) return press(header_.warehouseList);
    window.disable(header_.warehouse);
    customerSettled_ = true;
    window.enable(insert_);
    return linesEntered();
}

// commands_ is dereferenced here, so attachLines must have run before the first document is
// emptied.
void SalesDocumentWindow::emptyHeader() {
    vat_.clear();
    commands_->newDocument();
    doc_.setCustomer("");
    doc_.setWarehouse("");
    clearHeaderBuffers(doc_.header);
    doc_.kept = {};
    doc_.credit = {};
    header_.salespersonText.clear();
    header_.warehouseText.clear();
    customerSettled_ = false;
    window.disable(insert_);
    window.disable(header_.priceGroup);
}

std::string SalesDocumentWindow::showKind() {
    const Mode m = mode();
    const ModeTexts texts = textsOf(m);
    const bool fiscal = m == Mode::Invoice && GLO.IMPFISCAL == 1;
    window.setText(header_.numberPrompt, texts.prompt);
    window.setVisible(header_.fiscalPrompt, fiscal);
    window.setVisible(header_.fiscalNumber, fiscal);
    // The cashier of the document's cash-box entries: the user, for what goes through the box.
    DCT.IDCAJERO = DCT.USACAJA == 1 && (m == Mode::Invoice || m == Mode::Return) ? GLO.CODUSER.str() : "";
    std::string title = texts.title;
    if (DCT.USACAJA == 1) title += ". Cajero : ---" + cashier_ + "---";
    return title;
}

// The flags have two senses: FACPRE, FACPUT, FACDEL and FACADD hide their button at 1, while
// ACTESPERA, VERESTA, USACAJA and ACTMOVCAJAFAC are needed at 1 to show theirs.
void SalesDocumentWindow::showCommandRights() {
    const Mode m = mode();
    window.setVisible(quotes_, DCT.FACPRE != 1 && m != Mode::Return);
    window.setVisible(change_, DCT.FACPUT != 1);
    window.setVisible(delete_, DCT.FACDEL != 1);
    window.setVisible(balances_, DCT.FACADD != 1);
    window.setVisible(hold_, DCT.ACTESPERA == 1 && m == Mode::Invoice);
    window.setVisible(daily_, DCT.VERESTA == 1);
    window.setVisible(monthly_, DCT.VERESTA == 1);
    window.setVisible(cashBox_, m == Mode::Invoice && DCT.USACAJA == 1 && DCT.ACTMOVCAJAFAC == 1);
}

// The list is reset before the totals are worked, so both show the new document and nothing of the
// one before.
void SalesDocumentWindow::documentStarted() {
    doc_.header.TIPTRAN = lines::transactionType(doc_.lineContext().kind);
    greetOnPoleDisplay();
    brw_->ResetFromTop();
    refreshTotals();
}

}  // namespace clinora::sales::keying
