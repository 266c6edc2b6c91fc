// The general sales document window's customer: the casual buyer keyed on
// the document, a new customer's forms, the price level, the overdue check,
// and the salesperson's, warehouse's and claim's look-ups.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/vehodch.hpp"
#include "core/products/info/common.hpp"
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
#include "sales/customers/customers.hpp"
#include "sales/document/document.hpp"
#include "sales/document/document_window.hpp"
#include "sales/document/info_panel.hpp"
#include "sales/document/shared.hpp"
#include "sales/fiscalprint/fiscalprint.hpp"
#include "sales/keying/document_window.hpp"
#include "sales/keying/handover.hpp"
#include "sales/lines/line_form.hpp"
#include "sales/pickers/pickers.hpp"

namespace clinora::sales::document {

using namespace core;
using namespace keying;
using rt::Decimal;
using rt::clipped;
namespace level = ui::level;

// --- the customer ----------------------------------------------------------

void DocumentWindow::showCasual(bool on) {
    // Showing the buyer's entries and hiding the salesperson's name go together here, so callers
    // go through this method instead of calling buyer_.show directly. The name disappears when the
    // entries are shown and the station asks for a fiscal id; in the other cases it is visible.
    buyer_.show(on);
    window.setVisible(header_.salespersonName, !(on && buyer_.idFiscal()));
}

// A customer just added brings his own level even when the user may not change prices. With
// ACTPRECIO 0, VALPRECIO 2 and a customer of level 3, picking him from the list gives 2 and adding
// him gives 3.
std::int32_t DocumentWindow::customerPriceLevel(Origin from) const {
    return from == Origin::Added || DCT.ACTPRECIO != 0 ? PRO.PRECIO : DCT.VALPRECIO;
}

bool DocumentWindow::priceLevelFree() const { return DCT.ACTPRECIO != 0; }

bool DocumentWindow::salespersonFree() const { return DCT.ACTVENDEDOR != 0; }

rt::Icon DocumentWindow::customerAlertIcon() const { return rt::Icon::Information; }

// Reads the customer from the PRO record, which must already hold him. Clearing autoInsertDone_
// lets linesEntered open the insert form again for the new customer.
bool DocumentWindow::customerTaken() {
    doc_.kept.walkInName = PRO.NOMBRE.get();
    autoInsertDone_ = false;
    const bool casual = CasualBuyer::take(PRO.NOMBRE.get(), doc_.header);
    showCasual(casual);
    return casual;
}

// Common end of typing, listing and adding a customer. When found is true, PRO must hold the
// customer, since loadCustomer is given just the origin. A failed look-up empties the code and
// puts the focus back on it, so no half-chosen customer stays on the document.
int DocumentWindow::chosen(bool found, Origin from) {
    if (!found) {
        doc_.setCustomer("");
        Reset(true);
        return selectAndStop(header_.code);
    }
    loadCustomer(from);
    return selectAndStop(buyer_.on() ? buyer_.name() : header_.salesperson);
}

int DocumentWindow::customerTyped(const std::string& code) { return chosen(LookupCustomer(code, false), Origin::Code); }

// A list left without a choice short-circuits before readCustomer, so it counts as not found and
// chosen empties the customer's code.
int DocumentWindow::customerListed(bool completed) {
    return chosen(completed && readCustomer(doc_.customer), Origin::List);
}

// A new customer takes the document without the lines keyed, as from the
// customer's code.
bool DocumentWindow::keepsLines() {
    return keepsKeyedLines(*this, header_.list, !doc_.control.empty() && brw_->Records() > 0,
                           [this] { return startNewDocument(); });
}

int DocumentWindow::addCustomer(bool complete) {
    // Asked before any form opens: if the user keeps the lines already keyed, the present customer
    // stays and no form appears.
    if (keepsLines()) return level::Notify;
    prepareNewCustomer();
    // The complete form opens when asked for or when CARGACLIRAP is 0, and the express form when
    // it is 1. With another value, such as 2, no form opens and the focus returns to the code.
    if (complete || DCT.CARGACLIRAP == 0)
        Clientes_Frm();
    else if (DCT.CARGACLIRAP == 1)
        ClientesEXPRESS_Frm();
    else
        return selectAndStop(header_.code);
    // The record is read back after the form, so PRO holds what was stored. An unanswered form
    // skips the read and is handled as a customer not found.
    return chosen(doc_.customerAnswered() && readCustomer(doc_.customer), Origin::Added);
}

int DocumentWindow::casualDone() {
    Update();
    if (clipped(doc_.header.RIF.get()).empty() && buyer_.idFiscal())
        return refuse("No se ha indicado el indentificador fiscal.", buyer_.fiscalId());
    if (clipped(doc_.header.DIRECCION.get()).empty())
        return refuse("No se ha indicado la dirección fiscal.", buyer_.address());
    showCasual(false);
    window.setVisible(header_.salespersonName, true);
    customerSettled_ = true;
    return selectAndStop(header_.salesperson);
}

// Returns 0 when the header may go on, otherwise the result of the refusal, which callers hand
// straight back. With name and fiscal id keyed but no address, casualRefusal(true) refuses at the
// address while casualRefusal(false) returns 0.
int DocumentWindow::casualRefusal(bool address) {
    if (!buyer_.on()) return 0;
    if (clipped(doc_.header.NOMBRE.get()).empty())
        return refuse("No se ha indicado el nombre del cliente.", buyer_.name());
    if (buyer_.idFiscal() && clipped(doc_.header.RIF.get()).empty())
        return refuse("No se ha indicado el indentificador fiscal.", buyer_.name());
    if (address && clipped(doc_.header.DIRECCION.get()).empty())
        return refuse("No se ha indicado la dirección fiscal.", buyer_.address());
    return 0;
}

int DocumentWindow::salespersonSelected() {
    if (noCustomer()) return selectAndStop(header_.code);
    // The address is demanded here, unlike in priceSelected, which passes false.
    if (int rc = casualRefusal(true)) return rc;
    const Mode m = mode();
    // The overdue check applies to invoices and delivery notes and skips casual buyers.
    // overdueChecked_ holds the last customer examined, so coming back to the salesperson's field
    // does not repeat the question for the same customer.
    if ((m == Mode::Invoice || m == Mode::DeliveryNote) && GLO.ADVERTIRVENTAFACVENCIDAS == 1 && !buyer_.on() &&
        overdueChecked_ != doc_.customer) {
        overdueChecked_ = doc_.customer;
        if (!overdueCustomerAllowed(doc_.customer, DCT.FECHAPROCESO ? DCT.FECHAPROCESO : rt::today())) {
            doc_.setCustomer("");
            // Forgetting the refused customer makes the check run again if the same code is keyed
            // later.
            overdueChecked_.clear();
            Reset(true);
            return selectAndStop(header_.code);
        }
    }
    autoInsertDone_ = false;
    // The level can be chosen when the user has the right to it and none is set yet: level 0
    // enables the group, level 2 leaves it disabled.
    window.setEnabled(header_.priceGroup, DCT.ACTPRECIO != 0 && doc_.priceLevel == 0);
    return level::Benign;
}

int DocumentWindow::priceSelected() {
    autoInsertDone_ = false;
    if (int rc = casualRefusal(false)) return rc;
    if (noCustomer()) return selectAndStop(header_.code);
    if (clipped(doc_.header.CODVEN.get()).empty()) return selectAndStop(header_.salesperson);
    return level::Benign;
}

int DocumentWindow::warehouseSelected() {
    if (noCustomer()) return selectAndStop(header_.code);
    // Called without the address, which is tested separately below with its own message.
    if (int rc = casualRefusal(false)) return rc;
    // Entering the warehouse words the missing address without the article.
    if (buyer_.on() && clipped(doc_.header.DIRECCION.get()).empty())
        return refuse("No se ha indicado dirección fiscal.", buyer_.address());
    // A salesperson is required if the user may choose the customer or the salesperson. When both
    // are fixed, applyFixedValues has already set and verified the salesperson's code.
    if ((DCT.ACTCLIENTE != 0 || DCT.ACTVENDEDOR != 0) && clipped(doc_.header.CODVEN.get()).empty())
        return selectAndStop(header_.salesperson);
    return level::Benign;
}

// --- look-ups --------------------------------------------------------------

int DocumentWindow::salespersonRefused(bool button) {
    // The refusals hold for the button; reached another way, the look-up is not refused and 0 is
    // returned.
    if (button && noCustomer()) return refuse("No ha indicado el código del cliente.", header_.code);
    return button ? casualRefusal(true) : 0;
}

int DocumentWindow::warehouseRefused(bool button) {
    if (button && noCustomer()) return refuse("No ha indicado el código del cliente.", header_.code);
    if (button && clipped(doc_.header.CODVEN.get()).empty())
        return refuse("No ha indicado el código del vendedor.", header_.salesperson);
    return button ? casualRefusal(false) : 0;
}

int DocumentWindow::lookUpClaim(bool button) {
    Update();
    if (button && noCustomer()) return refuse("No ha indicado el código del cliente.", header_.code);
    if (button)
        if (int rc = casualRefusal(true)) return rc;
    // The first function checks the claim typed, the second lets the user pick one; both leave the
    // claim's record in VEHH.
    return lookUp(
        button, claim_,
        [this] {
            const std::string claim = clipped(doc_.header.NROSINIESTRO.get());
            // The claim is optional, so an empty entry passes as valid without reading the file.
            if (claim.empty()) return true;
            // Emptying the buffer first keeps fields of an earlier record from taking part in the
            // keyed read; a result of 0 means the claim was found.
            VEHODCH.buffer().clear();
            VEHH.NROSINIESTRO = claim;
            return VEHODCH.file().get(VEHH.KEYVEHSH03) == 0;
        },
        [this] {
            // Cancelling the list leaves the claim on the header as it was.
            if (!pick(Seleccionar_Siniestro_Brw)) return false;
            doc_.header.NROSINIESTRO = VEHH.NROSINIESTRO.get();
            return true;
        });
}

}  // namespace clinora::sales::document
