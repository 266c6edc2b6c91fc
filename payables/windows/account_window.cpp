// The account window of one supplier: its code and header over the tabs,
// each tab a part of its own (the movements, the invoice, the credit note,
// the payment, the debit note, the bills of exchange and the ageing); the
// window wires their events and moves between them.
#include <memory>
#include <string>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/operaciones.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/double_click_enters.hpp"
#include "core/products/info/common.hpp"
#include "core/products/support.hpp"
#include "core/shared/station_rates.hpp"
#include "payables/account/account.hpp"
#include "payables/globals.hpp"
#include "payables/payables.hpp"
#include "payables/windows/account_ageing.hpp"
#include "payables/windows/account_bills.hpp"
#include "payables/windows/account_credit_note.hpp"
#include "payables/windows/account_entry.hpp"
#include "payables/windows/account_invoice.hpp"
#include "payables/windows/account_movements.hpp"
#include "payables/windows/account_parts.hpp"
#include "payables/windows/account_payments.hpp"
#include "payables/windows/account_supplier.hpp"
#include "payables/windows/keyed_party.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/render.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::payables {

using namespace core;

namespace {

// Runs one supplier's account: the code is keyed on the movements tab, the supplier is read, and
// the other tabs are then enabled and shown by the user's rights. Events arrive through the Take
// methods, which handle the header and the window's buttons, offer the rest to the tabs, and fall
// back on CalculatorList. The tabs call back through AccountHost for the supplier, for a recount
// of the totals and for the way back to the movements. Returning to the code on the movements tab
// clears the supplier, so each choice starts from an empty account.
class AccountWindow : public info::CalculatorList, private accounts::AccountHost {
public:
    AccountWindow() : CalculatorList("CuentasporPagar") {
        SharedKeys = core::products::kCalculatorKeys;
        window.props().title = "Cuentas por pagar";
        supplier_.declare();
        // The sheet comes before the tabs, since each of them is declared on its number.
        sheet_ = window.sheet("?CURRENTTAB");
        moves_.declare(sheet_);
        invoice_.declare(sheet_);
        credit_.declare(sheet_);
        pay_.declare(sheet_, totals_.advances);
        debit_.declare(sheet_);
        bills_.declare(sheet_);
        ageing_.declare(sheet_);
        leave_ = window.button("?Salir", "&Salir");
        currency_ = window.button("?BUTTON33", "Otra moneda").hidden().tip("Totales en la otra moneda");
    }

    int Init() override {
        CPDOCUML.buffer().clear();
        PROCLIML.buffer().clear();
        const int rc = CalculatorList::Init();
        // A start that fails stops here, before any right or rate is set.
        if (rc != ui::level::Benign) return rc;
        GLO.CANCOPIAS = GLO.COPIAS;
        GLO.CONTROL = "";
        SEC.CODUSER = GLO.CODUSER.str();
        // A user with no record gets a cleared buffer, so the rights read from SEC below come out
        // as not granted.
        if (SECUSUML.file().get(SEC.KEYSEC01) != 0) SECUSUML.buffer().clear();
        // CambiaDescripcionCxP_FRM() refuses to open while this is 0, so the right is settled here
        // before any document can be edited.
        DCT.MODIFDESCXP = SEC.MODIFDESCXP ? 1 : 0;
        moves_.allow(SEC.MODIFICAVCTOCXP == 1, DCT.MODIFDESCXP == 1);
        // The company's rate while the station has none, as in sales.
        const auto station = core::stationTaxRates();
        PAR.CONTROL = 1;
        // With no parameter record the company's rate is zero.
        const Decimal company = PARAMEML.file().get(PAR.KEYPAR01) == 0 ? PAR.IMPPOR.get() : Decimal(0);
        const accounts::DocumentRates rates{station[0], station[1], station[2], company};
        invoice_.setRates(rates);
        credit_.setRates(rates);
        window.setVisible(currency_, DCT.RECONVERSION != 0);
        if (DCT.RECONVERSION != 0) window.setText(currency_, std::string(rt::clip(DCT.NOMBREMONEDA.str())));
        invoice_.show(SEC.USAFINANCIAMCXP != 0, DCT.ACTIMP2 != 0, DCT.ACTIMP3 != 0);
        credit_.show(SEC.USAFINANCIAMCXP != 0, DCT.ACTIMP2 != 0, DCT.ACTIMP3 != 0);
        if (DCT.ACTIMP2 == 0) DCT.IDIMPUESTO2 = "No def";
        if (DCT.ACTIMP3 == 0) DCT.IDIMPUESTO3 = "No def";
        // This prepares the invoice and the credit note, so it comes after their rates and their
        // visible fields are set.
        clearSupplier();
        Select(supplier_.code());
        return rc;
    }

    int Kill() override {
        // The window ends with no supplier keyed, where the caller's windows read it.
        publishParty({0, ""});
        GLO.CONTROL = "";
        // The aliases are not held by the window, so they are dropped here; otherwise Esc and Up
        // would go on acting as Shift+Tab after it closes.
        ui::clearKeyAliases();
        return CalculatorList::Kill();
    }

