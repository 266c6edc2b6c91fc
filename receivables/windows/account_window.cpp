// "Cuentas por cobrar": one customer's account on seven tabs.
#include <memory>
#include <string>
#include <vector>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/operaciones.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/tempultdocumento.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/shared/amounts.hpp"
#include "core/shared/notify.hpp"
#include "core/shared/station_rates.hpp"
#include "payables/payables.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/picklist.hpp"
#include "receivables/account/account.hpp"
#include "receivables/account/reprint.hpp"
#include "receivables/globals.hpp"
#include "receivables/saving/saving.hpp"
#include "receivables/windows/account_screen.hpp"
#include "receivables/windows/bind.hpp"
#include "receivables/windows/windows.hpp"
#include "reports/formats/formats.hpp"
#include "reports/framework/dispatch.hpp"

namespace clinora::receivables {

using namespace core;
namespace key = ui::key;
namespace level = ui::level;
using detail::bindGlobal;
using detail::pickClassifier;
using detail::shown;

namespace {

using accounts::kAges;
using rt::clipped;

int pickCustomer() {
    SelecClientes();
    return int(ui::GlobalResponse);
}

// The files the window reads and the postings write, open while it is.
constexpr const FileHandle* kFiles[] = {&CPDOCUML,   &CPDALIAS,         &PROCLIML, &PARAMEML,
                                        &VENDEDORES, &TEMPULTDOCUMENTO, &SECUSUML, &OPERACIONES};

class AccountWindow : public accounts::AccountDocuments {
public:
    int Init() override {
        for (const FileHandle* h : kFiles)
            if (!h->file().isOpen() && h->file().openOrCreate() == 0) opened_.push_back(h);
        int rc = BrowseWindow::Init();
        if (rc != level::Benign) return rc;
        // The company's rate while the station has none, as in sales.
        const auto rates = core::stationTaxRates();
        rateA_ = rates[0];
        rateB_ = rates[1];
        rateC_ = rates[2];
        GLO.CONTROL = "";
        GLO.CANCOPIAS = GLO.COPIAS;
        SECUSUML.buffer().clear();
        SEC.CODUSER = GLO.CODUSER.str();
        const bool user = SECUSUML.file().get(SEC.KEYSEC01) == 0;
        window.setVisible(dueChange_, user && SEC.MODIFICAVCTOCXC == 1);
        DCT.MODIFDESCXC = user && SEC.MODIFDESCXC != 0 ? 1 : 0;
        window.setVisible(change_, DCT.MODIFDESCXC != 0);
        if (!DCT.ACTIMP2) DCT.IDIMPUESTO2 = "No def";
        if (!DCT.ACTIMP3) DCT.IDIMPUESTO3 = "No def";
        for (int id : tax2Controls_) window.setVisible(id, DCT.ACTIMP2 != 0);
        for (int id : tax3Controls_) window.setVisible(id, DCT.ACTIMP3 != 0);
        if (DCT.RECONVERSION != 0) {
            window.setText(currency_, clipped(DCT.NOMBREMONEDA.str()));
            window.unhide(currency_);
        }
        for (int id : withholdingControls_) window.hide(id);
        for (int id : debitWithholdingControls_) window.hide(id);
        reset();
        Select(code_);
        return rc;
    }

    int Kill() override {
        paymentMarks().clear();
        creditMarks().clear();
        GLO.CODIGO = "";
        GLO.CONTROL = "";
        ui::clearKeyAliases();
        const int rc = BrowseWindow::Kill();
        for (const FileHandle* h : opened_) h->file().close();
        return rc;
    }

