// "Cuentas por cobrar": one customer's account on seven tabs. The window
// holds the header and a part per tab (account_parts.hpp, account_keyed.hpp,
// account_marks.hpp, account_bills.hpp), brings the tabs forward and hands
// each event to the part whose control it is.
#include <string>
#include <vector>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/operaciones.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/tempultdocumento.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/forms/double_click_enters.hpp"
#include "core/products/support.hpp"
#include "core/shared/station_rates.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/message.hpp"
#include "receivables/account/account.hpp"
#include "receivables/globals.hpp"
#include "receivables/windows/account_bills.hpp"
#include "receivables/windows/account_keyed.hpp"
#include "receivables/windows/account_marks.hpp"
#include "receivables/windows/account_parts.hpp"
#include "receivables/windows/bind.hpp"
#include "receivables/windows/windows.hpp"

namespace clinora::receivables {

using namespace core;
namespace key = ui::key;
namespace level = ui::level;

namespace {

using rt::clipped;

// The files the window reads and the postings write, open while it is.
constexpr const FileHandle* kAccountFiles[] = {&CPDOCUML,   &CPDALIAS,         &PROCLIML, &PARAMEML,
                                               &VENDEDORES, &TEMPULTDOCUMENTO, &SECUSUML, &OPERACIONES};

class AccountWindow : public ui::BrowseWindow, accounts::AccountTabs {
public:
    AccountWindow() : BrowseWindow("CuentasPorCobrar") {
        SharedKeys = core::products::kCalculatorKeys;
        window.props().title = "Cuentas por cobrar";
    }

    int Init() override {
        for (const FileHandle* h : kAccountFiles)
            if (!h->file().isOpen() && h->file().openOrCreate() == 0) opened_.push_back(h);
        int rc = BrowseWindow::Init();
        if (rc != level::Benign) return rc;
        // The company's rate while the station has none, as in sales.
        invoice_.setRates(core::stationTaxRates());
        GLO.CONTROL = "";
        copies_ = GLO.COPIAS;
        SECUSUML.buffer().clear();
        SEC.CODUSER = GLO.CODUSER.str();
        const bool user = SECUSUML.file().get(SEC.KEYSEC01) == 0;
        const bool dueChange = user && SEC.MODIFICAVCTOCXC == 1;
        DCT.MODIFDESCXC = user && SEC.MODIFDESCXC != 0 ? 1 : 0;
        movements_.allow(dueChange, DCT.MODIFDESCXC != 0);
        if (!DCT.ACTIMP2) DCT.IDIMPUESTO2 = "No def";
        if (!DCT.ACTIMP3) DCT.IDIMPUESTO3 = "No def";
        for (accounts::TaxTable* t : {&invoice_.taxes(), &debit_.taxes()}) {
            t->showOtherTaxes(DCT.ACTIMP2 != 0, DCT.ACTIMP3 != 0);
            t->showWithholding(false);
        }
        if (DCT.RECONVERSION != 0) {
            window.setText(currency_, clipped(DCT.NOMBREMONEDA.str()));
            window.unhide(currency_);
        }
        reset();
        Select(header_.code());
        return rc;
    }

    int Kill() override {
        paymentMarks().clear();
        creditMarks().clear();
        // The window ends with no customer keyed, where the caller's windows read it.
        detail::publishCustomer("");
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
        if ((f == header_.code() || f == header_.search()) && !fromTab && shownTab() == movements_.tab() &&
            window.control(header_.code()).enabled) {
            reset();
            return BrowseWindow::TakeSelected();
        }
        if (f == bills_.list())
            bills_.listReached();
        else if (keyedTab())
            detail::keyedAliases();
        if (shownTab() == invoice_.tab()) invoice_.selected(f);
        if (shownTab() == bills_.tab())
            if (int rc = bills_.selected(f); rc >= 0) return rc;
        if (f == movements_.list()) movementsReached();
        return BrowseWindow::TakeSelected();
    }

