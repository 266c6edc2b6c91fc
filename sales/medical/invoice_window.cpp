// "Facturación" of the medical edition: the window's construction (the
// list's columns, the totals, the commands), its own events and keys over the
// shared ones, and the procedures that run it: the front desk's invoice and
// the invoice of an appointment.
#include <algorithm>
#include <memory>
#include <string>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/ampliada.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/propro.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/citas.hpp"
#include "core/dictionary/medical/hcmcontratos.hpp"
#include "core/dictionary/medical/hcmdirectorio.hpp"
#include "core/dictionary/medical/serbaremosc.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/shared/additional_fields.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/locale.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keep_place.hpp"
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
namespace key = ui::key;
namespace level = ui::level;

namespace {

using C = CPDOCUML_Record::F;
using D = DETMOVML_Record::F;

// The files the window and the windows it opens work on, open while it lives,
// and what its saves write.
struct InvoiceFiles : OpenFiles {
    InvoiceFiles()
        : OpenFiles({}, {&CPDOCUML,      &DETMOVML,   &DETALIAS,        &AMPLIADA, &TEMPDETSERIALES, &INVENTML,
                         &INVALIAS,      &PROCLIML,   &PROALIAS,        &PROPRO,   &VENDEDORES,      &ALMACEN,
                         &HCMDIRECTORIO, &SERVIDORES, &ALIASSERVIDORES, &PARAMEML, &SECUSUML,        &SERBAREMOSC,
                         &CITAS,         &CITALIAS,   &HCMCONTRATOS,    &CPDALIAS, &CDPALIAS2}) {}
    SaveFiles saves;
};

}  // namespace