    int TakeSelected() override {
        const int f = Field();
        // The focus passing through the entry while another tab comes forward
        // is no return to it.
        const bool fromTab = tabSwitched_;
        tabSwitched_ = false;
        if ((f == code_ || f == search_) && !fromTab && window.control(sheet_).selected == tabMovements_ &&
            window.control(code_).enabled) {
            reset();
            return BrowseWindow::TakeSelected();
        }
        if (f == billList_) {
            ui::clearKeyAliases();
            window.setEnabled(billEntries_, false);  // the drawn bills are edited in the list alone
        } else if (keyedTab())
            detail::keyedAliases();
        if (window.control(sheet_).selected == tabBills_)
            if (int rc = billFieldSelected(f); rc >= 0) return rc;
        if (f == movements_->ListControl()) RGLO.TOTALANTICIPO = listedAdvances();
        // The movements reached with no customer ask for one.
        if (f == movements_->ListControl() && !loaded()) Post(ui::event::Accepted, code_);
        if (f == movements_->ListControl() && loaded()) {
            paymentMarks().clear();
            creditMarks().clear();
            showTabsByRights();
            window.setVisible(print_, DCT.ACTIMPCXC != 0);
            window.setVisible(reprint_, DCT.ACTIMPCXC != 0);
        }
        return BrowseWindow::TakeSelected();
    }

    int TakeNewSelection() override {
        if (Field() == sheet_) {
            tabSwitched_ = true;
            tabChosen(window.control(sheet_).selected);
            return level::Notify;
        }
        if (Field() == ageList_) return level::Notify;
        if (Field() == billList_ && KeyCode() == key::MOUSE_LEFT2) return editBill(), level::Notify;
        return BrowseWindow::TakeNewSelection();
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == code_) return takeCustomer(false);
        if (f == search_) return takeCustomer(true);
        if (f == newCustomer_) return addCustomer();
        if (f == close_) {
            PostClose();
            return level::Notify;
        }
        if (f == currency_) return secondCurrency();
        if (f == print_) return statement();
        if (f == reprint_) return reprintRow();
        if (f == dueChange_) return startDueChange();
        if (f == change_) return changeDescription();
        if (f == detailItem_ || f == markItem_) return popupChosen(f);
        if (f == newDue_) return changeDue();
        for (std::size_t i = 0; i < std::size(ageButtons_); ++i)
            if (f == ageButtons_[i]) return showAged(kAges[i].bucket);
        if (int rc = invoiceAccepted(f); rc >= 0) return rc;
        if (int rc = debitNoteAccepted(f); rc >= 0) return rc;
        if (int rc = marksAccepted(f); rc >= 0) return rc;
        if (int rc = billsAccepted(f); rc >= 0) return rc;
        return BrowseWindow::TakeAccepted();
    }

    int TakeAlertKey() override {
        const int f = Field(), k = KeyCode();
        if (f == code_ && k == key::F2) return takeCustomer(true);
        if (f == code_ && (k == key::ESC || k == key::UP)) {
            PostClose();  // Esc and Up leave the window; Enter takes the code
            return level::Notify;
        }
        if (k == key::MOUSE_RIGHT) return showPopup(f);
        if (int rc = listAndFieldKeys(f, k); rc >= 0) return rc;
        if (int rc = billKeys(f, k); rc >= 0) return rc;
        if (k == key::F2 && f == salesperson_) return pickSalesperson(salespersonValue_), level::Notify;
        if (k == key::F2 && f == collector_) return pickSalesperson(billCollector_), level::Notify;
        if (k == key::F2 && (f == classifier_ || f == classifier1_)) {
            if (ui::Pick(pickClassifier) == ui::RequestCompleted)
                (f == classifier_ ? classifierValue_ : classifier1Value_) = OPE.OPERACIONES.get();
            return level::Notify;
        }
        return BrowseWindow::TakeAlertKey();
    }

private:
    // --- the customer ---

    void reset() {
        window.hide(newDuePrompt_);
        window.hide(newDue_);
        CPDOCUML.buffer().clear();
        PROCLIML.buffer().clear();
        GLO.TIPREG = 1;
        GLO.CODIGO = "";
        name_.clear();
        RGLO.NOMBRECLIENTE = "";
        credit_ = false;
        totals_ = MovementTotals{};
        paymentMarks().clear();
        creditMarks().clear();
        RGLO.CREDITNOTEMODE = 0;
        bills_.clear();
        ui::clearKeyAliases();
        showTabsByRights();
        window.hide(print_);
        window.hide(reprint_);
        DCT.IDCAJERO = DCT.USACAJA == 1 ? GLO.CODUSER.str() : std::string();
        for (int t : {tabInvoice_, tabDebit_, tabPayment_, tabCredit_, tabBills_, tabAgeing_}) window.disable(t);
        window.enable(code_);
        window.enable(search_);
        window.enable(newCustomer_);
        movements_->ResetFromTop();
    }