    int TakeSelected() override {
        const int f = Field();
        // The aliases depend on the tab and the field, so they are set anew at each change of
        // focus, before anything below can return.
        documentAliases();
        if (f == supplier_.code()) {
            // Only from the movements: the focus passes here too when another tab is chosen.
            if (shownTab() == moves_.tab()) clearSupplier();
        } else if (f == moves_.list() && supplier_.loaded()) {
            // Coming to the list of movements drops the supplier's marks, and the list is
            // refreshed to show it.
            accounts::unmarkSupplier(supplier_.party());
            moves_.refresh();
        } else if (!documentChecks(f) || !bills_.selected(f)) {
            return ui::level::Notify;
        }
        return CalculatorList::TakeSelected();
    }

    int TakeNewSelection() override {
        if (Field() == ageing_.summary() && KeyCode() == ui::key::MOUSE_LEFT2)
            return ageing_.showBucket(), ui::level::Notify;
        if (Field() == bills_.list() && KeyCode() == ui::key::MOUSE_LEFT2) return bills_.editBill(), ui::level::Notify;
        // A double click on either list is passed on as Enter; the second tab is tried only if the
        // first does not take it.
        if (core::doubleClickEnters(
                *this, {pay_.list(), debit_.list()}, [this] { CalculatorList::TakeNewSelection(); },
                [this](int list) { pay_.alertKey(list, ui::key::ENTER) || debit_.alertKey(list, ui::key::ENTER); }))
            return ui::level::Notify;
        const int rc = CalculatorList::TakeNewSelection();
        // The sheet's selected tab is read after the base handler has dealt with the event.
        if (Field() == sheet_) tabChosen(shownTab());
        return rc;
    }

    int TakeAccepted() override {
        const int f = Field();
        // The typed text is brought into the header before choose() reads it.
        if (f == supplier_.code()) return window.update(f), chooseSupplier(false), ui::level::Notify;
        if (f == supplier_.lookup()) return chooseSupplier(true), ui::level::Notify;
        if (f == leave_) {
            if (supplier_.loaded()) accounts::unmarkSupplier(supplier_.party());
            SetResponse(ui::RequestCompleted);
            PostClose();
            return ui::level::Notify;
        }
        if (f == currency_) return moves_.showSecondCurrency(), ui::level::Notify;
        // Each part answers true when the control is its own, and the first to do so ends the
        // search; the base sees only what none of them took.
        if (moves_.accepted(f) || pay_.accepted(f) || debit_.accepted(f) || bills_.accepted(f) ||
            invoice_.accepted(f) || credit_.accepted(f))
            return ui::level::Notify;
        return CalculatorList::TakeAccepted();
    }

    int TakeAlertKey() override {
        const int f = Field(), k = KeyCode();
        if (f == supplier_.code() && k == ui::key::F2) return chooseSupplier(true), ui::level::Notify;
        // Esc or Up: the window closes; Enter takes the code.
        if (f == supplier_.code() && (k == ui::key::ESC || k == ui::key::UP)) return PostClose(), ui::level::Notify;
        // Selecting the code while the movements are shown also clears the supplier, through
        // TakeSelected().
        if (f == moves_.list() && k == ui::key::ESC) return Select(supplier_.code()), ui::level::Notify;
        if (invoice_.alertKey(f, k) || credit_.alertKey(f, k)) return ui::level::Notify;
        // Whatever alert key arrives on the due date entry ends the change, a right click
        // included, because this stands before the menu test.
        if (f == moves_.dueEntry()) return moves_.finishDueChange(), ui::level::Notify;
        if (k == ui::key::MOUSE_RIGHT) {
            // All three are given the field, and none of them ends the search for the others.
            moves_.showMenu(f);
            pay_.showMenu(f);
            debit_.showMenu(f);
            return ui::level::Notify;
        }
        if (bills_.alertKey(f, k) || pay_.alertKey(f, k) || debit_.alertKey(f, k)) return ui::level::Notify;
        return CalculatorList::TakeAlertKey();
    }

private:
    // AccountHost
    bool supplierLoaded() const override { return supplier_.loaded(); }
    Party supplier() const override { return supplier_.party(); }
    const std::string& supplierName() const override { return supplier_.name(); }
    void takeScreen() override { Update(); }
    void accountChanged() override {
        ui::BusyWhile busy;
        totals_ = accountTotals(supplier_.party().code);
    }
    // The tab is switched by code rather than by the user, so tabChosen() is called by hand to
    // show the header and refresh the list. The code is selected last, and its arrival in
    // TakeSelected() finds the movements shown and clears the supplier.
    void backToMovements() override {
        window.control(sheet_).selected = moves_.tab();
        tabChosen(moves_.tab());
        Select(supplier_.code());
    }
    // The focus goes to the tab and not to the code, so the supplier stays loaded.
    void selectMovements() override { Select(moves_.tab()); }

