// The medical invoice window's header: its declaration (the payer's tab,
// the fee scale, the patient's tab), the commands the mode and the rights
// show, the exams picked into lines and the imports.
#include <algorithm>
#include <memory>
#include <string>

#include "care/patients/patients.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/hcmdirectorio.hpp"
#include "core/dictionary/medical/servidores.hpp"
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
#include "sales/medical/appointment.hpp"
#include "sales/medical/invoice_window.hpp"
#include "sales/medical/medical.hpp"

namespace clinora::sales::medical {

using namespace core;
using namespace keying;
using rt::clipped;
namespace key = ui::key;
namespace level = ui::level;

namespace {

using C = CPDOCUML_Record::F;

}  // namespace

// --- the header ------------------------------------------------------------

HeaderLook InvoiceWindow::headerLook() const {
    return {"Facturación",
            {0, 0, 640, 400},
            "@n06",
            nullptr,
            "&Pagador:",
            "Código del cliente que paga.|[F2] Lista de clientes",
            {key::INSERT, key::ctrl(key::INSERT)},
            "@s40",
            "Facturador:",
            nullptr,
            {key::F2, key::ESC, key::UP, key::DOWN},
            false,
            {key::DOWN},
            "Deposito:",
            nullptr,
            {key::F2, key::UP, key::ESC, key::shift(key::TAB)},
            // Tab goes from the warehouse on to the lines; its list is F2 or a click.
            true,
            {}};
}

int InvoiceWindow::headerParent(ui::Window& w) {
    title_ = w.string("?LOC:MENSAJEVENTANA").use(titleLine_).font({"", 10, true}).id();
    sheet_ = w.sheet("?GRUPOGRANDE").id();
    return w.tab("?TAB:PAGADOR", "&1) Pagador y documento", sheet_).id();
}

void InvoiceWindow::customerDeclared(ui::Window& w, int head) {
    addCustomer_ = w.button("?BUTTON15", "Nuevo cliente", head).tip("Agregar un cliente [Insert]").id();
}

void InvoiceWindow::headerDeclared(ui::Window& w, int head) {
    w.prompt("?Prompt:BAREMO", "Aplica baremo:", head);
    w.string("?LOC:BAREMO", head).picture("@s40").use(scale_);

    const int care = w.tab("?TAB:PACIENTE", "&2) Paciente y atención", sheet_).id();
    w.prompt("?Prompt:CEDPACIENTE", "&Historia:", care);
    patient_ = w.entry("?CPD:CEDPACIENTE", "@s15", care)
                   .use(ui::bindField(doc_.header, C::CEDPACIENTE))
                   .tip("Código del paciente.|[F2] Lista de pacientes")
                   .alert(key::F2)
                   .id();
    patientList_ = w.button("?CALLLOOKUP:4", "...", care).id();
    w.string("?CPD:NOMPACIENTE", care).picture("@s40").use(ui::bindField(doc_.header, C::NOMPACIENTE));
    w.prompt("?Prompt:DIRPACIENTE", "Dirección:", care);
    w.entry("?CPD:DIRPACIENTE", "@s40", care).use(ui::bindField(doc_.header, C::DIRPACIENTE));
    w.prompt("?Prompt:CEDTIT", "Titular:", care);
    w.entry("?CPD:CEDTIT", "@s15", care).use(ui::bindField(doc_.header, C::CEDTIT));
    w.prompt("?Prompt:NOMTIT", "Nombre titular:", care);
    w.entry("?CPD:NOMTIT", "@s40", care).use(ui::bindField(doc_.header, C::NOMTIT));
    w.prompt("?Prompt:CODCLI", "Intermediario:", care);
    intermediary_ = w.entry("?CPD:CODCLI", "@n9", care)
                        .use(ui::bindField(doc_.header, C::CODCLI))
                        .tip("[F2] Lista de intermediarios")
                        .alert(key::F2)
                        .id();
    intermediaryList_ = w.button("?CALLLOOKUP:3", "...", care).id();
    w.string("?HDIR:DESCRIP", care).picture("@s40").use(intermediaryName_);
    w.prompt("?Prompt:NOMMED", "Especialista:", care);
    specialist_ = w.entry("?CPD:NOMMED", "@s15", care)
                      .use(ui::bindField(doc_.header, C::NOMMED))
                      .tip("[F2] Lista de especialistas")
                      .alert(key::F2)
                      .id();
    specialistList_ = w.button("?CALLLOOKUP:5", "...", care).id();
    w.string("?ASVD:NOMBRE", care).picture("@s40").use(specialistName_);
    w.prompt("?Prompt:NROCLAVE", "Aprobación:", care);
    w.entry("?CPD:NROCLAVE", "@s10", care).use(ui::bindField(doc_.header, C::NROCLAVE));
    const int copies = care;
    copyToPatient_ =
        w.button("?BUTTON28", "Cliente a paciente", copies).tip("Copiar datos del cliente a datos del paciente").id();
    copyToHolder_ =
        w.button("?BUTTON28:2", "Cliente a titular", copies).tip("Copiar datos del cliente a datos del titular").id();
    patientToHolder_ =
        w.button("?BUTTON30", "Paciente a titular", copies).tip("Copiar datos del paciente a datos del titular").id();
    salespersonToSpecialist_ =
        w.button("?BUTTON28:3", "Facturador a especialista", copies).tip("Copiar el facturador como especialista").id();
}

void InvoiceWindow::applyModeButtons() {
    const Mode m = mode();
    showCommandRights();
    window.setVisible(header_.customerList, !fixedCustomer());
    window.setVisible(addCustomer_, !fixedCustomer() && DCT.CREACLIENTE == 1);
    window.setVisible(held_, (m == Mode::Invoice || m == Mode::DeliveryNote) && DCT.FACESP != 1);
}

CurrencyAmounts InvoiceWindow::currencyAmounts() const {
    return {products_,
            services_,
            doc_.header.MONTOIMP.get(),
            doc_.header.MONTOIMP2.get(),
            doc_.header.MONTOIMP3.get(),
            doc_.header.MONTODESCUENTO.get(),
            invoiceTotal_};
}

int InvoiceWindow::newDocumentField() {
    if (fixedCustomer()) return goToFirstFreeField();
    Select(header_.code);
    return level::Notify;
}

int InvoiceWindow::pickExams() {
    Update();
    SGLO.ExamsSelected = 0;
    if (!detailStarted_ || viewing_) {
        Select(header_.code);
        return level::Notify;
    }
    ui::GlobalRequest = 0;
    SeleccionarExamenesFor(doc_.priceLevel);
    if (SGLO.ExamsSelected == 1 &&
        ui::Message("Desea incluir en esta factura los elementos seleccionanos.", "Mensaje de Confirmacion",
                    rt::Icon::Question, rt::BUTTON_YES | rt::BUTTON_NO, rt::BUTTON_YES) == rt::BUTTON_YES) {
        for (const std::string& code : markedExams())
            if (const std::string refusal = addServiceLine(code, clipped(doc_.header.NOMMED.get()), doc_.lineContext());
                !refusal.empty()) {
                ui::ShowError(refusal);
                break;
            }
        brw_->ResetFromBottom();
    }
    return backToList();
}

bool InvoiceWindow::takesImportedHeader() const { return !detailStarted_ && brw_->Records() == 0; }

void InvoiceWindow::importedCustomer() {
    if (readCustomer(doc_.customer)) scale_ = clipped(PRO.NOMBREBAREMO.get());
}

int InvoiceWindow::imported(Source, const EarlierDocument& chosen) {
    // A document picked but not copied goes back to the lines, customer or not.
    if (noCustomer()) return selectAndStop(chosen.declined ? header_.list : header_.code);
    customerSettled_ = true;
    detailStarted_ = true;
    automaticLine_ = true;
    window.enable(insert_);
    return backToList();
}

}  // namespace clinora::sales::medical