    void showTabsByRights() {
        window.setVisible(tabInvoice_, DCT.ACTFACCXC != 0);
        window.setVisible(tabDebit_, DCT.ACTNDCXC != 0);
        window.setVisible(tabPayment_, DCT.ACTPAGCXC != 0);
        window.setVisible(tabCredit_, DCT.ACTNCCXC != 0);
        window.setVisible(tabBills_, DCT.ACTGIRCXC != 0);
    }

    int takeCustomer(bool pick) {
        if (!pick && clipped(GLO.CODIGO.str()) == "..........") {
            GLO.CODIGO = "";
            Select(code_);
            return level::Notify;
        }
        if (!pick && !rt::clip(GLO.CODIGO.str()).empty() && readCustomer()) return customerLoaded();
        ui::GlobalRequest = ui::SelectRecord;
        if (ui::Pick(pickCustomer) != ui::RequestCompleted) {
            Select(code_);
            return level::Notify;
        }
        GLO.CODIGO = PRO.CODIGO.get();
        if (!readCustomer()) {
            Select(code_);
            return level::Notify;
        }
        return customerLoaded();
    }

    // A new customer in the form the user's right chooses; once stored it is
    // loaded as if its code had been typed.
    int addCustomer() {
        window.update(code_);
        ui::clearKeyAliases();
        GLO.CODIGO = "";
        ui::GlobalRequest = ui::InsertRecord;
        if (DCT.CARGACLIRAP == 0)
            Clientes_CxC_Frm();
        else if (DCT.CARGACLIRAP == 1)
            Clientes_CxC_EXPRESS_Frm();
        else
            ui::GlobalResponse = ui::RequestCancelled;
        // A code typed into a form that was then left stores nothing: it is no customer to load.
        if (ui::GlobalResponse == ui::RequestCompleted && !rt::blank(GLO.CODIGO.str())) return takeCustomer(false);
        // Back at the entry, which starts the window afresh.
        GLO.CODIGO = "";
        window.display();
        Select(code_);
        return level::Notify;
    }

    bool readCustomer() {
        PROCLIML.buffer().clear();
        PRO.TIPREG = 1;
        PRO.CODIGO = GLO.CODIGO.str();
        return PROCLIML.file().get(PRO.KEYPRO01) == 0;
    }

    int customerLoaded() {
        GLO.CODIGO = PRO.CODIGO.get();
        name_ = clipped(PRO.NOMBRE.get());
        RGLO.NOMBRECLIENTE = name_;
        credit_ = PRO.PERCREDITO != 0;
        RGLO.TOTALANTICIPO = PRO.ANTICIPOS.get();
        for (int t : {tabInvoice_, tabDebit_, tabPayment_, tabCredit_, tabBills_, tabAgeing_}) window.enable(t);
        refreshMovements();
        Select(movements_->ListControl());
        return level::Notify;
    }

    void tabChosen(int tab) override {
        ui::clearKeyAliases();
        if (tab == tabMovements_) {
            window.enable(code_);
            window.enable(search_);
            window.enable(newCustomer_);
            refreshMovements();
            Select(movements_->ListControl());
            return;
        }
        window.disable(code_);
        window.disable(search_);
        window.disable(newCustomer_);
        if ((tab == tabInvoice_ || tab == tabDebit_ || tab == tabBills_) && !credit_) {
            ui::Warn("No hay autorización para otorgar crédito al cliente.");
            chooseTab(tabMovements_);
            return;
        }
        if (tab == tabInvoice_) prepareInvoice();
        if (tab == tabDebit_) prepareDebitNote();
        if (tab == tabPayment_) prepareMarks(false);
        if (tab == tabCredit_) prepareMarks(true);
        if (tab == tabBills_) prepareBills();
        if (tab == tabAgeing_) showAgeing();
    }

    // --- Movimiento ---

