// The account window of one supplier: its documents with their applications
// and totals, the entry of invoices and credit notes, the marking of the
// documents to pay or to cover with a debit note, and the ageing.
#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/operaciones.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/forms/global_binding.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/products/info/common.hpp"
#include "core/shared/amounts.hpp"
#include "core/shared/station_rates.hpp"
#include "core/shared/transaction.hpp"
#include "payables/account/account.hpp"
#include "payables/globals.hpp"
#include "payables/module.hpp"
#include "payables/payables.hpp"
#include "payables/windows/account_screen.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/picklist.hpp"
#include "platform/ui/window_manager.hpp"
#include "reports/formats/formats.hpp"
#include "reports/framework/dispatch.hpp"

namespace clinora::payables {

using namespace core;
using D = CPDOCUML_Record::F;
using P = PROCLIML_Record::F;

namespace {

// An amount in the second currency; 0 when the conversion fails.
Decimal inSecondCurrency(const Decimal& d) {
    bool ok = false;
    const Decimal v = Decimal::parse(std::string(rt::trim(CONVBC(d.toString(2)))), &ok);
    return ok ? v : Decimal(0);
}

// Takes the marks off the supplier's documents, telling when they stay.
void unmarkSupplier() {
    if (unmarkSupplierDocuments(GLO.CODIGO.str()) != 0)
        core::tellFailedWrite("Las marcas de los documentos del proveedor no se quitaron.");
}

}  // namespace

void Saldos_CXP_BC() {
    ui::WindowManager m("Saldos_CXP_BC");
    ui::Window& w = m.window;
    w.props().title = "Saldos otra moneda";
    w.prompt("?Prompt:Saldos", "Saldos en " + std::string(rt::clip(DCT.NOMBREMONEDA.str())));
    const std::pair<const char*, Dec17_2*> rows[] = {{"?LOC:TOTDEBBC", &PGLO.TOTDEBBC},
                                                     {"?LOC:TOTREBC", &PGLO.TOTREBC},
                                                     {"?LOC:TOTSALBC", &PGLO.TOTSALBC},
                                                     {"?LOC:TOTANTIBC", &PGLO.TOTANTIBC},
                                                     {"?LOC:SALDOCLIBC", &PGLO.SALDOCLIBC}};
    const char* captions[] = {"Débito:", "Crédito:", "Saldo movimiento:", "Anticipos:", "Saldo proveedor:"};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        w.prompt(std::string("?Prompt:") + (rows[i].first + 1), captions[i]);
        Dec17_2* value = rows[i].second;
        w.string(rows[i].first)
            .picture("@n(16.2)")
            .use(ui::bindWith([value] { return value->get().toString(2); }, [](const std::string&) { return true; }));
    }
    m.CancelControl = w.button("?Salir", "&Salir");
    m.Run();
}

namespace {

const char* const kBuckets[7][2] = {
    {"Por Vencer :", "0"}, {"Vencido :", "V"},    {"A 30 días :", "1"},         {"A 60 días :", "2"},
    {"A 90 días :", "3"},  {"A 120 días :", "4"}, {"A mas de 120 días :", "5"},
};

class AccountWindow : public accounts::AccountDocuments {
public:
    int Init() override {
        CPDOCUML.buffer().clear();
        PROCLIML.buffer().clear();
        const int rc = CalculatorList::Init();
        if (rc != ui::level::Benign) return rc;
        // The company's rate while the station has none, as in sales.
        const auto rates = core::stationTaxRates();
        rateA_ = rates[0];
        rateB_ = rates[1];
        rateC_ = rates[2];
        GLO.CANCOPIAS = GLO.COPIAS;
        GLO.CONTROL = "";
        SEC.CODUSER = GLO.CODUSER.str();
        if (SECUSUML.file().get(SEC.KEYSEC01) != 0) SECUSUML.buffer().clear();
        window.setVisible(dueButton, SEC.MODIFICAVCTOCXP == 1);
        DCT.MODIFDESCXP = SEC.MODIFDESCXP ? 1 : 0;
        window.setVisible(modify, DCT.MODIFDESCXP == 1);
        for (int g : {invFinance, ncFinance}) window.setVisible(g, SEC.USAFINANCIAMCXP != 0);
        PAR.CONTROL = 1;
        companyRate_ = PARAMEML.file().get(PAR.KEYPAR01) == 0 ? PAR.IMPPOR.get() : Decimal(0);
        window.setVisible(currency, DCT.RECONVERSION != 0);
        if (DCT.RECONVERSION != 0) window.setText(currency, std::string(rt::clip(DCT.NOMBREMONEDA.str())));
        for (int c : {tax2.control, ncTax2.control}) window.setVisible(c, DCT.ACTIMP2 != 0);
        for (int c : {tax3.control, ncTax3.control}) window.setVisible(c, DCT.ACTIMP3 != 0);
        if (DCT.ACTIMP2 == 0) DCT.IDIMPUESTO2 = "No def";
        if (DCT.ACTIMP3 == 0) DCT.IDIMPUESTO3 = "No def";
        clearSupplier();
        Select(code);
        return rc;
    }

