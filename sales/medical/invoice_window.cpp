// "Facturación" of the medical edition: the header (paying customer,
// salesperson, price level, warehouse, patient and policy holder,
// intermediary, specialist, approval number), the lines of the pending
// document keyed through the sales line form, and the hand-over to the totals
// windows that store it.
#include <algorithm>
#include <memory>
#include <string>

#include "care/patients/patients.hpp"
#include "cash/cash.hpp"
#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/ampliada.hpp"
#include "core/dictionary/files/cajah.hpp"
#include "core/dictionary/files/cajam.hpp"
#include "core/dictionary/files/cpdocuaux.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/hisprocli.hpp"
#include "core/dictionary/files/hisresumen.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/propro.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/tempcpdocu.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/dictionary/files/tempultdocumento.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/citas.hpp"
#include "core/dictionary/medical/hcmcontratos.hpp"
#include "core/dictionary/medical/hcmdirectorio.hpp"
#include "core/dictionary/medical/serbaremosc.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/forms/document_line_form.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/products/categories.hpp"
#include "core/products/info/common.hpp"
#include "core/shared/additional_fields.hpp"
#include "core/shared/amounts.hpp"
#include "core/shared/control_number.hpp"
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
#include "queries/queries.hpp"
#include "receivables/windows/windows.hpp"
#include "sales/fiscalprint/fiscalprint.hpp"
#include "sales/keying/document_window.hpp"
#include "sales/keying/handover.hpp"
#include "sales/lines/line_form.hpp"
#include "sales/lines/line_globals.hpp"
#include "sales/lines/line_store.hpp"
#include "sales/linewin/linewin.hpp"
#include "sales/medical/appointment.hpp"
#include "sales/medical/medical.hpp"
#include "sales/pickers/pickers.hpp"
#include "sales/saving/saving.hpp"
#include "sales/serials/serials.hpp"

namespace clinora::sales::medical {

using namespace core;
using namespace keying;
using rt::Decimal;
namespace key = ui::key;
namespace level = ui::level;

namespace {

using C = CPDOCUML_Record::F;
using D = DETMOVML_Record::F;

using rt::clipped;

// The fiscal exchange of a stored invoice on a station with a fiscal
// printer: the invoice whose control number the totals window left is sent
// to the printer and the number it answers is written into the header.
void sendFiscal() {
    if (!rt::blank(SGLO.CONTROLPARAFISCAL.str())) fiscalprint::sendToFiscalPrinter();
}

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

class InvoiceWindow : public SalesDocumentWindow {
public:
    explicit InvoiceWindow(const AppointmentCharge* appointment)
        : SalesDocumentWindow("FacturacionconCONSULTORIOS_Form"), appointment_(appointment) {
        declareHeader(look());
        ui::Window& w = window;
        brw_->AddField(DET, D::CODPRO, "Código", "@s15")
            .AddField(DET, D::DESCRIP1, "Descripción", "@s50")
            .AddField(DET, D::CANTIDAD, "Cantidad", "@n-12.2")
            .AddField(DET, D::PRECOSUNI, "Precio", "@n-15.2")
            .AddField(DET, D::PORDES, "%", "@n-7.2")
            .AddField(DET, D::MONTODESCUENTO, "Descuento", "@n-15.2")
            .AddField(DET, D::TOTAL, "Total", "@n-15.2")
            .AddField(DET, D::CODSER, "Especialista", "@s12");
        listDocumentLines(*brw_);
        const int totals = w.group("?GRUPOTOTALES", "Totales");
        w.prompt("?Prompt:TOTSERVICIO", "Monto Servicios:", totals);
        w.string("?LOC:TOTSERVICIO", totals).picture("@n-15.2").use(services_);
        w.prompt("?Prompt:TOTPROD", "Monto Productos:", totals);
        w.string("?LOC:TOTPROD", totals).picture("@n-15.2").use(products_);
        w.prompt("?Prompt:MONTODESCUENTO", "Descuento:", totals);
        w.string("?CPD:MONTODESCUENTO", totals).picture("@n-15.2").use(ui::bindField(CPD, C::MONTODESCUENTO));
        w.prompt("?GLO:IDIMPUESTO",
                 clipped(GLO.IDIMPUESTO.str()).empty() ? "Impuesto:" : clipped(GLO.IDIMPUESTO.str()) + ":", totals);
        w.string("?CPD:MONTOIMP", totals).picture("@n-15.2").use(ui::bindField(CPD, C::MONTOIMP));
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
        receivables_ = w.button("?BUTTON24", "Abo.-Anticp.", actions).hidden().id();
        cashBox_ = w.button("?BUTTON22", "Caja", actions).hidden().id();
        customers_ = w.button("?BUTTON25", "Clientes", actions).id();
        daily_ = w.button("?RESUMENDIARIO", "Res.diario", actions).tip("Resumen del día [F7]").id();
        monthly_ = w.button("?RESUMENMES", "Res.mensual", actions).tip("Resumen del mes [F8]").id();
        currency_ = w.button("?BUTTON26", "Moneda", actions).hidden().id();

        const int exits = 0;
        exit_ = w.button("?CANCELAR", "&Salir", exits).id();
        accept_ = w.button("?OK", "&1.- Aceptar", exits).isDefault().id();
        for (int k : {key::F3, key::F5, key::F7, key::F8, key::F9, key::F12, key::alt('G'), core::info::CalculatorKey})
            w.alert(k);
        attachLines();
    }