    int statement() {
        report::FRB.ReportSearchPath = "";
        report::FRB.ReportFileName = reports::documentFormat("edocuentacxc");
        report::FRB.ReportEditAction = 0;
        reports::CallReportType("Formatos_Documentos");
        return level::Notify;
    }

    // The stored document of the highlighted row in CPD; false when none.
    bool rowDocument() {
        if (movements_->Selected() == 0 || !movements_->UpdateBuffer(true)) return false;
        return true;
    }

    int reprintRow() {
        if (rowDocument()) reprintDocument();
        return level::Notify;
    }

    int startDueChange() {
        if (!rowDocument() || clipped(CPD.TIPTRAN.get()) != "FAC") return level::Notify;
        if (CPD.MONTOSAL.get().isZero()) {
            ui::Warn("La factura seleccionada no posee saldo.");
        } else if (CPD.DIASVEN.get() == 0) {
            ui::Warn("La factura seleccionada no tiene dias de vencimiento.");
        } else {
            dueControl_ = CPD.CONTROL.get();
            newDueValue_ = 0;
            window.unhide(newDuePrompt_);
            window.unhide(newDue_);
            Select(newDue_);
        }
        return level::Notify;
    }

    int changeDue() {
        if (ui::Confirm("Esta ud. seguro de cambiar la fecha de vencimiento, en base a la fecha de entrega?") &&
            newDueValue_ != 0) {
            CPDOCUML.buffer().clear();
            CPD.CONTROL = dueControl_;
            if (CPDOCUML.file().get(CPD.KEYCPD01) == 0) {
                CPD.FECVENC = newDueValue_ + CPD.DIASVEN.get();
                CPD.FECVENCS = dateDigits(CPD.FECVENC.get());
                CPD.FECHAENTREGA = newDueValue_;
                if (CPDOCUML.file().put())
                    ui::ShowError("Error modificando factura " + rt::errorText());
                else
                    notifySubscribers(71, "Notificación de cambio fecha de vencimiento",
                                      "Se cambió la fecha de vencimiento de la factura " + clipped(CPD.NUMREF.get()) +
                                          ", código cliente " + clipped(CPD.CODIGO.get()) +
                                          " nueva fecha de vencimiento, " + rt::formatDate(CPD.FECVENC.get(), "@d06b") +
                                          ". ");
            }
        }
        window.hide(newDuePrompt_);
        window.hide(newDue_);
        refreshMovements();
        Select(movements_->ListControl());
        return level::Notify;
    }

    int changeDescription() {
        if (!rowDocument()) return level::Notify;
        ui::GlobalRequest = ui::ChangeRecord;
        CambiaDescripcionCxC_FRM();
        movements_->Refresh();
        Select(movements_->ListControl());
        return level::Notify;
    }

    int secondCurrency() {
        auto convert = [](const Decimal& d) {
            bool ok = false;
            const Decimal v = Decimal::parse(std::string(rt::trim(CONVBC(d.toString(2)))), &ok);
            return ok ? v : Decimal(0);
        };
        RGLO.TOTDEBBC = convert(totals_.debits);
        RGLO.TOTREBC = convert(totals_.credits);
        RGLO.TOTSALBC = convert(totals_.balance());
        RGLO.TOTANTIBC = convert(totals_.advances);
        RGLO.SALDOCLIBC = convert(totals_.customerBalance());
        Saldos_CXC_BC();
        return level::Notify;
    }

    // --- Pago o Abono, Nota de Crédito ---

    void prepareMarks(bool credit) {
        RGLO.CREDITNOTEMODE = 0;
        (credit ? creditMarks() : paymentMarks()).clear();
        const std::int64_t next = nextNumber(credit ? "NROININC" : "NROINIREC");
        if (next >= 999999) {
            ui::Warn(credit ? "Se ha excedido el contador de notas de crédito"
                            : "Se ha excedido el contador de recibos");
            PostClose();
        }
        number_shown_ = next;
        if (readCustomer()) RGLO.TOTALANTICIPO = PRO.ANTICIPOS.get();
        RGLO.NOTAESPECIAL = 0;
        RGLO.CONTROLCOBRO = "";
        auto& brw = credit ? credits_ : payments_;
        brw->ResetFromTop();
        swapCreditButtons();
        Select(brw->ListControl());
    }