    int Kill() override {
        GLO.CODIGO = "";
        GLO.CONTROL = "";
        ui::clearKeyAliases();
        return CalculatorList::Kill();
    }

    int TakeSelected() override {
        const int f = Field();
        documentAliases();
        if (f == code) {
            // Only from the movements: the focus passes here too when another tab is chosen.
            if (window.control(sheet).selected == tabMoves) clearSupplier();
        } else if (f == moves && loaded()) {
            unmarkSupplier();
            refreshMoves();
        } else if (!documentChecks(f)) {
            return ui::level::Notify;
        } else if (f == billList) {
            reviewBills(true);
        } else if (f == billCount) {
            ui::clearKeyAliases();  // the series starts anew, with the keys as they are
            prepareBills();
        } else if ((f == billDescription || f == billIssued || f == billDays || f == billFirst || f == billTotal ||
                    f == billAccept) &&
                   !billsReady(f)) {
            return ui::level::Notify;
        }
        return CalculatorList::TakeSelected();
    }

    int TakeNewSelection() override {
        if (Field() == agedSummary && KeyCode() == ui::key::MOUSE_LEFT2) return showBucket(), ui::level::Notify;
        if (Field() == billList && KeyCode() == ui::key::MOUSE_LEFT2) return editBill(), ui::level::Notify;
        const int rc = CalculatorList::TakeNewSelection();
        if (Field() == sheet) tabChosen(window.control(sheet).selected);
        return rc;
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == code) return window.update(code), chooseSupplier(false), ui::level::Notify;
        if (f == lookup) return chooseSupplier(true), ui::level::Notify;
        if (f == leave) {
            if (loaded()) unmarkSupplier();
            SetResponse(ui::RequestCompleted);
            PostClose();
            return ui::level::Notify;
        }
        if (f == dueButton) return startDueChange(), ui::level::Notify;
        if (f == statement) return printStatement(), ui::level::Notify;
        if (f == currency) return secondCurrency(), ui::level::Notify;
        if (f == modify) return changeDescription(), ui::level::Notify;
        if (f == reprint) {
            if (movesBrowse_->Records() > 0 && movesBrowse_->UpdateBuffer(true))
                offerDocumentPrint(CPD.TIPTRAN.get(), CPD.CONTROL.get(), false);
            return Select(moves), ui::level::Notify;
        }
        if (f == payChange) return amountOfRow(*payBrowse_, payList), ui::level::Notify;
        if (f == ndChange) return amountOfRow(*ndBrowse_, ndList), ui::level::Notify;
        if (f == payTotal) return payMarked(), ui::level::Notify;
        if (f == ndTotal) return debitNoteOfMarked(), ui::level::Notify;
        if (f == ndAdvance) return advanceNote(), ui::level::Notify;
        if (f == payCancel || f == ndCancel) {
            unmarkSupplier();
            backToMovements();
            return ui::level::Notify;
        }
        if (f == billDays) {
            window.update(billDays);
            bills_.first = bills_.issued + bills_.days;
            window.display();
            return ui::level::Notify;
        }
        if (f == billTotal) return window.update(billTotal), splitSeries(), ui::level::Notify;
        if (f == billAccept) return issueSeries(), ui::level::Notify;
        if (f == billCancel) return backToMovements(), ui::level::Notify;
        if (f == billChange) return editBill(), ui::level::Notify;
        if (menuOrClassifier(f)) return ui::level::Notify;
        if (f == invAccept) return saveInvoice(), ui::level::Notify;
        if (f == invCancel) return prepareInvoice(), Select(tabMoves), ui::level::Notify;
        if (f == ncAccept) return saveCreditNote(), ui::level::Notify;
        if (f == ncCancel) return prepareCreditNote(), Select(tabMoves), ui::level::Notify;
        if (f == invNumber) return checkDuplicate("FAC", invoice_.number, invNumber), ui::level::Notify;
        if (f == ncNumber) return checkDuplicate("N/C", credit_.number, ncNumber), ui::level::Notify;
        if (f == invRegistered || f == invIssued || f == invDays) {
            invoice_.due = invoice_.issued + invoice_.days;
        } else if (f == invDue) {
            invoice_.days = std::abs(long(invoice_.due) - long(invoice_.issued));
        } else if (f == ncRegistered || f == ncDays) {
            credit_.due = credit_.registered + credit_.days;
        } else if (f == ncDue) {
            credit_.days = std::abs(long(credit_.due) - long(credit_.registered));
        } else if (f == invNet) {
            invoiceFromNet();
        } else if (f == invBaseA || f == invBaseB || f == invBaseC) {
            invoiceFromBases();
        } else if (f == taxA.control || f == tax2.control || f == tax3.control) {
            invoiceTaxEntry(f);
        } else if (f == withheld.control) {
            invoiceWithholding();
        } else if (f == ncNet || f == ncBase) {
            creditFromNet(f == ncNet);
        } else if (f == ncVat.control || f == ncTax2.control || f == ncTax3.control) {
            creditTaxEntry(f);
        } else if (f == ncWithheld.control) {
            creditWithholding();
        } else {
            return CalculatorList::TakeAccepted();
        }
        window.display();
        return ui::level::Notify;
    }

