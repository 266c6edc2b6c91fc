// The medical invoice window's payer and look-ups: the payer's price level
// and fee scale, the overdue check, the salesperson, warehouse, intermediary,
// patient and specialist.
#include <algorithm>
#include <memory>
#include <string>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/hcmdirectorio.hpp"
#include "core/dictionary/medical/servidores.hpp"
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
#include "receivables/windows/windows.hpp"
#include "sales/customers/customers.hpp"
#include "sales/fiscalprint/fiscalprint.hpp"
#include "sales/keying/document_window.hpp"
#include "sales/keying/handover.hpp"
#include "sales/lines/line_form.hpp"
#include "sales/medical/appointment.hpp"
#include "sales/medical/invoice_window.hpp"
#include "sales/medical/medical.hpp"
#include "sales/pickers/pickers.hpp"

namespace clinora::sales::medical {

using namespace core;
using namespace keying;
using rt::clipped;
namespace level = ui::level;

// --- the customer ----------------------------------------------------------

bool InvoiceWindow::readCustomer(const std::string& code) { return keying::readCustomer(code); }

// PRO must hold the payer. With ACTPRECIO 0 the user's VALPRECIO applies; with 1, the customer's
// own level. With another value, a payer typed or picked from the list gets VALPRECIO and one from
// elsewhere keeps his own: VALPRECIO 2 and PRO.PRECIO 3 give 2 for a typed code, 3 for a
// preassigned one.
std::int32_t InvoiceWindow::customerPriceLevel(Origin from) const {
    if (from == Origin::Added) return PRO.PRECIO;  // a new customer keeps the level it was given
    if (DCT.ACTPRECIO == 0) return DCT.VALPRECIO;
    return DCT.ACTPRECIO == 1 || (from != Origin::Code && from != Origin::List) ? PRO.PRECIO : DCT.VALPRECIO;
}

bool InvoiceWindow::priceLevelFree() const { return DCT.ACTPRECIO == 1; }

bool InvoiceWindow::salespersonFree() const { return !fixedSalesperson(); }

rt::Icon InvoiceWindow::customerAlertIcon() const { return rt::Icon::Exclamation; }

bool InvoiceWindow::customerTaken() {
    // Copied while PRO still holds the payer; noPayer and startNewDocument empty it, so one
    // payer's scale does not pass to the next.
    scale_ = clipped(PRO.NOMBREBAREMO.get());
    return false;
}

int InvoiceWindow::customerTyped(const std::string& code) {
    if (!readCustomer(code)) {
        // An unknown code is a new customer, keyed in the quick form with the
        // code typed (the list when the user may not create customers, or for "*").
        if (!LookupCustomer(code, true)) {
            // Neither a record nor a look-up gave a payer, so the document drops the code and the
            // focus goes back to it.
            doc_.setCustomer("");
            Reset(true);
            Select(header_.code);
            return level::Notify;
        }
    }
    // A code found directly and one settled through the look-up both load as typed, so the same
    // price level rule applies to them.
    loadCustomer(Origin::Code);
    Select(header_.salesperson);
    return level::Notify;
}

int InvoiceWindow::addCustomer(bool complete) {
    // The lines keyed were priced for the payer they were keyed for: a new
    // payer takes the document only without them, as from the payer's code.
    if (keepsLines()) return level::Notify;
    prepareNewCustomer();
    if (complete)
        Clientes_Frm();
    else
        ClientesEXPRESS_Frm_SER();
    // The form may be left without an answer, so a payer is accepted only when one came back and
    // his record can be read; that reading also fills PRO for the lines below.
    if (!doc_.customerAnswered() || !readCustomer(doc_.customer)) {
        noPayer();
        Reset(true);
        Select(header_.code);
        return level::Notify;
    }
    doc_.header.CODIGO = PRO.CODIGO.get();
    loadCustomer(Origin::Added);
    Select(header_.salesperson);
    return level::Notify;
}

// Clears the payer in the document, the code in the header and the scale together, so no part of
// him is left to price the next lines.
void InvoiceWindow::noPayer() {
    doc_.clearCustomer();
    doc_.header.CODIGO = "";
    scale_.clear();
}

// When the list is left without a choice, the payer already in the document is not touched; only
// the focus returns to the code.
int InvoiceWindow::customerListed(bool completed) {
    if (completed) {
        loadCustomer(Origin::List);
        Select(header_.salesperson);
    } else {
        Select(header_.code);
    }
    return level::Notify;
}

// --- look-ups --------------------------------------------------------------

bool InvoiceWindow::readIntermediary() {
    HCMDIRECTORIO.buffer().clear();
    HDIR.CODCLI = doc_.header.CODCLI;
    // Code 0 means no intermediary and is not looked up. The name is emptied on failure, so the
    // previous one does not stay on display.
    const bool found = doc_.header.CODCLI != 0 && HCMDIRECTORIO.file().get(HDIR.KEYSICLI01) == 0;
    intermediaryName_ = found ? clipped(HDIR.DESCRIP.get()) : "";
    return found;
}

bool InvoiceWindow::readSpecialist() {
    ALIASSERVIDORES.buffer().clear();
    // NOMMED holds the specialist's code, not the name; the name read goes to specialistName_.
    ASVD.CODSER = clipped(doc_.header.NOMMED.get());
    const bool found = !clipped(doc_.header.NOMMED.get()).empty() && ALIASSERVIDORES.file().get(ASVD.KEYSVD01) == 0;
    specialistName_ = found ? clipped(ASVD.NOMBRE.get()) : "";
    return found;
}

bool InvoiceWindow::readPatient() {
    // The patient is read through APR because PRO holds the payer, who may be someone else and
    // whose level and scale price the lines.
    PROALIAS.buffer().clear();
    APR.CODIGO = clipped(doc_.header.CEDPACIENTE.get());
    if (clipped(doc_.header.CEDPACIENTE.get()).empty() || PROALIAS.file().get(APR.KEYPRO03) != 0) {
        // The name and address belong to the header and would be stored with it, so they are
        // emptied when the code no longer matches; the code itself stays as typed.
        doc_.header.NOMPACIENTE = "";
        doc_.header.DIRPACIENTE = "";
        return false;
    }
    doc_.header.NOMPACIENTE = APR.NOMBRE.get();
    doc_.header.DIRPACIENTE = APR.DIRECC1.get();
    return true;
}

int InvoiceWindow::salespersonRefused(bool button) {
    // Without a payer this is refused however it was reached, but the warning appears only for the
    // button. The warehouse differs: it is refused only from its button.
    if (!noCustomer()) return 0;
    if (button) ui::Warn("No ha indicado el código del cliente.");
    Select(header_.code);
    return level::Notify;
}

bool InvoiceWindow::overdueChecked() {
    if (mode() != Mode::Invoice || GLO.ADVERTIRVENTAFACVENCIDAS != 1) return true;
    // A customer who has passed is not checked again in the same document; startNewDocument
    // forgets him.
    if (overdueChecked_ == doc_.customer) return true;
    overdueChecked_ = doc_.customer;
    // The check uses the process date, or today's when that is 0. A customer who cannot be read is
    // not refused here.
    if (readCustomer(doc_.customer) &&
        !overdueCustomerAllowed(doc_.customer, DCT.FECHAPROCESO ? DCT.FECHAPROCESO : rt::today())) {
        // Forgotten on refusal, so entering the same customer again repeats the check instead of
        // letting him through.
        overdueChecked_.clear();
        doc_.setCustomer("");
        Reset(true);
        Select(header_.code);
        return false;
    }
    return true;
}

int InvoiceWindow::warehouseRefused(bool button) {
    if (!button || !noCustomer()) return 0;
    ui::Warn("No ha indicado el código del cliente.");
    Select(header_.code);
    return level::Notify;
}

int InvoiceWindow::warehouseChosen() {
    // Asked for on the way into the lines: the lines go on.
    if (window.focus() == header_.list) {
        Reset(true);
        return listSelected();
    }
    return redisplay();
}

int InvoiceWindow::lookUpIntermediary(bool button) {
    Update();
    // The first function judges what was typed, with 0 accepted as no intermediary; the second
    // takes one from the list. The patient and specialist look-ups follow the same pattern.
    return lookUp(
        button, intermediary_, [this] { return doc_.header.CODCLI == 0 || readIntermediary(); },
        [this] {
            if (!pick(Selecct_Intermediario_SER)) return false;
            doc_.header.CODCLI = HDIR.CODCLI;
            // Read again after the choice so that the name follows the new code.
            readIntermediary();
            return true;
        });
}

int InvoiceWindow::lookUpPatient(bool button) {
    Update();
    return lookUp(
        button, patient_, [this] { return clipped(doc_.header.CEDPACIENTE.get()).empty() || readPatient(); },
        [this] {
            if (!pick(Selecct_Paciente_Alias_SER)) return false;
            doc_.header.CEDPACIENTE = clipped(APR.CODIGO.get());
            // Fills the patient's name and address in the header from the code just chosen.
            readPatient();
            return true;
        });
}

int InvoiceWindow::lookUpSpecialist(bool button) {
    Update();
    return lookUp(
        button, specialist_, [this] { return clipped(doc_.header.NOMMED.get()).empty() || readSpecialist(); },
        [this] {
            if (!pick(Selecct_Especialista_SER)) return false;
            // The chosen specialist is taken from ASVD, the record readSpecialist also uses.
            doc_.header.NOMMED = clipped(ASVD.CODSER.get());
            readSpecialist();
            return true;
        });
}

int InvoiceWindow::salespersonAsSpecialist() {
    Update();
    // The salesperson's code is tried as a specialist's code. If none has it, the code stays in
    // the header and the focus goes to the specialist for correction.
    doc_.header.NOMMED = doc_.header.CODVEN.get();
    if (!readSpecialist()) {
        ui::ShowError("El facturador no se encuentra en el archivo de especialiasta.");
        Reset(true);
        Select(specialist_);
        return level::Notify;
    }
    return redisplay();
}

}  // namespace clinora::sales::medical