    void swapCreditButtons() {
        const bool marked = !creditMarks().empty();
        window.setVisible(totalCredit_, marked);
        window.setVisible(advanceNote_, !marked);
    }

    void mark(bool credit) {
        auto& brw = credit ? credits_ : payments_;
        if (brw->Selected() == 0 || !brw->UpdateBuffer(true)) return;
        RGLO.CONTROLPAGAR = CPD.CONTROL.get();
        PagarDetalle_Frm(credit);
        brw->Refresh();
        swapCreditButtons();
        Select(brw->ListControl());
    }

    int marksAccepted(int f) {
        if (f == markPayment_) return mark(false), level::Notify;
        if (f == markCredit_) return mark(true), level::Notify;
        if (f == totalPayment_) {
            if (paymentMarks().empty()) return Select(payments_->ListControl()), level::Notify;
            GLO.TOTALPAGO = paymentMarks().total();
            RGLO.BASEIMPONIBLE = paymentMarks().bases();
            RGLO.NUMEROPAGO = std::int32_t(number_shown_);
            RGLO.GRABO = 0;
            GLO.MOVIMIENTO = 0;
            RGLO.NOTAESPECIAL = 0;
            RGLO.CONTARPAG = paymentMarks().count();
            totalpago();
            ui::clearKeyAliases();
            if (RGLO.GRABO == 1) afterPosting(false);
            return level::Notify;
        }
        if (f == totalCredit_) return totalCredit();
        if (f == advanceNote_) return advanceNote();
        if (f == billsFromCredit_) return billsFromCredit();
        if (f == reprintReceipt_) {
            if (ui::Confirm("¿ Desea Ud. Imprimir el último Recibo de Caja emitido ?")) reprintLast(8, "recibodecaja");
            GLO.CONTROL = "";
            return Select(payments_->ListControl()), level::Notify;
        }
        if (f == reprintCredit_) {
            if (ui::Confirm("¿ Desea Ud. Imprimir la última Nota de Crédito emitida ?")) reprintLast(9, "recibonc");
            GLO.CONTROL = "";
            return Select(credits_->ListControl()), level::Notify;
        }
        if (f == cancelPayment_ || f == cancelCredit_) {
            paymentMarks().clear();
            creditMarks().clear();
            chooseTab(tabMovements_);
            Select(code_);
            return level::Notify;
        }
        return -1;
    }

    int totalCredit() {
        if (creditMarks().empty()) return Select(credits_->ListControl()), level::Notify;
        GLO.TOTALPAGO = creditMarks().total();
        RGLO.GRABO = 0;
        GLO.MOVIMIENTO = 1;
        RGLO.CREDITNOTEMODE = 1;
        RGLO.CONTARNC = creditMarks().count();
        totalpagoconNotaCredito();
        RGLO.CREDITNOTEMODE = 0;
        ui::clearKeyAliases();
        if (RGLO.GRABO == 1)
            afterPosting(true);
        else
            Select(credits_->ListControl());
        return level::Notify;
    }

    // "N/C A&nticipos": a special credit note for an advance, only while nothing is marked.
    int advanceNote() {
        if (creditMarks().empty()) {
            GLO.TOTALPAGO = Decimal(0);
            RGLO.GRABO = 0;
            RGLO.NOTAESPECIAL = 1;
            GLO.MOVIMIENTO = 1;
            RGLO.CREDITNOTEMODE = 0;
            totalpago();
            RGLO.NOTAESPECIAL = 0;
            ui::clearKeyAliases();
            if (RGLO.GRABO == 1) afterPosting(true);
        }
        return Select(credits_->ListControl()), level::Notify;
    }