InvoiceWindow::InvoiceWindow(const AppointmentCharge* appointment, keying::Mode mode)
    : SalesDocumentWindow("FacturacionconCONSULTORIOS_Form", mode), appointment_(appointment) {
    declareHeader();
    ui::Window& w = window;
    brw_->AddField(DET, D::CODPRO, "Código", "@s15")
        .AddField(DET, D::DESCRIP1, "Descripción", "@s50")
        .AddField(DET, D::CANTIDAD, "Cantidad", "@n-12.2")
        .AddField(DET, D::PRECOSUNI, "Precio", "@n-15.2")
        .AddField(DET, D::PORDES, "%", "@n-7.2")
        .AddField(DET, D::MONTODESCUENTO, "Descuento", "@n-15.2")
        .AddField(DET, D::TOTAL, "Total", "@n-15.2")
        .AddField(DET, D::CODSER, "Especialista", "@s12");
    listDocumentLines(*brw_, doc_.control);
    const int totals = w.group("?GRUPOTOTALES", "Totales");
    w.prompt("?Prompt:TOTSERVICIO", "Monto Servicios:", totals);
    w.string("?LOC:TOTSERVICIO", totals).picture("@n-15.2").use(services_);
    w.prompt("?Prompt:TOTPROD", "Monto Productos:", totals);
    w.string("?LOC:TOTPROD", totals).picture("@n-15.2").use(products_);
    w.prompt("?Prompt:MONTODESCUENTO", "Descuento:", totals);
    w.string("?CPD:MONTODESCUENTO", totals).picture("@n-15.2").use(ui::bindField(doc_.header, C::MONTODESCUENTO));
    w.prompt("?GLO:IDIMPUESTO",
             clipped(GLO.IDIMPUESTO.str()).empty() ? "Impuesto:" : clipped(GLO.IDIMPUESTO.str()) + ":", totals);
    w.string("?CPD:MONTOIMP", totals).picture("@n-15.2").use(rateTax_[0]);
    // The reduced and luxury rates after it, while the document carries them.
    for (std::size_t i = 1; i < rateTax_.size(); ++i) {
        const std::string suffix = i == 1 ? "R" : "L";
        rateRows_[i - 1] = {
            w.prompt("?Prompt:MONTOIMP" + suffix, "", totals).hidden().id(),
            w.string("?CPD:MONTOIMP" + suffix, totals).picture("@n-15.2").use(rateTax_[i]).hidden().id()};
        for (int c : rateRows_[i - 1]) ui::keepPlace(w, c);
    }
    w.prompt("?Prompt:TOTFAC", "Total:", totals);
    w.string("?LOC:TOTFAC", totals).picture("@n-15.2").use(invoiceTotal_).font({"", 0, true});
    w.prompt("?Prompt:CONTADOR", "Total Item:", totals);
    w.string("?LOC:CONTADOR", totals).picture("@n6").use(lineCount_);
    keyHelp_ = w.prompt("?PROMPT7",
                        "[Teclas del Cursor] para salir de incluir o modificar,[Esc] para Totalizar, "
                        "[Shift]+[Esc] Total reducido")
                   .hidden()
                   .id();
    // One row of commands under the totals: the sheet of the general window would not fit 768 lines.
    const int actions = 0;
    insert_ = w.button("?INSERT:3", "&Agregar", actions).disabled().id();
    change_ = w.button("?CHANGE:3", "&Modificar", actions).id();
    delete_ = w.button("?DELETE:3", "&Borrar", actions).id();
    hold_ = w.button("?BUTTON16", "&Guardar", actions).tip("Guardar como factura en espera").id();
    total_ = w.button("?TOTAL", "&Totalizar", actions).tip("Totalizar y guardar el documento [Esc]").id();
    reprint_ = w.button("?REIMPRIMIR", "&Imprimir", actions).tip("Imprimir el último documento").id();
    quotes_ = w.button("?BUTTON10", "&Cotización", actions).tip("Importar una cotización [F3]").id();
    held_ = w.button("?BUTTON17", "Fac.&Espera", actions).tip("Importar una factura en espera [F5]").id();
    exams_ = w.button("?BUTTON29", "Plantilla", actions).tip("Seleccionar exámenes").id();
    stock_ = w.button("?BUTTON23", "Inventario", actions).id();
    prices_ = w.button("?BUTTON27", "Consulta PVP", actions).tip("Consulta de precios [F12]").id();
    balances_ = w.button("?SALDOS", "Saldo cliente", actions).tip("Saldos del cliente [F9]").id();
    receivables_ = w.button("?BUTTON24", "Abo.-Anticp.", actions)
                       .tip("Permite realizar Anticipos y/o abonos de CxC")
                       .hidden()
                       .id();
    cashBox_ = w.button("?BUTTON22", "Caja", actions).hidden().id();
    customers_ = w.button("?BUTTON25", "Clientes", actions).id();
    daily_ = w.button("?RESUMENDIARIO", "Res.diario", actions).tip("Resumen del día [F7]").id();
    monthly_ = w.button("?RESUMENMES", "Res.mensual", actions).tip("Resumen del mes [F8]").id();
    currency_ = w.button("?BUTTON26", "Moneda", actions).hidden().id();

    const int exits = 0;
    exit_ = w.button("?CANCELAR", "&Salir", exits).id();
    accept_ = w.button("?OK", "&1.- Aceptar", exits).isDefault().id();
    for (int k : {key::F3, key::F5, key::F7, key::F8, key::F9, key::F12, key::alt('G')}) w.alert(k);
    attachLines();
}

// --- opening, closing, the window's own events -----------------------------

void InvoiceWindow::opening() {
    viewing_ = Request == ui::ViewRecord;
    lines::MedicalInvoicing = 1;
    // The totals window asks for the patient's share and the saver prints the salesperson's format.
    SGLO.FACTURAMEDICA = 1;
    doc_.medical = true;
    SGLO.MONTOPACIENTE = Decimal(0);
    doc_.setCustomer("");
    doc_.header.clear();
    ALMACEN.buffer().clear();
    doc_.setWarehouse("");
    doc_.priceLevel = 1;
    core::GLO.FECHA = DCT.FECHAPROCESO;
}

void InvoiceWindow::opened(bool parameters) {
    applyModeButtons();
    window.hide(keyHelp_);
    // The customer forms opened from here show the company's additional fields.
    if (parameters) core::copyAdditionalFieldSettings();
    const Mode m = mode();
    if (GLO.IMPFISCAL == 1 && (m == Mode::Invoice || m == Mode::Return)) fiscalprint::queryFiscalStatus(doc_.kind);
    if (viewing_) {
        for (int b : {insert_, change_, delete_, total_, hold_, reprint_}) window.hide(b);
    }
}

