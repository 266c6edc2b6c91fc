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

namespace {

bool casualName(const std::string& name) { return !name.empty() && name[0] == '?'; }

}  // namespace

// --- the customer ----------------------------------------------------------

void DocumentWindow::showCasual(bool on) {
    casual_ = on;
    for (int c : {casualNameEntry_, addressPrompt_, address_, address2_, phonesPrompt_, phones_})
        window.setVisible(c, on);
    window.setVisible(rifGroup_, on && idFiscal());
    window.setVisible(salespersonName_, !(on && idFiscal()));
}

std::int32_t DocumentWindow::customerPriceLevel(Origin from) const {
    return from == Origin::Added || DCT.ACTPRECIO != 0 ? PRO.PRECIO : DCT.VALPRECIO;
}

bool DocumentWindow::priceLevelFree() const { return DCT.ACTPRECIO != 0; }

bool DocumentWindow::salespersonFree() const { return DCT.ACTVENDEDOR != 0; }

rt::Icon DocumentWindow::customerAlertIcon() const { return rt::Icon::Information; }

bool DocumentWindow::customerTaken() {
    SGLO.NOMBRECLIENTE = PRO.NOMBRE.get();
    autoInsertDone_ = false;
    const bool casual = casualName(PRO.NOMBRE.get());
    if (casual) {
        CPD.NOMBRE = "";
        CPD.DIRECCION = "";
        CPD.DIRECCION2 = "";
        CPD.TELEFCLIEV = "";
    }
    showCasual(casual);
    return casual;
}

int DocumentWindow::chosen(bool found, Origin from) {
    if (!found) {
        GLO.CODIGO = "";
        Reset(true);
        return selectAndStop(code_);
    }
    loadCustomer(from);
    return selectAndStop(casual_ ? casualNameEntry_ : salesperson_);
}

int DocumentWindow::customerTyped(const std::string& code) { return chosen(LookupCustomer(code, false), Origin::Code); }

int DocumentWindow::customerListed(bool completed) {
    return chosen(completed && readCustomer(GLO.CODIGO.str()), Origin::List);
}

int DocumentWindow::addCustomer(bool complete) {
    Update();
    const std::string typed = clipped(GLO.CODIGO.str());
    if (typed.empty() || window.focus() == code_) {
        GLO.CODIGO = "";
        CPD.NOMBRE = "";
        CPD.RIF = "";
        CPD.NIT = "";
        CPD.DIRECCION = "";
        CPD.DIRECCION2 = "";
        CPD.TELEFCLIEV = "";
        SGLO.LIMITECRE = Decimal(0);
        SGLO.SALDOCLI = Decimal(0);
    }
    PROCLIML.buffer().clear();
    PRO.TIPREG = 1;
    PRO.CODIGO = typed;
    ui::GlobalRequest = ui::InsertRecord;
    if (complete || DCT.CARGACLIRAP == 0)
        Clientes_Frm();
    else if (DCT.CARGACLIRAP == 1)
        ClientesEXPRESS_Frm();
    else
        return selectAndStop(code_);
    return chosen(ui::GlobalResponse == ui::RequestCompleted && readCustomer(GLO.CODIGO.str()), Origin::Added);
}

int DocumentWindow::casualDone() {
    Update();
    if (clipped(CPD.RIF.get()).empty() && idFiscal())
        return refuse("No se ha indicado el indentificador fiscal.", rif_);
    if (clipped(CPD.DIRECCION.get()).empty()) return refuse("No se ha indicado la dirección fiscal.", address_);
    showCasual(false);
    window.setVisible(salespersonName_, true);
    customerSettled_ = true;
    return selectAndStop(salesperson_);
}

int DocumentWindow::casualRefusal(bool address) {
    if (!casual_) return 0;
    if (clipped(CPD.NOMBRE.get()).empty()) return refuse("No se ha indicado el nombre del cliente.", casualNameEntry_);
    if (idFiscal() && clipped(CPD.RIF.get()).empty())
        return refuse("No se ha indicado el indentificador fiscal.", casualNameEntry_);
    if (address && clipped(CPD.DIRECCION.get()).empty())
        return refuse("No se ha indicado la dirección fiscal.", address_);
    return 0;
}

int DocumentWindow::salespersonSelected() {
    if (noCustomer()) return selectAndStop(code_);
    if (int rc = casualRefusal(true)) return rc;
    const Mode m = currentMode();
    if ((m == Mode::Invoice || m == Mode::DeliveryNote) && GLO.ADVERTIRVENTAFACVENCIDAS == 1 && !casual_ &&
        overdueChecked_ != GLO.CODIGO.str()) {
        overdueChecked_ = GLO.CODIGO.str();
        if (!overdueCustomerAllowed(GLO.CODIGO.str(), DCT.FECHAPROCESO ? DCT.FECHAPROCESO : rt::today())) {
            GLO.CODIGO = "";
            overdueChecked_.clear();
            Reset(true);
            return selectAndStop(code_);
        }
    }
    autoInsertDone_ = false;
    window.setEnabled(priceGroup_, DCT.ACTPRECIO != 0 && GLO.PRECIO == 0);
    return level::Benign;
}

int DocumentWindow::priceSelected() {
    autoInsertDone_ = false;
    if (int rc = casualRefusal(false)) return rc;
    if (noCustomer()) return selectAndStop(code_);
    if (clipped(CPD.CODVEN.get()).empty()) return selectAndStop(salesperson_);
    return level::Benign;
}

int DocumentWindow::warehouseSelected() {
    if (noCustomer()) return selectAndStop(code_);
    if (int rc = casualRefusal(true)) return rc;
    if ((DCT.ACTCLIENTE != 0 || DCT.ACTVENDEDOR != 0) && clipped(CPD.CODVEN.get()).empty())
        return selectAndStop(salesperson_);
    return level::Benign;
}

// --- look-ups --------------------------------------------------------------

int DocumentWindow::salespersonRefused(bool button) {
    if (button && noCustomer()) return refuse("No ha indicado el código del cliente.", code_);
    return button ? casualRefusal(true) : 0;
}

int DocumentWindow::warehouseRefused(bool button) {
    if (button && noCustomer()) return refuse("No ha indicado el código del cliente.", code_);
    if (button && clipped(CPD.CODVEN.get()).empty())
        return refuse("No ha indicado el código del vendedor.", salesperson_);
    return button ? casualRefusal(false) : 0;
}

std::string DocumentWindow::pickSalesperson() {
    SGLO.CODVENDEDOR = clipped(CPD.CODVEN.get());
    return pick(SeleccVendedoresDet) ? clipped(SGLO.CODVENDEDOR.str()) : "";
}

int DocumentWindow::lookUpClaim(bool button) {
    Update();
    if (button && noCustomer()) return refuse("No ha indicado el código del cliente.", code_);
    if (button)
        if (int rc = casualRefusal(true)) return rc;
    return lookUp(
        button, claim_,
        [] {
            const std::string claim = clipped(CPD.NROSINIESTRO.get());
            if (claim.empty()) return true;
            VEHODCH.buffer().clear();
            VEHH.NROSINIESTRO = claim;
            return VEHODCH.file().get(VEHH.KEYVEHSH03) == 0;
        },
        [this] {
            if (!pick(Seleccionar_Siniestro_Brw)) return false;
            CPD.NROSINIESTRO = VEHH.NROSINIESTRO.get();
            return true;
        });
}

}  // namespace clinora::sales::document