    // --- opening, closing, the window's own events -------------------------------

    void opening() override {
        viewing_ = Request == ui::ViewRecord;
        lines::MedicalInvoicing = 1;
        // The totals window asks for the patient's share and the saver prints the salesperson's format.
        SGLO.FACTURAMEDICA = 1;
        SGLO.MONTOPACIENTE = Decimal(0);
        GLO.CODIGO = "";
        CPDOCUML.buffer().clear();
        ALMACEN.buffer().clear();
        GLO.CODALMENT = "";
        GLO.PRECIO = 1;
        core::GLO.FECHA = DCT.FECHAPROCESO;
    }

    void opened(bool parameters) override {
        applyModeButtons();
        window.hide(keyHelp_);
        // The customer forms opened from here show the company's additional fields.
        if (parameters) core::copyAdditionalFieldSettings();
        const Mode m = currentMode();
        if (GLO.IMPFISCAL == 1 && (m == Mode::Invoice || m == Mode::Return)) fiscalprint::queryFiscalStatus();
        if (viewing_) {
            for (int b : {insert_, change_, delete_, total_, hold_, reprint_}) window.hide(b);
        }
    }

    void closing() override {
        lines::MedicalInvoicing = 0;
        SGLO.FACTURAMEDICA = 0;
    }

    int selected(int f) override {
        if (f == salesperson_ && clipped(GLO.CODIGO.str()).empty()) {
            Select(code_);
            return level::Notify;
        }
        // The customer's overdue invoices, as the header moves on from the customer.
        if (f == salesperson_ && !overdueChecked()) return level::Notify;
        return Unhandled;
    }

    int accepted(int f) override {
        if (f == intermediary_ || f == intermediaryList_) return lookUpIntermediary(f == intermediaryList_);
        if (f == patient_ || f == patientList_) return lookUpPatient(f == patientList_);
        if (f == specialist_ || f == specialistList_) return lookUpSpecialist(f == specialistList_);
        if (f == copyToPatient_) {
            CPD.CEDPACIENTE = CPD.RIF.get();
            CPD.NOMPACIENTE = CPD.NOMBRE.get();
            CPD.DIRPACIENTE = CPD.DIRECCION.get();
            return redisplay();
        }
        if (f == copyToHolder_) {
            CPD.CEDTIT = CPD.RIF.get();
            CPD.NOMTIT = CPD.NOMBRE.get();
            return redisplay();
        }
        if (f == patientToHolder_) {
            CPD.CEDTIT = CPD.CEDPACIENTE.get();
            CPD.NOMTIT = CPD.NOMPACIENTE.get();
            return redisplay();
        }
        if (f == salespersonToSpecialist_) return salespersonAsSpecialist();
        if (f == exams_) return pickExams();
        return Unhandled;
    }
    bool closesOnAccept() const override { return viewing_; }
    bool customerFree() const override { return !fixedCustomer(); }

    int fieldKey(int f, int k) override {
        if (k != key::F2) return Unhandled;
        if (f == intermediary_) return press(intermediaryList_);
        if (f == patient_) return press(patientList_);
        if (f == specialist_) return press(specialistList_);
        return Unhandled;
    }