    int TakeAlertKey() override {
        const int f = Field(), k = KeyCode();
        if (f == code && k == ui::key::F2) return chooseSupplier(true), ui::level::Notify;
        // Esc or Up: the window closes; Enter takes the code.
        if (f == code && (k == ui::key::ESC || k == ui::key::UP)) return PostClose(), ui::level::Notify;
        if (f == moves && k == ui::key::ESC) return Select(code), ui::level::Notify;
        if ((f == invNumber || f == ncNumber) && (k == ui::key::SHIFT_TAB || k == ui::key::ESC || k == ui::key::UP)) {
            // Back from a document's first field: the movements and the supplier code.
            ui::clearKeyAliases();
            return backToMovements(), ui::level::Notify;
        }
        if (f == dueEntry) return finishDueChange(), ui::level::Notify;
        if (k == ui::key::MOUSE_RIGHT) return listMenuShown(f), ui::level::Notify;
        if (k == ui::key::F2 && (f == invClassifier || f == ncClassifier))
            return Post(ui::event::Accepted, f == invClassifier ? invLookup : ncLookup), ui::level::Notify;
        if (f == billCount) return ui::clearKeyAliases(), backToMovements(), ui::level::Notify;
        if (f == billList && k == ui::key::ENTER) return editBill(), ui::level::Notify;
        if (f == billList) return leaveBills(), ui::level::Notify;
        if (f == payList) {
            if (k == ui::key::ENTER) return amountOfRow(*payBrowse_, payList), ui::level::Notify;
            if (toPay_.isZero()) return backToMovements(), ui::level::Notify;
            return payMarked(), ui::level::Notify;
        }
        if (f == ndList) {
            if (k == ui::key::ENTER) return amountOfRow(*ndBrowse_, ndList), ui::level::Notify;
            if (!toPay_.isZero()) return debitNoteOfMarked(), ui::level::Notify;
            if (ui::Confirm("Desea Ud. crear una Nota de Débito especial (pago anticipado)."))
                return advanceNote(), ui::level::Notify;
            unmarkSupplier();
            return backToMovements(), ui::level::Notify;
        }
        return CalculatorList::TakeAlertKey();
    }

private:
    // --- supplier -------------------------------------------------------------