    // Esc in the credit-note list totals what is marked; with nothing marked
    // it offers the special note, and leaves for the movements otherwise.
    // The keys of the tabs' lists and of the keyed documents' first fields;
    // -1 for any other.
    int listAndFieldKeys(int f, int k) {
        const bool back = k == key::SHIFT_TAB || k == key::ESC || k == key::UP;
        if ((f == number_ || f == debitFirst_ || f == billCount_) && back) {
            ui::clearKeyAliases();
            chooseTab(tabMovements_);
            return level::Notify;
        }
        if (f == movements_->ListControl() && k == key::ESC) {
            RGLO.TOTALANTICIPO = listedAdvances();
            return Select(code_), level::Notify;
        }
        const bool credit = f == credits_->ListControl();
        if (!credit && f != payments_->ListControl()) return -1;
        if (k == key::ENTER) return mark(credit), level::Notify;
        if (k != key::ESC) return -1;
        if (credit) return creditListEsc();
        if (!paymentMarks().empty()) return marksAccepted(totalPayment_);
        ui::clearKeyAliases();
        chooseTab(tabMovements_);
        return level::Notify;
    }

    // While a field of the invoice, the debit note or the bills has the
    // focus, Up and Esc step back and Down goes on.
    bool keyedTab() const {
        const int tab = window.control(sheet_).selected;
        return tab == tabInvoice_ || tab == tabDebit_ || tab == tabBills_;
    }

    // The advance the collections offer: what the listed advance notes hold
    // (the list's total carries them as credits, negative).
    Decimal listedAdvances() const { return Decimal(0) - totals_.advances; }

    // The right button on a list: an invoice's lines from the movements, the
    // marking of a document from the lists to collect or credit.
    int showPopup(int f) {
        const bool movements = f == movements_->ListControl();
        if (movements && (!loaded() || !rowDocument() || clipped(CPD.TIPTRAN.get()) != "FAC")) return level::Notify;
        if (!movements && f != payments_->ListControl() && f != credits_->ListControl()) return level::Notify;
        popupList_ = f;
        window.setVisible(detailItem_, movements);
        window.setVisible(markItem_, !movements);
        window.unhide(popup_);
        return level::Notify;
    }

    int popupChosen(int item) {
        window.hide(popup_);
        if (item == markItem_) return mark(popupList_ == credits_->ListControl()), level::Notify;
        if (rowDocument()) VerdetalleFac();
        return Select(movements_->ListControl()), level::Notify;
    }

    // The bills' buttons step between themselves; the drawn bills' list
    // edits the highlighted bill on Enter and goes back to the collector on
    // Esc, the total following the bills.
    int billKeys(int f, int k) {
        if (f == acceptBills_ && k == key::RIGHT) return Select(cancelBills_), level::Notify;
        if (f == cancelBills_ && k == key::LEFT) return Select(acceptBills_), level::Notify;
        if (f != billList_) return -1;
        if (k == key::ENTER) return editBill(), level::Notify;
        if (k != key::ESC) return -1;
        billsSumCheck();
        window.setEnabled(billEntries_, true);
        window.display();
        return Select(collector_), level::Notify;
    }

    int creditListEsc() {
        if (!creditMarks().empty()) return totalCredit();
        if (ui::Confirm("Desea Ud. crear una Nota de Crédito especial (pago anticipado).")) return advanceNote();
        ui::clearKeyAliases();
        paymentMarks().clear();
        creditMarks().clear();
        chooseTab(tabMovements_);
        return level::Notify;
    }

    // "N/C G&iros": the marked invoices and debit notes financed in bills.
    int billsFromCredit() {
        for (const auto& [control, mark] : creditMarks().all()) {
            CPD.CONTROL = control;
            if (detail::found(CPDOCUML, CPD.KEYCPD01) && rt::clip(CPD.TIPTRAN.get()) == "GIRO") {
                ui::Warn(
                    "Se seleccionaron giros o letras de cambio. El sistema no permite financiar giros o letras de "
                    "cambio.");
                return Select(credits_->ListControl()), level::Notify;
            }
        }
        const Decimal marked = creditMarks().total();
        if (marked.isZero()) return Select(credits_->ListControl()), level::Notify;
        GLO.TOTALPAGO = marked;
        RGLO.TOTALPAGO1 = marked;
        RGLO.MONTOMANEJO = Decimal(0);
        RGLO.MONTOINTERES = Decimal(0);
        RGLO.NOTAESPECIAL = 0;
        RGLO.GRABO = 0;
        RGLO.GIROSCREADOS = 0;
        RGLO.GIROSRECHAZO = 0;
        GLO.MOVIMIENTO = 1;
        Pagocongiros_Win();
        ui::clearKeyAliases();
        if (RGLO.GIROSRECHAZO == 0) {
            if (RGLO.GIROSCREADOS == 0)
                ui::Warn("No se crearon los giros o letras de cambio.");
            else if (RGLO.GRABO == 1)
                return afterPosting(true), level::Notify;
        }
        return Select(credits_->ListControl()), level::Notify;
    }