    // The control number of the first document when it was stored (the
    // appointment's invoice).
    const std::string& storedFirst() const { return storedFirst_; }

private:
    // --- the header -----------------------------------------------------------

    static HeaderLook look() {
        return {"Facturación",
                {0, 0, 640, 400},
                "@n06",
                nullptr,
                "&Pagador:",
                "Código del cliente que paga.|[F2] Lista de clientes",
                {},
                "@s40",
                "Facturador:",
                nullptr,
                {key::F2, key::ESC, key::UP},
                false,
                "Deposito:",
                nullptr,
                {key::F2},
                // Tab goes from the warehouse on to the lines; its list is F2 or a click.
                true,
                {}};
    }

    int headerParent(ui::Window& w) override {
        title_ = w.string("?LOC:MENSAJEVENTANA").use(titleLine_).font({"", 10, true}).id();
        sheet_ = w.sheet("?GRUPOGRANDE").id();
        return w.tab("?TAB:PAGADOR", "&1) Pagador y documento", sheet_).id();
    }

    // The fee scale, then the patient's tab.
    void headerDeclared(ui::Window& w, int head) override {
        w.prompt("?Prompt:BAREMO", "Aplica baremo:", head);
        w.string("?LOC:BAREMO", head).picture("@s40").use(scale_);

        const int care = w.tab("?TAB:PACIENTE", "&2) Paciente y atención", sheet_).id();
        w.prompt("?Prompt:CEDPACIENTE", "&Historia:", care);
        patient_ = w.entry("?CPD:CEDPACIENTE", "@s15", care)
                       .use(ui::bindField(CPD, C::CEDPACIENTE))
                       .tip("Código del paciente.|[F2] Lista de pacientes")
                       .alert(key::F2)
                       .id();
        patientList_ = w.button("?CALLLOOKUP:4", "...", care).id();
        w.string("?CPD:NOMPACIENTE", care).picture("@s40").use(ui::bindField(CPD, C::NOMPACIENTE));
        w.prompt("?Prompt:DIRPACIENTE", "Dirección:", care);
        w.entry("?CPD:DIRPACIENTE", "@s40", care).use(ui::bindField(CPD, C::DIRPACIENTE));
        w.prompt("?Prompt:CEDTIT", "Titular:", care);
        w.entry("?CPD:CEDTIT", "@s15", care).use(ui::bindField(CPD, C::CEDTIT));
        w.prompt("?Prompt:NOMTIT", "Nombre titular:", care);
        w.entry("?CPD:NOMTIT", "@s40", care).use(ui::bindField(CPD, C::NOMTIT));
        w.prompt("?Prompt:CODCLI", "Intermediario:", care);
        intermediary_ = w.entry("?CPD:CODCLI", "@n9", care)
                            .use(ui::bindField(CPD, C::CODCLI))
                            .tip("[F2] Lista de intermediarios")
                            .alert(key::F2)
                            .id();
        intermediaryList_ = w.button("?CALLLOOKUP:3", "...", care).id();
        w.string("?HDIR:DESCRIP", care).picture("@s40").use(intermediaryName_);
        w.prompt("?Prompt:NOMMED", "Especialista:", care);
        specialist_ = w.entry("?CPD:NOMMED", "@s15", care)
                          .use(ui::bindField(CPD, C::NOMMED))
                          .tip("[F2] Lista de especialistas")
                          .alert(key::F2)
                          .id();
        specialistList_ = w.button("?CALLLOOKUP:5", "...", care).id();
        w.string("?ASVD:NOMBRE", care).picture("@s40").use(specialistName_);
        w.prompt("?Prompt:NROCLAVE", "Aprobación:", care);
        w.entry("?CPD:NROCLAVE", "@s10", care).use(ui::bindField(CPD, C::NROCLAVE));
        const int copies = care;
        copyToPatient_ = w.button("?BUTTON28", "Cliente a paciente", copies)
                             .tip("Copiar datos del cliente a datos del paciente")
                             .id();
        copyToHolder_ = w.button("?BUTTON28:2", "Cliente a titular", copies)
                            .tip("Copiar datos del cliente a datos del titular")
                            .id();
        patientToHolder_ = w.button("?BUTTON30", "Paciente a titular", copies)
                               .tip("Copiar datos del paciente a datos del titular")
                               .id();
        salespersonToSpecialist_ = w.button("?BUTTON28:3", "Facturador a especialista", copies)
                                       .tip("Copiar el facturador como especialista")
                                       .id();
    }