    void clearSupplier() {
        newDate_ = 0;
        window.hide(duePrompt);
        window.hide(dueEntry);
        CPDOCUML.buffer().clear();
        PROCLIML.buffer().clear();
        PGLO.DebitNoteMode = 0;
        GLO.TIPREG = 0;
        GLO.CODIGO = "";
        name_.clear();
        loaded_ = false;
        prepareInvoice();
        prepareCreditNote();
        for (int t : {tabInvoice, tabCredit, tabPay, tabDebit, tabBills, tabAgeing}) window.disable(t);
        window.hide(statement);
        totals_ = {};
        movement_ = balance_ = Decimal(0);
        movesBrowse_->ResetFromTop();
        window.display();
    }

    void applyTabRights() {
        window.setVisible(tabInvoice, DCT.ACTFACCXP != 0);
        window.setVisible(tabCredit, DCT.ACTNDCXP != 0);
        window.setVisible(tabPay, DCT.ACTPAGCXP != 0);
        window.setVisible(tabDebit, DCT.ACTNCCXP != 0);
        window.setVisible(tabBills, DCT.ACTGIRCXP != 0);
        window.unhide(statement);
    }

    // The supplier's statement in the station's statement format.
    void printStatement() {
        report::FRB.ReportSearchPath = "";
        report::FRB.ReportFileName = std::string(rt::clip(DCT.EDOCUENTACXP.str()));
        report::FRB.ReportEditAction = 0;
        reports::CallReportType("Formatos_Documentos");
        Select(moves);
    }

    // The five totals in the second currency, shown in a small window.
    void secondCurrency() {
        PGLO.TOTDEBBC = inSecondCurrency(totals_.debit);
        PGLO.TOTREBC = inSecondCurrency(totals_.credit);
        PGLO.TOTSALBC = inSecondCurrency(movement_);
        PGLO.TOTANTIBC = inSecondCurrency(totals_.advances);
        PGLO.SALDOCLIBC = inSecondCurrency(balance_);
        Saldos_CXP_BC();
        Select(moves);
    }

    void chooseSupplier(bool pick) {
        bool found = false;
        if (!pick && !rt::blank(GLO.CODIGO.str())) {
            PRO.TIPREG = 0;
            PRO.CODIGO = GLO.CODIGO.str();
            found = PROCLIML.file().get(PRO.KEYPRO01) == 0;
        }
        if (!found) {
            ui::GlobalRequest = ui::SelectRecord;
            SelecProveedores();
            found = ui::GlobalResponse == ui::RequestCompleted;
            if (found) {
                PRO.TIPREG = 0;
                PRO.CODIGO = GLO.CODIGO.str();
                found = PROCLIML.file().get(PRO.KEYPRO01) == 0;
            }
        }
        if (!found) {
            GLO.CODIGO = "";
            window.display();
            Select(code);
            return;
        }
        GLO.CODIGO = PRO.CODIGO.get();
        GLO.TIPREG = 0;
        name_ = PRO.NOMBRE.get().substr(0, 40);
        loaded_ = true;
        for (int t : {tabInvoice, tabCredit, tabPay, tabDebit, tabBills, tabAgeing}) window.enable(t);
        applyTabRights();
        refreshMoves();
        Select(moves);
    }

    void refreshMoves() {
        totals_ = loaded() ? accountTotals(GLO.CODIGO.str()) : AccountTotals{};
        movement_ = totals_.movement();
        balance_ = totals_.balance();
        movesBrowse_->ResetFromTop();
        window.display();
    }

    // While a field of the invoice or the credit note has the focus, Up and
    // Esc step back and Down acts as Enter; elsewhere the keys are their own.
    void documentAliases() {
        const int tab = window.control(sheet).selected;
        const bool billField = tab == tabBills && Field() != billList;
        if (tab != tabInvoice && tab != tabCredit && !billField) return ui::clearKeyAliases();
        ui::setKeyAlias(ui::key::UP, ui::key::SHIFT_TAB);
        ui::setKeyAlias(ui::key::ESC, ui::key::SHIFT_TAB);
        ui::setKeyAlias(ui::key::DOWN, ui::key::ENTER);
    }

    void backToMovements() {
        window.control(sheet).selected = tabMoves;
        tabChosen(tabMoves);
        Select(code);
    }