    void afterPosting(bool credit) {
        totals_ = movementTotals(GLO.CODIGO.str());
        prepareMarks(credit);
    }

    // --- Emisión Giros ---

    // Every field back to its default and no bills; the focus on the number
    // of bills unless it is arriving there.
    void prepareBills(bool focus = true) {
        bills_.clear();
        window.setRows(billList_, {});
        billCountValue_ = 0;
        billDescription_.clear();
        billDaysValue_ = 0;
        billIssueValue_ = DCT.FECHAPROCESO;
        billFirstValue_ = 0;
        billTotalValue_ = Decimal(0);
        printBillsValue_ = 0;
        billCollector_.clear();
        VENDEDORES.buffer().clear();
        VEN.CODVEN = PRO.CODVEN.get();
        if (VENDEDORES.file().get(VEN.KEYVEN01) == 0) billCollector_ = clipped(VEN.CODVEN.get());
        window.setEnabled(billEntries_, true);
        window.display();
        if (focus) Select(billCount_);
    }

    // A bill entry reached, forwards or back: the number of bills starts the
    // issue afresh, the others need the field before them.
    int billFieldSelected(int f) {
        if (f == billCount_) return prepareBills(false), -1;
        auto need = [this](bool ok, const char* text, int back) {
            if (ok) return false;
            ui::Warn(text);
            Select(back);
            return true;
        };
        if ((f == billDescriptionField_ &&
             need(billCountValue_ != 0, "No ha indicado el numero de giros o letras de cambio.", billCount_)) ||
            (f == billIssue_ &&
             need(!rt::blank(billDescription_), "No ha indicado la descripción.", billDescriptionField_)) ||
            (f == billDays_ &&
             need(billIssueValue_ != 0, "No ha indicado la fecha de emisión o expedición", billIssue_)) ||
            (f == billFirst_ && need(billDaysValue_ != 0, "No ha indicado el intervalo de vencimiento", billDays_)) ||
            (f == billTotal_ &&
             need(billFirstValue_ != 0, "No ha indicado la fecha del primer vencimiento.", billFirst_)) ||
            (f == collector_ && need(!billTotalValue_.isZero(), "Monto no puede ser cero.", billTotal_)))
            return level::Notify;
        if (f == collector_) {
            billsSumCheck();
            window.display();
        }
        return -1;
    }

    void showBills() {
        std::vector<std::vector<std::string>> rows;
        for (const Bill& b : bills_)
            rows.push_back({b.number, rt::formatDate(b.due, "@d06"),
                            std::string(rt::trim(rt::formatNumber(b.amount, "@n-23.2")))});
        window.setRows(billList_, std::move(rows));
    }