    void applyModeButtons() {
        const Mode m = currentMode();
        const bool invoiceLike = m == Mode::Invoice;
        window.setVisible(hold_, invoiceLike && DCT.ACTESPERA == 1);
        window.setVisible(balances_, DCT.FACADD != 1);
        window.setVisible(change_, DCT.FACPUT != 1);
        window.setVisible(delete_, DCT.FACDEL != 1);
        window.setVisible(customerList_, !fixedCustomer());
        window.setVisible(quotes_, DCT.FACPRE != 1 && m != Mode::Return);
        window.setVisible(held_, (m == Mode::Invoice || m == Mode::DeliveryNote) && DCT.FACESP != 1);
        window.setVisible(daily_, DCT.VERESTA == 1);
        window.setVisible(monthly_, DCT.VERESTA == 1);
        window.setVisible(cashBox_, m == Mode::Invoice && DCT.USACAJA == 1 && DCT.ACTMOVCAJAFAC == 1);
    }

    CurrencyAmounts currencyAmounts() const override {
        return {products_,           services_,           CPD.MONTOIMP.get(),
                CPD.MONTOIMP2.get(), CPD.MONTOIMP3.get(), CPD.MONTODESCUENTO.get(),
                invoiceTotal_};
    }

    int newDocumentField() override {
        if (fixedCustomer()) return goToFirstFreeField();
        Select(code_);
        return level::Notify;
    }

    // Exams ticked in the picker become lines, priced as the line form prices them.
    int pickExams() {
        Update();
        SGLO.ExamsSelected = 0;
        if (!detailStarted_ || viewing_) {
            Select(code_);
            return level::Notify;
        }
        ui::GlobalRequest = 0;
        SeleccionarExamenes();
        if (SGLO.ExamsSelected == 1 &&
            ui::Message("Desea incluir en esta factura los elementos seleccionanos.", "Mensaje de Confirmacion",
                        rt::Icon::Question, rt::BUTTON_YES | rt::BUTTON_NO, rt::BUTTON_YES) == rt::BUTTON_YES) {
            for (const std::string& code : markedExams())
                if (const std::string refusal = addServiceLine(code, clipped(CPD.NOMMED.get())); !refusal.empty()) {
                    ui::ShowError(refusal);
                    break;
                }
            brw_->ResetFromBottom();
        }
        return backToList();
    }

    // A quote or a held invoice imported before any line was keyed brings
    // its customer and header along.
    bool takesImportedHeader() const override { return !detailStarted_ && brw_->Records() == 0; }
    void importedCustomer() override {
        if (readCustomer(GLO.CODIGO.str())) scale_ = clipped(PRO.NOMBREBAREMO.get());
    }
    int imported(Source, const EarlierDocument&) override {
        if (noCustomer()) {
            Select(code_);
            return level::Notify;
        }
        customerSettled_ = true;
        detailStarted_ = true;
        automaticLine_ = true;
        window.enable(insert_);
        return backToList();
    }

    // --- documents ------------------------------------------------------------

