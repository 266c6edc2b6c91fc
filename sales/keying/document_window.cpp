#include "sales/keying/document_window.hpp"

#include <algorithm>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/products/categories.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/ui/message.hpp"
#include "sales/globals.hpp"
#include "sales/keying/handover.hpp"
#include "sales/lines/line_store.hpp"
#include "sales/pickers/pickers.hpp"

namespace clinora::sales::keying {

using namespace core;
namespace level = ui::level;

void SalesDocumentWindow::attachLines(ui::BrowseClass& lines, int list, int code, int keyHelp) {
    lines_ = &lines;
    linesList_ = list;
    customerCode_ = code;
    commands_ = std::make_unique<LineCommands>(*this, lines, keyHelp);
}

void SalesDocumentWindow::refreshTotals() {
    const LineTotals t = sumLines(GLO.CONTROL.str(), rates_[0], rates_[1], rates_[2], automaticServiceCode());
    if (t.readFailed) return;
    totals_ = t;
    showLineTotals(t, vatByRate());
    showTotals(t);
}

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

bool SalesDocumentWindow::noCustomer() { return rt::clipped(GLO.CODIGO.str()).empty(); }

std::string SalesDocumentWindow::title(const std::string& t, const char* otherwise) {
    const std::string c = rt::clipped(t);
    return c.empty() ? otherwise : c;
}

int SalesDocumentWindow::backToList() {
    refreshTotals();
    Reset(true);
    return selectAndStop(noCustomer() ? customerCode_ : linesList_);
}

int SalesDocumentWindow::summary(void (*report)()) {
    Update();
    report();
    if (!noCustomer()) return refreshesOnReturn_ ? backToList() : selectAndStop(linesList_);
    if (!startNewDocument()) {
        PostClose();
        if (!selectsCodeOnClose_) return level::Notify;
    }
    return selectAndStop(customerCode_);
}

int SalesDocumentWindow::showBalances() {
    Update();
    if (!SaldosCliente()) Select(customerCode_);
    return level::Notify;
}

int SalesDocumentWindow::secondCurrency() {
    Update();
    showSecondCurrency(currencyAmounts());
    return refreshesOnReturn_ ? backToList() : selectAndStop(linesList_);
}

int SalesDocumentWindow::reprintLast() {
    Update();
    reprintLastAsked();
    documentClosed();
    if (!startNewDocument()) {
        PostClose();
        return level::Notify;
    }
    return newDocumentField();
}

int SalesDocumentWindow::holdInvoice() {
    Update();
    refreshTotals();
    if (refusedForTotals(true)) return afterRefusal();
    if (totals_.lines == 0) return heldEnds(Held::Empty);
    if (currentMode() == Mode::DeliveryNote) return level::Notify;
    if (!(totals_.gross.sign() > 0)) return heldEnds(Held::WithoutAmount);
    prepareHeader(true);
    if (storeHeldInvoice()) return heldEnds(Held::Stored);
    restoreHeaderTotals();
    return heldEnds(Held::NotStored);
}

int SalesDocumentWindow::leave(bool keys) {
    if (ui::Confirm(leaveQuestion(keys))) {
        leaving();
        PostClose();
        return level::Notify;
    }
    if (keys) {
        GLO.CODIGO = "";
        Reset(true);
        return selectAndStop(customerCode_);
    }
    return selectAndStop(lines_->Records() > 0 ? linesList_ : customerCode_);
}

bool SalesDocumentWindow::pick(void (*picker)()) {
    if (linesLocked()) return false;
    ui::GlobalRequest = ui::SelectRecord;
    picker();
    return ui::GlobalResponse == ui::RequestCompleted;
}

bool SalesDocumentWindow::readSalesperson(const std::string& code) {
    return keying::readSalesperson(code, salespersonText_);
}

bool SalesDocumentWindow::readWarehouse(const std::string& code) { return keying::readWarehouse(code, warehouseText_); }

int SalesDocumentWindow::lookUpSalesperson(bool button) {
    Update();
    if (int rc = salespersonRefused(button)) return rc;
    if (!button && (rt::clipped(CPD.CODVEN.get()).empty() || readSalesperson(CPD.CODVEN.get()))) return redisplay();
    const std::string chosen = pickSalesperson();
    if (!chosen.empty()) {
        CPD.CODVEN = chosen;
        readSalesperson(CPD.CODVEN.get());
    } else if (!button) {
        Reset(true);
        return selectAndStop(salesperson_);
    }
    return redisplay();
}

int SalesDocumentWindow::lookUpWarehouse(bool button) {
    Update();
    if (int rc = warehouseRefused(button)) return rc;
    if (!button && (rt::clipped(GLO.CODALMENT.str()).empty() || readWarehouse(GLO.CODALMENT.str()))) return redisplay();
    if (pick(SelectDepostio)) {
        GLO.CODALMENT = rt::clipped(ALM.CODIGO.get());
        readWarehouse(GLO.CODALMENT.str());
        return warehouseChosen();
    }
    if (button) GLO.CODALMENT = "";
    warehouseText_.clear();
    Reset(true);
    return selectAndStop(warehouse_);
}

int SalesDocumentWindow::importFrom(Source kind) {
    if (int rc = importRefused(kind)) return rc;
    Update();
    const EarlierDocument chosen = chooseEarlierDocument(kind);
    Reset(true);
    if (!chosen.control.empty()) {
        const bool takeHeader = takesImportedHeader();
        const int added = copyDocument({chosen.control, kind, chosen.updatePrices, takeHeader});
        if (added > 0) commands_->setRow(std::min(std::max(commands_->row(), 1) + added, 21));
        if (takeHeader && !noCustomer()) {
            // The source's customer, salesperson and warehouse, with their names
            // (the copy took its credit globals).
            importedCustomer();
            readSalesperson(CPD.CODVEN.get());
            readWarehouse(GLO.CODALMENT.str());
        }
        lines_->ResetFromBottom();
    }
    return imported(kind, chosen);
}

int SalesDocumentWindow::takeCustomer() {
    const std::string code = rt::clipped(GLO.CODIGO.str());
    if (code == "..........") {
        GLO.CODIGO = "";
        Reset(true);
        return selectAndStop(customerCode_);
    }
    if (code.empty()) return selectAndStop(customerCode_);
    if (customerSettled_) return level::Benign;
    return customerTyped(code);
}

bool SalesDocumentWindow::runCustomerList() {
    ui::GlobalRequest = ui::SelectRecord;
    SelecClientes();
    return ui::GlobalResponse == ui::RequestCompleted;
}

int SalesDocumentWindow::pickCustomer() {
    Update();
    customerSettled_ = false;
    window.disable(insert_);
    return customerListed(runCustomerList());
}

int SalesDocumentWindow::customerCodeSelected() {
    if (window.focus() != customerCode_) return level::Benign;
    return customerCodeEntered();
}

void SalesDocumentWindow::customerSalesperson(bool free) {
    if (!free) return;
    if (rt::clipped(PRO.CODVEN.get()).empty()) {
        CPD.CODVEN = "";
        salespersonText_.clear();
    } else if (readSalesperson(PRO.CODVEN.get())) {
        CPD.CODVEN = VEN.CODVEN.get();
    }
    if (DCT.INDICARVENDEDOR == 1) {
        CPD.CODVEN = "";
        salespersonText_.clear();
    }
}

int SalesDocumentWindow::listSelected() {
    enteringLines();
    Update();
    if (noCustomer()) return press(customerList_);
    if (rt::clipped(CPD.CODVEN.get()).empty()) return press(salespersonList_);
    if (rt::clipped(GLO.CODALMENT.str()).empty()) return press(warehouseList_);
    window.disable(warehouse_);
    customerSettled_ = true;
    window.enable(insert_);
    return linesEntered();
}

int SalesDocumentWindow::addLines() {
    Update();
    if (rt::clipped(GLO.CODIGO.str()).empty()) {
        Select(customerCode_);
        return level::Notify;
    }
    if (commands_->insertLoop([this] {
            refreshTotals();
            return totals_.lines;
        }))
        return totalize(lines::ShortTotalsSwap == "1");
    return afterLineForm();
}

int SalesDocumentWindow::afterLineForm() {
    Update();
    readWarehouse(GLO.CODALMENT.str());
    refreshTotals();
    Reset(true);
    Select(linesList_);
    return level::Notify;
}

int SalesDocumentWindow::changeLine() {
    if (linesLocked() || !commands_->change()) return level::Notify;
    return afterLineForm();
}

int SalesDocumentWindow::deleteLine() {
    if (linesLocked() || !commands_->remove(GLO.CONTROL.str(), [this] {
            refreshTotals();
            return totals_.lines;
        }))
        return level::Notify;
    lineDeleted();
    return afterLineForm();
}

int SalesDocumentWindow::afterRefusal() {
    Select(linesList_);
    return level::Notify;
}

void SalesDocumentWindow::prepareHeader(bool onGross) {
    prepareHeaderTotals(totals_, onGross ? totals_.gross : totals_.baseA, DCT.FECHAPROCESO);
}

int SalesDocumentWindow::totalize(bool shortTotal) {
    Update();
    refreshTotals();
    totalling();
    if (refusedForTotals(false)) return afterRefusal();
    SGLO.FACESPERA = 0;
    const Mode m = currentMode();
    if (warnsOfStock(m) && DCT.ADVEXISTENCIAS == 1) warnStockShortage(GLO.CONTROL.str());
    beforeTotals();
    if (totals_.lines == 0) {
        Select(customerCode_);
        return level::Notify;
    }
    const bool deliveryNote = m == Mode::DeliveryNote;
    if (!deliveryNote && !(totals_.gross.sign() > 0) && m != Mode::Order) {
        if (ui::Confirm("Desea Ud. anular la carga de esta transacción ?")) {
            documentAbandoned();
            Select(customerCode_);
        } else {
            Select(linesList_);
        }
        return level::Notify;
    }
    prepareHeader(deliveryNote);
    handingOver(deliveryNote);
    if (!deliveryNote) SGLO.CONTROLPARAFISCAL = "";
    if (vat_.offer(GLO.CONTROL.str(), totals_.baseA, rates_[0], rates_[1], rates_[2])) {
        // The bases and every header amount follow the lines at their new rate.
        lines_->ResetFromTop();
        refreshTotals();
        prepareHeader(deliveryNote);
    }
    const std::string pending = GLO.CONTROL.str();
    const bool storedNow = openTotalsWindow(shortTotal);
    totalsWindowClosed();
    if (storedNow) {
        // The fiscal print of the stored invoice names the reduction: it is
        // forgotten only after it.
        const int next = stored(pending);
        vat_.clear();
        return next;
    }
    vat_.undo(pending);
    restoreHeaderTotals();
    lines_->ResetFromTop();
    refreshTotals();
    Reset(true);
    Select(linesList_);
    return level::Notify;
}

}  // namespace clinora::sales::keying
