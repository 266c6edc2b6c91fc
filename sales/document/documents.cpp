// The general sales document window's documents: a new one started with the
// user's fixed values, the lines and their totals by tax rate, the hand-over
// to the totals windows with its warnings, the held invoice and the imports.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/info/common.hpp"
#include "core/shared/control_number.hpp"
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
#include "sales/lines/line_globals.hpp"
#include "sales/lines/line_store.hpp"
#include "sales/pickers/pickers.hpp"

namespace clinora::sales::document {

using namespace core;
using namespace keying;
using rt::Decimal;
using rt::clipped;
namespace level = ui::level;

// --- documents -------------------------------------------------------------

bool DocumentWindow::startNewDocument() {
    readRates();
    // The window's own document: another window may have left its control.
    dropLines(doc_.control);
    // Runs after the lines of the previous document were dropped by its control number, and before
    // the defaults below are written into the header.
    emptyHeader();
    if (DCT.USACAJA == 1) cashier_ = clipped(SEC.DESCRIP.get());
    DCT.TIPTRANCAJA = "";
    DCT.NUMDOCCAJA = "";
    DCT.CODIGOCAJA = "";
    DCT.DESCRIP1CAJA = "";
    GLO.PRECIODET = 0;
    GLO.EXIESTA = 0;
    lines::ShortTotalsSwap = "0";
    ALMACEN.buffer().clear();
    // Both flags describe one document: with them false, linesEntered opens the insert form once
    // more and takesImportedHeader accepts an imported header again.
    headerSettled_ = autoInsertDone_ = false;
    // The new control number replaces the old one, so the old document's lines must be gone by
    // now. Noting it as open lets a document left by a crash be found and cleaned later.
    doc_.setControl(GETNUMCONTROL());
    noteOpenDocument(doc_.control);
    SGLO.GRABO = 0;
    core::GLO.TIPO = "";
    // Levels 1 to 3 are taken as the default; another value, such as 0, leaves the level as it
    // stands. A fixed level replaces this one in applyFixedValues: with PRECIOVENTAD 2, ACTPRECIO
    // 0 and VALPRECIO 3 the document starts at 3.
    if (LDCT.PRECIOVENTAD >= 1 && LDCT.PRECIOVENTAD <= 3) doc_.priceLevel = LDCT.PRECIOVENTAD;
    GLO.OBS1 = "";
    GLO.OBS2 = "";
    GLO.OBS3 = "";
    // Zero becomes 1; a different search setting already in force is kept.
    if (GLO.BUSCACODREF == 0) GLO.BUSCACODREF = 1;
    GLO.NUMNE = "";
    SGLO.NUMCON = "";
    SGLO.NUMFACESP = "";
    SGLO.PEDIDOSCLI = "";
    GLO.CODALMREC = "";
    SGLO.FACESPERA = 0;
    showCasual(false);
    window.enable(header_.warehouse);
    window.hide(buttons_);
    applyRights();
    window.props().title = showKind();
    // A missing fixed customer, salesperson or warehouse ends the start here, before the counter
    // is touched. The callers then close the window.
    if (!applyFixedValues()) return false;
    // The parameters come first because takeCounterShown reads the regime names from PAR. If they
    // cannot be read, the counter step is skipped.
    if (!readParametersForNewDocument() || !takeCounterShown()) return false;
    documentStarted();
    Reset(true);
    return true;
}

bool DocumentWindow::takeCounterShown() {
    const Mode m = mode();
    // Emptied for every kind of document, so a quote started after an invoice does not show that
    // invoice's regime.
    regime_.clear();
    if (m == Mode::Invoice || m == Mode::DeliveryNote) {
        DCT.TIPOREGIMEN = 0;
        // The regime is asked for on invoices with FACXREGIMEN 1. leaving_ suppresses the question
        // for one start and is cleared right after, so the next invoice asks again.
        if (DCT.FACXREGIMEN == 1 && !leaving_ && m == Mode::Invoice) Pide_Regimen_Win();
        leaving_ = false;
        if (DCT.TIPOREGIMEN == 1) regime_ = clipped(PAR.NOMREGIMEN1.get());
        if (DCT.TIPOREGIMEN == 2) regime_ = clipped(PAR.NOMREGIMEN2.get());
    }
    // The document keeps the regime it started under: another window
    // starting its own sets DCT:TIPOREGIMEN again.
    doc_.regime = DCT.TIPOREGIMEN;
    // The regime takes part in finding the number, so it must be settled before this call.
    if (!showNextNumber(m, DCT.TIPOREGIMEN)) return false;
    window.setVisible(regimeText_, !regime_.empty());
    return true;
}

// For each value, an ACT setting of 0 means fixed: its list button is hidden, its entry disabled,
// and the VAL setting is used in its place. A fixed code must exist in its file, otherwise the
// user is warned and false stops the new document.
bool DocumentWindow::applyFixedValues() {
    window.setVisible(header_.customerList, DCT.ACTCLIENTE != 0);
    // Adding a customer needs both rights: a free customer and CREACLIENTE 1.
    window.setVisible(addCustomer_, DCT.ACTCLIENTE != 0 && DCT.CREACLIENTE == 1);
    window.setEnabled(header_.code, DCT.ACTCLIENTE != 0);
    if (DCT.ACTCLIENTE == 0) {
        doc_.setCustomer(clipped(DCT.VALCLIENTE.str()));
        if (!readCustomer(doc_.customer)) {
            ui::Warn("El cliente asignado por el módulo de configuración del usuario.|No existe.");
            return false;
        }
        loadCustomer(Origin::Preassigned);
    }
    window.setVisible(header_.salespersonList, DCT.ACTVENDEDOR != 0);
    window.setEnabled(header_.salesperson, DCT.ACTVENDEDOR != 0);
    if (DCT.ACTVENDEDOR == 0) {
        doc_.header.CODVEN = clipped(DCT.VALVENDEDOR.str());
        if (!header_.readSalesperson(doc_.header.CODVEN.get())) {
            ui::Warn("El vendedor asignado por el módulo de configuración del usuario.|No existe.");
            return false;
        }
        autoInsertDone_ = false;
    }
    window.setVisible(header_.warehouseList, DCT.ACTDEPOSITO != 0);
    window.setEnabled(header_.warehouse, DCT.ACTDEPOSITO != 0);
    if (DCT.ACTDEPOSITO == 0) {
        // The setting is cut to its first three characters before the look-up, so "00125" is read
        // as warehouse "001"; a shorter code is used whole.
        doc_.setWarehouse(clipped(DCT.VALDEPOSITO.str()).substr(0, 3));
        if (!header_.readWarehouse(doc_.warehouse)) {
            ui::Warn("El almacen asignado por el módulo de configuración del usuario.|No existe.");
            return false;
        }
    }
    // Set after the customer was loaded, so the user's fixed level is the one that remains.
    if (DCT.ACTPRECIO == 0) doc_.priceLevel = DCT.VALPRECIO;
    window.setEnabled(header_.priceGroup, DCT.ACTPRECIO != 0 && doc_.priceLevel == 0);
    return true;
}

int DocumentWindow::customerCodeEntered() {
    window.hide(buttons_);
    window.enable(header_.warehouse);
    // With a fixed customer, the first entry starts the document through afterSave. Later entries
    // leave a document that already has its customer untouched, so its lines are not dropped.
    if (DCT.ACTCLIENTE == 0) {
        if (started_ && !noCustomer()) return level::Benign;
        started_ = true;
        return afterSave();
    }
    started_ = true;
    // With a free customer, reaching the code starts a new document, which discards the lines of
    // the open one. A failed start closes the window.
    if (!startNewDocument()) {
        PostClose();
        return level::Notify;
    }
    // This customer is a suggestion the user may change. If he cannot be read, the code is emptied
    // and keying goes on, whereas a missing fixed customer closes the window.
    if (DCT.ACTCLIENTE == 1 && !clipped(DCT.VALCLIENTE.str()).empty()) {
        doc_.setCustomer(clipped(DCT.VALCLIENTE.str()));
        if (readCustomer(doc_.customer)) {
            loadCustomer(Origin::Preassigned);
        } else {
            ui::Message("Erro al leer el cliente preasignado. Error :" + rt::errorText(), "Mensaje de Advertencia",
                        rt::Icon::Information);
            doc_.setCustomer("");
        }
        Reset(true);
    }
    return level::Benign;
}

// Clears what belonged to the finished sale, then moves to the first header field the user may
// fill. With a free customer it just selects the code, and customerCodeEntered starts the
// document; starting it here as well would do the work twice.
int DocumentWindow::afterSave() {
    panel_.turn(false, info_);
    SGLO.VatReduction = 0;
    SGLO.VatReductionPercent = 0;
    if (DCT.ACTCLIENTE != 0) return selectAndStop(header_.code);
    if (!startNewDocument()) {
        PostClose();
        return level::Notify;
    }
    if (DCT.ACTVENDEDOR != 0) return selectAndStop(header_.salesperson);
    // With customer and salesperson fixed, ACTPRECIO 1 and level 0 the focus stops at the price
    // group; with level 2 it passes on to the warehouse.
    if (DCT.ACTPRECIO != 0 && doc_.priceLevel == 0) {
        window.enable(header_.priceGroup);
        return selectAndStop(header_.priceGroup);
    }
    window.disable(header_.priceGroup);
    if (DCT.ACTDEPOSITO != 0) return selectAndStop(header_.warehouse);
    // Nothing in the header is left to key, so it is marked as settled, inserting is enabled and
    // the focus goes to the lines.
    customerSettled_ = headerSettled_ = true;
    window.enable(insert_);
    Select(header_.list);
    return level::Notify;
}

// --- the lines -------------------------------------------------------------

std::string DocumentWindow::automaticServiceCode() const { return clipped(PAR.CODPRO.get()); }

bool DocumentWindow::vatByRate() const { return true; }

void DocumentWindow::showTotals(const LineTotals& t) {
    // Kept in the window because currencyAmounts needs them later; the taxes, discount and total
    // are read back from the panel.
    products_ = t.products;
    services_ = t.services;
    GLO.CONTADOR = t.lines;
    totalsPanel_.show(t);
}

void DocumentWindow::enteringLines() {
    window.unhide(buttons_);
    window.hide(keyHelp_);
}

int DocumentWindow::linesEntered() {
    // From here on an imported document no longer replaces the header.
    headerSettled_ = true;
    window.hide(receivables_);
    window.setVisible(invoices_, mode() == Mode::Invoice && DCT.FACFAC != 1);
    if (autoInsertDone_) return level::Benign;
    // Set before the claim's lines are loaded or the form opens, so returning to the list does not
    // do either again for this document.
    autoInsertDone_ = true;
    // A document with a claim gets the claim's lines in place of the empty insert form. They are
    // written outside the browse, so the list and the totals are refreshed afterwards.
    if (!clipped(doc_.header.NROSINIESTRO.get()).empty()) {
        loadClaimLines(doc_.lineContext(), doc_.header.NROSINIESTRO.get());
        brw_->ResetFromBottom();
        refreshTotals();
        Reset(true);
        return level::Notify;
    }
    return press(insert_);
}

// Deleting a line, even the last one, must not make the list open the insert form by itself.
void DocumentWindow::lineDeleted() { autoInsertDone_ = true; }

// --- totalling -------------------------------------------------------------

void DocumentWindow::totalling() { window.hide(keyHelp_); }

bool DocumentWindow::warnsOfStock(Mode m) const { return m == Mode::Invoice || m == Mode::DeliveryNote; }

void DocumentWindow::beforeTotals() { automaticServiceWarnings(); }

// assign(1, ...) rather than = "0": GCC 12 warns falsely of overlapping copies there.
void DocumentWindow::totalsWindowClosed() { lines::ShortTotalsSwap.assign(1, '0'); }

void DocumentWindow::automaticServiceWarnings() {
    // Runs when a service code is configured and CODPROALE is 1. A count of 1 is silent, 0 warns
    // that the service is missing and 2 or more that it is repeated; totalling continues in each
    // case.
    if (clipped(PAR.CODPRO.get()).empty() || PAR.CODPROALE != 1) return;
    if (totals_.automaticService == 0)
        ui::Message("Advertencia: no a agregado el servicio automático.", "Mensaje de advertencia",
                    rt::Icon::Information);
    else if (totals_.automaticService > 1)
        ui::Message("Advertencia: se agrago el servicio automático mas de una vez.", "Mensaje de advertencia",
                    rt::Icon::Information);
}

void DocumentWindow::prepareHeader(bool onGross) {
    // Works on a copy, so the window's own totals keep the separate rates. Taxes of 16, 8 and 3
    // become 27 in the copy's tax1.
    LineTotals t = totals_;
    t.tax1 = t.taxA + t.taxB + t.taxC;  // every rate counts in the header's VAT
    doc_.sums = prepareHeaderTotals(doc_.header, t, onGross ? t.gross : t.baseA, DCT.FECHAPROCESO);
    SGLO.GRABO = 0;
}

int DocumentWindow::stored(const std::string&, const saving::Totalled& sale) {
    // Must precede afterSave: the next startNewDocument drops the lines under doc_.control, which
    // would still be those of the document just stored.
    doc_.control.clear();  // stored: no longer the window's to drop
    noteOpenDocument("");
    if (GLO.IMPFISCAL == 1 && mode() == Mode::Invoice) {
        // An invoice without a fiscal control is not sent to the printer, but the check for a sale
        // over the maximum still runs.
        if (!clipped(SGLO.CONTROLPARAFISCAL.str()).empty()) fiscalprint::sendToFiscalPrinter();
        notifySaleOverMaximum(sale.total.get(), sale.number, sale.customer);
    }
    if (DCT.MUESTRARESUMEN == 1) MuestraResumen();
    return afterSave();
}

int DocumentWindow::heldEnds(Held how) {
    switch (how) {
    case Held::Empty:
    case Held::WithoutAmount: return selectAndStop(header_.code);
    // A held invoice is stored too, so its control is released as after a normal save. When it was
    // not stored, the control stays and the user returns to the same lines.
    case Held::Stored:
        doc_.control.clear();
        noteOpenDocument("");
        return afterSave();
    case Held::NotStored:
        refreshTotals();
        Reset(true);
        return selectAndStop(header_.list);
    }
    return level::Notify;
}

void DocumentWindow::documentClosed() {
    doc_.control.clear();
    noteOpenDocument("");
}

// A fixed customer's code entry is disabled and cannot take the focus, so the list is used
// instead.
int DocumentWindow::newDocumentField() { return selectAndStop(DCT.ACTCLIENTE == 0 ? header_.list : header_.code); }

CurrencyAmounts DocumentWindow::currencyAmounts() const {
    const TotalsPanel& p = totalsPanel_;
    // The values follow the field order of CurrencyAmounts. They are the figures last passed to
    // showTotals, so the totals must have been shown before.
    return {products_, services_, p.tax(0), p.tax(3), p.tax(4), p.discount(), p.total()};
}

// --- imports ---------------------------------------------------------------

int DocumentWindow::importRefused(Source kind) {
    // Copying an invoice needs a customer first; the other kinds of import can start without one.
    if (kind != Source::Invoice || !noCustomer()) return 0;
    ui::Message("No ha indicado el código del Cliente.", "Mensaje de Advertencia", rt::Icon::Information);
    return selectAndStop(header_.code);
}

bool DocumentWindow::takesImportedHeader() const { return !headerSettled_; }

void DocumentWindow::importedCustomer() {
    readCustomer(doc_.customer);
    // The casual buyer's entries are closed even for a name that begins with "?", so an imported
    // document does not ask for that data again.
    showCasual(false);
}

int DocumentWindow::imported(Source kind, const EarlierDocument& chosen) {
    // An empty control means nothing was imported. Without a customer, declining a quote leads to
    // the list, while declining an invoice leads to the code; with a customer on the document the
    // focus goes to the list.
    if (chosen.control.empty())
        return selectAndStop(noCustomer() && (!chosen.declined || kind == Source::Invoice) ? header_.code
                                                                                           : header_.list);
    refreshTotals();
    Reset(true);
    return selectAndStop(header_.list);
}

}  // namespace clinora::sales::document