    void tabChosen(int tab) {
        window.setEnabled(code, tab == tabMoves);
        window.setVisible(header, tab == tabMoves || tab == tabPay || tab == tabDebit);
        if (tab == tabMoves) {
            refreshMoves();
        } else if (tab == tabInvoice) {
            prepareInvoice();
        } else if (tab == tabCredit) {
            PGLO.MTOANTICIPOMSG = totals_.advances;
            prepareCreditNote();
        } else if (tab == tabPay || tab == tabDebit) {
            unmarkSupplier();
            preparePayments(tab == tabPay ? *payBrowse_ : *ndBrowse_);
            Select(tab == tabPay ? payList : ndList);
        } else if (tab == tabBills) {
            prepareBills();
        } else if (tab == tabAgeing) {
            ageing_ = computeAgeing(GLO.CODIGO.str(), DCT.FECHAPROCESO);
            const Decimal* sums[] = {&ageing_.notDue, &ageing_.overdue, &ageing_.d30,    &ageing_.d60,
                                     &ageing_.d90,    &ageing_.d120,    &ageing_.over120};
            std::vector<std::vector<std::string>> rows;
            for (int i = 0; i < 7; ++i) rows.push_back({kBuckets[i][0], shown(*sums[i], "@n-21.2b")});
            window.setRows(agedSummary, rows);
            window.setRows(agedList, {});
        }
        window.display();
    }

    void showBucket() {
        const int row = window.control(agedSummary).selected;
        if (row < 1 || row > 7) return;
        std::vector<std::vector<std::string>> rows;
        for (const auto& d : agedIn(ageing_, kBuckets[row - 1][1][0]))
            rows.push_back({d.number, rt::formatDate(d.issued, "@d06"), rt::formatDate(d.due, "@d06"),
                            shown(d.balance, "@n-23.2")});
        window.setRows(agedList, rows);
        if (!rows.empty()) {
            window.setSelected(agedList, 1);
            Select(agedList);
        }
    }

    // --- payments and debit notes --------------------------------------------

    void preparePayments(ui::BrowseClass& list) {
        PGLO.DebitNoteMode = 0;
        PGLO.NUMRECIBO = "";
        PGLO.BASEIMPONIBLE = Decimal(0);
        PGLO.NOTAESPECIAL = 0;
        GLO.MOVIMIENTO = 1;
        PGLO.DocumentToPayControl = "";
        refreshList(list);
    }

    void refreshList(ui::BrowseClass& list) {
        toPay_ = base_ = marked_ = Decimal(0);
        list.ResetFromTop();
        const Byte count = Byte(marked_.round(0).toString() == "0" ? 0 : std::stoi(marked_.round(0).toString()));
        (&list == payBrowse_.get() ? PGLO.CONTARPAG : PGLO.CONTARNC) = count;
        PGLO.BASEIMPONIBLE = base_;
        window.setVisible(ndAdvance, toPay_.isZero());
        window.setVisible(ndTotal, !toPay_.isZero());
        window.display();
    }

    void amountOfRow(ui::BrowseClass& list, int control) {
        if (list.Records() == 0 || !list.UpdateBuffer()) return Select(control);
        PGLO.SelectedDocumentControl = CPD.CONTROL.get();
        PGLO.MTOANTICIPOMSG = totals_.advances;
        PagarDetalleCxP_Frm();
        refreshList(list);
        Select(control);
    }

    void afterPosting(ui::BrowseClass& list, int control) {
        ui::clearKeyAliases();
        totals_ = accountTotals(GLO.CODIGO.str());
        if (PGLO.GRABO == 1) preparePayments(list);
        Select(control);
    }

    void payMarked() {
        if (toPay_.isZero()) return Select(payList);
        GLO.TOTALPAGO = toPay_;
        PGLO.NUMRECIBO = "";
        PGLO.GRABO = 0;
        GLO.MOVIMIENTO = 0;
        PGLO.NOTAESPECIAL = 0;
        PGLO.DocumentToPayControl = "";
        if (PGLO.CONTARPAG < 2) {
            const auto marked = markedDocuments(GLO.CODIGO.str());
            if (!marked.empty()) PGLO.DocumentToPayControl = marked.front();
            totalpagoCxP_UNO();
            PGLO.DocumentToPayControl = "";
        } else {
            totalpagoCxP_VARIOS();
        }
        afterPosting(*payBrowse_, payList);
    }