    // Discards the pending document and starts the next one. False when the
    // window must close (parameters unreadable, counter exhausted, a fixed
    // customer, salesperson or warehouse missing).
    bool startNewDocument() override {
        const auto rates = core::stationTaxRates();
        for (int i = 0; i < 3; ++i) rates_[i] = rates[i];
        if (int rc = dropLines(GLO.CONTROL.str()))
            ui::ShowError("Error: eliminando las líneas del documento anterior. Error: " + rt::errorTextFor(rc));
        core::GLO.NUMFAC = 0;
        GLO.CONTROL = GETNUMCONTROL();
        GLO.CODIGO = "";
        CPDOCUML.buffer().clear();
        PROCLIML.buffer().clear();
        salespersonText_.clear();
        warehouseText_.clear();
        intermediaryName_.clear();
        specialistName_.clear();
        scale_.clear();
        GLO.PRECIO = 1;
        GLO.TIPOCLI = "";
        SGLO.LIMITECRE = Decimal(0);
        SGLO.SALDOCLI = Decimal(0);
        SGLO.PERCREDITO = 0;
        core::GLO.FECHA = DCT.FECHAPROCESO;
        GLO.CODALMENT = "";
        GLO.INSERTAR = 0;
        GLO.ESCAPAR = 0;
        commands_->newDocument();
        customerSettled_ = false;
        detailStarted_ = false;
        automaticLine_ = false;
        vat_.clear();
        overdueChecked_.clear();
        SGLO.NROSNE = "";
        window.setVisible(receivables_, SEC.ACCCXC == 1);
        window.disable(insert_);
        window.disable(priceGroup_);
        const Mode m = currentMode();
        const ModeTexts texts = textsOf(m);
        if (!readParametersForNewDocument() || !showNextNumber(m)) return false;
        CPD.TIPTRAN = lines::transactionType(lines::currentDocument());
        // The cashier of the document's cash-box entries: the user, for what goes through the box.
        const bool cashier = DCT.USACAJA == 1 && (m == Mode::Invoice || m == Mode::Return);
        DCT.IDCAJERO = cashier ? GLO.CODUSER.str() : "";
        const bool fiscal = m == Mode::Invoice && GLO.IMPFISCAL == 1;
        window.setText(numberPrompt_, texts.prompt);
        window.setVisible(fiscalPrompt_, fiscal);
        window.setVisible(fiscalNumber_, fiscal);
        titleLine_ = texts.title;
        if (DCT.USACAJA == 1) titleLine_ += ". Cajero : ---" + cashier_ + "---";
        window.props().title = texts.title;
        greetOnPoleDisplay();
        brw_->ResetFromTop();
        refreshTotals();
        return applyUserFieldRights();
    }

    // The user's fixed customer, salesperson, warehouse and price level. A
    // right taken away without a value to fix leaves the field free: a user
    // set up without them still invoices.
    static bool fixedCustomer() { return DCT.ACTCLIENTE == 0 && !clipped(DCT.VALCLIENTE.str()).empty(); }
    static bool fixedSalesperson() { return DCT.ACTVENDEDOR == 0 && !clipped(DCT.VALVENDEDOR.str()).empty(); }
    static bool fixedWarehouse() { return DCT.ACTDEPOSITO == 0 && !clipped(DCT.VALDEPOSITO.str()).empty(); }

    bool applyUserFieldRights() {
        if (fixedCustomer()) {
            GLO.CODIGO = clipped(DCT.VALCLIENTE.str());
            window.disable(code_);
            if (!readCustomer(GLO.CODIGO.str())) {
                ui::Warn("El cliente asignado por el módulo de configuración del usuario.|No existe.");
                return false;
            }
            loadCustomer(Origin::Preassigned);
        }
        if (fixedSalesperson()) {
            CPD.CODVEN = clipped(DCT.VALVENDEDOR.str());
            window.disable(salesperson_);
            window.hide(salespersonList_);
            if (!readSalesperson(CPD.CODVEN.get())) {
                ui::Warn("El vendedor asignado por el módulo de configuración del usuario.|No existe.");
                return false;
            }
        }
        if (fixedWarehouse()) {
            GLO.CODALMENT = clipped(DCT.VALDEPOSITO.str());
            window.disable(warehouse_);
            window.hide(warehouseList_);
            if (!readWarehouse(GLO.CODALMENT.str())) {
                ui::Warn("El almacen asignado por el módulo de configuración del usuario.|No existe.");
                return false;
            }
        }
        if (DCT.ACTPRECIO == 0) GLO.PRECIO = DCT.VALPRECIO;
        window.setEnabled(priceGroup_, DCT.ACTPRECIO == 1 && GLO.PRECIO == 0);
        Reset(true);
        return true;
    }

