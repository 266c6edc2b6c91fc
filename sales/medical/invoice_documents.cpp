// The medical invoice window's documents: a new one with the user's fixed
// values or the appointment's, the lines and their totals, the specialist's
// refusal, the patient's share and the fiscal exchange of a stored invoice.
#include <algorithm>
#include <memory>
#include <string>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/info/common.hpp"
#include "core/shared/control_number.hpp"
#include "core/shared/document_vat.hpp"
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
#include "sales/fiscalprint/fiscalprint.hpp"
#include "sales/keying/document_window.hpp"
#include "sales/keying/handover.hpp"
#include "sales/lines/line_form.hpp"
#include "sales/lines/line_store.hpp"
#include "sales/medical/appointment.hpp"
#include "sales/medical/invoice_window.hpp"
#include "sales/medical/medical.hpp"
#include "sales/pickers/pickers.hpp"

namespace clinora::sales::medical {

using namespace core;
using namespace keying;
using rt::Decimal;
using rt::clipped;
namespace level = ui::level;

namespace {

// The fiscal exchange of a stored invoice on a station with a fiscal
// printer: the invoice whose control number the totals window left is sent
// to the printer and the number it answers is written into the header.
void sendFiscal() {
    // A blank control number means there is no invoice to send, so the printer is not called.
    if (!rt::blank(SGLO.CONTROLPARAFISCAL.str())) fiscalprint::sendToFiscalPrinter();
}

}  // namespace

// --- documents -------------------------------------------------------------

bool InvoiceWindow::startNewDocument() {
    const auto rates = core::stationTaxRates();
    for (int i = 0; i < 3; ++i) rates_[i] = rates[i];
    // Must run before the new control number is set, since the old lines are found by the old one.
    // A failure is shown but does not stop the new document.
    if (int rc = dropLines(doc_.control))
        ui::ShowError("Error: eliminando las líneas del documento anterior. Error: " + rt::errorTextFor(rc));
    doc_.setControl(GETNUMCONTROL());
    emptyHeader();
    intermediaryName_.clear();
    specialistName_.clear();
    scale_.clear();
    // Only a starting value: the payer loaded or the user's fixed level may replace it further on.
    doc_.priceLevel = 1;
    detailStarted_ = false;
    // Rearms linesEntered, which opens the line form by itself once per document.
    automaticLine_ = false;
    overdueChecked_.clear();
    window.setVisible(receivables_, SEC.ACCCXC == 1);
    const Mode m = mode();
    // The next number is asked for only when the parameters could be read. On false, the callers
    // close the window.
    if (!readParametersForNewDocument() || !showNextNumber(m)) return false;
    // The window's title line names the cashier; its frame only the kind.
    titleLine_ = showKind();
    window.props().title = textsOf(m).title;
    documentStarted();
    // Comes last because the user's fixed values go into the header, which emptyHeader would
    // otherwise wipe.
    return applyUserFieldRights();
}

// Fixed takes both a closed field and a value. With ACTCLIENTE 0 and a blank VALCLIENTE the field
// stays open, as the document would otherwise have no payer; salesperson and warehouse follow the
// same rule.
bool InvoiceWindow::fixedCustomer() { return DCT.ACTCLIENTE == 0 && !clipped(DCT.VALCLIENTE.str()).empty(); }

bool InvoiceWindow::fixedSalesperson() { return DCT.ACTVENDEDOR == 0 && !clipped(DCT.VALVENDEDOR.str()).empty(); }

bool InvoiceWindow::fixedWarehouse() { return DCT.ACTDEPOSITO == 0 && !clipped(DCT.VALDEPOSITO.str()).empty(); }

bool InvoiceWindow::applyUserFieldRights() {
    if (fixedCustomer()) {
        doc_.setCustomer(clipped(DCT.VALCLIENTE.str()));
        window.disable(header_.code);
        // A fixed payer that no longer exists ends the document: his field is disabled, so the
        // user could not enter another.
        if (!readCustomer(doc_.customer)) {
            ui::Warn("El cliente asignado por el módulo de configuración del usuario.|No existe.");
            return false;
        }
        loadCustomer(Origin::Preassigned);
    }
    if (fixedSalesperson()) {
        doc_.header.CODVEN = clipped(DCT.VALVENDEDOR.str());
        window.disable(header_.salesperson);
        window.hide(header_.salespersonList);
        if (!header_.readSalesperson(doc_.header.CODVEN.get())) {
            ui::Warn("El vendedor asignado por el módulo de configuración del usuario.|No existe.");
            return false;
        }
    }
    if (fixedWarehouse()) {
        doc_.setWarehouse(clipped(DCT.VALDEPOSITO.str()));
        window.disable(header_.warehouse);
        window.hide(header_.warehouseList);
        if (!header_.readWarehouse(doc_.warehouse)) {
            ui::Warn("El almacen asignado por el módulo de configuración del usuario.|No existe.");
            return false;
        }
    }
    // Set after the customer is loaded, so that the user's fixed level wins over the customer's.
    if (DCT.ACTPRECIO == 0) doc_.priceLevel = DCT.VALPRECIO;
    // The price group opens only while no level is set (0) and the user may choose one;
    // goToFirstFreeField tests the same condition.
    window.setEnabled(header_.priceGroup, DCT.ACTPRECIO == 1 && doc_.priceLevel == 0);
    Reset(true);
    return true;
}

void InvoiceWindow::applyAppointment() {
    // The reference is taken before the pointer is emptied, so the charge must live until this
    // returns. Emptying the pointer makes it serve one document only.
    const AppointmentCharge& a = *appointment_;
    appointment_ = nullptr;
    doc_.setCustomer(a.patient);
    if (!readCustomer(a.patient)) return;
    loadCustomer(Origin::Preassigned);
    // The appointment's patient skips the header: his overdue invoices are checked here.
    if (!overdueChecked()) return;
    // The same person is both payer and patient here, so the code goes into both places.
    doc_.header.CEDPACIENTE = a.patient;
    readPatient();
    doc_.header.CODCLI = a.intermediary;
    readIntermediary();
    doc_.header.NOMMED = a.specialist;
    readSpecialist();
    // Reached with an empty warehouse when the user has no fixed one; the default is then used if
    // its record exists.
    if (doc_.warehouse.empty() && !clipped(DCT.VALDEPOSITO.str()).empty())
        if (header_.readWarehouse(DCT.VALDEPOSITO.str())) doc_.setWarehouse(clipped(DCT.VALDEPOSITO.str()));
    // Noted before the line is added, so that stored can recognise the appointment's invoice by
    // its control number.
    firstControl_ = doc_.control;
    // The service is priced from the customer in PRO, which is why the payer is read and loaded
    // first.
    if (const std::string refusal = addServiceLine(a.service, a.specialist, doc_.lineContext()); !refusal.empty()) {
        ui::ShowError(refusal);
        return;
    }
    // The line is already there, so entering the list must not open the form for another one.
    automaticLine_ = true;
    // The line was stored directly in the file, so the list is read again before the totals are
    // taken.
    brw_->ResetFromTop();
    refreshTotals();
    Reset(true);
    Select(header_.list);
}

// The list must also have been entered: storing, holding or abandoning a document clears
// detailStarted_, so its lines no longer raise the question.
bool InvoiceWindow::linesKeyed() const { return !doc_.control.empty() && brw_->Records() > 0 && detailStarted_; }

bool InvoiceWindow::keepsLines() {
    // Giving up the lines starts a new document through this callback. customerCodeEntered passes
    // none, because it starts one itself.
    return keepsKeyedLines(*this, header_.list, linesKeyed(), [this] { return startNewDocument(); });
}

int InvoiceWindow::customerCodeEntered() {
    // Going back to the customer starts another document: the lines keyed are not lost unasked.
    if (keepsKeyedLines(*this, header_.list, linesKeyed(), {})) return level::Notify;
    // With a fixed payer this field starts only the first document; later ones are started by
    // stored.
    if (!fixedCustomer() || !started_) {
        started_ = true;
        if (!startNewDocument()) {
            PostClose();
            return level::Notify;
        }
        // Only the first document can find an appointment, as applyAppointment empties the
        // pointer.
        if (appointment_) {
            applyAppointment();
            return level::Notify;
        }
        if (fixedCustomer()) return goToFirstFreeField();
    }
    return level::Benign;
}

int InvoiceWindow::goToFirstFreeField() {
    // Follows the order of the header and skips what the user may not change, ending in the lines
    // when nothing is free.
    if (!fixedSalesperson())
        Select(header_.salesperson);
    else if (DCT.ACTPRECIO == 1 && doc_.priceLevel == 0)
        Select(header_.priceGroup);
    else if (!fixedWarehouse())
        Select(header_.warehouse);
    else
        Select(header_.list);
    return level::Notify;
}

// --- the lines -------------------------------------------------------------

void InvoiceWindow::showTotals(const LineTotals& t) {
    products_ = t.products;
    services_ = t.services;
    // tax1 already contains taxB and taxC, so they are not added again: gross 100, tax1 16, tax2 3
    // and tax3 0 give 119.
    invoiceTotal_ = t.gross + t.tax1 + t.tax2 + t.tax3;
    lineCount_ = Decimal(t.lines);
    // The VAT at each rate, as the totals store it; what is at none of the
    // reduced and luxury rates counts at the general one, so the rows add up.
    rateTax_ = {t.tax1 - t.taxB - t.taxC, t.taxB, t.taxC};
    // Entry i belongs to rates_[i + 1]; the general rate at index 0 has no entry, as its row is
    // not switched here.
    const core::VatAmounts added[] = {{rates_[1], t.baseB, t.taxB}, {rates_[2], t.baseC, t.taxC}};
    for (std::size_t i = 0; i < rateRows_.size(); ++i) {
        const bool carried = added[i].carried();
        if (carried) window.setText(rateRows_[i][0], core::vatCaption(GLO.IDIMPUESTO.str(), added[i].rate) + ":");
        // Caption and amount are shown or hidden together, so a rate without lines leaves no stray
        // label.
        for (int c : rateRows_[i]) window.setVisible(c, carried);
    }
}

// assign(1, ...): GCC 12 warns falsely of overlapping copies for = "0" here.
void InvoiceWindow::enteringLines() { lines::ShortTotalsSwap.assign(1, '0'); }

int InvoiceWindow::linesEntered() {
    detailStarted_ = true;
    // The flag is set before the button is pressed, so coming back to the list does not open the
    // form again. A document being viewed gets no new line.
    if (!automaticLine_ && !viewing_) {
        automaticLine_ = true;
        return press(insert_);
    }
    return level::Benign;
}

bool InvoiceWindow::linesLocked() const { return viewing_; }

// --- totalling -------------------------------------------------------------

bool InvoiceWindow::refusedForTotals(bool held) {
    const char* title = "Mensaje de Advertencias";
    // The checks common to the document windows go first; a document put on hold skips the missing
    // specialist test below but not the deleted one.
    if (linesRefused(totals_, held, mode())) return true;
    if (!held && totals_.withoutSpecialist != 0) {
        ui::Message("Existen servicios a los cuales no se le a asignado el médico (servidor).", title,
                    rt::Icon::Exclamation);
        return true;
    }
    // The specialist named may have been deleted by another station since it was chosen.
    if (!clipped(doc_.header.NOMMED.get()).empty() && !readSpecialist()) {
        ui::Warn("El especialista " + clipped(doc_.header.NOMMED.get()) +
                 " ya no existe: otra estación lo eliminó.|Indique otro especialista.");
        Reset(true);
        // afterRefusal recognises this refusal by the focus left here.
        Select(specialist_);
        return true;
    }
    return false;
}

int InvoiceWindow::afterRefusal() {
    // Keeps the focus on the specialist when he was the reason; other refusals return to the
    // lines.
    if (window.focus() != specialist_) Select(header_.list);
    return level::Notify;
}

void InvoiceWindow::documentAbandoned() { detailStarted_ = false; }

// Zeroed before the totals, so an amount found in stored belongs to this invoice and not to an
// earlier one.
void InvoiceWindow::handingOver(bool) { SGLO.MONTOPACIENTE = Decimal(0); }

int InvoiceWindow::stored(const std::string& control, const saving::Totalled&) {
    // Set once, and only for the document that took the appointment's line; later invoices from
    // the same window do not replace it.
    if (storedFirst_.empty() && control == firstControl_) storedFirst_ = control;
    if (GLO.IMPFISCAL == 1 && mode() == Mode::Invoice) sendFiscal();
    if (!SGLO.MONTOPACIENTE.get().isZero()) {
        ui::Inform("Recuerda generar la factura a cargo del paciente por un monto de " +
                   SGLO.MONTOPACIENTE.get().toString());
        SGLO.MONTOPACIENTE = Decimal(0);
    }
    if (DCT.MUESTRARESUMEN == 1) MuestraResumen();
    detailStarted_ = false;
    // A fixed payer's code field is disabled and cannot start the next document, so it is started
    // here. Otherwise the focus goes to the code, and entering it starts one.
    if (fixedCustomer()) {
        if (!startNewDocument()) {
            PostClose();
            return level::Notify;
        }
        return goToFirstFreeField();
    }
    Select(header_.code);
    return level::Notify;
}

int InvoiceWindow::heldEnds(Held how) {
    // Empty leaves everything as it was. WithoutAmount clears the hold mark and then ends like a
    // stored document, back at the payer's code.
    switch (how) {
    case Held::Empty: return level::Notify;
    case Held::WithoutAmount: SGLO.FACESPERA = 0; [[fallthrough]];
    case Held::Stored:
        detailStarted_ = false;
        Select(header_.code);
        return level::Notify;
    // The lines are still the open document's, so detailStarted_ stays set and the user returns to
    // them.
    case Held::NotStored:
        Reset(true);
        Select(header_.list);
        return level::Notify;
    }
    return level::Notify;
}

}  // namespace clinora::sales::medical