void InvoiceWindow::closing() {
    lines::MedicalInvoicing = 0;
    SGLO.FACTURAMEDICA = 0;
}

int InvoiceWindow::selected(int f) {
    if (f == header_.salesperson && doc_.customer.empty()) {
        Select(header_.code);
        return level::Notify;
    }
    // The customer's overdue invoices, as the header moves on from the customer.
    if (f == header_.salesperson && !overdueChecked()) return level::Notify;
    return Unhandled;
}

int InvoiceWindow::accepted(int f) {
    if (f == intermediary_ || f == intermediaryList_) return lookUpIntermediary(f == intermediaryList_);
    if (f == patient_ || f == patientList_) return lookUpPatient(f == patientList_);
    if (f == specialist_ || f == specialistList_) return lookUpSpecialist(f == specialistList_);
    if (f == copyToPatient_) {
        doc_.header.CEDPACIENTE = doc_.header.RIF.get();
        doc_.header.NOMPACIENTE = doc_.header.NOMBRE.get();
        doc_.header.DIRPACIENTE = doc_.header.DIRECCION.get();
        return redisplay();
    }
    if (f == copyToHolder_) {
        doc_.header.CEDTIT = doc_.header.RIF.get();
        doc_.header.NOMTIT = doc_.header.NOMBRE.get();
        return redisplay();
    }
    if (f == patientToHolder_) {
        doc_.header.CEDTIT = doc_.header.CEDPACIENTE.get();
        doc_.header.NOMTIT = doc_.header.NOMPACIENTE.get();
        return redisplay();
    }
    if (f == salespersonToSpecialist_) return salespersonAsSpecialist();
    if (f == exams_) return pickExams();
    if (f == addCustomer_) return addCustomer(false);
    return Unhandled;
}

bool InvoiceWindow::closesOnAccept() const { return viewing_; }

bool InvoiceWindow::customerFree() const { return !fixedCustomer(); }

int InvoiceWindow::fieldKey(int f, int k) {
    if (f == header_.code && (k == key::INSERT || k == key::ctrl(key::INSERT)) && DCT.CREACLIENTE == 1)
        return addCustomer(k == key::ctrl(key::INSERT));
    if (f == header_.warehouse && (k == key::UP || k == key::ESC || k == key::shift(key::TAB)))
        return backFromWarehouse(salespersonFree());
    if (k != key::F2) return Unhandled;
    if (f == intermediary_) return press(intermediaryList_);
    if (f == patient_) return press(patientList_);
    if (f == specialist_) return press(specialistList_);
    return Unhandled;
}

const std::string& InvoiceWindow::storedFirst() const { return storedFirst_; }

namespace {

std::string runWindow(const AppointmentCharge* appointment, keying::Mode mode) {
    InvoiceFiles files;
    InvoiceWindow w(appointment, mode);
    w.Run();
    return w.storedFirst();
}

}  // namespace

void FacturacionconCONSULTORIOS_Form() { runWindow(nullptr, keying::currentMode()); }

std::string invoiceAppointment(std::int32_t number) {
    InvoiceFiles files;
    const AppointmentCharge charge = chargeOfAppointment(number, DCT.FECHAPROCESO ? DCT.FECHAPROCESO : rt::today());
    if (!charge.refusal.empty()) {
        ui::Warn(charge.refusal);
        return {};
    }
    const std::string stored = runWindow(&charge, keying::Mode::Invoice);
    if (stored.empty()) return {};
    // The appointment shows it was invoiced: attended, with the invoice's control number.
    CITALIAS.buffer().clear();
    CIT1.CONTROLUNICOCITA = number;
    if (CITALIAS.file().get(CIT1.KEYCIT05) == 0) {
        CIT1.SITCITA = 1;
        if (clipped(CIT1.OBS1.get()).empty()) CIT1.OBS1 = "Facturada: " + stored;
        if (int rc = CITALIAS.file().put())
            ui::ShowError("Error: marcando la cita como facturada. Error: " + rt::errorTextFor(rc));
    }
    return stored;
}

}  // namespace clinora::sales::medical