    void debitNoteOfMarked() {
        PGLO.DebitNoteMode = 0;
        if (toPay_.isZero()) return Select(ndList);
        GLO.TOTALPAGO = toPay_;
        PGLO.NUMRECIBO = "";
        PGLO.NUMEROPAGO = 0;
        PGLO.GRABO = 0;
        GLO.MOVIMIENTO = 1;
        PGLO.NOTAESPECIAL = 0;
        PGLO.DebitNoteMode = 1;
        if (PGLO.CONTARNC != 1) {
            ui::Warn("Para aplicar ND se debe seleccionar un solo documento.");
            return Select(ndList);
        }
        const auto marked = markedDocuments(GLO.CODIGO.str());
        PGLO.DocumentToPayControl = marked.empty() ? std::string() : marked.front();
        totalpagoCxPconNotaDebito();
        PGLO.DocumentToPayControl = "";
        PGLO.DebitNoteMode = 0;
        afterPosting(*ndBrowse_, ndList);
    }

    void advanceNote() {
        PGLO.DebitNoteMode = 0;
        if (!toPay_.isZero()) return Select(ndList);
        GLO.TOTALPAGO = Decimal(0);
        PGLO.NUMEROPAGO = 0;
        PGLO.GRABO = 0;
        PGLO.NOTAESPECIAL = 1;
        GLO.MOVIMIENTO = 1;
        totalpagoCxP_VARIOS();
        PGLO.NOTAESPECIAL = 0;
        afterPosting(*ndBrowse_, ndList);
    }

    // --- due date -------------------------------------------------------------

    void startDueChange() {
        if (movesBrowse_->Records() == 0 || !movesBrowse_->UpdateBuffer(true) || CPD.TIPTRAN.get() != "FAC")
            return Select(moves);
        // The stored invoice, not the row: another station may have paid it meanwhile.
        if (CPDOCUML.file().get(CPD.KEYCPD01) != 0) return Select(moves);
        if (CPD.MONTOSAL.get().isZero()) return ui::Warn("La factura seleccionada no posee saldo."), Select(moves);
        if (CPD.DIASVEN.get() == 0)
            return ui::Warn("La factura seleccionada no tiene dias de vencimiento."), Select(moves);
        dueControl_ = CPD.CONTROL.get();
        newDate_ = 0;
        window.unhide(duePrompt);
        window.unhide(dueEntry);
        window.display();
        Select(dueEntry);
    }

    // The "&Modificar" button: the description form on the highlighted document.
    void changeDescription() {
        if (movesBrowse_->Records() == 0 || !movesBrowse_->UpdateBuffer(true)) return Select(moves);
        ui::GlobalRequest = ui::ChangeRecord;
        CambiaDescripcionCxP_FRM();
        refreshMoves();
        Select(moves);
    }

    void finishDueChange() {
        if (ui::Confirm("Esta ud. seguro de cambiar la fecha de vencimiento, en base a la fecha de entrega?")) {
            if (window.update(dueEntry)) core::showFailure(changeDueDate({dueControl_, newDate_}));
            refreshMoves();
        }
        window.hide(duePrompt);
        window.hide(dueEntry);
        Select(moves);
    }

    // --- bills of exchange -----------------------------------------------------

    void prepareBills() {
        bills_ = {};
        bills_.issued = DCT.FECHAPROCESO;
        series_.clear();
        showBills();
    }

    void showBills() {
        std::vector<std::vector<std::string>> rows;
        billsSum_ = Decimal(0);
        for (const Bill& b : series_) {
            rows.push_back({b.number, rt::formatDate(b.due, "@d06"), shown(b.amount, "@n-23.2")});
            billsSum_ += b.amount;
        }
        billsShown_ = int(series_.size());
        window.setRows(billList, rows);
        window.display();
    }

    // The checks of the fields before `f`, as the focus reaches it.
    bool billsReady(int f) {
        auto fail = [this](const char* text, int control) {
            ui::Warn(text);
            Select(control);
            return false;
        };
        const bool all = f == billAccept;
        if ((all || f == billDescription) && bills_.count == 0)
            return fail("No ha indicado el numero de giros o letras de cambio.", billCount);
        if ((all || f == billIssued) && rt::blank(bills_.description))
            return fail("No ha indicado la descripción.", billDescription);
        if ((all || f == billFirst) && bills_.days == 0)
            return fail("No ha indicado el intervalo de vencimiento", billDays);
        if ((all || f == billDays) && bills_.issued == 0)
            return fail("No ha indicado la fecha de emisión o expedición", billIssued);
        if ((all || f == billTotal) && bills_.first == 0)
            return fail("No ha indicado la fecha del primer vencimiento.", billFirst);
        if (all && bills_.total.isZero()) return fail("No ha indicado el  monto a financiar.", billTotal);
        return true;
    }