    // The appointment's patient, specialist, intermediary and service.
    void applyAppointment() {
        const AppointmentCharge& a = *appointment_;
        appointment_ = nullptr;
        GLO.CODIGO = a.patient;
        if (!readCustomer(a.patient)) return;
        loadCustomer(Origin::Preassigned);
        // The appointment's patient skips the header: his overdue invoices are checked here.
        if (!overdueChecked()) return;
        CPD.CEDPACIENTE = a.patient;
        readPatient();
        CPD.CODCLI = a.intermediary;
        readIntermediary();
        CPD.NOMMED = a.specialist;
        readSpecialist();
        if (clipped(GLO.CODALMENT.str()).empty() && !clipped(DCT.VALDEPOSITO.str()).empty())
            if (readWarehouse(DCT.VALDEPOSITO.str())) GLO.CODALMENT = clipped(DCT.VALDEPOSITO.str());
        firstControl_ = GLO.CONTROL.str();
        if (const std::string refusal = addServiceLine(a.service, a.specialist); !refusal.empty()) {
            ui::ShowError(refusal);
            return;
        }
        automaticLine_ = true;
        brw_->ResetFromTop();
        refreshTotals();
        Reset(true);
        Select(list_);
    }

    int customerCodeEntered() override {
        if (clipped(GLO.CONTROL.str()).size() && brw_->Records() > 0 && detailStarted_) {
            // Going back to the customer starts another document: the lines keyed are not lost unasked.
            if (!ui::Confirm("Desea Ud. anular la carga de esta transacción ?")) {
                Select(list_);
                return level::Notify;
            }
        }
        if (!fixedCustomer() || !started_) {
            started_ = true;
            if (!startNewDocument()) {
                PostClose();
                return level::Notify;
            }
            if (appointment_) {
                applyAppointment();
                return level::Notify;
            }
            if (fixedCustomer()) return goToFirstFreeField();
        }
        return level::Benign;
    }

    int goToFirstFreeField() {
        if (!fixedSalesperson())
            Select(salesperson_);
        else if (DCT.ACTPRECIO == 1 && GLO.PRECIO == 0)
            Select(priceGroup_);
        else if (!fixedWarehouse())
            Select(warehouse_);
        else
            Select(list_);
        return level::Notify;
    }

    // --- the customer ---------------------------------------------------------

    static bool readCustomer(const std::string& code) { return keying::readCustomer(code); }

    std::int32_t customerPriceLevel(Origin from) const override {
        if (DCT.ACTPRECIO == 0) return DCT.VALPRECIO;
        return DCT.ACTPRECIO == 1 || (from != Origin::Code && from != Origin::List) ? PRO.PRECIO : DCT.VALPRECIO;
    }
    bool priceLevelFree() const override { return DCT.ACTPRECIO == 1; }
    bool salespersonFree() const override { return !fixedSalesperson(); }
    rt::Icon customerAlertIcon() const override { return rt::Icon::Exclamation; }
    bool customerTaken() override {
        scale_ = clipped(PRO.NOMBREBAREMO.get());
        return false;
    }

    int customerTyped(const std::string& code) override {
        if (!readCustomer(code)) {
            // The customer list answers an unknown code (new customers come from the customer master).
            if (!runCustomerList()) {
                GLO.CODIGO = "";
                Reset(true);
                Select(code_);
                return level::Notify;
            }
        }
        loadCustomer(Origin::Code);
        Select(salesperson_);
        return level::Notify;
    }

    int customerListed(bool completed) override {
        if (completed) {
            loadCustomer(Origin::List);
            Select(salesperson_);
        } else {
            Select(code_);
        }
        return level::Notify;
    }

    // --- look-ups --------------------------------------------------------------

    bool readIntermediary() {
        HCMDIRECTORIO.buffer().clear();
        HDIR.CODCLI = CPD.CODCLI;
        const bool found = CPD.CODCLI != 0 && HCMDIRECTORIO.file().get(HDIR.KEYSICLI01) == 0;
        intermediaryName_ = found ? clipped(HDIR.DESCRIP.get()) : "";
        return found;
    }
    bool readSpecialist() {
        ALIASSERVIDORES.buffer().clear();
        ASVD.CODSER = clipped(CPD.NOMMED.get());
        const bool found = !clipped(CPD.NOMMED.get()).empty() && ALIASSERVIDORES.file().get(ASVD.KEYSVD01) == 0;
        specialistName_ = found ? clipped(ASVD.NOMBRE.get()) : "";
        return found;
    }
    bool readPatient() {
        PROALIAS.buffer().clear();
        APR.CODIGO = clipped(CPD.CEDPACIENTE.get());
        if (clipped(CPD.CEDPACIENTE.get()).empty() || PROALIAS.file().get(APR.KEYPRO03) != 0) {
            CPD.NOMPACIENTE = "";
            CPD.DIRPACIENTE = "";
            return false;
        }
        CPD.NOMPACIENTE = APR.NOMBRE.get();
        CPD.DIRPACIENTE = APR.DIRECC1.get();
        return true;
    }