    int billsAccepted(int f) {
        auto refuse = [this](const char* text, int focus) {
            ui::Warn(text);
            Select(focus);
            return level::Notify;
        };
        if (f == billDays_) {
            billFirstValue_ = billIssueValue_ + billDaysValue_;
        } else if (f == billFirst_) {
            if (billFirstValue_ != 0 && billFirstValue_ < billIssueValue_) {
                billFirstValue_ = 0;
                return refuse("La fecha del primer vencimiento no puede ser menor a la fecha de emisión o expedición.",
                              billFirst_);
            }
        } else if (f == billTotal_) {
            if (billTotalValue_.sign() <= 0) return refuse("Monto no puede ser cero.", billTotal_);
            if (PRO.PERCREDITO == 1 && !PRO.LIMITECRE.get().isZero() && billTotalValue_ > PRO.LIMITECRE.get())
                ui::Warn("EL monto total de giros o letras de cambio excedo del límite de crédito");
            bills_ = splitBills(billTotalValue_, billCountValue_, billFirstValue_, billDaysValue_);
            showBills();
            if (!bills_.empty()) return Select(billList_), level::Notify;
        } else if (f == acceptBills_) {
            window.setEnabled(billEntries_, true);  // out of the list: the entries take the cursor back
            if (billCountValue_ == 0)
                return refuse("No ha indicado el numero de giros o letras de cambio.", billCount_);
            if (rt::clip(billDescription_).empty())
                return refuse("No ha indicado la descripción.", billDescriptionField_);
            if (billDaysValue_ == 0) return refuse("No ha indicado el intervalo de vencimiento", billDays_);
            if (billIssueValue_ == 0) return refuse("No ha indicado la fecha de emisión o expedición", billIssue_);
            if (billFirstValue_ == 0) return refuse("No ha indicado la fecha del primer vencimiento.", billFirst_);
            if (billTotalValue_.isZero()) return refuse("No ha indicado el  monto a financiar.", billTotal_);
            if (rt::clip(billCollector_).empty()) return refuse("No ha indicado el cobrador", collector_);
            if (bills_.empty()) bills_ = splitBills(billTotalValue_, billCountValue_, billFirstValue_, billDaysValue_);
            billsSumCheck();
            if (!ui::Confirm("Desea actualizar la información existente.")) return Select(collector_), level::Notify;
            const BillIssue issue{.customer = GLO.CODIGO.str(),
                                  .description = billDescription_,
                                  .salesperson = billCollector_,
                                  .issue = billIssueValue_,
                                  .days = billDaysValue_,
                                  .bills = bills_,
                                  .print = printBillsValue_ == 1};
            if (core::storedElseShown(saveBills(issue).saved)) {
                totals_ = movementTotals(GLO.CODIGO.str());
                prepareBills();
            }
            return level::Notify;
        } else if (f == changeBill_) {
            editBill();
            return level::Notify;
        } else if (f == cancelBills_) {
            chooseTab(tabMovements_);
            Select(code_);
            return level::Notify;
        } else if (f == collector_) {
            VEN.CODVEN = billCollector_;
            if (!rt::clip(billCollector_).empty() && VENDEDORES.file().get(VEN.KEYVEN01) != 0)
                pickSalesperson(billCollector_);
        } else {
            return -1;
        }
        return level::Benign;
    }

    // The highlighted bill in the bill form; a changed amount changes what is
    // issued once the list is left.
    void editBill() {
        const int row = window.control(billList_).selected;
        if (row < 1 || row > int(bills_.size())) return;
        payables::UpdateGiros(bills_, std::size_t(row - 1), billIssueValue_, {"UpdateGiros", "Giros"});
        showBills();
        billsSumCheck();
        window.display();
        Select(billList_);  // back among the bills, which Esc leaves
    }

    void billsSumCheck() {
        if (bills_.empty() || sumOf(bills_) == billTotalValue_) return;
        ui::Warn(
            "El monto total de los giros o letras de cambio es diferente al monto inicial. El mismo será ajustado");
        billTotalValue_ = sumOf(bills_);
    }

    // --- Saldos ---

    void showAgeing() {
        ageing_ = ageBalances(GLO.CODIGO.str(), DCT.FECHAPROCESO);
        for (std::size_t i = 0; i < std::size(kAges); ++i)
            window.setText(ageButtons_[i], std::string(rt::trim(rt::formatNumber(ageing_.*kAges[i].value, "@n-21.2"))));
        window.hide(ageList_);
        Select(ageButtons_[0]);
    }

    int showAged(char bucket) {
        std::vector<std::vector<std::string>> rows;
        for (const AgedDocument& d : ageing_.of(bucket))
            rows.push_back({d.number, rt::formatDate(d.issue, "@d06"), rt::formatDate(d.due, "@d06"),
                            std::string(rt::trim(rt::formatNumber(d.balance, "@n-23.2")))});
        const bool any = !rows.empty();
        window.setRows(ageList_, std::move(rows));
        window.setVisible(ageList_, any);
        if (any) window.setSelected(ageList_, 1);
        return level::Notify;
    }
};

}  // namespace

void CuentasPorCobrar() {
    AccountWindow w;
    w.Run();
}

}  // namespace clinora::receivables