    // The bills' own list, or the fields of the series: one of the two at a time.
    void reviewBills(bool list) {
        for (int c : {billCount, billDescription, billIssued, billDays, billFirst, billTotal})
            window.setEnabled(c, !list);
        window.setEnabled(billList, list);
        window.setVisible(billHelp, list);
    }

    // Esc on the bills: the series' sum becomes the global amount, after saying so.
    void leaveBills() {
        if (sumOf(series_) != bills_.total) {
            ui::Warn(
                "El monto total de los giros o letras de cambio, es diferente al monto inicial. El mismo será "
                "ajustado");
            bills_.total = sumOf(series_);
        }
        reviewBills(false);
        window.display();
        Select(billTotal);
    }

    // The items of the lists' menus and the documents' classifiers; false for any other control.
    bool menuOrClassifier(int f) {
        if (f == movesDetail) return window.hide(movesMenu), VerdetalleFac(), Select(moves), true;
        if (f == payModify) return window.hide(payMenu), amountOfRow(*payBrowse_, payList), true;
        if (f == ndModify) return window.hide(ndMenu), amountOfRow(*ndBrowse_, ndList), true;
        if (f != invLookup && f != ncLookup && f != invClassifier && f != ncClassifier) return false;
        std::string& value = f == invLookup || f == invClassifier ? invoice_.classifier : credit_.classifier;
        const bool pick = f == invLookup || f == ncLookup;
        if (!pick) window.update(f);
        if (!takeClassifier(value, pick) && !pick) Select(f);
        window.display();
        return true;
    }

    // A right click on a list: its menu, the movements' only on an invoice of a loaded supplier.
    void listMenuShown(int list) {
        if (list == moves) {
            if (!loaded() || movesBrowse_->Records() == 0 || !movesBrowse_->UpdateBuffer(true) ||
                CPD.TIPTRAN.get() != "FAC")
                return;
            window.unhide(movesMenu);
        } else if (list == payList || list == ndList) {
            window.unhide(list == payList ? payMenu : ndMenu);
        }
    }

    void splitSeries() {
        if (bills_.first < bills_.issued) {
            ui::Warn("La fecha del primer vencimiento no puede ser menor a la fecha de emisión.");
            bills_.first = 0;
            window.display();
            return Select(billFirst);
        }
        if (bills_.total.isZero()) return ui::Warn("Monto no puede ser cero."), Select(billTotal);
        series_ = splitBills(bills_.total, bills_.count, bills_.first, bills_.days);
        showBills();
        if (series_.empty()) return;
        ui::clearKeyAliases();
        reviewBills(true);
        Select(billList);
    }

    // The highlighted bill in the bill form; a changed amount changes the
    // global amount, after saying so.
    void editBill() {
        const int row = window.control(billList).selected;
        if (row < 1 || row > int(series_.size())) return;
        UpdateGiros(series_, std::size_t(row - 1), bills_.issued);
        showBills();
        Select(billList);
    }

    void issueSeries() {
        if (series_.empty()) splitSeries();
        if (series_.empty()) return;
        if (!ui::Confirm("Desea actualizar la información existente.")) return Select(billTotal);
        const BillSeries s{.description = bills_.description,
                           .seller = PRO.CODVEN.get(),
                           .issued = bills_.issued,
                           .days = bills_.days,
                           .bills = series_};
        if (!core::storedElseShown(issueBills(s))) return Select(billTotal);
        totals_ = accountTotals(GLO.CODIGO.str());
        prepareBills();
        Select(billCount);
    }
};

}  // namespace

int CuentasporPagar() {
    info::FilesOpen files({}, {&CPDALIAS, &CPDOCUML, &PROCLIML, &PARAMEML, &SECUSUML, &OPERACIONES});
    AccountWindow w;
    return w.Run();
}

}  // namespace clinora::payables