    int salespersonRefused(bool button) override {
        if (!noCustomer()) return 0;
        if (button) ui::Warn("No ha indicado el código del cliente.");
        Select(code_);
        return level::Notify;
    }

    std::string pickSalesperson() override { return pick(SeleccVendedores) ? clipped(GLO.CODVENDES.str()) : ""; }

    // Invoices to a customer with overdue invoices, once per customer and
    // document; a refusal clears the customer.
    bool overdueChecked() {
        if (currentMode() != Mode::Invoice || GLO.ADVERTIRVENTAFACVENCIDAS != 1) return true;
        if (overdueChecked_ == GLO.CODIGO.str()) return true;
        overdueChecked_ = GLO.CODIGO.str();
        if (readCustomer(GLO.CODIGO.str()) &&
            !overdueCustomerAllowed(GLO.CODIGO.str(), DCT.FECHAPROCESO ? DCT.FECHAPROCESO : rt::today())) {
            overdueChecked_.clear();
            GLO.CODIGO = "";
            Reset(true);
            Select(code_);
            return false;
        }
        return true;
    }

    int warehouseRefused(bool button) override {
        if (!button || !noCustomer()) return 0;
        ui::Warn("No ha indicado el código del cliente.");
        Select(code_);
        return level::Notify;
    }

    int warehouseChosen() override {
        // Asked for on the way into the lines: the lines go on.
        if (window.focus() == list_) {
            Reset(true);
            return listSelected();
        }
        return redisplay();
    }

    int lookUpIntermediary(bool button) {
        Update();
        if (!button && (CPD.CODCLI == 0 || readIntermediary())) return redisplay();
        if (pick(care::SeleccIntermediario)) {
            CPD.CODCLI = HDIR.CODCLI;
            readIntermediary();
        } else if (!button) {
            Reset(true);
            Select(intermediary_);
            return level::Notify;
        }
        return redisplay();
    }

    int lookUpPatient(bool button) {
        Update();
        if (!button && (clipped(CPD.CEDPACIENTE.get()).empty() || readPatient())) return redisplay();
        // The patient picker leaves its choice in PRO:, which holds the paying customer.
        data::Record customer(PROCLIML.def());
        customer.copyFrom(PROCLIML.buffer());
        const bool chosen = pick(care::SelectProCliML_SER);
        const std::string code = clipped(PRO.CODIGO.get());
        PROCLIML.buffer().copyFrom(customer);
        if (chosen) {
            CPD.CEDPACIENTE = code;
            readPatient();
        } else if (!button) {
            Reset(true);
            Select(patient_);
            return level::Notify;
        }
        return redisplay();
    }

    int lookUpSpecialist(bool button) {
        Update();
        if (!button && (clipped(CPD.NOMMED.get()).empty() || readSpecialist())) return redisplay();
        if (pick(care::SelectServidores_SER)) {
            CPD.NOMMED = clipped(SVD.CODSER.get());
            readSpecialist();
        } else if (!button) {
            Reset(true);
            Select(specialist_);
            return level::Notify;
        }
        return redisplay();
    }

    int salespersonAsSpecialist() {
        Update();
        CPD.NOMMED = CPD.CODVEN.get();
        if (!readSpecialist()) {
            ui::ShowError("El facturador no se encuentra en el archivo de especialiasta.");
            Reset(true);
            Select(specialist_);
            return level::Notify;
        }
        return redisplay();
    }

    // --- the lines -------------------------------------------------------------

    void showTotals(const LineTotals& t) override {
        products_ = t.products;
        services_ = t.services;
        invoiceTotal_ = t.gross + t.tax1 + t.tax2 + t.tax3;
        lineCount_ = Decimal(t.lines);
    }

    // assign(1, ...): GCC 12 warns falsely of overlapping copies for = "0" here.
    void enteringLines() override { lines::ShortTotalsSwap.assign(1, '0'); }