    int TakeNewSelection() override {
        if (Field() == sheet_) {
            tabSwitched_ = true;
            tabChosen(shownTab());
            return level::Notify;
        }
        if (Field() == ageing_.list()) return level::Notify;
        if (Field() == bills_.list() && KeyCode() == key::MOUSE_LEFT2) return bills_.edit(), level::Notify;
        // A double click on a document to collect or credit opens it as Enter does.
        if (core::doubleClickEnters(
                *this, {payment_.list(), credit_.list()}, [this] { BrowseWindow::TakeNewSelection(); },
                [this](int list) { listAndFieldKeys(list, key::ENTER); }))
            return level::Notify;
        return BrowseWindow::TakeNewSelection();
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == header_.code()) return customerTaken(header_.take(false));
        if (f == header_.search()) return customerTaken(header_.take(true));
        if (f == header_.newCustomer()) return customerTaken(header_.add());
        if (f == close_) {
            PostClose();
            return level::Notify;
        }
        if (f == currency_) return movements_.secondCurrency();
        if (popup_.isItem(f)) return popupChosen(f);
        if (int rc = movements_.accepted(f); rc >= 0) return rc;
        if (int rc = ageing_.accepted(f); rc >= 0) return rc;
        if (int rc = invoice_.accepted(f); rc >= 0) return rc;
        if (int rc = debit_.accepted(f); rc >= 0) return rc;
        if (int rc = payment_.accepted(f); rc >= 0) return rc;
        if (int rc = credit_.accepted(f); rc >= 0) return rc;
        if (int rc = bills_.accepted(f); rc >= 0) return rc;
        return BrowseWindow::TakeAccepted();
    }

    int TakeAlertKey() override {
        const int f = Field(), k = KeyCode();
        if (f == header_.code() && k == key::F2) return customerTaken(header_.take(true));
        if (f == header_.code() && (k == key::ESC || k == key::UP)) {
            PostClose();  // Esc and Up leave the window; Enter takes the code
            return level::Notify;
        }
        if (k == key::MOUSE_RIGHT) return showPopup(f);
        if (int rc = listAndFieldKeys(f, k); rc >= 0) return rc;
        if (int rc = bills_.keys(f, k); rc >= 0) return rc;
        if (int rc = invoice_.alertKey(f, k); rc >= 0) return rc;
        if (int rc = debit_.alertKey(f, k); rc >= 0) return rc;
        return BrowseWindow::TakeAlertKey();
    }

private:
    // --- what the tabs ask ---

    void toMovements() override { chooseTab(movements_.tab()); }

    void toCustomer() override {
        toMovements();
        Select(header_.code());
    }

    void recount() override { movements_.recount(); }

    const std::string& customer() const override { return header_.customer(); }
    int copies() const override { return copies_; }

    // --- the customer ---

    void reset() {
        header_.clear();
        movements_.clear();
        paymentMarks().clear();
        creditMarks().clear();
        bills_.clear();
        ui::clearKeyAliases();
        showTabsByRights();
        movements_.showPrints(false);
        DCT.IDCAJERO = DCT.USACAJA == 1 ? GLO.CODUSER.str() : std::string();
        enableTabs(false);
        header_.setEnabled(true);
        movements_.resetList();
    }

    void showTabsByRights() {
        window.setVisible(invoice_.tab(), DCT.ACTFACCXC != 0);
        window.setVisible(debit_.tab(), DCT.ACTNDCXC != 0);
        window.setVisible(payment_.tab(), DCT.ACTPAGCXC != 0);
        window.setVisible(credit_.tab(), DCT.ACTNCCXC != 0);
        window.setVisible(bills_.tab(), DCT.ACTGIRCXC != 0);
    }

    // Every tab but Movimiento, usable once a customer is loaded.
    void enableTabs(bool on) {
        for (int t : {invoice_.tab(), debit_.tab(), payment_.tab(), credit_.tab(), bills_.tab(), ageing_.tab()})
            window.setEnabled(t, on);
    }

    int customerTaken(bool taken) {
        if (!taken) return level::Notify;
        enableTabs(true);
        movements_.refresh();
        Select(movements_.list());
        return level::Notify;
    }

    // The movements reached: with no customer they ask for one; with one
    // the marks start afresh and the tabs and prints follow the rights.
    void movementsReached() {
        RGLO.TOTALANTICIPO = movements_.listedAdvances();
        if (!header_.loaded()) {
            Post(ui::event::Accepted, header_.code());
            return;
        }
        paymentMarks().clear();
        creditMarks().clear();
        showTabsByRights();
        movements_.showPrints(DCT.ACTIMPCXC != 0);
    }