    int shownTab() { return window.control(sheet_).selected; }

    // Every tab but the movements, which wait for a supplier.
    void enableTabs(bool on) {
        for (int t : {invoice_.tab(), credit_.tab(), pay_.tab(), debit_.tab(), bills_.tab(), ageing_.tab()})
            window.setEnabled(t, on);
    }

    void clearSupplier() {
        supplier_.clear();
        // The supplier is already empty here, so the documents are prepared with none to ask the
        // host for.
        invoice_.prepare();
        credit_.prepare();
        enableTabs(false);
        totals_ = {};
        moves_.clear();
        window.display();
    }

    void chooseSupplier(bool pick) {
        // When no supplier comes of it, the other tabs are left as they were and choose() has
        // already put the focus on the code.
        if (!supplier_.choose(pick)) return;
        enableTabs(true);
        // Enabling and showing are separate: a tab is usable when a supplier is loaded and visible
        // when the right is held. The ageing has no right of its own here and is only enabled.
        applyTabRights();
        moves_.opened();
    }

    // The tabs and the statement the user's rights show (the credit note by
    // ACTNDCXP and the debit note by ACTNCCXP, as the rights were named).
    void applyTabRights() {
        window.setVisible(invoice_.tab(), DCT.ACTFACCXP != 0);
        window.setVisible(credit_.tab(), DCT.ACTNDCXP != 0);
        window.setVisible(pay_.tab(), DCT.ACTPAGCXP != 0);
        window.setVisible(debit_.tab(), DCT.ACTNCCXP != 0);
        window.setVisible(bills_.tab(), DCT.ACTGIRCXP != 0);
        moves_.showStatement(DCT.ACTIMPCXP != 0);
    }

    // While a field of the invoice or the credit note has the focus, Up and
    // Esc step back and Down acts as Enter; elsewhere the keys are their own.
    void documentAliases() {
        const int tab = shownTab();
        // The bills tab's fields get the same aliases, but its list does not, so Up and Down keep
        // their meaning there.
        const bool billField = tab == bills_.tab() && Field() != bills_.list();
        if (tab != invoice_.tab() && tab != credit_.tab() && !billField) return ui::clearKeyAliases();
        ui::setKeyAlias(ui::key::UP, ui::key::SHIFT_TAB);
        ui::setKeyAlias(ui::key::ESC, ui::key::SHIFT_TAB);
        ui::setKeyAlias(ui::key::DOWN, ui::key::ENTER);
    }

    // A check sends the focus back to the field to mend; arriving there is not checked again.
    bool documentChecks(int f) { return sentBack_.arrivedAt(f) || (invoice_.checks(f) && credit_.checks(f)); }

    void tabChosen(int tab) {
        // The code can be keyed on the movements alone; the header also stays for the payment and
        // the debit note.
        supplier_.showFor(tab == moves_.tab(), tab == moves_.tab() || tab == pay_.tab() || tab == debit_.tab());
        if (tab == moves_.tab()) {
            moves_.refresh();
        } else if (tab == invoice_.tab()) {
            invoice_.prepare();
        } else if (tab == credit_.tab()) {
            // The advances are put in the global before the credit note is prepared, so that it
            // starts from the current figure.
            PGLO.MTOANTICIPOMSG = totals_.advances;
            credit_.prepare();
        } else if (tab == pay_.tab()) {
            pay_.chosen();
        } else if (tab == debit_.tab()) {
            debit_.chosen();
        } else if (tab == bills_.tab()) {
            bills_.chosen();
        } else if (tab == ageing_.tab()) {
            // Computed at each visit, so payments made on another tab since the last one are
            // counted.
            ageing_.compute(supplier_.party().code);
        }
        window.display();
    }

    // The account's totals: the movements show and refill them, the payments read them.
    AccountTotals totals_;
    // Shared by both document tabs and documentChecks(), so a focus sent back by either is known
    // on arrival. Like totals_, it stands before the tabs because members are built in this order
    // and the tabs are handed it.
    accounts::SentBack sentBack_;
    accounts::SupplierHeader supplier_{window};
    accounts::MovementsTab moves_{*this, *this, totals_};
    accounts::InvoiceTab invoice_{window, *this, sentBack_};
    accounts::CreditNoteTab credit_{window, *this, sentBack_};
    accounts::PaymentTab pay_{*this, *this, totals_};
    accounts::DebitNoteTab debit_{*this, *this, totals_};
    accounts::BillsTab bills_{window, *this};
    accounts::AgeingTab ageing_{window};
    int sheet_ = 0, leave_ = 0, currency_ = 0;
};

}  // namespace

int CuentasporPagar() {
    info::FilesOpen files({}, {&CPDALIAS, &CPDOCUML, &PROCLIML, &PARAMEML, &SECUSUML, &OPERACIONES});
    // Built after the files are opened and destroyed before they are released, so the window has
    // them for its whole life.
    AccountWindow w;
    return w.Run();
}

}  // namespace clinora::payables