    int linesEntered() override {
        detailStarted_ = true;
        if (!automaticLine_ && !viewing_) {
            automaticLine_ = true;
            return press(insert_);
        }
        return level::Benign;
    }

    bool linesLocked() const override { return viewing_; }

    // --- totalling --------------------------------------------------------------

    bool refusedForTotals(bool held) override {
        const char* title = "Mensaje de Advertencias";
        if (linesRefused(totals_, held)) return true;
        if (!held && totals_.withoutSpecialist != 0) {
            ui::Message("Existen servicios a los cuales no se le a asignado el médico (servidor).", title,
                        rt::Icon::Exclamation);
            return true;
        }
        // The specialist named may have been deleted by another station since it was chosen.
        if (!clipped(CPD.NOMMED.get()).empty() && !readSpecialist()) {
            ui::Warn("El especialista " + clipped(CPD.NOMMED.get()) +
                     " ya no existe: otra estación lo eliminó.|Indique otro especialista.");
            Reset(true);
            Select(specialist_);
            return true;
        }
        return false;
    }

    int afterRefusal() override {
        if (window.focus() != specialist_) Select(list_);
        return level::Notify;
    }
    void documentAbandoned() override { detailStarted_ = false; }
    void handingOver(bool) override { SGLO.MONTOPACIENTE = Decimal(0); }

    int stored(const std::string& control) override {
        if (storedFirst_.empty() && control == firstControl_) storedFirst_ = control;
        if (GLO.IMPFISCAL == 1 && currentMode() == Mode::Invoice) sendFiscal();
        if (!SGLO.MONTOPACIENTE.get().isZero()) {
            ui::Inform("Recuerda generar la factura a cargo del paciente por un monto de " +
                       SGLO.MONTOPACIENTE.get().toString());
            SGLO.MONTOPACIENTE = Decimal(0);
        }
        if (DCT.MUESTRARESUMEN == 1) MuestraResumen();
        detailStarted_ = false;
        if (fixedCustomer()) {
            if (!startNewDocument()) {
                PostClose();
                return level::Notify;
            }
            return goToFirstFreeField();
        }
        Select(code_);
        return level::Notify;
    }

    int heldEnds(Held how) override {
        switch (how) {
        case Held::Empty: return level::Notify;
        case Held::WithoutAmount: SGLO.FACESPERA = 0; [[fallthrough]];
        case Held::Stored:
            detailStarted_ = false;
            Select(code_);
            return level::Notify;
        case Held::NotStored:
            Reset(true);
            Select(list_);
            return level::Notify;
        }
        return level::Notify;
    }

    const AppointmentCharge* appointment_;
    int title_ = 0, sheet_ = 0, patient_ = 0, patientList_ = 0;
    int intermediary_ = 0, intermediaryList_ = 0, specialist_ = 0, specialistList_ = 0;
    int copyToPatient_ = 0, copyToHolder_ = 0, patientToHolder_ = 0, salespersonToSpecialist_ = 0, exams_ = 0;
    std::string titleLine_, intermediaryName_, specialistName_, scale_;
    Decimal invoiceTotal_, lineCount_;
    bool viewing_ = false, detailStarted_ = false, automaticLine_ = false;
    std::string firstControl_, storedFirst_;
};

std::string runWindow(const AppointmentCharge* appointment) {
    InvoiceFiles files;
    InvoiceWindow w(appointment);
    w.Run();
    return w.storedFirst();
}

}  // namespace

void FacturacionconCONSULTORIOS_Form() { runWindow(nullptr); }

std::string invoiceAppointment(std::int32_t number) {
    InvoiceFiles files;
    const AppointmentCharge charge = chargeOfAppointment(number, DCT.FECHAPROCESO ? DCT.FECHAPROCESO : rt::today());
    if (!charge.refusal.empty()) {
        ui::Warn(charge.refusal);
        return {};
    }
    const std::int32_t saveMovement = GLO.MOVIMIENTO, saveOutput = GLO.TIPSALIDA;
    GLO.MOVIMIENTO = 1;
    GLO.TIPSALIDA = 0;
    const std::string stored = runWindow(&charge);
    GLO.MOVIMIENTO = saveMovement;
    GLO.TIPSALIDA = saveOutput;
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