    // --- the tabs ---

    int shownTab() const { return window.control(sheet_).selected; }

    void chooseTab(int tab) {
        window.control(sheet_).selected = tab;
        tabChosen(tab);
    }

    // The tab brought forward: what it shows and where the focus goes.
    void tabChosen(int tab) {
        ui::clearKeyAliases();
        if (tab == movements_.tab()) {
            header_.setEnabled(true);
            movements_.refresh();
            Select(movements_.list());
            return;
        }
        header_.setEnabled(false);
        if ((tab == invoice_.tab() || tab == debit_.tab() || tab == bills_.tab()) && !header_.allowsCredit()) {
            ui::Warn("No hay autorización para otorgar crédito al cliente.");
            chooseTab(movements_.tab());
            return;
        }
        if (tab == invoice_.tab()) invoice_.prepare();
        if (tab == debit_.tab()) debit_.prepare();
        if (tab == payment_.tab()) payment_.prepare();
        if (tab == credit_.tab()) credit_.prepare();
        if (tab == bills_.tab()) bills_.prepare();
        if (tab == ageing_.tab()) ageing_.show(header_.customer());
    }

    // While a field of the invoice, the debit note or the bills has the
    // focus, Up and Esc step back and Down goes on.
    bool keyedTab() const {
        const int tab = shownTab();
        return tab == invoice_.tab() || tab == debit_.tab() || tab == bills_.tab();
    }

    // The keys of the tabs' lists and of the keyed documents' first fields;
    // -1 for any other.
    int listAndFieldKeys(int f, int k) {
        const bool back = k == key::SHIFT_TAB || k == key::ESC || k == key::UP;
        if ((f == invoice_.first() || f == debit_.first() || f == bills_.first()) && back) {
            ui::clearKeyAliases();
            toMovements();
            return level::Notify;
        }
        if (f == movements_.list() && k == key::ESC) {
            RGLO.TOTALANTICIPO = movements_.listedAdvances();
            return Select(header_.code()), level::Notify;
        }
        if (f == credit_.list()) return credit_.listKey(k);
        if (f == payment_.list()) return payment_.listKey(k);
        return -1;
    }

    // The right button on a list: an invoice's lines from the movements, the
    // marking of a document from the lists to collect or credit.
    int showPopup(int f) {
        const bool movements = f == movements_.list();
        if (movements && (!header_.loaded() || !movements_.rowDocument() || clipped(CPD.TIPTRAN.get()) != "FAC"))
            return level::Notify;
        if (!movements && f != payment_.list() && f != credit_.list()) return level::Notify;
        popup_.show(f, movements);
        return level::Notify;
    }

    int popupChosen(int item) {
        const int list = popup_.hide();
        if (popup_.marks(item)) {
            if (list == credit_.list())
                credit_.mark();
            else
                payment_.mark();
            return level::Notify;
        }
        if (movements_.rowDocument()) VerdetalleFac();
        return Select(movements_.list()), level::Notify;
    }

    // --- state: the parts in the order their controls are built ---
    std::vector<const core::FileHandle*> opened_;
    bool tabSwitched_ = false;  // the focus moving because a tab came forward
    int copies_ = 0;
    accounts::CustomerHeader header_{window};
    int sheet_ = window.sheet("?Sheet");
    accounts::MovementsTab movements_{*this, sheet_, header_};
    accounts::InvoiceTab invoice_{window, sheet_, *this};
    accounts::DebitNoteTab debit_{window, sheet_, *this};
    accounts::PaymentTab payment_{*this, sheet_, *this, movements_.totals()};
    accounts::CreditTab credit_{*this, sheet_, *this};
    accounts::BillsTab bills_{window, sheet_, *this};
    accounts::AgeingTab ageing_{window, sheet_};
    int currency_ = window.button("?BUTTON39", "Otra moneda").hidden();
    int close_ = window.button("?CERRAR", "&Salir");
    accounts::ListPopup popup_{window};
};

}  // namespace

void CuentasPorCobrar() {
    AccountWindow w;
    w.Run();
}

}  // namespace clinora::receivables
